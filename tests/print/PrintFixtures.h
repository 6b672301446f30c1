#pragma once
// Test helpers of the printed return: a text dump of an object tree for
// golden comparisons, kept downloads from the fixture file and recorded
// download dates.
#include "store/tree/DuloDataTree.h"

#include <QString>
#include <QStringList>

namespace dulo::test {

// One line per field object of `object` and of every section, collection
// and row below it, in declaration order:
//   path|IsNull|OXRTag|Value
// The path joins property names with "." and numbers rows as "[i]"; a
// collection's own fields come before its rows. Dates are written as their
// day numbers, reals in the general format, booleans "True"/"False".
QStringList DumpTree(const TDuloObject &object, const QString &path = {});

// The text of a file under tests/print/fixtures.
QString FixtureText(const QString &name);

// Loads tests/print/fixtures/<name> into a cleared store: the lines of
// the recompute fixtures (tests/store/RecalcFixture.h) and, after them,
//   wsrow T/N F | cells    one grid row appended to list field F of
//                          worksheet N of type T
void LoadReturnFixture(const QString &name);

// Keeps the download of tests/print/fixtures/downloads.xml in every field
// that keeps a downloaded item.
void StoreFixtureDownloads();

// Sets the "lastDownloaded" attribute of every pre-fill item of the screen
// configuration to `text`.
void RecordDownloadDates(const QString &text);

// Compares `actual` with the golden file tests/print/golden/<name>; with
// DULO_UPDATE_GOLDEN=1 in the environment the file is written instead.
// Returns a description of the first difference, empty when they agree.
QString CompareGolden(const QString &name, const QString &actual);

}  // namespace dulo::test
