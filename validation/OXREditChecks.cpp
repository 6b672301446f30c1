// The checks of the lodgment service's edits that the program runs. Each
// returns true when its edit fires.
#include "validation/OXREdit.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dulo {

namespace {

using E = TCustomOXREdit;

// Val and Cur pass true as the second argument of GetFieldVal and Raw passes false, so the loss
// checks that use Raw read the other form of the same field. Cur also goes through ToCurrency
// before it is compared.
long double Val(int f) { return GetFieldVal(f, true); }
long double Raw(int f) { return GetFieldVal(f, false); }
long double Cur(int f) { return ToCurrency(GetFieldVal(f, true)); }
bool Empty(int f) { return FieldIsEmpty(f); }
bool TextIs(int f, const char *s) { return GetFieldStr(f) == QLatin1String(s); }
// Builds the day number through DateToDays, so an impossible date gives 0.
int Days(int y, int m, int d) { return DateToDays(QDate(y, m, d)); }
// Last birth date of a taxpayer aged 55 at the end of the income year.
int Age55LastBirthDate() { return Days(1953, 6, 30); }
// A blank or unreadable birth date gives 0, which is never after any cutoff, so every "born on or
// before" test below passes for it.
int DateOfBirth(E &e) { return e.TagDate("ABQ"); }

// The value is written only when the conversion succeeds. Callers start it at 0, and every caller
// also tests the returned flag.
bool IsWholeNumber(const QString &text, int *value = nullptr)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

// ---------------------------------------------------------------- business
constexpr std::initializer_list<const char *> kBusinessIncomeTags = {
    "GAN", "GAO", "IIL", "IGE", "GAP", "GAQ", "GAR", "GAS", "BXL", "BXM", "BXQ", "BXR", "FZL"};

// V104A fires when some business income tag is filled while AIC is blank. V104B covers the
// opposite case: AIC is filled but ADQ is blank, or none of the income tags is filled.
bool V104A(E &e) { return e.AnyTagFilled(kBusinessIncomeTags) && e.TagIsEmpty("AIC"); }
bool V104B(E &e)
{
    return !e.TagIsEmpty("AIC") && (e.TagIsEmpty("ADQ") || e.TagsAllEmpty(kBusinessIncomeTags));
}
bool V1691(E &e) { return FieldChecked(1337) && e.FieldsAllEmpty({387, 2038, 2039}); }
bool V1802(E &e)
{
    // Compared exactly, so any difference fires. Example: FZZ 100, GAA 50, GAB 0, GAC 0, GAD 20,
    // GAK 10 gives 120; FZL 120 passes and FZL 119 fires.
    return e.AmountByTag("FZL")
        != e.SumTagAmounts({"FZZ", "GAA", "GAB", "GAC"}) - e.AmountByTag("GAD") - e.AmountByTag("GAK");
}
bool V1896(E &e) { return e.AmountByTag("IGC") > 0 && e.TagsAllEmpty({"BLB", "BLC", "DGF", "DGG", "BQV"}); }
bool V1897(E &e) { return e.SumTagAmounts({"IIL", "IGE"}) > 0 && e.TagIsEmpty("IGD"); }
bool V1898(E &e)
{
    // The limit is half the two amounts plus one. Example: IIL 1000 and IGE 0 give 501, so IGD 501
    // passes and IGD 502 fires.
    const long double withheld = e.AmountByTag("IGD");
    return withheld > 0 && withheld > e.SumTagAmounts({"IIL", "IGE"}) / 2 + 1;
}

// --------------------------------------------------------- Medicare levy surcharge
bool V408A(E &e)
{
    // Each of these three cases ends the check without firing, before any amount is summed.
    if (e.TagIsEmpty("ABM") || !FieldChecked(266) || e.TagChecked("DYA"))
        return false;
    const long double flo = e.AmountByTag("FLO");
    // FLO counts toward the income sum only when it is 3738 or more. With FLO at 3000, only ATY,
    // DTV and AWH are compared with the threshold.
    const bool overThreshold = flo >= 3738 ? e.SumTagAmounts({"ATY", "FLO", "DTV", "AWH"}) > kLevyLowIncomeThreshold
                                           : e.SumTagAmounts({"ATY", "DTV", "AWH"}) > kLevyLowIncomeThreshold;
    // Past the threshold, the edit fires when BWZ is blank or when all four of DIL, FLR, FLS and
    // FLT are blank.
    return overThreshold && (e.TagIsEmpty("BWZ") || e.TagsAllEmpty({"DIL", "FLR", "FLS", "FLT"}));
}

// ------------------------------------------------ non-commercial business losses
struct Activity {
    int typeOfLoss, lossCode, refCode, rulingYear, refNumber, netLoss;
};
constexpr Activity kActivities[3] = {
    {228, 229, 2085, 2088, 2091, 1339},
    {234, 235, 2086, 2089, 2092, 1340},
    {240, 241, 2087, 2090, 2093, 1341},
};

long double ActivityIncomeTotal(E &e)
{
    return e.SumFieldAmounts({1236, 1237, 349, 350}) + e.SumFieldAmounts({357, 1232, 1235, 360}) - Val(376);
}
bool ActivityCodesForIncomeTest(const Activity &a)
{
    // TextIs compares the stored text exactly, without trimming or folding case.
    return TextIs(a.typeOfLoss, "S") && TextIs(a.lossCode, "1") && Empty(393);
}
template <int I> bool V1640Income(E &e)
{
    // Fires when the result of 304 minus 310 is zero or more and the activity income total is
    // below 20000.
    return ActivityCodesForIncomeTest(kActivities[I]) && Val(304) - Val(310) >= 0 && ActivityIncomeTotal(e) < 20000;
}
template <int I> bool V1640Excess(E &e)
{
    if (!ActivityCodesForIncomeTest(kActivities[I]))
        return false;
    // Example: 310 is 5000 and 304 is 2000, so the excess is 3000. A total of 16000 gives 19000
    // and fires; a total of 17000 gives 20000 and does not fire.
    const long double excess = Val(310) - Val(304);
    return excess > 0 && excess + ActivityIncomeTotal(e) < 20000;
}
template <int I> bool RefMissing(E &)
{
    const Activity &a = kActivities[I];
    // Loss code "5" needs both the reference code and the number. RefNotNeeded fires when either
    // of them is given with any other code.
    return TextIs(a.lossCode, "5") && (Empty(a.refCode) || Empty(a.refNumber));
}
template <int I> bool RefNotNeeded(E &)
{
    const Activity &a = kActivities[I];
    return !TextIs(a.lossCode, "5") && (!Empty(a.refCode) || !Empty(a.refNumber));
}
template <int I> bool ProductRulingIncomplete(E &)
{
    const Activity &a = kActivities[I];
    return TextIs(a.refCode, "PR") && (Empty(a.rulingYear) || Empty(a.refNumber));
}
template <int I> bool PrivateRulingHasYear(E &)
{
    const Activity &a = kActivities[I];
    return TextIs(a.refCode, "AN") && !Empty(a.rulingYear);
}
template <int I> bool PrivateRulingNoNumber(E &)
{
    const Activity &a = kActivities[I];
    return TextIs(a.refCode, "AN") && Empty(a.refNumber);
}
template <int I> bool PrivateRulingNumberRange(E &)
{
    const Activity &a = kActivities[I];
    // Only a non-empty "AN" number can fire here; an empty one is left to PrivateRulingNoNumber.
    // "0", "200001" and "12a" fire, while "1500" passes.
    const QString number = GetFieldStr(a.refNumber);
    int v = 0;
    return TextIs(a.refCode, "AN") && !number.isEmpty() && !(IsWholeNumber(number, &v) && v >= 1 && v <= 200000);
}
bool Deferred(int i) { return TextIs(kActivities[i].lossCode, "8"); }
bool V2089A(E &)
{
    // The deferred checks compare field 392 with the net losses. V2089A uses all three activities,
    // DeferredPair uses two, and DeferredOne fires when a single activity's net loss exceeds 392.
    return Deferred(0) && Deferred(1) && Deferred(2) && Val(392) < Val(1339) + Val(1340) + Val(1341);
}
template <int I, int J> bool DeferredPair(E &)
{
    return Deferred(I) && Deferred(J) && Val(392) < Val(kActivities[I].netLoss) + Val(kActivities[J].netLoss);
}
template <int I> bool DeferredOne(E &) { return Deferred(I) && Val(kActivities[I].netLoss) > Val(392); }

// ---------------------------------------------------- mature age worker offset
bool V1965(E &e)
{
    // Fires when IKM is filled but AJY is not ticked, or when the birth date is after the cutoff.
    return !e.TagIsEmpty("IKM") && (e.TagNotChecked("AJY") || DateOfBirth(e) > Age55LastBirthDate());
}
bool V1966A(E &e)
{
    return e.AmountByTag("IKM") > 0
        && e.TagsAllEmpty({"BLB", "BYI", "AMJ", "DGF", "ALD", "AMM", "FZL", "AWX", "AWY", "IOH", "IOI", "BAV", "BYB"})
        && e.FieldsAllEmpty({205, 462});
}
bool V1966B(E &e)
{
    // AnyFieldOrTagFilled takes field numbers and tags in one list. Here those items are income
    // that rules the offset out, so it must be absent before a blank IKM fires.
    return e.TagChecked("AJY") && DateOfBirth(e) <= Age55LastBirthDate()
        && e.AnyFieldOrTagFilled({146, "AMJ", 151, "AMM", "BYB", 205, 217}) && e.TagIsEmpty("IKM");
}
bool V1972(E &e)
{
    // The amount test applies only to the same eligible case with none of those items filled. IKM
    // must then equal the computed net exactly.
    if (!e.TagChecked("AJY") || DateOfBirth(e) > Age55LastBirthDate()
        || e.AnyFieldOrTagFilled({146, "AMJ", 151, "AMM", "BYB", 205, 217}))
        return false;
    const long double net = e.SumTagAmounts({"FZL", "AWX", "AWY", "BAV"}) + Cur(392) - e.AmountByTag("BYI")
        - e.AmountByTag("ALD");
    return e.AmountByTag("IKM") != net;
}

// ------------------------------------------------------------------ losses
bool V1967A(E &)
{
    // The case depends on the sign of the subtotal. When it is zero or more, 208 plus 209 may not
    // exceed it. When it is negative, V1967B fires on any positive 208 plus 209.
    const long double subtotal = Raw(2389) - Raw(2390);
    return subtotal >= 0 && Raw(208) + Raw(209) > subtotal;
}
bool V1967B(E &) { return Raw(2389) - Raw(2390) < 0 && Raw(208) + Raw(209) > 0; }
bool V1968A(E &) { return Raw(208) > 0 && Raw(208) > Raw(2040); }
bool V1968B(E &e) { return e.AmountByTag("AMW") > 0 && e.AmountByTag("IKP") < e.AmountByTag("AMW"); }

// ---------------------------------------------- entrepreneurs tax offset grid
struct EtoRow {
    // One row of the flat list in field 2109, read as turnover, income and code, three cells at a
    // time.
    QString turnover, income, code;
};
std::vector<EtoRow> EtoRows()
{
    std::vector<EtoRow> rows;
    if (Empty(2109))
        return rows;
    const QStringList *list = GetFieldLst(2109);
    if (!list)
        return rows;
    // An index past the end gives an empty cell, so a trailing partial row is padded. Example: a
    // list of 7 cells gives three rows, and the last row has a turnover only.
    auto cell = [&](qsizetype i) { return i < list->size() ? list->at(i).trimmed() : QString(); };
    for (qsizetype i = 0; i < list->size(); i += 3)
        rows.push_back({cell(i), cell(i + 1), cell(i + 2)});
    return rows;
}
// Both income tests are false for income that is not a whole number, so a blank or non-numeric
// income fits neither.
bool IncomeAboveZero(const EtoRow &r)
{
    int v = 0;
    return IsWholeNumber(r.income, &v) && v > 0;
}
bool IncomeZeroOrLess(const EtoRow &r)
{
    int v = 0;
    return IsWholeNumber(r.income, &v) && v <= 0;
}
template <typename P> bool AnyEtoRow(P pred)
{
    // The rows are rebuilt from field 2109 on every call.
    for (const EtoRow &r : EtoRows())
        if (pred(r))
            return true;
    return false;
}
bool V1988(E &)
{
    return AnyEtoRow([](const EtoRow &r) {
        int v = 0;
        return IsWholeNumber(r.turnover, &v) && v >= 75000;
    });
}
bool V1989(E &)
{
    return AnyEtoRow([](const EtoRow &r) {
        int v = 0;
        return IncomeAboveZero(r) && IsWholeNumber(r.turnover, &v) && v <= 0;
    });
}
// Fires when a turnover is entered but the income is zero or negative.
bool V1990(E &) { return AnyEtoRow([](const EtoRow &r) { return !r.turnover.isEmpty() && IncomeZeroOrLess(r); }); }
bool V1992(E &) { return AnyEtoRow([](const EtoRow &r) { return IncomeAboveZero(r) && r.code.isEmpty(); }); }
bool V1993(E &) { return AnyEtoRow([](const EtoRow &r) { return !r.code.isEmpty() && IncomeZeroOrLess(r); }); }
bool V1994(E &)
{
    // Codes are trimmed and compared with case. A single "S" row passes; two or more fire.
    int soleTrader = 0;
    for (const EtoRow &r : EtoRows())
        soleTrader += r.code == QLatin1String("S");
    return soleTrader > 1;
}
bool IncomeWithCode(const char *code)
{
    return AnyEtoRow([code](const EtoRow &r) { return IncomeAboveZero(r) && r.code == QLatin1String(code); });
}
bool V1996(E &e) { return e.TagsAllEmpty({"FZL", "AWX", "AWY"}) && IncomeWithCode("S"); }
bool V1997(E &e) { return e.TagsAllEmpty({"BLB", "DGF"}) && IncomeWithCode("P"); }
bool V2038(E &e) { return e.FieldsAllEmpty({147, 1568}) && IncomeWithCode("T"); }
bool V1998(E &)
{
    return AnyEtoRow([](const EtoRow &r) {
        // Each non-empty cell counts one. A blank row (0) and a full row (3) pass; 1 or 2 fires.
        const int filled = !r.turnover.isEmpty() + !r.income.isEmpty() + !r.code.isEmpty();
        return filled > 0 && filled < 3;
    });
}

// ------------------------------------------- family tax benefit return to work
int CellInt(const TFieldCell &cell)
{
    // Numeric cells are truncated toward zero and clamped into int range. Other cells are parsed
    // from their trimmed display text, so "12.9" gives 12, "-3.7" gives -3, and text that is not a
    // number gives 0.
    switch (cell.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return ClampedInteger<int>(std::truncl(cell.extended()));
    default: return ClampedInteger<int>(std::trunc(CellDisplayText(cell).trimmed().toDouble()));
    }
}
// The values of one field over the saved worksheets of a type, in list order.
std::vector<int> ListValues(int type, int field)
{
    // A missing list gives no values, and null records are skipped.
    std::vector<int> values;
    if (const TWorksheetList *list = WorksheetList(type))
        for (const auto &rec : *list)
            if (rec && rec->field == field)
                values.push_back(CellInt(rec->cell));
    return values;
}
bool HasRepeat(std::vector<int> values)
{
    // The vector is taken by value, so the caller's order is kept. After sorting, two equal
    // neighbours mean a repeat.
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
}
bool SomeNotAmong(int type, int field, int otherType, int otherField)
{
    // The other list is sorted once so each value can be found with a binary search. An empty
    // first list never fires.
    std::vector<int> others = ListValues(otherType, otherField);
    std::sort(others.begin(), others.end());
    for (int v : ListValues(type, field))
        if (!std::binary_search(others.begin(), others.end(), v))
            return true;
    return false;
}
template <typename P> bool AnyRecord(E &e, P pred)
{
    // The records are rebuilt for each check, and each rebuild loads every return-to-work
    // worksheet.
    TScheduleFQArray records;
    BuildFQSchedules(e, records);
    for (const TScheduleFQ &r : records)
        if (pred(r))
            return true;
    return false;
}
template <typename P> bool AnyPair(E &e, P pred)
{
    return AnyRecord(e, [&](const TScheduleFQ &r) {
        for (int k = 0; k < r.PairCount; ++k)
            if (pred(r, r.FromDates[k], r.ToDates[k]))
                return true;
        return false;
    });
}
// Fires when the return date is on or before the stop date. Two blank dates (0 and 0) also fire.
bool V2040(E &e) { return AnyRecord(e, [](const TScheduleFQ &r) { return r.DateReturned <= r.DateStopped; }); }
bool V2042(E &e)
{
    return AnyRecord(e, [](const TScheduleFQ &r) {
        // Both dates are compared as day numbers, so a blank stop date (0) falls before the range
        // and fires.
        return r.DateStopped < Days(2007, 6, 30) || r.DateReturned > Days(2008, 6, 30);
    });
}
// V2043 fires when a dependant number (field 712) on a schedule worksheet is absent from field
// 1107 of worksheet type 22. V2047 does the same for spouse numbers, against field 1110 of type
// 19.
bool V2043(E &) { return WorksheetListNotEmpty(1333) && SomeNotAmong(1333, 712, 22, 1107); }
bool V2047(E &) { return WorksheetListNotEmpty(1333) && SomeNotAmong(1333, 716, 19, 1110); }
bool V2049(E &e)
{
    // An other-income period must start and end within stopped..returned. Both ends of the range
    // are inclusive.
    return AnyPair(e, [](const TScheduleFQ &r, int from, int) { return from < r.DateStopped || from > r.DateReturned; });
}
bool V2050(E &e)
{
    return AnyPair(e, [](const TScheduleFQ &r, int, int to) { return to < r.DateStopped || to > r.DateReturned; });
}
bool V2052(E &) { return WorksheetListNotEmpty(1333) && HasRepeat(ListValues(1333, 711)); }
// Fires when exactly one of the two dates is set, with a 0 day number counting as unset.
bool V2063(E &e) { return AnyPair(e, [](const TScheduleFQ &, int from, int to) { return (from != 0) != (to != 0); }); }
bool V2065(E &) { return WorksheetListNotEmpty(1333) && HasRepeat(ListValues(1333, 712)); }
bool V2066(E &e)
{
    TScheduleFQArray records;
    BuildFQSchedules(e, records);
    return FQPeriodStartsInEarlierPeriod(records);
}
bool V2067(E &e)
{
    return AnyRecord(e, [](const TScheduleFQ &r) {
        // Only pairs up to the first blank from date are compared. Example: (100,150) and then
        // (120,130) fires, because 120 lies within 100..150.
        int used = 0;
        while (used < r.PairCount && r.FromDates[used] != 0)
            ++used;
        for (int q = 1; q < used; ++q)
            for (int p = 0; p < q; ++p)
                if (r.FromDates[q] >= r.FromDates[p] && r.FromDates[q] <= r.ToDates[p])
                    return true;
        return false;
    });
}
bool V2068(E &e)
{
    TScheduleFQArray records;
    BuildFQSchedules(e, records);
    return FQPeriodNumbersIncomplete(records);
}

// ------------------------------------------------------------ payer numbers
bool V2053(E &)
{
    // Each list holds rows of `cells` cells, and the first cell of row i must read i+1. Example:
    // five cells with two per row give two rows (the odd cell is ignored); first cells "1","2"
    // pass and "1","3" fire.
    struct PayerList {
        int field, cells;
    };
    static const PayerList lists[] = {{719, 2}, {720, 3}, {1107, 2}, {1108, 3}};
    for (const PayerList &pl : lists) {
        const QStringList *list = GetFieldLst(pl.field);
        if (!list)
            continue;
        const qsizetype rows = list->size() / pl.cells;
        for (qsizetype i = 0; i < rows; ++i) {
            const QString first = list->at(i * pl.cells).trimmed();
            int v = 0;
            if (first.isEmpty() || !IsWholeNumber(first, &v) || v != i + 1)
                return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ spouse
bool V2064(E &e)
{
    // Once GFB is filled, it fires when both 250 and 251 are blank, or when any of 262, 580 or 265
    // is blank.
    return !e.TagIsEmpty("GFB") && (e.FieldsAllEmpty({250, 251}) || Empty(262) || Empty(580) || Empty(265));
}
bool V2069A(E &) { return (FieldChecked(4) && FieldChecked(250)) || (FieldChecked(5) && FieldChecked(251)); }
bool V2130(E &) { return TextIs(100, "S") && Empty(273); }

// ------------------------------------------------------- capital allowances
bool V2092B(E &e)
{
    // Fires when 1342, 1343 and 1344 are all blank, any one amount exceeds its threshold, and
    // worksheet type 13 has no entries.
    return e.FieldsAllEmpty({1342, 1343, 1344})
        && (Val(338) > 15000 || Val(1345) > 75000 || Val(370) > 75000 || Val(1235) > 1000) && WorksheetListEmpty(13);
}

// ----------------------------------------- forestry managed investment schemes
struct FmisRow {
    QString type, year, number;
};
std::vector<FmisRow> FmisRows()
{
    std::vector<FmisRow> rows;
    const QStringList *list = GetFieldLst(2430);
    if (!list)
        return rows;
    // Field 2430 holds rows of five cells, and columns 2, 3 and 4 are read. A trailing partial row
    // still yields a row.
    for (int row = 0; row * 5 < list->size(); ++row)
        rows.push_back({TableCell(list, 2, row), TableCell(list, 3, row), TableCell(list, 4, row)});
    return rows;
}
template <typename P> bool AnyFmisRow(P pred)
{
    for (const FmisRow &r : FmisRows())
        if (pred(r))
            return true;
    return false;
}
bool V2107A(E &)
{
    // An "AN" row fires when it has a year or lacks a number. A "PR" row (next check) needs both.
    return AnyFmisRow([](const FmisRow &r) { return r.type == "AN" && (!r.year.isEmpty() || r.number.isEmpty()); });
}
bool V2107B(E &)
{
    return AnyFmisRow([](const FmisRow &r) { return r.type == "PR" && (r.year.isEmpty() || r.number.isEmpty()); });
}
bool V2108(E &)
{
    return AnyFmisRow([](const FmisRow &r) {
        bool ok = false;
        // A "PR" number fires only when it parses as a whole number of 1000 or more; non-numeric
        // text passes.
        const long long n = r.number.toLongLong(&ok);
        return r.type == "PR" && ok && n >= 1000;
    });
}
// Fires when field 2428 is not positive, which includes zero or blank, while some row has a type.
bool V2109(E &) { return !(Val(2428) > 0) && AnyFmisRow([](const FmisRow &r) { return !r.type.isEmpty(); }); }
bool V2110(E &) { return AnyFmisRow([](const FmisRow &r) { return r.type.isEmpty() && !r.number.isEmpty(); }); }

// Numbers within 0.001 of zero count as empty, text is trimmed first, and a type outside the
// switch also counts as empty.
bool CellIsEmpty(const TFieldCell &c)
{
    switch (c.type) {
    case dtNone: return true;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return std::fabs(c.extended()) < 0.001L;
    case dtString: return !c.heapText || c.heapText->trimmed().isEmpty();
    case dtSmallStr: return c.smallText().trimmed().isEmpty();
    case dtCheckBox: return !c.checkedByte();
    case dtList: return !c.list || c.list->isEmpty();
    case dtWorksheet: return !c.worksheets || c.worksheets->empty();
    }
    return true;
}
// Reads the saved capital gains schedule in place: loading and saving it
// back would create the schedule and hide a missing one from V2114.
bool V2113(E &)
{
    // Once 2427 is ticked, the edit fires unless worksheet 1 holds a non-empty value in one of the
    // seven amount fields.
    if (!FieldChecked(2427))
        return false;
    static const QSet<int> amounts = {1173, 1171, 1167, 1168, 1172, 1170, 1169};
    if (const TWorksheetList *list = WorksheetList(469))
        for (const auto &rec : *list)
            if (rec && rec->worksheet == 1 && amounts.contains(rec->field) && !CellIsEmpty(rec->cell))
                return false;
    return true;
}
bool V2114(E &) { return FieldChecked(2427) && WorksheetListEmpty(469); }
bool V2135E(E &) { return FieldChecked(170) && !FieldChecked(2427) && !FieldChecked(2449); }
bool V2199E(E &) { return !FieldChecked(170) && (!Empty(2427) || !Empty(2449)); }

// ------------------------------- termination payments and super lump sums
bool EtpOnSchedule() { return TextIs(2416, "M"); }
bool LumpSumOnSchedule() { return TextIs(2423, "M"); }
// "M" in field 2416 or 2423 marks that the amounts are given on the schedule. The pairs of checks
// that follow test each way round: schedule entries without "M", and an "M" that also has a direct
// value.
bool V2118(E &) { return EtpOnSchedule() && WorksheetListEmpty(1684); }
bool V2119(E &) { return WorksheetListNotEmpty(1684) && HighestWorksheetNumber(1684) > 1 && !EtpOnSchedule(); }
bool V2120(E &)
{
    return !EtpOnSchedule() && HighestWorksheetNumber(1684) > 1 && WorksheetListNotEmpty(1684) && !Empty(2412);
}
bool V2121(E &) { return FieldPositive(2415) && !EtpOnSchedule() && Empty(2412); }
bool V2122(E &) { return LumpSumOnSchedule() && WorksheetListEmpty(1682); }
bool V2123(E &) { return WorksheetListNotEmpty(1682) && HighestWorksheetNumber(1682) > 1 && !LumpSumOnSchedule(); }
bool V2124(E &) { return LumpSumOnSchedule() && WorksheetListNotEmpty(1682) && !Empty(2419); }
bool LumpSumPaid() { return FieldPositive(2421) || FieldPositive(2422); }
bool V2125(E &) { return LumpSumPaid() && !LumpSumOnSchedule() && Empty(2419); }
bool V2126(E &) { return FieldPositive(2415) && !EtpOnSchedule() && Empty(2414); }
bool V2127(E &) { return LumpSumPaid() && !LumpSumOnSchedule() && Empty(2425); }
bool V2128(E &) { return EtpOnSchedule() && WorksheetListNotEmpty(1684) && !Empty(2414); }
bool V2129(E &) { return LumpSumOnSchedule() && WorksheetListNotEmpty(1682) && !Empty(2425); }
// Example: 2415 is 10000, so the limit is 5100, and 2413 at 5101 fires.
bool V2141A(E &) { return HighestWorksheetNumber(1684) >= 1 && Val(2413) > Val(2415) / 2 + 100; }
bool V2142(E &) { return Val(2436) > (Val(2411) + Val(2417) + Val(2418) + Val(2424)) / 2 + 100; }
bool V2143(E &e)
{
    // A blank birth date (0) passes the date test, so only the three amount conditions decide.
    return DateOfBirth(e) <= Days(1947, 6, 30) && FieldPositive(2417) && (Empty(2436) || Val(2436) == 0)
        && (Empty(109) || Val(109) == 0);
}
bool V2144A(E &) { return HighestWorksheetNumber(1682) >= 1 && Val(2420) > (Val(2421) + Val(2422)) / 2 + 100; }
bool V2145(E &e)
{
    // The birth day number is added to DayZero to get the birth date, 60 years are added, and the
    // result is converted back. Example: born 15/3/1948 gives 15/3/2008.
    const int sixtieth = DateToDays(DayZero().addDays(DateOfBirth(e)).addYears(60));
    return FieldDays(2419) >= sixtieth && FieldPositive(2421) && (TextIs(2423, "N") || TextIs(2423, "M"));
}

}  // namespace

bool FQPeriodStartsInEarlierPeriod(const TScheduleFQArray &records)
{
    // Per spouse, in list order: a period fires when an earlier one of the same
    // spouse started on or before its start and returned on or after it, that
    // is when the latest return among the earlier periods starting on or
    // before it reaches its start (a running maximum over the sorted starts).
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A stable sort groups the records by spouse and keeps their list order within each group.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return records[a].SpouseNumber < records[b].SpouseNumber; });
    std::vector<int> starts;
    std::vector<long long> latest;   // a tree of maxima over the sorted starts
    for (size_t g = 0; g < order.size();) {
        size_t end = g;
        while (end < order.size() && records[order[end]].SpouseNumber == records[order[g]].SpouseNumber)
            ++end;
        starts.clear();
        for (size_t i = g; i < end; ++i)
            starts.push_back(records[order[i]].DateStopped);
        std::sort(starts.begin(), starts.end());
        // The distinct sorted starts give tree positions 1..size. Position 0 of latest is unused,
        // and every slot starts at the lowest long long value.
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        latest.assign(starts.size() + 1, std::numeric_limits<long long>::min());
        for (size_t i = g; i < end; ++i) {   // list order within the spouse
            const TScheduleFQ &r = records[order[i]];
            // at counts the distinct starts on or before this start. Example: starts {10,20,30}
            // and a start of 20 give 2, so the query covers the periods starting at 10 and 20.
            const size_t at = size_t(std::upper_bound(starts.begin(), starts.end(), r.DateStopped) - starts.begin());
            long long reach = std::numeric_limits<long long>::min();
            // k & (~k + 1) is the lowest set bit of k. Queries step down through the tree by it
            // and updates step up.
            for (size_t k = at; k > 0; k -= k & (~k + 1))
                reach = std::max(reach, latest[k]);
            // An equal date fires too, because an earlier return on the very day of this start
            // counts.
            if (reach >= r.DateStopped)
                return true;
            // The record's return is added only after its own query, so it is compared only with
            // earlier periods.
            for (size_t k = at; k < latest.size(); k += k & (~k + 1))
                latest[k] = std::max(latest[k], static_cast<long long>(r.DateReturned));
        }
        g = end;
    }
    return false;
}

// Numbers outside 1..count are ignored. Example: three records numbered 1, 1, 3 leave 2 unseen, so
// the check fires. An empty list never fires.
bool FQPeriodNumbersIncomplete(const TScheduleFQArray &records)
{
    // Each of 1..count must be some record's period number.
    std::vector<bool> seen(records.size() + 1, false);
    for (const TScheduleFQ &r : records)
        if (r.PeriodNumber >= 1 && size_t(r.PeriodNumber) <= records.size())
            seen[size_t(r.PeriodNumber)] = true;
    return std::find(seen.begin() + 1, seen.end(), false) != seen.end();
}

void BuildFQSchedules(TCustomOXREdit &edit, TScheduleFQArray &records)
{
    records.clear();
    const int n = edit.MaxWorksheetNumber(1333);
    const TWorksheetWalk walk(1333);
    for (int number : WorksheetNumbers(WorksheetList(1333), n)) {
        // Each worksheet is loaded into the fields first, so the GetField reads below return that
        // worksheet's values.
        LoadWorksheetFromList(WorksheetList(1333), number);
        TScheduleFQ r;
        r.PeriodNumber = GetFieldInt(711);
        r.DependantNumber = GetFieldInt(712);
        r.DateStopped = FieldDays(713);
        r.DateReturned = FieldDays(714);
        const QString code = GetFieldStr(715).trimmed();
        // Code takes the first character of the trimmed text, or a null QChar when the text is
        // blank.
        r.Code = code.isEmpty() ? QChar() : code.at(0);
        r.SpouseNumber = GetFieldInt(716);
        if (const QStringList *pairs = GetFieldLst(717)) {
            // A record holds ten periods of other income; later ones are not read.
            for (qsizetype i = 0; i < pairs->size() && r.PairCount < 10; i += 2) {
                r.FromDates[r.PairCount] = DateToDays(ParseShortDate(pairs->at(i)));
                r.ToDates[r.PairCount] = i + 1 < pairs->size() ? DateToDays(ParseShortDate(pairs->at(i + 1))) : 0;
                ++r.PairCount;
            }
        }
        records.push_back(r);
    }
}

const std::vector<TEditEntry> &OXREditMethods()
{
    // The table is built once on first use. Each lettered family maps its letters to the template
    // instance of the matching activity row.
    static const std::vector<TEditEntry> table = {
        {"V104A", V104A},
        {"V104B", V104B},
        {"V408A", V408A},
        {"V1640A", V1640Income<0>},
        {"V1640B", V1640Income<1>},
        {"V1640C", V1640Income<2>},
        {"V1640D", V1640Excess<0>},
        {"V1640E", V1640Excess<1>},
        {"V1640F", V1640Excess<2>},
        {"V1691", V1691},
        {"V1802", V1802},
        {"V1896", V1896},
        {"V1897", V1897},
        {"V1898", V1898},
        {"V1965", V1965},
        {"V1966A", V1966A},
        {"V1966B", V1966B},
        {"V1967A", V1967A},
        {"V1967B", V1967B},
        {"V1968A", V1968A},
        {"V1968B", V1968B},
        {"V1972", V1972},
        {"V1983A", RefMissing<0>},
        {"V1983B", RefNotNeeded<0>},
        {"V1983C", ProductRulingIncomplete<0>},
        {"V1983E", PrivateRulingHasYear<0>},
        {"V1983F", PrivateRulingNoNumber<0>},
        {"V1984A", RefMissing<1>},
        {"V1984B", RefNotNeeded<1>},
        {"V1984C", ProductRulingIncomplete<1>},
        {"V1984E", PrivateRulingHasYear<1>},
        {"V1984F", PrivateRulingNoNumber<1>},
        {"V1985A", RefMissing<2>},
        {"V1985B", RefNotNeeded<2>},
        {"V1985C", ProductRulingIncomplete<2>},
        {"V1985E", PrivateRulingHasYear<2>},
        {"V1985F", PrivateRulingNoNumber<2>},
        {"V1986A", PrivateRulingNumberRange<0>},
        {"V1986B", PrivateRulingNumberRange<1>},
        {"V1986C", PrivateRulingNumberRange<2>},
        {"V1988", V1988},
        {"V1989", V1989},
        {"V1990", V1990},
        {"V1992", V1992},
        {"V1993", V1993},
        {"V1994", V1994},
        {"V1996", V1996},
        {"V1997", V1997},
        {"V1998", V1998},
        {"V2038", V2038},
        {"V2040", V2040},
        {"V2042", V2042},
        {"V2043", V2043},
        {"V2047", V2047},
        {"V2049", V2049},
        {"V2050", V2050},
        {"V2052", V2052},
        {"V2053", V2053},
        {"V2063", V2063},
        {"V2064", V2064},
        {"V2065", V2065},
        {"V2066", V2066},
        {"V2067", V2067},
        {"V2068", V2068},
        {"V2069A", V2069A},
        {"V2089A", V2089A},
        {"V2089B", DeferredPair<0, 1>},
        {"V2089C", DeferredPair<0, 2>},
        {"V2089D", DeferredPair<1, 2>},
        {"V2089E", DeferredOne<0>},
        {"V2089F", DeferredOne<1>},
        {"V2089G", DeferredOne<2>},
        {"V2092B", V2092B},
        {"V2107A", V2107A},
        {"V2107B", V2107B},
        {"V2108", V2108},
        {"V2109", V2109},
        {"V2110", V2110},
        {"V2113", V2113},
        {"V2114", V2114},
        {"V2118", V2118},
        {"V2119", V2119},
        {"V2120", V2120},
        {"V2121", V2121},
        {"V2122", V2122},
        {"V2123", V2123},
        {"V2124", V2124},
        {"V2125", V2125},
        {"V2126", V2126},
        {"V2127", V2127},
        {"V2128", V2128},
        {"V2129", V2129},
        {"V2130", V2130},
        {"V2135E", V2135E},
        {"V2141A", V2141A},
        {"V2142", V2142},
        {"V2143", V2143},
        {"V2144A", V2144A},
        {"V2145", V2145},
        {"V2199E", V2199E},
    };
    return table;
}

}  // namespace dulo
