/*
 * Works out the partnership and trust share fields and the totals built from them, lists the grid
 * rows by name, and holds the small field tests of the business and entrepreneurs screens.
 * SetPartnershipShares and SetTrustShares store their amounts and then run PartnershipTrustRecalc,
 * which recomputes field 152 and the combined totals, rebuilds the schedule list in field 410 and
 * then runs the capital gains updates. An answered zero is kept as kNoValue so it can be told from
 * an empty item, and becomes 0 only when the grids and the related fields show nothing entered.
 * The grids are flat string lists read row by row at a fixed width.
 */
#include "store/PartnershipTrustRoutines.h"

#include "store/CGTAnswers.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ReturnHooks.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"

#include <cmath>

namespace dulo {

namespace {

// Stored for an amount that is answered but zero, so the reset tests below can tell it from an
// item with nothing entered.
constexpr long double kNoValue = 0.0011L;
constexpr int kPartnershipGrid = 894;
constexpr int kPartnershipRowWidth = 15;
constexpr int kTrustGrid = 895;
constexpr int kTrustRowWidth = 13;

// Within 0.005 of the no-value marker: covers 0 and the marker itself.
bool NearMarker(long double x) { return std::fabs(x - kNoValue) < 0.005L; }
// NearMarker accepts x in (-0.0039, 0.0061); taking the absolute value first widens the lower end,
// so -0.005 also counts.
bool AbsNearMarker(long double x) { return NearMarker(std::fabs(x)); }

// A grid cell read as a currency amount (four decimals); a cell that is not
// a number reads as 0.
long double CellAmount(const QString &text)
{
    return RoundTo4Decimals(StrToFloatOrDefault(text.trimmed(), 0));
}

// A currency amount as text: up to four decimals, no trailing zeros.
QString CurrencyText(long double v)
{
    const long long t = ToTenThousandths(v);
    const long long whole = t / 10000;
    long long frac = std::llabs(t % 10000);
    // Integer division drops the sign when the whole part is 0 (t = -5000 gives whole 0), so -0.5
    // is written as "-0" followed by ".5".
    QString s = (t < 0 && whole == 0) ? QStringLiteral("-0") : QString::number(whole);
    if (frac == 0)
        return s;
    // frac is padded to four digits before trailing zeros are cut: 12.34 gives frac 3400, then
    // "3400", then "34", so the text is "12.34"; 0.05 gives "0500" and then "05".
    QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return s + QLatin1Char('.') + digits;
}

// Builds one "name=amount" entry per grid row, the amount being column 1 plus column 2. The list
// starts cleared, and rows = size / rowWidth, so a trailing part row is ignored. Names match
// regardless of case; a repeated name keeps the earlier position but takes the later row's
// spelling and amount.
void RowsList(int gridField, int rowWidth, QStringList &list)
{
    list.clear();
    const QStringList *grid = GetFieldLst(gridField);
    if (!grid || grid->isEmpty())
        return;
    const qsizetype rows = grid->size() / rowWidth;
    for (qsizetype r = 0; r < rows; ++r) {
        const qsizetype base = r * rowWidth;
        const QString name = grid->at(base);
        const QString entry = name + QLatin1Char('=') + CurrencyText(CellAmount(grid->at(base + 1)) + CellAmount(grid->at(base + 2)));
        // A later row of the same name replaces the earlier entry in place.
        qsizetype found = -1;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString &line = list.at(i);
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        }
        if (found >= 0)
            list[found] = entry;
        else
            list.append(entry);
    }
}

// Lines without '=' are skipped, and an amount that is not a number reads as 0, so it is not
// positive.
bool AnyRowAmountPositive(const QStringList &rows)
{
    for (const QString &line : rows) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && StrToFloatOrDefault(line.mid(eq + 1), 0) > 0)
            return true;
    }
    return false;
}

// Field 152 is 1551 plus 1568. A sum within 0.0061 of zero becomes the marker. The marker turns
// into a true 0 only when trust column 2 has no amount, 2181 is unchecked, and 1569 and 1552 are
// also near the marker.
void ComputeField152()
{
    long double s = GetFieldVal(1551) + GetFieldVal(1568);
    if (AbsNearMarker(s))
        s = kNoValue;
    if (NearMarker(s) && !GridColumnHasAmount(kTrustGrid, 2, kTrustRowWidth) && !FieldChecked(2181) &&
        NearMarker(GetFieldVal(1569, false)) && NearMarker(GetFieldVal(1552, false)))
        s = 0;
    SetFieldVal(152, s);
}

}  // namespace

