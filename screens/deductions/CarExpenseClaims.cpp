/*
 * Works out each car method's claim from the rows of grid text the car screens pass in. Every
 * number is read with CarCellNumber, which strips commas and gives 0 for anything unreadable. The
 * cents-per-kilometre and 12% functions write capped values back into the rows, so the caller can
 * copy them into its grid. CarClaimCode then picks the return's claim code from the four totals.
 */
#include "screens/deductions/CarExpenseClaims.h"

#include "store/Rounding.h"

namespace dulo {

namespace {

// A column past the end of a short row counts as empty, so ragged rows are safe to test.
bool HasText(const TCarRows &rows, int row, int col)
{
    return col < rows[row].size() && !rows[row][col].isEmpty();
}

void SetCell(TCarRows &rows, int row, int col, const QString &text)
{
    // Pads the row with empty strings until the column exists: a two-cell row written at column 3
    // gains two cells. The row itself must already exist.
    while (rows[row].size() <= col)
        rows[row].append(QString());
    rows[row][col] = text;
}

}  // namespace

long double CarCellNumber(const TCarRows &rows, int row, int col)
{
    if (row < 0 || row >= rows.size() || col >= rows[row].size())
        return 0;
    bool ok = false;
    // Thousands separators are removed first, so "1,234" reads as 1234; text that is not a number
    // gives 0.
    const double v = QString(rows[row][col]).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

long double CentsPerKmClaim(TCarRows &rows)
{
    long double claim = 0;
    for (int r = 0; r < rows.size(); ++r) {
        long double km = CarCellNumber(rows, r, 1);
        if (km > 5000) {
            SetCell(rows, r, 1, QStringLiteral("5000"));
            km = 5000;
        }
        const long double capacity = CarCellNumber(rows, r, 3);
        long double rate = 0;
        const QString engine = r < rows.size() && rows[r].size() > 2 ? rows[r][2] : QString();
        // Only an R or O engine type with capacity 1, 2 or 3 gets a rate. Any other row adds 0 but
        // is still rounded into the running claim.
        if (engine.startsWith(QLatin1Char('R')) || engine.startsWith(QLatin1Char('O'))) {
            if (capacity == 1)
                rate = 0.58L;
            else if (capacity == 2)
                rate = 0.69L;
            else if (capacity == 3)
                rate = 0.70L;
        }
        claim = RoundEven(claim + km * rate);
    }
    return claim;
}

long double TwelvePercentClaim(TCarRows &rows, bool *costCapped)
{
    long double claim = 0;
    for (int r = 0; r < rows.size(); ++r) {
        long double days = CarCellNumber(rows, r, 2);
        long double km = CarCellNumber(rows, r, 3);
        long double cost = CarCellNumber(rows, r, 1);
        if (cost > kCarCostCap) {
            if (costCapped)
                *costCapped = true;
            SetCell(rows, r, 1, QString::number(kCarCostCap));
            cost = kCarCostCap;
        }
        // A blank days cell is left alone, so days stays 0 and that row's claim is 0.
        if (HasText(rows, r, 2)) {
            if (days > 366 || days < 1) {
                days = 366;
                SetCell(rows, r, 2, QStringLiteral("366"));
            } else {
                // Scales the kilometres to a full year: 3000 km over 183 days gives 6000, which
                // passes the 5000 test. A cost of 20000 over 183 days then adds 20000 × 0.12 × 183
                // / 365.
                km = km * 366 / days;
            }
        }
        if (km > 5000)
            claim += cost * 0.12L * days / 365;
    }
    return RoundEven(claim);
}

long double OneThirdClaim(const TCarRows &rows, bool *belowLimitWithDays)
{
    long double claim = 0;
    for (int r = 0; r < rows.size(); ++r) {
        long double km = CarCellNumber(rows, r, 1);
        const long double expense = CarCellNumber(rows, r, 2);
        const long double start = CarCellNumber(rows, r, 3);
        const long double end = CarCellNumber(rows, r, 4);
        const long double days = CarCellNumber(rows, r, 5);
        // An empty end odometer reads as 0, so a row is counted only once its end odometer is
        // filled in.
        if (!(start >= 0 && end != 0))
            continue;
        if (days >= 1 && days <= 366)
            km = km * 366 / days;
        if (km > 5000)
            claim += expense / 3;
        else if (belowLimitWithDays && HasText(rows, r, 5))
            *belowLimitWithDays = true;
    }
    return RoundEven(claim);
}

long double LogbookClaim(const TCarRows &rows)
{
    long double claim = 0;
    for (int r = 0; r < rows.size(); ++r)
        claim += CarCellNumber(rows, r, 1) * CarCellNumber(rows, r, 2) / 100;
    return RoundEven(claim);
}

int OdometerExceededRow(const TCarRows &rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        // Rows with no kilometres and no odometer readings are skipped, so rows with only a
        // description or other cells are never reported.
        if (!HasText(rows, r, 1) && !HasText(rows, r, 3) && !HasText(rows, r, 4))
            continue;
        const auto whole = [&](int col) {
            bool ok = false;
            // Whole numbers only and no comma stripping: a cell such as "1,200" fails toInt and
            // counts as 0.
            const int v = r < rows.size() && col < rows[r].size() ? rows[r][col].trimmed().toInt(&ok) : 0;
            return ok ? v : 0;
        };
        const int km = whole(1), start = whole(3), end = whole(4);
        // Tested only when the odometer went up: start 10000, end 12000 and 2500 km give 2000 <
        // 2500, so that row is returned.
        if (end > start && end - start < km)
            return r;
    }
    return -1;
}

QString CarClaimCode(long double centsPerKm, long double twelvePercent, long double oneThird, long double logbook)
{
    long double best = 0;
    QString code;
    // Cents per kilometre needs only to be above 0. Each later method must be strictly greater
    // than the best so far, so (100, 100, 0, 150) gives "B", and (100, 100, 0, 0) keeps "S".
    if (centsPerKm > 0) {
        best = centsPerKm;
        code = QStringLiteral("S");
    }
    const std::pair<long double, const char *> others[] = {{twelvePercent, "T"}, {oneThird, "O"}, {logbook, "B"}};
    for (auto [total, letter] : others)
        if (total > best) {
            best = total;
            code = QString::fromLatin1(letter);
        }
    return code;
}

}  // namespace dulo
