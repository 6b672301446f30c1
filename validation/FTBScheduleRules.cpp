/*
 * Runs the family tax benefit checks over the claim's schedules. ValidateFTBSchedules creates one
 * TFTBScheduleRun, points CurrentRun at it so that Run() returns it to every block, and then runs
 * the claimant, spouse, dependant, profile and return-to-work blocks in turn. The claimant block
 * visits each type 20 (FE) worksheet through VisitSchedules and runs the rule list that
 * BuildClaimantRules builds once. The last steps of that list fill the shared payer table from the
 * maintenance and periods tables, then compare the two. TDayRanges stores date ranges as merged
 * day-number intervals, so an overlap test costs the same whatever the length of a range.
 */
#include "validation/FTBScheduleRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/TaxYearConstants.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/FTBScheduleRun.h"
#include "validation/OXREdit.h"
#include "validation/ValidationMessages.h"

#include <memory>

namespace dulo {

namespace ftb {

namespace {

// Set only while ValidateFTBSchedules runs and null otherwise, so Run() falls back to its idle
// run.
TFTBScheduleRun *CurrentRun = nullptr;

// Earliest start accepted for a claimant overseas period; only the start date is tested against
// it.
const QDate kOverseasStart(2004, 7, 1);

}  // namespace

int LastNumber(int type) { return LastWorksheetNumber(WorksheetList(type)); }

TFTBScheduleRun &Run()
{
    // Outside the section the tables read as a fresh run.
    static TFTBScheduleRun idle;
    return CurrentRun ? *CurrentRun : idle;
}

bool TDayRanges::Overlaps(qint64 from, qint64 to) const
{
    // An inverted range covers no days, so it never overlaps.
    if (to < from || ranges_.empty())
        return false;
    // The first range starting after `to` and the one before it.
    auto it = ranges_.upper_bound(to);
    if (it == ranges_.begin())
        return false;
    --it;
    // Ranges are disjoint and sorted, so the range with the greatest start not after `to` also has
    // the greatest end, and only it can reach back to `from`. With {10-20, 30-40}, [21,29] lands
    // on 10-20 and 20 < 21 gives false; [25,35] lands on 30-40 and 40 >= 25 gives true.
    return it->second >= from;
}

// Merges the new range with every range it overlaps or touches, which keeps the map disjoint and
// joins adjacent days into one entry: {10-20} plus [21,25] becomes {10-25}.
void TDayRanges::Add(qint64 from, qint64 to)
{
    if (to < from)
        return;
    auto it = ranges_.upper_bound(from);
    if (it != ranges_.begin()) {
        auto prev = std::prev(it);
        // The from - 1 lets a range that ends on the day before `from` join.
        if (prev->second >= from - 1) {
            from = prev->first;
            to = std::max(to, prev->second);
            it = ranges_.erase(prev);
        }
    }
    // Later ranges starting no later than the day after `to` are absorbed, and their ends can
    // extend `to`.
    while (it != ranges_.end() && it->first <= to + 1) {
        to = std::max(to, it->second);
        it = ranges_.erase(it);
    }
    ranges_.emplace(from, to);
}

// Surrounding spaces are ignored, so " 7 " reads as 7. A blank cell reads as 0, which the
// 1..kMaxPayers test rejects like any other non-number.
int CellInt(const QString &cell)
{
    bool ok = false;
    const int n = cell.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool InRange(int n, int low, int high) { return n >= low && n <= high; }

// A null list gives zero rows; with width 3, a list of 7 cells gives 2 rows.
qsizetype RowCount(const QStringList *list, int width) { return list ? list->size() / width : 0; }

// Julian day numbers make consecutive dates differ by one, which TDayRanges::Add relies on when it
// joins touching ranges.
qint64 DayNumber(const QDate &d) { return d.toJulianDay(); }

bool StartsWithLetter(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Only ASCII A-Z and a-z count, so text starting with an accented letter or a digit gives
    // false.
    const QChar c = text.at(0);
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

void CheckOccurrences(qsizetype rows, int limit, int page)
{
    // Only reports the excess; the callers still check every row past the limit.
    if (rows > limit)
        AddValidationMessage(5165, page, 99005500);
}

// Reads the two-column payer/amount table and adds one message per failing cell test. It marks
// each payer number in 1..kMaxPayers as seen in maintenance in the shared payer table, which
// CheckPayers reads later.
void CheckMaintenanceTable(int field, bool spouse)
{
    const QStringList *list = GetFieldLst(field);
    if (!list)
        return;
    const qsizetype rows = RowCount(list, 2);
    CheckOccurrences(rows, 10, kPage);
    TPayerTable &table = Run().payers;
    const QString payerItem = spouse ? QStringLiteral("Spouse maintenance income - payer number ")
                                     : QStringLiteral("Maintenance income - Maintenance received payer number ");
    const QString amountItem = spouse ? QStringLiteral("Spouse maintenance income - amount  ")
                                      : QStringLiteral("Maintenance income - Maintenance received amount ");
    const QString digitsItem = spouse ? QStringLiteral("Spouse maintenance income - payer amount ")
                                      : QStringLiteral("Maintenance income - Maintenance received amount ");
    for (qsizetype row = 0; row < rows; ++row) {
        const QString payer = Cell(*list, 2, row, 0), amount = Cell(*list, 2, row, 1);
        const int p = CellInt(payer);
        if (payer.trimmed().size() > 2)
            AddValidationMessage(5107, kPage, 99000700, payerItem + payer);
        if (amount.trimmed().size() > 6)
            AddValidationMessage(5107, kPage, 99000700, amountItem + amount);
        if (ContainsNonDigit(amount))
            AddValidationMessage(5122, kPage, 99002300, digitsItem + amount);
        // A payer that is blank or not a whole number reads as 0 here, so it also gets 5135.
        if (!InRange(p, 1, kMaxPayers))
            AddValidationMessage(5135, kPage, 99003500,
                                 spouse ? QStringLiteral("FTB - FB") : QStringLiteral("FTB - FE"), 15124);
        // The spouse table tests the payer text with FieldNotAllDigits; the claimant table uses
        // IsIntegerText, and only on a non-empty payer.
        if (spouse ? FieldNotAllDigits(kTextInsteadOfField, payer) : (!payer.isEmpty() && !IsIntegerText(payer)))
            AddValidationMessage(5143, kPage, 99004400);
        // Flags a row where exactly one of payer and amount is filled.
        if (payer.trimmed().isEmpty() != amount.trimmed().isEmpty())
            AddValidationMessage(spouse ? 6280 : 6273, kPage, spouse ? 99148203 : 99148103);
        if (InRange(p, 1, kMaxPayers)) {
            // A payer already marked by an earlier row gets the duplicate message, and the mark is
            // set in either case.
            if (table.payers[p].inMaintenance)
                AddValidationMessage(spouse ? 6284 : 6277, kPage, spouse ? 99148207 : 99148107);
            table.payers[p].inMaintenance = true;
        }
    }
}

void CheckPeriodsTable(int field, bool spouse)
{
    const QStringList *list = GetFieldLst(field);
    if (!list)
        return;
    const qsizetype rows = RowCount(list, 3);
    CheckOccurrences(rows, 200, kPage);
    TPayerTable &table = Run().payers;
    const QString payerItem = spouse ? QStringLiteral("Spouse maintenance income - payer number ")
                                     : QStringLiteral("Claimant  income - Maintenance income period payer number ");
    for (qsizetype row = 0; row < rows; ++row) {
        const QString payer = Cell(*list, 3, row, 0), fromText = Cell(*list, 3, row, 1),
                      toText = Cell(*list, 3, row, 2);
        const int p = CellInt(payer);
        const bool known = InRange(p, 1, kMaxPayers);
        // Counted before the dates are read, so rows with bad dates still count toward periodRows
        // and toward the 20-row limit in CheckPayers.
        if (known) {
            table.payers[p].inPeriods = true;
            ++table.payers[p].periodRows;
        }
        if (payer.trimmed().size() > 2)
            AddValidationMessage(5107, kPage, 99000700, payerItem + payer);
        if (!known)
            AddValidationMessage(5135, kPage, 99003500,
                                 spouse ? QStringLiteral("FTB - FB") : QStringLiteral("FTB - FE"), 15124);
        if (!payer.isEmpty() && !IsIntegerText(payer))
            AddValidationMessage(5143, kPage, 99004400);
        // Each filled cell adds one, so a row must be all blank or all filled: payer and from
        // filled with to blank gives 2 and the message.
        const int filled = !payer.trimmed().isEmpty() + !fromText.trimmed().isEmpty() + !toText.trimmed().isEmpty();
        if (filled != 0 && filled != 3)
            AddValidationMessage(spouse ? 6281 : 6274, kPage, spouse ? 99148204 : 99148104);
        const QDate from = ParseShortDate(fromText), to = ParseShortDate(toText);
        // A row with either date unreadable gets 5111 and skips the order, year and overlap tests.
        if (!from.isValid() || !to.isValid()) {
            AddValidationMessage(5111, kPage, 99001100);
            continue;
        }
        // A one-day period, where to equals from, is flagged too.
        if (to <= from)
            AddValidationMessage(spouse ? 6282 : 6275, kPage, spouse ? 99148205 : 99148105);
        if (from < kYearStart || to > kYearEnd)
            AddValidationMessage(spouse ? 6283 : 6276, kPage, spouse ? 99148206 : 99148106);
        if (known) {
            TDayRanges &days = table.payers[p].days;
            // Tested before Add so that a row cannot overlap itself. Overlap is sought only among
            // one payer's rows, but any payer's overlap sets the single table-wide flag.
            if (days.Overlaps(DayNumber(from), DayNumber(to)))
                table.overlap = true;
            // An inverted range adds nothing, because Add ignores to < from.
            days.Add(DayNumber(from), DayNumber(to));
        }
    }
}

void CheckPayers(bool spouse)
{
    const TPayerTable &table = Run().payers;
    // Each loop covers all payers before the next loop starts, so messages come grouped by rule,
    // one per offending payer; the overlap message comes at most once.
    for (int p = 1; p <= kMaxPayers; ++p)
        if (table.payers[p].inMaintenance && !table.payers[p].inPeriods)
            AddValidationMessage(spouse ? 6278 : 6271, kPage, spouse ? 99148201 : 99148101);
    for (int p = 1; p <= kMaxPayers; ++p)
        if (table.payers[p].inPeriods && !table.payers[p].inMaintenance)
            AddValidationMessage(spouse ? 6279 : 6272, kPage, spouse ? 99148202 : 99148102);
    if (table.overlap)
        AddValidationMessage(spouse ? 6368 : 6367, kPage, spouse ? 99155102 : 99155101);
    for (int p = 1; p <= kMaxPayers; ++p)
        if (table.payers[p].periodRows > 20)
            AddValidationMessage(spouse ? 6392 : 6393, kPage, spouse ? 99156700 : 99156800);
}

void CheckNamesAcross(std::initializer_list<int> fields, int page)
{
    struct Check {
        bool (*test)(const QString &);
        int32_t id, code;
    };
    static const Check checks[] = {
        {NameHasRepresentativeWords, 5263, 99013701},
        {IsDigitsAndSpaces, 5269, 99013802},
        {HasRepeatedSeparator, 5270, 99013803},
        {HasSpacedHyphen, 5271, 99013900},
        {NameHasTitle, 5272, 99014000},
        {NameHasSuffix, 5273, 99014100},
    };
    // Checks come in the outer loop: if fields {a, b} both fail the title check, two 5272 messages
    // are added together.
    for (const Check &c : checks)
        for (int field : fields)
            if (c.test(GetFieldStr(field)))
                AddValidationMessage(c.id, page, c.code);
}

// Worksheet numbers come from the list up to the last number, read once before the loop. Each
// worksheet is loaded before perWorksheet runs, so field reads inside it see that worksheet. The
// `context` is passed to perWorksheet unchanged; VisitSchedules passes the address of its functor
// there.
void VisitSchedulesImpl(int type, bool clearDescription, void (*perWorksheet)(void *), void *context)
{
    if (!WorksheetListNotEmpty(type))
        return;
    TWorksheetWalk walk(type);
    const int last = LastNumber(type);
    for (int n : WorksheetNumbers(WorksheetList(type), last)) {
        LoadWorksheetRaw(WorksheetList(type), n);
        // Only a 710 whose text begins with "Worksheet No" is cleared; any other text is left for
        // the rules.
        if (clearDescription && GetFieldText(710).startsWith(QLatin1String("Worksheet No")))
            ClearField(710);
        perWorksheet(context);
    }
}

namespace {

// Periods overseas of the claimant (field 721).
void CheckClaimantOverseas()
{
    const QStringList *list = GetFieldLst(721);
    if (!list)
        return;
    const qsizetype rows = RowCount(list, 2);
    CheckOccurrences(rows, 40, kPage);
    TDayRanges days;
    bool overlap = false;
    for (qsizetype row = 0; row < rows; ++row) {
        const QString fromText = Cell(*list, 2, row, 0), toText = Cell(*list, 2, row, 1);
        // An end with no start is flagged here; a start with no end is allowed.
        if (!toText.trimmed().isEmpty() && fromText.trimmed().isEmpty())
            AddValidationMessage(6292, kPage, 99148702);
        const QDate from = ParseShortDate(fromText);
        // A blank end reads as kYearEnd, so an open period runs to the end of the tax year and
        // overlaps any later period that starts before it.
        const QDate to = toText.trimmed().isEmpty() ? kYearEnd : ParseShortDate(toText);
        if (!from.isValid() || !to.isValid()) {
            AddValidationMessage(5111, kPage, 99001100);
            continue;
        }
        if (to <= from)
            AddValidationMessage(6291, kPage, 99148701);
        // Only the start is bounded, to kOverseasStart..kYearEnd; an end after kYearEnd passes.
        if (from < kOverseasStart || from > kYearEnd)
            AddValidationMessage(6293, kPage, 99148703);
        // One set of days covers the whole claimant, unlike the per-payer sets of the periods
        // table, and the single 6372 message comes after the loop.
        overlap = overlap || days.Overlaps(DayNumber(from), DayNumber(to));
        days.Add(DayNumber(from), DayNumber(to));
    }
    if (overlap)
        AddValidationMessage(6372, kPage, 99155500);
}

// True above 99999999, that is, when the whole part has more than eight digits.
bool ValueOver(int field) { return GetFieldVal(field, false) > 99999999.0L; }

// Rules run, and add their messages, in the order they are pushed. The table steps come last, in
// the order maintenance, periods, payers, because CheckPayers reads what the two table steps
// marked.
TValidationRules BuildClaimantRules()
{
    TValidationRules r;
    // Item text naming the field: tag(712) gives "Worksheet No 20, Tag No. 712".
    const auto tag = [](int field) { return QStringLiteral("Worksheet No 20, Tag No. %1").arg(field); };
    const struct {
        int field, limit;
    } lengths[] = {{710, 38}, {711, 38}, {712, 27}, {713, 3}, {714, 4}, {715, 20}};
    for (const auto &l : lengths)
        r.push_back(TooLong(l.field, l.limit, kPage, tag(l.field)));
    for (int field : {716, 717, 718})
        r.push_back(Rule(5107, 0, kPage, 99000700, tag(field), [=] { return ValueOver(field); }));
    // Adds one message when any of the three fields is empty, not one per field.
    r.push_back(Rule(5116, 15105, kPage, 99001700, QString(),
                     [] { return FieldIsEmpty(716) || FieldIsEmpty(717) || FieldIsEmpty(718); }));
    for (int field : {716, 717, 718})
        r.push_back(Rule(5122, 0, kPage, 99002300, QString(), [=] { return ContainsNonDigit(GetFieldText(field)); }));
    r.push_back(Rule(5135, 15247, kPage, 99003500, QStringLiteral("FTB - FE - Address State"),
                     [] { return InvalidStateField(713); }));
    r.push_back(Rule(5135, 15248, kPage, 99003500, QStringLiteral("FTB - FE - Address Postcode"),
                     [] { return InvalidPostcodeField(714); }));
    r.push_back(NotInteger(714, kPage, QString()));
    r.push_back(Rule(5188, 0, kPage, 99007100, QString(), [] {
        for (int field : {710, 711, 712, 713, 715})
            if (HasInvalidAddressChar(GetFieldStr(field)))
                return true;
        return false;
    }));
    r.push_back(Rule(5347, 0, kPage, 99021001, QString(), [] { return SuburbHasDigits(715, 712); }));
    r.push_back(Rule(5348, 0, kPage, 99021002, QString(), [] { return SuburbHasStateCode(715, 712); }));
    r.push_back(
        Rule(5349, 0, kPage, 99021003, QString(), [] { return AustralianAddressIncomplete(713, 714, 710, 712); }));
    r.push_back(Rule(5350, 0, kPage, 99021004, QString(), [] { return OverseasAddressIncomplete(715, 710, 712); }));
    r.push_back(Rule(5351, 0, kPage, 99021005, QString(), [] { return AddressPartsNeedChecking(713, 714, 715); }));
    r.push_back(
        Rule(5352, 0, kPage, 99021006, QString(), [] { return AddressCountryConflict(710, 712, 713, 715, 714); }));
    r.push_back(Rule(5357, 0, kPage, 99021011, QString(), [] { return CountryIsAustralia(715); }));
    // Each address field gets its own step, run in this order.
    for (int field : {710, 711, 712, 715})
        r.push_back(Step([=] { CheckUnknownAddress(field, 611, kPage, QString()); }));
    r.push_back(Rule(6047, 0, kPage, 99121200, QString(), [] { return HasAsAbove(710); }));
    r.push_back(Rule(6047, 0, kPage, 99121200, QString(), [] { return HasAsAbove(711); }));
    r.push_back(Rule(6048, 0, kPage, 99121300, QString(), [] { return HasCareOfReference(710); }));
    r.push_back(Rule(6049, 0, kPage, 99121400, QString(), [] { return StartsWithCareOf(711); }));
    r.push_back(Step([] { CheckMaintenanceTable(719, false); }));
    r.push_back(Step([] { CheckPeriodsTable(720, false); }));
    r.push_back(Step([] { CheckPayers(false); }));
    r.push_back(Step(CheckClaimantOverseas));
    return r;
}

}  // namespace

void RunClaimantBlock()
{
    if (!WorksheetListNotEmpty(20))
        return;
    // More than one FE worksheet gets 6285, but all of them are still visited.
    if (LastNumber(20) > 1)
        AddValidationMessage(6285, kPage, 99148300);
    // Adds 6289 when either type 22 or type 26 has no worksheets.
    if (WorksheetListEmpty(22) || WorksheetListEmpty(26))
        AddValidationMessage(6289, kPage, 99148500);
    // Cleared once here, not once per worksheet. Payer marks, period counts and the overlap flag
    // therefore build up across every FE worksheet visited, and each CheckPayers step sees all of
    // them so far.
    Run().payers.Clear();
    VisitSchedules(20, false, [] { RunRules(FTBClaimantScheduleRules()); });
}

}  // namespace ftb

const TValidationRules &FTBClaimantScheduleRules()
{
    // Built on the first call and kept; later calls return the same list.
    static const TValidationRules rules = ftb::BuildClaimantRules();
    return rules;
}

void ValidateFTBSchedules()
{
    using namespace ftb;
    // Nothing runs unless type 20, 19, 22 or 26 has a worksheet; type 1333 alone does not pass
    // this test.
    if (!WorksheetListNotEmpty(20) && !WorksheetListNotEmpty(19) && !WorksheetListNotEmpty(22) &&
        !WorksheetListNotEmpty(26))
        return;
    const auto run = std::make_unique<TFTBScheduleRun>();
    CurrentRun = run.get();
    // Declared after `run`, so it is destroyed first: CurrentRun is reset before the run is freed,
    // on any return or exception.
    struct TEndRun {
        ~TEndRun() { CurrentRun = nullptr; }
    } endRun;

    const auto anyOf = [](std::initializer_list<int> types) {
        for (int type : types)
            if (WorksheetListNotEmpty(type))
                return true;
        return false;
    };
    // A schedule of type 19, 22, 26 or 1333 with no FE (type 20) worksheet gets 6300.
    if (anyOf({19, 22, 26, 1333}) && !WorksheetListNotEmpty(20))
        AddValidationMessage(6300, kPage, 99149200);
    // Adds 6546 only once Today() is past ValidationDateLimit() and only when some schedule
    // exists.
    if (Today() > ValidationDateLimit() && anyOf({19, 22, 26, 20, 1333}))
        AddValidationMessage(6546, kPage, 99166100);

    // The blocks share Run() and run in this fixed order.
    RunClaimantBlock();
    RunSpouseBlock();
    RunDependantBlock();
    RunProfileBlock();
    RunReturnToWorkBlock();
}

}  // namespace dulo
