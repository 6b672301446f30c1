#pragma once
// A small text format for recompute tests: inputs are loaded into the field
// store, a routine runs, and named fields are compared.
//
//   # comment
//   27 = "15/06/1948"           text
//   511 = 500                   amount
//   969 = yes                   yes/no (yes or no)
//   404 | Acme | | 100 | ...     one grid row appended to list field 404
//   ws 1684/1: 711 = 5; 713 = yes   one saved worksheet (type/number)
//   expect 121 = 0.0011         amount (within 1e-9), "text", yes, no, empty
//                               (nothing after "=" also means empty)
//   expect 554 | 1 | 5000 | R | 2   the whole list: every expect line of a
//                               field adds its cells, compared in order
#include <QString>
#include <QStringList>

#include <functional>

namespace dulo::test {

struct TRecalcFixture {
    QString name;
    QString text;
    std::function<void()> run;   // the routine under test; the fixed-point recompute when empty
};

// Clears the store, loads the inputs of the text, runs, and returns one line
// for each expectation that does not hold (empty when all hold).
QStringList RunRecalcFixture(const TRecalcFixture &fixture);

// Loads only the inputs of a fixture text (expectations are ignored).
void LoadFixtureInputs(const QString &text);

// One line for each "expect" line of the text that the store does not hold
// now (the inputs are ignored); each line starts with `name`.
QStringList CheckFixtureExpectations(const QString &name, const QString &text);

}  // namespace dulo::test
