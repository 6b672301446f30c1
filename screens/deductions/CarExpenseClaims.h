#pragma once
// The claims of the four car methods as the car screens work them out while
// the user types: one row of cells per car (column 0 the description). The
// store's import totals follow slightly different rules and stay apart.
#include <QList>
#include <QString>
#include <QStringList>

namespace dulo {

using TCarRows = QList<QStringList>;

// A cell's number, 0 when the cell does not hold one.
long double CarCellNumber(const TCarRows &rows, int row, int col);

// Cents per kilometre: kilometres above 5000 are cut back in the cell; the
// running claim is rounded to whole dollars (half to even) after every row.
long double CentsPerKmClaim(TCarRows &rows);

// 12% of original value. A cost above the cap is cut back in the cell and
// `costCapped` set; a days cell outside 1 to 366 becomes 366; business
// kilometres are scaled to a full year; the days count over 365.
constexpr int kCarCostCap = 57123;
long double TwelvePercentClaim(TCarRows &rows, bool *costCapped = nullptr);

// One-third of actual expenses. `belowLimitWithDays` tells that a counted
// row whose days cell holds text claims nothing for travelling too little.
long double OneThirdClaim(const TCarRows &rows, bool *belowLimitWithDays = nullptr);

// Logbook: expenses times the business use percentage.
long double LogbookClaim(const TCarRows &rows);

// The first row whose business kilometres exceed the odometer difference, or
// -1.
int OdometerExceededRow(const TCarRows &rows);

// The claim code of the method with the largest total; ties keep the earlier
// method; empty when none is above 0.
QString CarClaimCode(long double centsPerKm, long double twelvePercent, long double oneThird,
                     long double logbook);

}  // namespace dulo
