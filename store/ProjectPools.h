#pragma once
// A project pool: the project's life from its start and cease dates, the
// expenditure by category, and the pool's decline in value at 150% or 200%
// of the straight-line rate, its closing value and the deduction.
#include <QDate>
#include <QString>

#include <vector>

namespace dulo {

// Days between the dates / 365.25, rounded to 2 decimals; 0 when a date is
// missing.
long double ProjectPoolLife(const QDate &start, const QDate &cease);

// One row of the cost table.
struct TProjectCost {
    QString element;
    long double amount = 0;
    bool rolledOver = false;
};
struct TProjectCategories {
    long double environmental = 0;   // 724
    long double miningTransport = 0; // 725
    long double other = 0;           // 726
};
TProjectCategories ProjectCostCategories(const std::vector<TProjectCost> &rows);

// The 200% test: No to expenditure before 10 May 2006 gives it, Yes not;
// unanswered, a start after 9 May 2006 with cost rows gives it.
bool ProjectPoolDoubleRate(bool yesBefore, bool noBefore, const QDate &start, bool hasCostRows);

struct TProjectPoolEntries {
    long double expenditure = 0;   // 722
    long double opening = 0;       // 730
    long double life = 0;          // 713
    long double proportion = 0;    // 714, 100 when not above 0
    bool doubleRate = false;
    bool disposed = false;         // 732
};
struct TProjectPoolResult {
    long double poolValue = 0;     // 723
    long double decline = 0;       // 721
    long double closing = 0;       // 720
    long double deduction = 0;     // 715
};
TProjectPoolResult CalcProjectPool(const TProjectPoolEntries &e);

}  // namespace dulo
