/*
 * Computes deduction items of the return from grid fields. Each routine clears its target field,
 * walks a TGridList of the source list field, adds the amounts with RoundEven and writes the total
 * with SetFieldVal. The car routines fill 555 to 561. CarExpenseClaim reads those fields with 562,
 * so it has to run after them. Some routines write corrected values back into grid cells.
 * ClearOrphanCodeFields empties code fields whose paired amount is below one cent.
 */
#include "store/DeductionItems.h"

#include "store/DuloFields.h"
#include "store/Recalc.h"

namespace dulo {

namespace {

inline long double Raw(int n) { return GetFieldVal(n, false); }

// Totals column 1 of a two-column grid into target. A missing grid still writes 0 rather than
// leaving the cleared field without a value.
void TwoColumnGridTotal(int listField, int target)
{
    ClearField(target);
    const TGridList grid(listField, 2);
    SetFieldVal(target, grid.exists() ? RoundEven(grid.columnSum(1)) : 0);
}

// Private use above this distance is not claimed by these methods.
constexpr long double kKilometreCap = 5000;
// Cost ceiling for CarTwelvePercentTotal. Larger costs are also replaced in the grid itself, so
// the capped figure is what the grid then holds.
constexpr long double kCarCostLimit = 57123;

}  // namespace

void CarCentsPerKmTotal()
{
    ClearField(555);
    long double t = 0;
    TGridList grid(554, 4);
    for (int r = 0; r < grid.rows(); ++r) {
        long double km = grid.amount(r, 1);
        // Distances over the cap are capped for the sum and written back to the grid. For example,
        // 6000 km at engine class 2 adds 5000 × 0.69 = 3450.
        if (km > kKilometreCap) {
            grid.setCell(r, 1, QStringLiteral("5000"));
            km = kKilometreCap;
        }
        long double rate = 0;
        const QString engine = grid.cell(r, 2).trimmed();
        // Only engine codes R and O earn a rate. Any other code, or a class other than 1 to 3,
        // leaves the rate at 0, so the row adds nothing.
        if (engine == QLatin1String("R") || engine == QLatin1String("O")) {
            const long double engineClass = grid.amount(r, 3);
            if (engineClass == 1)
                rate = 0.58L;
            else if (engineClass == 2)
                rate = 0.69L;
            else if (engineClass == 3)
                rate = 0.70L;
        }
        // The running total is rounded after every row, not only at the end.
        t = RoundEven(t + km * rate);
    }
    SetFieldVal(555, t);
}

void CarTwelvePercentTotal()
{
    ClearField(557);
    long double t = 0;
    TGridList grid(556, 4);
    for (int r = 0; r < grid.rows(); ++r) {
        long double cost = grid.amount(r, 1);
        long double days = grid.amount(r, 2);
        long double km = grid.amount(r, 3);
        if (cost > kCarCostLimit) {
            grid.setCell(r, 1, QStringLiteral("57123"));
            cost = kCarCostLimit;
        }
        // Days outside 1..366 are reset to 366 and the distance stays as entered. Valid days are
        // rewritten as formatted text and scale the distance to a full year: 3000 km over 183 days
        // counts as 6000 km.
        if (days > 366 || days < 1) {
            grid.setCell(r, 2, QStringLiteral("366"));
            days = 366;
        } else {
            grid.setCell(r, 2, AmountText(days));
            km = km * 366 / days;   // distance over a full year
        }
        // Only rows whose yearly distance exceeds the cap add 12 per cent of cost prorated by
        // days. Cost 30000 over 183 days adds 183 × 3600 / 366 = 1800.
        if (km > kKilometreCap)
            t = RoundEven(t + days * (cost * 0.12L) / 366);
        else
            t = RoundEven(t);
    }
    SetFieldVal(557, t);
}

void CarOneThirdTotal()
{
    ClearField(559);
    long double t = 0;
    const TGridList grid(558, 6);
    for (int r = 0; r < grid.rows(); ++r) {
        long double km = grid.amount(r, 1);
        const long double expenses = grid.amount(r, 2);
        const long double days = grid.amount(r, 5);
        // A row counts only when column 3 is not negative and column 4 is non-zero. This grid is
        // const, so nothing is written back.
        if (grid.amount(r, 3) >= 0 && grid.amount(r, 4) != 0) {
            if (days >= 1 && days <= 366)
                km = km * 366 / days;
            // A third of the expenses is added when the yearly distance beats the cap. For
            // example, 2600 km over 122 days gives 7800 km, so expenses of 900 add 300.
            if (km > kKilometreCap)
                t += expenses / 3;
        }
        t = RoundEven(t);
    }
    SetFieldVal(559, t);
}

void CarLogbookTotal()
{
    ClearField(561);
    long double t = 0;
    const TGridList grid(560, 3);
    // Each row adds the product of columns 1 and 2 divided by 100; for example, 8000 and 25 add
    // 2000.
    for (int r = 0; r < grid.rows(); ++r)
        t = RoundEven(t + grid.amount(r, 1) * grid.amount(r, 2) / 100);
    SetFieldVal(561, t);
}

void CarExpenseClaim()
{
    // Field 562 joins the sum in 81 but takes no part in choosing the code.
    SetFieldVal(81, Raw(555) + Raw(557) + Raw(559) + Raw(561) + Raw(562));
    // The method with the largest amount; on a tie the earlier one stays.
    QString code;
    long double largest = 0;
    // S is chosen only with a positive 555. If every method total is zero or less, 82 is set
    // empty.
    if (Raw(555) > 0) {
        code = QStringLiteral("S");
        largest = Raw(555);
    }
    const struct {
        int field;
        const char *code;
    } later[] = {{557, "T"}, {559, "O"}, {561, "B"}};
    // A later method replaces the choice only when strictly larger, so 555 = 1000 and 557 = 1000
    // keeps S.
    for (const auto &m : later)
        if (Raw(m.field) > largest) {
            largest = Raw(m.field);
            code = QLatin1String(m.code);
        }
    SetFieldStr(82, code);
}

void TravelExpensesTotal() { TwoColumnGridTotal(449, 83); }
void ClothingExpensesTotal() { TwoColumnGridTotal(450, 84); }
void SelfEducationGeneralTotal() { TwoColumnGridTotal(564, 565); }
void SelfEducationDeclineTotal() { TwoColumnGridTotal(566, 567); }
void SelfEducationRepairsTotal() { TwoColumnGridTotal(568, 569); }
void SelfEducationCarTotal() { TwoColumnGridTotal(570, 571); }
void SelfEducationNotAllowableTotal() { TwoColumnGridTotal(572, 573); }
void InterestDividendDeductionsTotal() { TwoColumnGridTotal(830, 89); }

void OtherWorkExpensesTotal()
{
    // Field 951 is taken unrounded and added to the column sum of list 453. The result is rounded
    // once.
    long double s = Raw(951);
    ClearField(591);
    s += TGridList(453, 2).columnSum(1);
    SetFieldVal(591, RoundEven(s));
}

void SelfEducationTotal()
{
    const long double g = Raw(565), d = Raw(567), r = Raw(569), k = Raw(571), n = Raw(573);
    if (g > 0) {
        // The first 250 dollars are not deductible; the repairs, car and
        // not-allowable expenses count towards them before the general ones.
        long double e = g;
        // With repairs, car and not-allowable amounts totalling 100, the other 150 of the 250 come
        // out of general expenses. So g = 400 yields e = 250, and e never drops below zero.
        if (r + k + n < 250) {
            e = g - (250 - (r + k + n));
            if (e < 0)
                e = 0;
        }
        // The not-allowable amount 573 only counts towards the 250 and is never added into 86.
        SetFieldVal(86, k + (r + e + d));
    } else {
        // Without positive general expenses no reduction applies, even when the other amounts
        // total less than 250.
        SetFieldVal(86, k + (d + r));
    }
}

void OtherDeductionsByCode()
{
    ClearField(215);
    ClearField(217);
    ClearField(2053);
    long double d = 0, i = 0, p = 0, s = 0, total = 0;
    const TGridList grid(462, 3);
    for (int r = 0; r < grid.rows(); ++r) {
        const QString code = grid.cell(r, 1).trimmed();
        const long double amount = grid.amount(r, 2);
        // Only the first character of the trimmed code picks the bucket. Rows with an empty or
        // other code still count in the total written to 217.
        const QChar letter = code.isEmpty() ? QChar() : code.at(0);
        if (letter == QLatin1Char('D'))
            d += amount;
        else if (letter == QLatin1Char('I'))
            i += amount;
        else if (letter == QLatin1Char('P'))
            p += amount;
        else if (letter == QLatin1Char('S'))
            s += amount;
        total += amount;
    }
    // 2053 holds only the four lettered buckets, so it can be less than 217.
    SetFieldVal(2053, i + s + p + d);
    SetFieldVal(2061, i);
    SetFieldVal(2062, s);
    SetFieldVal(2063, p);
    SetFieldVal(2064, d);
    // 215 takes column 0 of the sole row, a fixed text when there are several rows, and is emptied
    // when there are none.
    if (grid.rows() == 1)
        SetFieldStr(215, grid.cell(0, 0).trimmed());
    else if (grid.rows() > 1)
        SetFieldStr(215, QStringLiteral("See Attachments"));
    else
        SetFieldStr(215, QString());
    SetFieldVal(217, total);
}

void MedicalExpensesTotal()
{
    ClearField(221);
    long double s = 0;
    TGridList grid(500, 6);
    for (int r = 0; r < grid.rows(); ++r) {
        // Net is written to column 3 only for rows with a non-blank column 0, but every row's net
        // enters the sum.
        const long double net = grid.amount(r, 1) - grid.amount(r, 2);
        if (!grid.cell(r, 0).trimmed().isEmpty())
            grid.setCell(r, 3, AmountText(net));
        s += net;
    }
    // 20 per cent of the net expenses above the threshold of the year.
    const long double offset = RoundEven((s - 1500) * 0.2L);
    // Net expenses of 2500 give (2500 − 1500) × 0.2 = 200. A sum at or below 1500 yields 0.
    SetFieldVal(221, offset < 0 ? 0 : offset);
}

void ClearOrphanCodeFields()
{
    // Each pair is an amount field and its code field. A code whose amount is below one cent is
    // cleared.
    static const int pairs[][2] = {
        {67, 68},   {81, 82},   {84, 85},   {86, 87},   {99, 100},  {109, 110}, {114, 115},
        {149, 1227}, {154, 1229}, {187, 188}, {200, 201}, {887, 884}, {223, 224}, {291, 292},
        {293, 294}, {310, 311}, {341, 342}, {367, 368},
    };
    for (const auto &pair : pairs) {
        if (Raw(pair[0]) >= 0.01L)
            continue;
        ClearField(pair[1]);
        // For 291 and 293 the amount field itself is cleared as well.
        if (pair[0] == 291 || pair[0] == 293)
            ClearField(pair[0]);
    }
    if (FieldIsEmpty(121))
        ClearField(122);
    // A code field holding a single space is treated as unset and cleared.
    for (int f : {68, 82, 85, 87, 100, 110, 115, 122, 188, 201, 884, 224, 292, 294, 311, 342, 368})
        if (GetFieldStr(f) == QLatin1String(" "))
            ClearField(f);
}

}  // namespace dulo