// Copies worksheet amounts 711..722 into print texts 2157..2168, each text led by a space. Pairs
// in kWhole are formatted with no decimals and pairs in kCents with two.
void SetWorksheetPrintTexts()
{
    static constexpr int kWhole[][2] = {{711, 2157}, {712, 2158}, {717, 2163}, {718, 2164},
                                        {719, 2165}, {720, 2166}, {722, 2168}};
    static constexpr int kCents[][2] = {{713, 2159}, {714, 2160}, {715, 2161}, {716, 2162}, {721, 2167}};
    for (const auto &p : kWhole)
        SetFieldStr(p[1], QLatin1Char(' ') + FormatAmount(GetFieldVal(p[0], false), 0), true);
    for (const auto &p : kCents)
        SetFieldStr(p[1], QLatin1Char(' ') + FormatAmount(GetFieldVal(p[0], false), 2), true);
}

bool GridColumnHasAmount(int field, int column, int rowWidth)
{
    // A zero width, or a column outside the row, would index past the row, so these cases give
    // false before the grid is read.
    if (FieldIsEmpty(field) || rowWidth <= 0 || column < 0 || column >= rowWidth)
        return false;
    const QStringList *grid = GetFieldLst(field);
    if (!grid)
        return false;
    const qsizetype rows = grid->size() / rowWidth;
    for (qsizetype r = 0; r < rows; ++r) {
        // A cell counts only when its amount is above 11 ten-thousandths in size. A cell holding
        // the 0.0011 marker (11) does not count, while 0.0012 (12) or -0.01 (-100) does.
        const QString &cell = grid->at(r * rowWidth + column);
        // A cell that is not a number has no amount (the grid accepts only
        // numbers in these columns).
        if (!cell.isEmpty() && std::llabs(ToTenThousandths(CellAmount(cell))) > 11)
            return true;
    }
    return false;
}

void SetPartnershipShares(long double p1, long double p2, long double p3, long double p4, long double p5,
                          long double p6, long double p7, long double p8, long double p9, long double p10,
                          long double p11, long double p12)
{
    // A near-zero p1 or p2 is stored as the marker. p1 becomes 0 only when partnership column 1
    // has no amount and p3, p4 and p5 are all near the marker. p2 likewise needs column 2 empty
    // and p6, p7 and p8 near the marker.
    long double a = AbsNearMarker(p1) ? kNoValue : p1;
    long double b = AbsNearMarker(p2) ? kNoValue : p2;
    if (AbsNearMarker(p1) && !GridColumnHasAmount(kPartnershipGrid, 1, kPartnershipRowWidth) && NearMarker(p5) &&
        NearMarker(p3) && NearMarker(p4))
        a = 0;
    if (AbsNearMarker(p2) && !GridColumnHasAmount(kPartnershipGrid, 2, kPartnershipRowWidth) && NearMarker(p8) &&
        NearMarker(p6) && NearMarker(p7))
        b = 0;
    SetFieldVal(146, a);
    SetFieldVal(151, b);
    SetFieldVal(820, p3);
    SetFieldVal(1226, p4);
    // Fields 419 and 420 each hold the sum of two arguments (p4 + p5 and p7 + p8), not a single
    // share.
    SetFieldVal(419, p4 + p5);
    SetFieldVal(821, p6);
    SetFieldVal(1228, p7);
    SetFieldVal(420, p7 + p8);
    SetFieldVal(896, p9);
    SetFieldVal(898, p10);
    SetFieldVal(899, p11);
    SetFieldVal(1567, p12);
    // Runs after the stores, since field 152 and the totals read the fields just set.
    PartnershipTrustRecalc();
}

void SetTrustShares(long double p1, long double p2, long double p3, long double p4, long double p5, long double p6,
                    long double p7, long double p8, long double p9, long double p10, long double p11)
{
    // A near-zero p1 stays the marker unless trust column 1 has no amount and p4 is near the
    // marker, in which case it becomes 0.
    long double c = AbsNearMarker(p1) ? kNoValue : p1;
    if (AbsNearMarker(p1) && !GridColumnHasAmount(kTrustGrid, 1, kTrustRowWidth) && NearMarker(p4))
        c = 0;
    SetFieldVal(147, c);
    SetFieldVal(1568, p2);
    SetFieldVal(822, p3);
    SetFieldVal(421, p4);
    SetFieldVal(823, p5);
    SetFieldVal(1569, p6);
    SetFieldVal(903, p7);
    SetFieldVal(1570, p8);
    SetFieldVal(1571, p9);
    SetFieldVal(907, p10);
    SetFieldVal(1573, p11);
    PartnershipTrustRecalc();
}

// Field 152 and the combined totals are set first, then the schedule list is rebuilt and the
// capital gains updates run. Field 2006 is summed last, after those updates.
void PartnershipTrustRecalc()
{
    ComputeField152();
    SetFieldVal(422, GetFieldVal(1552) + GetFieldVal(1569));
    SetFieldVal(905, GetFieldVal(1553) + GetFieldVal(1570));
    SetFieldVal(906, GetFieldVal(1554) + GetFieldVal(1571));
    SetFieldVal(160, GetFieldVal(1555) + GetFieldVal(1575));
    SetFieldVal(1583, GetFieldVal(1567) + GetFieldVal(1573) + GetFieldVal(1556));
    BuildPartnershipScheduleList();
    UpdateCGTEventFlags();
    UpdateNetCapitalGain();
    UpdateTotalCapitalGains();
    SetFieldVal(2006, GetFieldVal(2070) + GetFieldVal(2071));
}

void BuildPartnershipScheduleList(const QStringList *trustList, const QStringList *partnershipList)
{
    // Partnership lines come first in field 410, then trust lines; a list that is still null adds
    // nothing.
    if (!trustList)
        trustList = GetFieldLst(1574);
    if (!partnershipList)
        partnershipList = GetFieldLst(1563);
    QStringList lines;
    if (partnershipList)
        lines += *partnershipList;
    if (trustList)
        lines += *trustList;
    // An existing list in field 410 is replaced in place; SetFieldLst is used only when the field
    // holds no list yet.
    if (QStringList *target = GetFieldLst(410))
        *target = lines;
    else
        SetFieldLst(410, lines);
    SetFieldVal(160, GetFieldVal(1555) + GetFieldVal(1575));
    SetFieldVal(1391, GetFieldVal(2072) + GetFieldVal(1576));
    SetFieldVal(1392, GetFieldVal(1566) + GetFieldVal(1577));
}

void PartnershipRowsList(QStringList &list) { RowsList(kPartnershipGrid, kPartnershipRowWidth, list); }

void TrustRowsList(QStringList &list) { RowsList(kTrustGrid, kTrustRowWidth, list); }

bool HasPartnershipOrTrustRows()
{
    // rows is reused; TrustRowsList clears it before adding trust rows, so the second test sees
    // trust rows only.
    QStringList rows;
    PartnershipRowsList(rows);
    if (AnyRowAmountPositive(rows))
        return true;
    TrustRowsList(rows);
    return AnyRowAmountPositive(rows);
}

void CheckField2124IfData()
{
    // Only ever checks 2124; it is left as it was when none of the three fields has data.
    if (FieldHasData(2114) || FieldHasData(2120) || FieldHasData(2110))
        SetFieldChecked(2124);
}

void SyncField2468()
{
    // 2468 is checked exactly when 2114 is empty, and unchecked otherwise.
    if (FieldIsEmpty(2114))
        SetFieldChecked(2468);
    else
        SetFieldUnchecked(2468);
}

bool EntrepreneursIncomeTest() { return FieldPositive(387) || FieldPositive(163) || FieldPositive(164); }

bool EntrepreneursIncomeTestB() { return EntrepreneursIncomeTest(); }

void SetBusinessIncomeFields(long double a1, long double a2, long double a3, long double a4)
{
    static constexpr int kFields[4] = {1345, 370, 1346, 371};
    // Either worksheet condition zeroes all four fields first, so every nonzero amount below is
    // then written.
    if (WorksheetListNotEmpty(12) || (WorksheetListNotEmpty(5) && !FieldChecked(2467)))
        for (int f : kFields)
            SetFieldVal(f, 0);
    const long double amounts[4] = {a1, a2, a3, a4};
    // A field that is already positive keeps its value, and a zero amount never overwrites. For
    // example, field 370 at 500 stays 500 whatever a2 is, unless the reset above ran.
    for (int i = 0; i < 4; ++i)
        if (!FieldPositive(kFields[i]) && amounts[i] != 0)
            SetFieldVal(kFields[i], amounts[i]);
}

bool WorksheetCheckRequired()
{
    // The edit rule's worksheet check stays off while the test runs and is
    // switched on again however the test ends.
    struct Guard {
        Guard() { SetPartnershipWorksheetCheckHook(false); }
        ~Guard() { SetPartnershipWorksheetCheckHook(true); }
    } guard;
    // Any nonzero amount in 1342, 1343 or 1344 means no check. Otherwise the check is needed once
    // one amount passes its limit, such as 338 at 15001 or 1345 at 75001.
    if (GetFieldVal(1342, false) != 0 || GetFieldVal(1343, false) != 0 || GetFieldVal(1344, false) != 0)
        return false;
    return GetFieldVal(338) > 15000 || GetFieldVal(1345) > 75000 || GetFieldVal(370) > 75000 ||
           GetFieldVal(1235) > 1000 || GetFieldVal(1304) > 1000;
}

}  // namespace dulo
