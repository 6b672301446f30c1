/*
 * Computes the capital gains worksheets from the current worksheet's fields.
 * CalculateAssetWorksheet and CalculateDepreciatingWorksheet share one path: BuildAssetRegister
 * lays out the register rows and the opening cost base, and CalculateCostBases sets the method
 * flags, the cost base rows and their totals. Each function then derives gains, loss, greyed
 * columns and messages into a TAssetWorksheet, which StoreAssetWorksheet writes to the fields.
 * CalculatePaymentsWorksheet builds the non-assessable payments rows and reduces the cost bases
 * receipt by receipt in date order; StorePaymentsWorksheet saves the result. The calculations also
 * write some fields directly (subtotals, messages, flags).
 */
#include "modules/cgt/CGTCalc.h"

#include "modules/cgt/CGTData.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/TaxYearConstants.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dulo::cgt {

// These are the texts SetMessages puts into the first and second message fields; the worksheet
// calculations pick among them.
const QString kNoGainOrLoss = QStringLiteral("You have no gain or loss in respect of this CGT event.");
const QString kDisregarded = QStringLiteral("This gain or loss is disregarded this year.");
const QString kFifteenYearExempt =
    QStringLiteral("This gain is exempt as it qualifies for the 15-year active asset exemption.");
const QString kSmallBusiness = QStringLiteral(
    "This gain may qualify for a small business concession. You will be asked about this later in the interview.");
const QString kChooseDeferral = QStringLiteral(
    "You will be able to choose if you want this gain or loss included this year or deferred to another year.");
const QString kCollectableUnder500 =
    QStringLiteral("This collectable was acquired for $500 or less: its capital gain or loss is disregarded.");
const QString kPersonalUseUnder10000 =
    QStringLiteral("This personal use asset was acquired for $10,000 or less: its capital gain is disregarded.");
const QString kPersonalUseLoss = QStringLiteral("A capital loss on a personal use asset is disregarded.");
const QString kChooseMethod =
    QStringLiteral("Later in the interview you will be required to choose between the indexed and discount gain.");
const QString kDateBefore1985 = QStringLiteral(
    "Check your date. You cannot enter a date earlier than 20/09/1985. \r\n"
    "Assets acquired before 20 September 1985 are generally not subject to CGT although there\r\n"
    "is an exception for some shares and trust interests.  If your asset falls within this exception,\r\n"
    "you should manually calculate your capital gain or capital loss");

namespace {
// The income year the messages and the payments gains test against: a receipt dated on or after
// the start counts as this year's.
const QDate kIncomeYearStart(2007, 7, 1);
const QDate kIncomeYearEnd(2008, 6, 30);

bool Above(long double v, long double limit) { return v > limit; }

// A calculated amount below one dollar kept as an answered zero.
long double AtLeastEnteredZero(long double v) { return v < 1 ? kEnteredZero : v; }

// Index numbers are shown with one decimal, factors with three.
QString IndexText(long double v) { return FloatToFixed(v, 0, 1); }
QString FactorText(long double v) { return FloatToFixed(v, 0, 3); }

// The value of a list cell as written in a grid: two decimals, or empty
// when it holds no number.
QString AmountCellOf(const QString &text)
{
    long double v = 0;
    // The trimmed text is parsed first, so a cell that holds no number stays empty instead of
    // becoming 0.00.
    return TryStrToFloat(text.trimmed(), v) ? CellAmount(v) : QString();
}

// Up to 15 significant digits and no fixed decimals, so -1234.5 is written as "-1234.5".
QString PlainNumber(long double v) { return QString::number(double(v), 'g', 15); }

const QStringList kNoList;
// A missing list field reads as this shared empty list, so callers can hold a reference without a
// null check.
const QStringList &ListOf(int field)
{
    const QStringList *list = GetFieldLst(field);
    return list ? *list : kNoList;
}
// Lists are stored flat, row after row, and a short last row gives empty cells. Example: with 4
// columns, row 2 column 1 is item 9.
QString ListCell(const QStringList &list, int row, int columns, int column)
{
    const int i = row * columns + column;
    return i < list.size() ? list[i] : QString();
}
// Rounds up, so a partly filled last row still counts: 9 items in 4 columns make 3 rows.
int ListRows(const QStringList &list, int columns) { return (int(list.size()) + columns - 1) / columns; }

// A field of some non-text type is cleared before the text goes in. An empty text leaves the field
// cleared rather than holding an empty string.
void SetTextField(int field, const QString &text)
{
    const TDataType type = GetFieldType(field);
    if (type != dtNone && type != dtString && type != dtSmallStr)
        ClearField(field);
    if (text.isEmpty())
        ClearField(field);
    else
        SetFieldStr(field, text);
}

// The type is set before the value, so the value is stored under that type.
void SetAmountWithCents(int field, long double value)
{
    SetFieldType(field, dtCurrencyCnt);
    SetFieldVal(field, value);
}
}  // namespace

// ---- shared steps -------------------------------------------------------------------------

long double RoundDollars(long double value) { return nearbyintl(value); }

// A dd/mm/yyyy text with leading zeros is read digit by digit; any other shape goes through Qt's
// parsing, first with leading zeros and then without. Example: "5/7/2007" misses the fast path and
// the first format, and the second format gives 5 July 2007. A fast-path text for an impossible
// day, such as "31/02/2008", gives an invalid QDate.
QDate WorksheetDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    // The common form, read directly: the worksheets sort and index by date often.
    if (t.size() == 10 && t[2] == QLatin1Char('/') && t[5] == QLatin1Char('/')) {
        int v[8];
        int k = 0;
        for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
            const QChar c = t[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QDate();
            v[k++] = c.unicode() - '0';
        }
        return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
    }
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

QDate WorksheetFieldDate(int field) { return WorksheetDate(GetFieldStr(field)); }

const QDate &IndexationCutOff()
{
    // Built once, on the first call, and shared after that.
    static const QDate cutOff(1999, 9, 21);
    return cutOff;
}

// Counts whole years between the dates, one fewer when the event falls on or before the base's day
// of the year. The result is true only when the event is after the first anniversary. Example:
// base 10/03/2006 with event 10/03/2007 gives 0 years and false; event 11/03/2007 gives 1 and
// true.
bool HeldTwelveMonths(const QDate &base, const QDate &event)
{
    if (!base.isValid() || !event.isValid())
        return false;
    int years = event.year() - base.year();
    if (event.month() < base.month() || (event.month() == base.month() && event.day() <= base.day()))
        --years;
    return years > 0;
}

// A missing date, or one with no CPI figure, uses the event's index, which makes the factor 1.
long double RowIndex(const QDate &date, long double eventIndex)
{
    if (!date.isValid())
        return eventIndex;
    const long double index = CPIForDate(date);
    return index > 0 ? index : eventIndex;
}

long double IndexationFactor(long double index, long double eventIndex)
{
    long double factor = index > 0 ? eventIndex / index : 1;
    if (factor < 1)
        factor = 1;
    long double rounded = 1;
    TryStrToFloat(FloatToFixed(factor, 0, 3).trimmed(), rounded);
    return rounded;
}

// Two decimals, the way grid cells are written.
QString CellAmount(long double value) { return FloatToFixed(value, 0, 2); }

// Only trims; text that TryStrToFloat rejects counts as 0.
long double CellValue(const QString &text)
{
    long double v = 0;
    return TryStrToFloat(text.trimmed(), v) ? v : 0;
}

// ---- the general worksheet ----------------------------------------------------------------

namespace {

// The values the register hands to the calculation.
struct TBaseValues {
    QDate eventDate;
    long double proceeds = 0;
    // An opening cost base exists: either the adjusted one from fields 1152 to 1154, which the
    // payments worksheet stores, or the cost base as first entered.
    bool opening = false;
    bool adjustedOpening = false;
    // The date the opening rows carry, kept as text.
    QString relevantDate;
    long double indexed = 0, nonIndexed = 0, reduced = 0;
};

QStringList EmptyRow(int columns)
{
    QStringList row;
    for (int i = 0; i < columns; ++i)
        row << QString();
    return row;
}

// A cost element joins the worksheet only with a valid date. When the payments worksheet has an
// effective date, the element must fall after it. Otherwise it must fall on or after the base
// date, or at any date when there is no base date.
bool CostRowShown(const QDate &incurred, const QDate &paymentsDate, const QDate &base)
{
    if (!incurred.isValid())
        return false;
    if (paymentsDate.isValid())
        return incurred > paymentsDate;
    return !base.isValid() || incurred >= base;
}

// Fills sheet.registerRows and sheet.baseDate and returns what the cost base step needs. Rows come
// in this order: the three opening rows, if any, then each shown cost element, then the capital
// proceeds when they are above zero.
TBaseValues BuildAssetRegister(TAssetWorksheet &sheet)
{
    TBaseValues base;
    // The base date: the roll-over acquisition date, else the acquisition date.
    if (WorksheetFieldDate(fld::RolloverAcquisitionDate).isValid())
        sheet.baseDate = GetFieldStr(fld::RolloverAcquisitionDate).trimmed();
    else if (WorksheetFieldDate(fld::AcquisitionDate).isValid())
        sheet.baseDate = GetFieldStr(fld::AcquisitionDate).trimmed();
    else
        sheet.baseDate = GetFieldStr(fld::BaseDate).trimmed();
    const QDate baseDate = WorksheetDate(sheet.baseDate);

    const auto addOpening = [&](const QString &description, const char *code, long double amount) {
        QStringList row = EmptyRow(kRegisterColumns);
        row[1] = base.relevantDate;
        row[3] = description;
        row[4] = QLatin1String(code);
        row[6] = CellAmount(amount);
        sheet.registerRows << row;
    };
    // The adjusted opening bases in fields 1152 to 1154 win over the entered cost bases, so at
    // most one set of opening rows is added.
    if (GetFieldVal(1152, false) > 0 || GetFieldVal(1153, false) > 0 || GetFieldVal(1154, false) > 0) {
        base.opening = base.adjustedOpening = true;
        base.relevantDate = GetFieldStr(fld::PaymentsEffectiveDate).trimmed();
        base.indexed = GetFieldVal(1153, false);
        base.nonIndexed = GetFieldVal(1152, false);
        base.reduced = GetFieldVal(1154, false);
        addOpening(QStringLiteral("Adjusted Cost base - indexed"), "1A", base.indexed);
        addOpening(QStringLiteral("Adjusted Cost base - discount/non-indexed"), "1B", base.nonIndexed);
        addOpening(QStringLiteral("Adjusted Reduced cost base"), "1C", base.reduced);
    } else if (GetFieldVal(fld::IndexedCostBase, false) > 0 || GetFieldVal(fld::NonIndexedCostBase, false) > 0
               || GetFieldVal(fld::ReducedCostBase, false) > 0) {
        base.opening = true;
        const QDate effective = WorksheetFieldDate(fld::CostBaseDate);
        const QDate acquired = WorksheetFieldDate(fld::AcquisitionDate);
        // When both dates are valid, the opening rows take the later of the cost base date and the
        // acquisition date. In every other case they take the cost base date.
        base.relevantDate = (effective.isValid() && acquired.isValid() && effective < acquired)
                                ? GetFieldStr(fld::AcquisitionDate).trimmed()
                                : GetFieldStr(fld::CostBaseDate).trimmed();
        base.indexed = GetFieldVal(fld::IndexedCostBase, false);
        base.nonIndexed = GetFieldVal(fld::NonIndexedCostBase, false);
        base.reduced = GetFieldVal(fld::ReducedCostBase, false);
        addOpening(QStringLiteral("Cost base - indexed"), "1A", base.indexed);
        addOpening(QStringLiteral("Cost base - discount/non-indexed"), "1B", base.nonIndexed);
        addOpening(QStringLiteral("Reduced cost base"), "1C", base.reduced);
    }

    const QStringList &costs = ListOf(fld::CostElements);
    const QDate paymentsDate = WorksheetFieldDate(fld::PaymentsEffectiveDate);
    for (int r = 0; r < ListRows(costs, costcol::Count); ++r) {
        const QString element = ListCell(costs, r, costcol::Count, costcol::Element);
        if (element.trimmed().isEmpty())
            continue;
        const QString incurred = ListCell(costs, r, costcol::Count, costcol::DateIncurred).trimmed();
        if (!CostRowShown(WorksheetDate(incurred), paymentsDate, baseDate))
            continue;
        // The element code is the element text's first two characters, trimmed, so a one-character
        // code such as "1" carries no blank.
        const QString code = element.left(2).trimmed();
        const QString excluded = AmountCellOf(ListCell(costs, r, costcol::Count, costcol::Excluded));
        QStringList row = EmptyRow(kRegisterColumns);
        row[1] = incurred;
        row[2] = ListCell(costs, r, costcol::Count, costcol::DatePaid);
        row[3] = ListCell(costs, r, costcol::Count, costcol::Description);
        row[4] = code;
        row[6] = AmountCellOf(ListCell(costs, r, costcol::Count, costcol::Amount));
        // The excluded amount goes to one or both of columns 7 and 8 by code. 3B and 6R leave
        // column 7 empty, 3A and 6C leave column 8 empty, and all other codes fill both.
        row[7] = (code == QLatin1String("3B") || code == QLatin1String("6R")) ? QString() : excluded;
        row[8] = (code == QLatin1String("3A") || code == QLatin1String("6C")) ? QString() : excluded;
        row[10] = ListCell(costs, r, costcol::Count, costcol::Comments);
        sheet.registerRows << row;
    }

    const long double proceeds = GetFieldVal(fld::Proceeds, false);
    if (proceeds > 0) {
        // This marks a field during the calculation itself, not when storing.
        SetFieldChecked(fld::ProceedsRowShown);
        base.proceeds = proceeds;
        QStringList row = EmptyRow(kRegisterColumns);
        row[0] = row[1] = GetFieldStr(fld::EventDate).trimmed();
        row[3] = QStringLiteral("Capital proceeds");
        row[4] = row[5] = QStringLiteral("O");
        row[6] = CellAmount(proceeds);
        // Column 9 takes the first checked answer in this order; with none checked it stays empty.
        row[9] = FieldChecked(fld::RolloverNo)    ? QStringLiteral("N")
                 : FieldChecked(fld::MarriageYes) ? QStringLiteral("Y")
                 : FieldChecked(fld::MarriageNo)  ? QStringLiteral("C")
                                                  : QString();
        sheet.registerRows << row;
    }
    base.eventDate = WorksheetFieldDate(fld::EventDate);
    return base;
}

// The part shared by both worksheets: method flags, event values, the cost
// base rows and the cost bases up to 1118-1120.
struct TCostBases {
    // Sums over the 2B elements only. Partial disposal keeps these amounts whole instead of
    // apportioning them.
    long double net2B = 0, indexed2B = 0, reduced2B = 0;
};

// Needs BuildAssetRegister's result and the sheet.baseDate it set. It sets the method flags, the
// event boxes and the cost base rows. It then writes the subtotals straight into fields and puts
// the cost bases into sheet.amounts.
TCostBases CalculateCostBases(TAssetWorksheet &sheet, const TBaseValues &base)
{
    const QDate cutOff = IndexationCutOff();
    const QDate baseDate = WorksheetDate(sheet.baseDate);
    const bool rolloverDated = WorksheetFieldDate(fld::RolloverAcquisitionDate).isValid();
    // Also counts as empty when the field holds text that is not a valid date.
    const bool rolloverEmpty = FieldIsEmpty(fld::RolloverAcquisitionDate) || !rolloverDated;
    // Method flags.
    if (baseDate.isValid() && baseDate > cutOff && rolloverEmpty)
        sheet.noIndexation = true;
    if (FieldChecked(fld::RequireRolloverDate) && rolloverEmpty)
        sheet.noIndexation = true;
    if (rolloverDated && WorksheetFieldDate(fld::RolloverAcquisitionDate) > cutOff)
        sheet.noIndexation = true;
    if (FieldChecked(fld::AcquiredAfter1145))
        sheet.noIndexation = true;
    if (base.eventDate.isValid() && base.eventDate < cutOff)
        sheet.noDiscount = true;
    if (FieldChecked(fld::EventBefore1145))
        sheet.noDiscount = true;
    // When a cost base was entered, a blank indexed or non-indexed figure rules that method out,
    // even if the other figures are there.
    if (GetFieldVal(fld::IndexedCostBase, false) > 0 || GetFieldVal(fld::NonIndexedCostBase, false) > 0
        || GetFieldVal(fld::ReducedCostBase, false) > 0) {
        if (FieldIsEmpty(fld::IndexedCostBase))
            sheet.noIndexation = true;
        if (FieldIsEmpty(fld::NonIndexedCostBase))
            sheet.noDiscount = true;
    }

    // Event values.
    const QString eventText = base.eventDate.isValid() ? GetFieldStr(fld::EventDate).trimmed() : QString();
    sheet.texts[box::EventDate] = eventText;
    const QDate eventDate = WorksheetDate(eventText);
    // Without a valid event date, or without a CPI figure for it, the event's index becomes
    // kDefaultEventIndex.
    long double eventIndex = eventDate.isValid() ? CPIForDate(eventDate) : kDefaultEventIndex;
    if (eventIndex <= 0)
        eventIndex = kDefaultEventIndex;
    sheet.amounts[box::EventIndex] = eventIndex;
    sheet.amounts[box::Proceeds] = base.proceeds > 0 ? RoundDollars(base.proceeds) : 0;
    sheet.amounts[box::PercentDisposed] = GetFieldVal(fld::PercentDisposed, false);
    sheet.amounts[box::DaysNotExempt] = RoundDollars(GetFieldVal(fld::DaysNotExempt, false));
    sheet.amounts[box::TotalDays] = RoundDollars(GetFieldVal(fld::TotalDays, false));
    sheet.amounts[box::DistributionNA] = kEnteredZero;
    sheet.amounts[box::DistributionIndexed] = kEnteredZero;
    sheet.amounts[box::DistributionReduced] = kEnteredZero;
    sheet.held = HeldTwelveMonths(baseDate, base.eventDate);

    // Cost base rows.
    long double totalNet = 0, totalCostBase = 0, totalReduced = 0;
    TCostBases bases;
    // Appends an empty row and returns it by reference. Each reference is used before the next
    // append, since appending may move the list's storage.
    const auto newRow = [&]() -> QStringList & {
        sheet.costRows << EmptyRow(kCostBaseColumns);
        return sheet.costRows.last();
    };
    if (base.opening) {
        const QDate relevant = WorksheetDate(base.relevantDate);
        long double index = RowIndex(relevant, eventIndex);
        long double factor = IndexationFactor(index, eventIndex);
        // Held twelve months or less means no indexing: index 100 and factor 1, so the indexed row
        // equals the entered amount.
        if (!sheet.held) {
            index = 100;
            factor = 1;
        }
        QStringList &indexed = newRow();
        indexed[0] = base.relevantDate;
        indexed[1] = base.adjustedOpening ? QStringLiteral("Adjusted cost base - indexed")
                                          : QStringLiteral("Cost base - indexed");
        indexed[2] = CellAmount(base.indexed);
        indexed[5] = CellAmount(base.indexed);
        indexed[6] = IndexText(index);
        indexed[7] = IndexText(eventIndex);
        indexed[8] = FactorText(factor);
        const long double costBase = RoundDollars(base.indexed * factor);
        indexed[9] = CellAmount(costBase);
        totalCostBase += costBase;
        QStringList &nonIndexed = newRow();
        nonIndexed[0] = base.relevantDate;
        nonIndexed[1] = base.adjustedOpening ? QStringLiteral("Adjusted cost base - discount/non-indexed")
                                             : QStringLiteral("Cost base - discount/non-indexed");
        // The non-indexed amount is shown in column 4 and counted into the net total unrounded.
        nonIndexed[2] = nonIndexed[4] = CellAmount(base.nonIndexed);
        totalNet += base.nonIndexed;
        QStringList &reduced = newRow();
        reduced[0] = base.relevantDate;
        reduced[1] = base.adjustedOpening ? QStringLiteral("Adjusted reduced cost base")
                                          : QStringLiteral("Reduced cost base");
        reduced[2] = reduced[11] = CellAmount(base.reduced);
        totalReduced += base.reduced;
    }

    // Codes 3B, 6C and 6R produce no rows; their amounts are added to the cost bases after the
    // loop.
    long double discountAdjustment = 0, indexedAdjustment = 0, reducedAdjustment = 0, lastReduced = 0;
    const QStringList &costs = ListOf(fld::CostElements);
    const QDate paymentsDate = WorksheetFieldDate(fld::PaymentsEffectiveDate);
    const QString assetCode = sheet.assetCode;
    for (int r = 0; r < ListRows(costs, costcol::Count); ++r) {
        const QString element = ListCell(costs, r, costcol::Count, costcol::Element);
        if (element.trimmed().isEmpty())
            continue;
        const QString incurredText = ListCell(costs, r, costcol::Count, costcol::DateIncurred).trimmed();
        const QDate incurred = WorksheetDate(incurredText);
        if (!CostRowShown(incurred, paymentsDate, baseDate))
            continue;
        const QString code = element.left(2).trimmed();
        const QString amountText = ListCell(costs, r, costcol::Count, costcol::Amount);
        const QString excludedText = ListCell(costs, r, costcol::Count, costcol::Excluded);
        const long double amount = CellValue(amountText);
        const long double excluded = CellValue(excludedText);
        const QString description = ListCell(costs, r, costcol::Count, costcol::Description);
        if (code == QLatin1String("3B")) {
            // A 3B element counts only while the reduced adjustment is still zero, and lastReduced
            // lets one following 6R add on top. Example: 3B of 500, then 6R of 200, gives 700. A
            // further 6R of 100 is skipped, since lastReduced is then 0 and the adjustment is not.
            if (reducedAdjustment == 0) {
                reducedAdjustment = RoundDollars(reducedAdjustment + amount - excluded);
                lastReduced = reducedAdjustment;
            }
            continue;
        }
        if (code == QLatin1String("6C")) {
            // Only the first 6C element that makes the adjustment non-zero counts, and it goes
            // into both the discount and the indexed adjustments.
            if (discountAdjustment == 0) {
                discountAdjustment = RoundDollars(discountAdjustment + amount - excluded);
                indexedAdjustment = discountAdjustment;
            }
            continue;
        }
        if (code == QLatin1String("6R")) {
            if (lastReduced != 0 || reducedAdjustment == 0) {
                reducedAdjustment = RoundDollars(reducedAdjustment + amount - excluded);
                lastReduced = 0;
            }
            continue;
        }
        // For asset codes P and A, 3A elements are left out. For other codes they count at their
        // net, unrounded and unindexed, with no reduced amount.
        if (code == QLatin1String("3A")) {
            if (assetCode == QLatin1String("P") || assetCode == QLatin1String("A"))
                continue;
            QStringList &row = newRow();
            row[0] = incurredText;
            row[1] = description;
            row[2] = AmountCellOf(amountText);
            row[3] = AmountCellOf(excludedText);
            const long double net = amount - excluded;
            row[4] = row[9] = CellAmount(net);
            totalNet += net;
            totalCostBase += net;
            continue;
        }
        // For every other element the net is rounded to dollars and indexed by the element's own
        // CPI. Example: amount 1,000.60, excluded 0, factor 1.25 give net 1,001 and cost base
        // 1,251, while the reduced figure keeps 1,000.60.
        const long double index = RowIndex(incurred, eventIndex);
        const long double factor = IndexationFactor(index, eventIndex);
        const long double net = RoundDollars(amount - excluded);
        const long double costBase = RoundDollars(net * factor);
        const long double reduced = amount - excluded;
        QStringList &row = newRow();
        row[0] = incurredText;
        row[1] = description;
        row[2] = AmountCellOf(amountText);
        row[3] = AmountCellOf(excludedText);
        row[4] = CellAmount(net);
        row[6] = IndexText(index);
        row[7] = IndexText(eventIndex);
        row[8] = FactorText(factor);
        row[9] = CellAmount(costBase);
        row[10] = AmountCellOf(excludedText);
        row[11] = CellAmount(reduced);
        totalNet += net;
        totalCostBase += costBase;
        totalReduced += reduced;
        if (code == QLatin1String("2B")) {
            bases.net2B += net;
            bases.indexed2B += costBase;
            bases.reduced2B += reduced;
        }
    }
    sheet.amounts[box::CostBaseAdjustmentNA] = discountAdjustment;
    sheet.amounts[box::CostBaseAdjustmentIndexed] = indexedAdjustment;
    sheet.amounts[box::ReducedAdjustment] = reducedAdjustment;

    // Totals and cost bases.
    SetAmountWithCents(box::SubTotalNA, totalNet);
    SetAmountWithCents(box::SubTotalIndexed, totalCostBase);
    SetAmountWithCents(box::SubTotalReduced, totalReduced);
    // The subtotals just set went straight into fields with their cents; each cost base is its
    // subtotal plus its adjustment, rounded.
    const long double costNA = RoundDollars(totalNet + discountAdjustment);
    const long double costIndexed = RoundDollars(totalCostBase + indexedAdjustment);
    const long double costReduced = RoundDollars(totalReduced + reducedAdjustment);
    sheet.amounts[box::CostBaseNA] = costNA;
    sheet.amounts[box::CostBaseIndexed] = costIndexed;
    sheet.amounts[box::CostBaseReduced] = costReduced;
    sheet.amounts[box::AdjustedNA] = RoundDollars(costNA - kEnteredZero);
    sheet.amounts[box::AdjustedIndexed] = RoundDollars(costIndexed - kEnteredZero);
    sheet.amounts[box::AdjustedReduced] = RoundDollars(costReduced - kEnteredZero);
    return bases;
}

// Zeroes each box and records it as greyed; a box greyed by several calls is kept once in the set.
void ZeroGreyed(TAssetWorksheet &sheet, std::initializer_list<int> fields)
{
    for (int f : fields) {
        sheet.amounts[f] = 0;
        sheet.greyed.insert(f);
    }
}

// What the asset was acquired for: its purchase cost rows (element 1 and
// instalments), else the cost base entered for it; nothing when neither is
// there.
std::optional<long double> AcquisitionCost()
{
    const QStringList &costs = ListOf(fld::CostElements);
    long double sum = 0;
    bool found = false;
    for (int r = 0; r < ListRows(costs, costcol::Count); ++r) {
        const QString code = ListCell(costs, r, costcol::Count, costcol::Element).left(2).trimmed();
        // Codes 1 and 1D are summed over every row, a blank amount counting as 0.
        if (code != QLatin1String("1") && code != QLatin1String("1D"))
            continue;
        sum += CellValue(ListCell(costs, r, costcol::Count, costcol::Amount));
        found = true;
    }
    if (found)
        return sum;
    // With no such rows, the first of these fields that is above zero gives the cost.
    for (int f : {1152, int(fld::NonIndexedCostBase), int(fld::IndexedCostBase)})
        if (GetFieldVal(f, false) > 0)
            return GetFieldVal(f, false);
    return std::nullopt;
}

// A collectable acquired for $500 or less and a personal use asset
// acquired for $10,000 or less make no capital gain or loss; a loss on any
// other personal use asset is disregarded too (done with the loss). Returns
// the note the worksheet shows, empty when the asset is taxed as usual.
QString SmallAssetNote(const QString &assetCode)
{
    const bool collectable = assetCode == QLatin1String("A"), personal = IsPersonalUseCode(assetCode);
    if (!collectable && !personal)
        return QString();
    const std::optional<long double> cost = AcquisitionCost();
    // With no known cost there is no note, and the asset is taxed as usual.
    if (!cost)
        return QString();
    if (collectable && *cost <= 500)
        return kCollectableUnder500;
    if (personal && *cost <= 10000)
        return kPersonalUseUnder10000;
    return QString();
}

// The first message comes from the first rule that applies, in this order; with none, it keeps its
// earlier value. The second message appears only for an event in the income year where both the
// indexed and the discount gains are above kEnteredZero. Both go into their fields, and an empty
// text clears a field.
void SetMessages(TAssetWorksheet &sheet, const QDate &eventDate)
{
    const bool anyResult = sheet.Amount(box::IndexedGain) >= 1 || sheet.Amount(box::DiscountGain) >= 1
                           || sheet.Amount(box::OtherGain) >= 1 || sheet.Amount(box::Loss) >= 1;
    const bool active = IsActiveAssetCode(sheet.assetCode);
    if (!sheet.disregardNote.isEmpty())
        sheet.firstMessage = sheet.disregardNote;
    else if (!anyResult)
        sheet.firstMessage = kNoGainOrLoss;
    else if (FieldChecked(fld::MarriageYes))
        sheet.firstMessage = kDisregarded;
    else if (active && FieldChecked(fld::FifteenYearExemption))
        sheet.firstMessage = kFifteenYearExempt;
    else if (active)
        sheet.firstMessage = kSmallBusiness;
    else if (FieldChecked(fld::MarriageNo))
        sheet.firstMessage = kChooseDeferral;
    if (eventDate.isValid() && eventDate >= kIncomeYearStart && eventDate <= kIncomeYearEnd
        && Above(sheet.Amount(box::IndexedGain), kEnteredZero) && Above(sheet.Amount(box::DiscountGain), kEnteredZero))
        sheet.secondMessage = kChooseMethod;
    SetTextField(fld::FirstMessage, sheet.firstMessage);
    SetTextField(fld::ChoiceNotice, sheet.secondMessage);
}

void LoadAssetDetails(TAssetWorksheet &sheet)
{
    // Trimmed before and after taking two characters, so " P " becomes "P".
    sheet.assetCode = GetFieldStr(fld::AssetCode).trimmed().left(2).trimmed();
}

}  // namespace

// The order matters. The register sets baseDate, which the cost base step reads, and the cost
// bases feed the gains below.
TAssetWorksheet CalculateAssetWorksheet()
{
    TAssetWorksheet sheet;
    LoadAssetDetails(sheet);
    sheet.status = AssetStatusIndex(sheet.assetCode);
    sheet.typeGroup = AssetTypeGroupIndex(sheet.assetCode);
    const TBaseValues base = BuildAssetRegister(sheet);
    const TCostBases bases = CalculateCostBases(sheet, base);
    auto &a = sheet.amounts;

    // Partial disposal.
    const long double p = a[box::PercentDisposed];
    // Both 0 and 100 count as a whole disposal. Example: adjusted indexed 10,000 with 2B indexed
    // 2,000 and 25% disposed gives 8,000 × 25 / 100 + 2,000 = 4,000.
    const bool partial = p != 0 && p != 100;
    if (partial) {
        a[box::IndexedCost] = RoundDollars((a[box::AdjustedIndexed] - bases.indexed2B) * p / 100 + bases.indexed2B);
        a[box::DiscountCost] = RoundDollars((a[box::AdjustedNA] - bases.net2B) * p / 100 + bases.net2B);
        a[box::LossCost] = RoundDollars((a[box::AdjustedReduced] - bases.reduced2B) * p / 100 + bases.reduced2B);
    } else {
        a[box::IndexedCost] = RoundDollars(a[box::AdjustedIndexed]);
        a[box::DiscountCost] = RoundDollars(a[box::AdjustedNA]);
        a[box::LossCost] = RoundDollars(a[box::AdjustedReduced]);
    }
    // The other-method cost equals the discount cost.
    a[box::OtherCost] = RoundDollars(a[box::DiscountCost]);

    // Gains and loss.
    const long double proceeds = RoundDollars(a[box::Proceeds]);
    // All four proceeds boxes take the same rounded proceeds.
    a[box::IndexedProceeds] = a[box::DiscountProceeds] = a[box::OtherProceeds] = a[box::LossProceeds] = proceeds;
    const long double notExempt = a[box::DaysNotExempt], total = a[box::TotalDays];
    // Gains, and the loss below, are scaled by non-exempt days over total days only when both are
    // at least 1. Example: a gain of 9,000 with 100 of 400 days not exempt gives 2,250.
    const bool apportion = notExempt >= 1 && total >= 1;
    // Each gain is proceeds less cost, rounded, and raised to kEnteredZero when under a dollar
    // before any apportioning.
    const auto gain = [&](int proceedsBox, int costBox) {
        long double g = AtLeastEnteredZero(RoundDollars(a[proceedsBox] - a[costBox]));
        if (apportion)
            g = RoundDollars(g * notExempt / total);
        return g;
    };
    a[box::IndexedGain] = gain(box::IndexedProceeds, box::IndexedCost);
    a[box::DiscountGain] = gain(box::DiscountProceeds, box::DiscountCost);
    a[box::OtherGain] = gain(box::OtherProceeds, box::OtherCost);
    const bool eventDated = base.eventDate.isValid();
    // Without an event date, every gain column is zeroed and greyed.
    if (!eventDated) {
        ZeroGreyed(sheet, {box::IndexedProceeds, box::IndexedCost, box::IndexedGain});
        ZeroGreyed(sheet, {box::DiscountProceeds, box::DiscountCost, box::DiscountGain});
        ZeroGreyed(sheet, {box::OtherProceeds, box::OtherCost, box::OtherGain});
    }
    // The loss is cost less proceeds, so a positive figure is a loss; exactly zero becomes
    // kEnteredZero.
    long double loss = RoundDollars(a[box::LossCost] - a[box::LossProceeds]);
    if (loss == 0)
        loss = kEnteredZero;
    if (apportion)
        loss = RoundDollars(loss * notExempt / total);
    // A loss on a personal use asset is disregarded, but its note is kept only when there is an
    // event date.
    if (loss > kEnteredZero && IsPersonalUseCode(sheet.assetCode)) {
        loss = kEnteredZero;
        if (eventDated)
            sheet.disregardNote = kPersonalUseLoss;
    }
    a[box::Loss] = loss;
    // A small collectable or personal use asset zeroes every result, and its note replaces any
    // earlier one.
    if (const QString note = SmallAssetNote(sheet.assetCode); !note.isEmpty() && eventDated) {
        for (int f : {box::IndexedGain, box::DiscountGain, box::OtherGain, box::Loss})
            a[f] = kEnteredZero;
        sheet.disregardNote = note;
    }
    // A negative figure means the proceeds exceeded the cost, so the loss column is greyed.
    if (!eventDated || loss < 0)
        ZeroGreyed(sheet, {box::LossCost, box::LossProceeds, box::Loss});

    // The cost bases of the part kept.
    sheet.partKept = partial;
    if (partial) {
        // The part kept gets the remaining share, without the 2B amounts. Example: 8,000 to
        // apportion with 25% disposed leaves 6,000.
        sheet.keptIndexed = RoundDollars((a[box::AdjustedIndexed] - bases.indexed2B) * (100 - p) / 100);
        sheet.keptDiscount = RoundDollars((a[box::AdjustedNA] - bases.net2B) * (100 - p) / 100);
        sheet.keptReduced = RoundDollars((a[box::AdjustedReduced] - bases.reduced2B) * (100 - p) / 100);
    }

    // Which methods remain.
    if (!sheet.held)
        sheet.noIndexation = sheet.noDiscount = true;
    // The other-method column is greyed whenever indexation or discount is still open, and also
    // when there is a loss. It survives only when both methods are ruled out and there is no loss.
    if (sheet.noIndexation)
        ZeroGreyed(sheet, {box::IndexedProceeds, box::IndexedCost, box::IndexedGain});
    else
        ZeroGreyed(sheet, {box::OtherProceeds, box::OtherCost, box::OtherGain});
    if (sheet.noDiscount)
        ZeroGreyed(sheet, {box::DiscountProceeds, box::DiscountCost, box::DiscountGain});
    else
        ZeroGreyed(sheet, {box::OtherProceeds, box::OtherCost, box::OtherGain});
    if (Above(a[box::Loss], kEnteredZero))
        ZeroGreyed(sheet, {box::OtherProceeds, box::OtherCost, box::OtherGain});

    SetMessages(sheet, base.eventDate);
    return sheet;
}

// ---- the depreciating asset's worksheet ----------------------------------------------------

TAssetWorksheet CalculateDepreciatingWorksheet()
{
    TAssetWorksheet sheet;
    LoadAssetDetails(sheet);
    // Status and type group come from these fixed code lists instead of the shared lookups; a code
    // on neither list gives -1.
    static const QStringList active = {"UA", "SA", "RA", "G", "OA"};
    static const QStringList nonActive = {"UN", "SN", "RN", "A", "P", "ON"};
    sheet.status = active.contains(sheet.assetCode) ? 0 : nonActive.contains(sheet.assetCode) ? 1 : -1;
    const QString c = sheet.assetCode;
    sheet.typeGroup = (c == "UA" || c == "UN" || c == "SA" || c == "SN") ? 0
                      : (c == "RA" || c == "RN")                         ? 1
                      : (c == "G" || c == "P" || c == "OA" || c == "ON") ? 2
                      : c == "A"                                         ? 3
                                                                         : -1;
    const TBaseValues base = BuildAssetRegister(sheet);
    // The termination value is the proceeds, or 0, and every column starts with it.
    const long double tv = base.proceeds > 0 ? base.proceeds : 0;
    for (long double &v : sheet.terminationValue)
        v = tv;
    // Its 2B sums are not used on this worksheet.
    CalculateCostBases(sheet, base);
    auto &a = sheet.amounts;

    // The indexation component is the indexed adjusted cost base less the non-indexed one, each
    // rounded. It is taken from the indexed gain and added to the indexed cost.
    const long double component = RoundDollars(a[box::AdjustedIndexed]) - RoundDollars(a[box::AdjustedNA]);
    sheet.indexationComponent = component;
    // The cost field gives the same cost to all four columns.
    const long double cost = RoundDollars(GetFieldVal(fld::DepreciatingCost, false));
    a[box::CostIndexed] = a[box::CostDiscount] = a[box::CostOther] = a[box::CostLoss] = cost;
    // Example: cost 5,000 and termination value 3,000 give a loss of 2,000, and every gain becomes
    // kEnteredZero through AtLeastEnteredZero.
    long double loss = RoundDollars(cost - tv);
    if (loss == 0)
        loss = kEnteredZero;
    a[box::DepLoss] = loss;
    a[box::DepIndexedGain] = AtLeastEnteredZero(RoundDollars(tv - cost));
    a[box::DepDiscountGain] = AtLeastEnteredZero(RoundDollars(tv - cost));
    a[box::DepOtherGain] = AtLeastEnteredZero(RoundDollars(tv - cost));
    // No indexed gain means no adjusted indexed gain either.
    a[box::DepAdjustedIndexed] =
        a[box::DepIndexedGain] == kEnteredZero ? kEnteredZero : a[box::DepIndexedGain] - component;
    sheet.adjusted[0] = a[box::DepAdjustedIndexed];
    sheet.adjusted[1] = a[box::DepDiscountGain];
    sheet.adjusted[2] = a[box::DepOtherGain];
    sheet.adjusted[3] = a[box::DepLoss];

    // The non-taxable use percentage.
    const long double taxableUse = GetFieldVal(fld::TaxableUse, false);
    long double p = 100 - taxableUse;
    // When no taxable use above kEnteredZero was entered and both reduction fields hold data, the
    // share is their ratio instead. Example: reductions of 600 over a decline of 2,400 give 25; a
    // zero decline gives 0.
    if (!(taxableUse > kEnteredZero) && FieldHasData(fld::SumOfReductions) && FieldHasData(fld::TotalDecline)) {
        const long double decline = GetFieldVal(fld::TotalDecline, false);
        p = decline != 0 ? GetFieldVal(fld::SumOfReductions, false) / decline * 100 : 0;
    }
    for (long double &v : sheet.nonTaxableUse)
        v = p;

    // Each gain is its adjusted figure times the non-taxable share. The loss is not raised to
    // kEnteredZero.
    a[box::IndexedGain] = AtLeastEnteredZero(sheet.adjusted[0] * p / 100);
    a[box::DiscountGain] = AtLeastEnteredZero(sheet.adjusted[1] * p / 100);
    a[box::OtherGain] = AtLeastEnteredZero(sheet.adjusted[2] * p / 100);
    a[box::Loss] = sheet.adjusted[3] * p / 100;
    if (a[box::DepIndexedGain] == kEnteredZero)
        a[box::IndexedGain] = kEnteredZero;

    // Stored directly; the boxes of these columns have no field of their own.
    SetFieldVal(box::IndexedCost, a[box::CostIndexed] + component);
    SetFieldVal(box::DiscountCost, a[box::CostDiscount]);
    SetFieldVal(box::OtherCost, a[box::CostOther]);
    SetFieldVal(box::LossCost, a[box::CostLoss]);
    // Removed, so StoreAssetWorksheet writes no amount for these fields.
    a.remove(box::IndexedCost);
    a.remove(box::DiscountCost);
    a.remove(box::OtherCost);
    a.remove(box::LossCost);

    // Emptying a column: every box 0 and greyed, its cost field cleared.
    const int costFields[4] = {box::IndexedCost, box::DiscountCost, box::OtherCost, box::LossCost};
    const int columnBoxes[4][3] = {
        {box::CostIndexed, box::DepIndexedGain, box::IndexedGain},
        {box::CostDiscount, box::DepDiscountGain, box::DiscountGain},
        {box::CostOther, box::DepOtherGain, box::OtherGain},
        {box::CostLoss, box::DepLoss, box::Loss},
    };
    // Sets columnEmptied and zeroes the column's figures and boxes. Column 0 also greys the
    // adjusted indexed gain and drops the indexation component. The cost field goes into cleared,
    // so storing clears it again.
    const auto empty = [&](int column) {
        sheet.columnEmptied[column] = true;
        sheet.terminationValue[column] = sheet.adjusted[column] = sheet.nonTaxableUse[column] = 0;
        for (int f : columnBoxes[column])
            ZeroGreyed(sheet, {f});
        if (column == 0) {
            ZeroGreyed(sheet, {box::DepAdjustedIndexed});
            sheet.indexationComponent = 0;
        }
        ClearField(costFields[column]);
        sheet.cleared.insert(costFields[column]);
    };
    const bool eventDated = base.eventDate.isValid();
    // Without an event date, all four columns are emptied.
    if (!eventDated)
        for (int col = 0; col < 4; ++col)
            empty(col);
    else if (a[box::Loss] < 0 || a[box::DepLoss] < 0)
        empty(3);

    if (!sheet.held)
        sheet.noIndexation = sheet.noDiscount = true;
    // The columnEmptied checks keep a column from being emptied twice.
    if (sheet.noIndexation && !sheet.columnEmptied[0])
        empty(0);
    if (sheet.noDiscount && !sheet.columnEmptied[1])
        empty(1);
    // Column 2, the other method, stays only when both indexation and discount are ruled out, and
    // not when there is a loss.
    if (!(sheet.noIndexation && sheet.noDiscount) && !sheet.columnEmptied[2])
        empty(2);
    if (a[box::Loss] > 0 && !sheet.columnEmptied[2])
        empty(2);

    // The active-asset codes of this worksheet leave out the forestry ones.
    const QString code = sheet.assetCode;
    // SetMessages sees an empty code for codes outside this worksheet's active list, so it treats
    // them as not active; the real code is restored afterwards.
    sheet.assetCode = active.contains(code) ? code : QString();
    SetMessages(sheet, base.eventDate);
    sheet.assetCode = code;
    return sheet;
}

// Writes status and group, then the base date, amounts and texts, then clears. A field in cleared
// therefore ends up cleared even if an amount was written to it. The row lists are flattened row
// after row.
void StoreAssetWorksheet(const TAssetWorksheet &sheet)
{
    SetFieldVal(fld::ActiveStatus, sheet.status);
    SetFieldVal(fld::TypeGroup, sheet.typeGroup);
    SetTextField(fld::BaseDate, sheet.baseDate);
    for (auto it = sheet.amounts.cbegin(); it != sheet.amounts.cend(); ++it)
        SetFieldVal(it.key(), it.value());
    for (auto it = sheet.texts.cbegin(); it != sheet.texts.cend(); ++it)
        SetTextField(it.key(), it.value());
    for (int f : sheet.cleared)
        ClearField(f);
    QStringList reg, costs;
    for (const QStringList &row : sheet.registerRows)
        reg << row;
    for (const QStringList &row : sheet.costRows)
        costs << row;
    SetFieldLst(fld::AssetRegister, reg);
    SetFieldLst(fld::CostBaseList, costs);
}

// ---- the non-assessable payments worksheet -------------------------------------------------

QStringList &TPaymentRows::Add()
{
    // Each row gets paycol::Count empty cells. The returned reference holds only until the next
    // Add or Sort, which may move rows.
    QStringList row;
    for (int i = 0; i < paycol::Count; ++i)
        row << QString();
    rows_.push_back(std::move(row));
    return rows_.back();
}

// Orders rows by sort date, then by code compared in upper case. A missing date or code sorts
// after any present one.
void TPaymentRows::Sort()
{
    struct TKeyed {
        QDate date;
        bool dateEmpty;
        QString code;
        size_t index;
    };
    std::vector<TKeyed> keys;
    keys.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        const QString &d = rows_[i][paycol::SortDate];
        keys.push_back({WorksheetDate(d), d.isEmpty(), rows_[i][paycol::Code].toUpper(), i});
    }
    // Empty keys go last; rows with equal keys keep their order.
    std::stable_sort(keys.begin(), keys.end(), [&](const TKeyed &x, const TKeyed &y) {
        // The raw texts decide equality, and the parsed dates decide order. Two texts for the same
        // day, such as "5/7/2007" and "05/07/2007", compare equal by date and keep their order
        // without the code being looked at.
        const QString &xd = rows_[x.index][paycol::SortDate], &yd = rows_[y.index][paycol::SortDate];
        if (xd != yd) {
            if (x.dateEmpty != y.dateEmpty)
                return y.dateEmpty;
            return x.date < y.date;
        }
        const QString &xc = rows_[x.index][paycol::Code], &yc = rows_[y.index][paycol::Code];
        if (xc != yc) {
            if (xc.isEmpty() != yc.isEmpty())
                return yc.isEmpty();
            return x.code < y.code;
        }
        return false;
    });
    std::vector<QStringList> sorted;
    sorted.reserve(rows_.size());
    // Rows are moved into their new order, not copied.
    for (const TKeyed &k : keys)
        sorted.push_back(std::move(rows_[k.index]));
    rows_ = std::move(sorted);
}

QStringList TPaymentRows::Flat() const
{
    QStringList flat;
    for (const QStringList &row : rows_)
        flat << row;
    return flat;
}

namespace {

// Fills sheet.baseDate the way the asset register does, then the rows: opening cost bases, cost
// elements up to the latest payment, and receipt rows. Share payments give one receipt each; trust
// payments give one per run of rows with the same event date. The rows are sorted at the end.
void BuildPaymentRows(int kind, TPaymentsWorksheet &sheet)
{
    if (WorksheetFieldDate(fld::RolloverAcquisitionDate).isValid())
        sheet.baseDate = GetFieldStr(fld::RolloverAcquisitionDate).trimmed();
    else if (WorksheetFieldDate(fld::AcquisitionDate).isValid())
        sheet.baseDate = GetFieldStr(fld::AcquisitionDate).trimmed();
    else
        sheet.baseDate = GetFieldStr(fld::BaseDate).trimmed();

    const bool trust = kind == kKindUnitTrust;
    const int payColumns = PaymentColumns(kind);
    const int dateColumn = trust ? int(trustpaycol::EventDate) : int(sharepaycol::DatePaid);
    const QStringList &payments = ListOf(fld::Payments);
    const int paymentRows = ListRows(payments, payColumns);
    QDate latest;
    // Finds the latest payment date among rows whose first cell is not blank.
    for (int r = 0; r < paymentRows; ++r) {
        if (ListCell(payments, r, payColumns, 0).trimmed().isEmpty())
            continue;
        const QDate d = WorksheetDate(ListCell(payments, r, payColumns, dateColumn));
        if (d.isValid() && (!latest.isValid() || d > latest))
            latest = d;
    }

    TPaymentRows &rows = sheet.rows;
    if (GetFieldVal(fld::IndexedCostBase, false) > 0 || GetFieldVal(fld::NonIndexedCostBase, false) > 0
        || GetFieldVal(fld::ReducedCostBase, false) > 0) {
        const QDate effective = WorksheetFieldDate(fld::CostBaseDate);
        const QDate acquired = WorksheetFieldDate(fld::AcquisitionDate);
        const QString d = (effective.isValid() && acquired.isValid() && effective < acquired)
                              ? GetFieldStr(fld::AcquisitionDate).trimmed()
                              : GetFieldStr(fld::CostBaseDate).trimmed();
        const auto opening = [&](const QString &description, const char *code, int field) {
            QStringList &row = rows.Add();
            row[paycol::SortDate] = row[paycol::Effective] = d;
            row[paycol::Description] = description;
            row[paycol::Code] = QLatin1String(code);
            row[paycol::Amount] = CellAmount(GetFieldVal(field, false));
        };
        opening(trust ? QStringLiteral("Cost base \u2013 indexed") : QStringLiteral("Cost base - indexed"), "1A",
                fld::IndexedCostBase);
        opening(trust ? QStringLiteral("Cost base \u2013 discount/non-indexed") : QStringLiteral("Cost base - non-indexed"),
                "1B", fld::NonIndexedCostBase);
        opening(QStringLiteral("Reduced cost base"), "1C", fld::ReducedCostBase);
    }

    const QStringList &costs = ListOf(fld::CostElements);
    for (int r = 0; r < ListRows(costs, costcol::Count); ++r) {
        const QString element = ListCell(costs, r, costcol::Count, costcol::Element);
        if (element.trimmed().isEmpty())
            continue;
        const QString incurred = ListCell(costs, r, costcol::Count, costcol::DateIncurred).trimmed();
        const QDate d = WorksheetDate(incurred);
        // A dated cost is skipped when it falls after the latest payment, or whenever no payment
        // is dated; undated costs are always kept.
        if (d.isValid() && (!latest.isValid() || d > latest))
            continue;
        const QString code = element.left(2).trimmed();
        QStringList &row = rows.Add();
        row[paycol::SortDate] = row[paycol::Effective] = incurred;
        row[paycol::DatePaid] = ListCell(costs, r, costcol::Count, costcol::DatePaid);
        row[paycol::Description] = ListCell(costs, r, costcol::Count, costcol::Description);
        row[paycol::Code] = code;
        row[paycol::Amount] = AmountCellOf(ListCell(costs, r, costcol::Count, costcol::Amount));
        const QString excluded = AmountCellOf(ListCell(costs, r, costcol::Count, costcol::Excluded));
        // A 3B element gets no excluded amount in the cost base column but keeps it in the reduced
        // one.
        row[paycol::Excluded] = code == QLatin1String("3B") ? QString() : excluded;
        row[paycol::ExcludedReduced] = excluded;
    }

    const QString eventCode = GetFieldStr(fld::PaymentsEventCode).left(2).trimmed();
    // Receipt rows put the sort date in the event date column, and that column is what the
    // calculation uses to find receipts.
    const auto receipt = [&](const QString &sortDate, const QString &datePaid) -> QStringList & {
        QStringList &row = rows.Add();
        row[paycol::SortDate] = row[paycol::EventDate] = sortDate;
        row[paycol::DatePaid] = datePaid;
        row[paycol::Description] = QStringLiteral("Capital receipt");
        row[paycol::Code] = QStringLiteral("B");
        row[paycol::Event] = eventCode;
        return row;
    };
    // Share payments: one receipt per payment with a paid date, and the excluded amount goes into
    // both adjustment columns.
    if (!trust) {
        for (int r = 0; r < paymentRows; ++r) {
            const QString paid = ListCell(payments, r, payColumns, sharepaycol::DatePaid).trimmed();
            if (paid.isEmpty())
                continue;
            QStringList &row = receipt(paid, ListCell(payments, r, payColumns, sharepaycol::DateReceived));
            row[paycol::Receipt] = AmountCellOf(ListCell(payments, r, payColumns, sharepaycol::Amount));
            row[paycol::ReceiptCostBase] = row[paycol::ReceiptReduced] =
                AmountCellOf(ListCell(payments, r, payColumns, sharepaycol::Excluded));
        }
    } else {
        // Trust payments are summed while consecutive rows share an event date. The run's receipt
        // row is written at its last row, with a zero receipt and the negated sums. Example:
        // concession 100, tax-free 50 and deferred 30 give -130 in the cost base column and -180
        // in the reduced one.
        long double concession = 0, taxFree = 0, deferred = 0;
        for (int r = 0; r < paymentRows; ++r) {
            const QString paid = ListCell(payments, r, payColumns, trustpaycol::DatePaid).trimmed();
            if (paid.isEmpty())
                continue;
            concession += CellValue(ListCell(payments, r, payColumns, trustpaycol::Concession));
            taxFree += CellValue(ListCell(payments, r, payColumns, trustpaycol::TaxFree));
            deferred += CellValue(ListCell(payments, r, payColumns, trustpaycol::TaxDeferred));
            const QString event = ListCell(payments, r, payColumns, trustpaycol::EventDate).trimmed();
            const QString next = r + 1 < paymentRows ? ListCell(payments, r + 1, payColumns, trustpaycol::EventDate).trimmed()
                                                     : QString();
            if (!next.isEmpty() && next == event)
                continue;
            QStringList &row = receipt(paid, event);
            row[paycol::Receipt] = QStringLiteral("0");
            row[paycol::ReceiptCostBase] = PlainNumber(-(concession + deferred));
            row[paycol::ReceiptReduced] = PlainNumber(-(concession + taxFree + deferred));
            concession = taxFree = deferred = 0;
        }
    }
    rows.Sort();
}

}  // namespace

// Works receipt by receipt. Each pass takes the first unprocessed receipt in sorted order and
// totals the unprocessed cost rows up to it. It then takes off the receipt's adjustments and adds
// new opening rows at the receipt's date, so the next receipt starts from the reduced cost bases.
TPaymentsWorksheet CalculatePaymentsWorksheet(int kind)
{
    TPaymentsWorksheet sheet;
    const QString code = GetFieldStr(fld::AssetCode).left(2).trimmed();
    sheet.status = AssetStatusIndex(code);
    // The type list of this worksheet has no forestry interest.
    static const int kTypes[] = {0, -1, 1, 2, 3};
    const int group = AssetTypeGroupIndex(code);
    // Maps the shared group index onto this worksheet's list. Group 1 has no entry here and gives
    // -1, and the groups above it move down by one.
    sheet.typeGroup = group >= 0 ? kTypes[group] : -1;
    BuildPaymentRows(kind, sheet);
    const bool trust = kind == kKindUnitTrust;

    SetFieldUnchecked(fld::PaymentGainThisYear);
    const QDate cutOff = IndexationCutOff();
    const QDate base = WorksheetDate(sheet.baseDate);
    const bool rolloverDated = WorksheetFieldDate(fld::RolloverAcquisitionDate).isValid();
    // The same rules as the asset worksheets' method flags, without the test on entered cost
    // bases.
    if ((base.isValid() && base > cutOff && !rolloverDated) || (FieldChecked(fld::RequireRolloverDate) && !rolloverDated)
        || (rolloverDated && WorksheetFieldDate(fld::RolloverAcquisitionDate) > cutOff) || FieldChecked(fld::AcquiredAfter1145))
        sheet.noIndexation = true;
    const QDate event = WorksheetFieldDate(fld::EventDate);
    if ((event.isValid() && event < cutOff) || FieldChecked(fld::EventBefore1145))
        sheet.noDiscount = true;
    // With no event date the asset counts as held.
    sheet.held = event.isValid() ? HeldTwelveMonths(base, event) : true;
    if (!sheet.held)
        sheet.noIndexation = sheet.noDiscount = true;

    long double discountThisYear = 0, discountPrior = 0, indexedThisYear = 0, indexedPrior = 0;
    TPaymentRows &rows = sheet.rows;
    const QString star = QStringLiteral("*");
    // Passes stop early when no unprocessed receipt is left, or when a receipt finds nothing to
    // work on.
    for (int pass = 0; pass < rows.Count(); ++pass) {
        int receiptRow = -1;
        for (int r = 0; r < rows.Count(); ++r)
            if (rows[r][paycol::Processed].trimmed() != star && !rows[r][paycol::EventDate].trimmed().isEmpty()) {
                receiptRow = r;
                break;
            }
        if (receiptRow < 0)
            break;
        const QString effectiveText = rows[receiptRow][paycol::EventDate].trimmed();
        const QDate effective = WorksheetDate(effectiveText);
        const long double receiptAmount = CellValue(rows[receiptRow][paycol::Receipt]);
        // Each adjustment is the receipt less its cost base or reduced column. Example: a trust
        // receipt of 0 with -130 and -180 gives adjustments of 130 and 180.
        const long double costAdjustment = receiptAmount - CellValue(rows[receiptRow][paycol::ReceiptCostBase]);
        const long double reducedAdjustment = receiptAmount - CellValue(rows[receiptRow][paycol::ReceiptReduced]);
        rows[receiptRow][paycol::Processed] = star;
        // Without a CPI figure for the receipt date, the receipt index is 1.
        long double receiptIndex = effective.isValid() ? CPIForDate(effective) : 0;
        if (receiptIndex <= 0)
            receiptIndex = 1;

        long double sumNA = 0, sumIndexed = 0, sumReduced = 0;
        // Only unmarked rows with an effective date, up to the receipt in sorted order, count. The
        // opening rows added by earlier passes are unmarked, so they carry the reduced bases
        // forward.
        for (int r = 0; r <= receiptRow; ++r) {
            QStringList &row = rows[r];
            if (row[paycol::Effective].trimmed().isEmpty() || !row[paycol::Processed].trimmed().isEmpty())
                continue;
            const QString code = row[paycol::Code].left(2).trimmed();
            const auto index = [&]() {
                const long double cpi = RowIndex(WorksheetDate(row[paycol::Effective]), receiptIndex);
                const long double factor = IndexationFactor(cpi, receiptIndex);
                row[paycol::EventIndex] = IndexText(receiptIndex);
                row[paycol::Index] = IndexText(cpi);
                row[paycol::Factor] = FactorText(factor);
                return factor;
            };
            const long double amount = CellValue(row[paycol::Amount]);
            // 1A counts only toward the indexed sum, 1B only toward the non-indexed and 1C only
            // toward the reduced. Other codes count toward all three, with 3A unindexed and given
            // no reduced amount.
            if (code == QLatin1String("1A")) {
                const long double factor = index();
                const long double net = RoundDollars(amount - CellValue(row[paycol::Excluded]));
                const long double indexed = RoundDollars(net * factor);
                row[paycol::Indexed] = CellAmount(indexed);
                sumIndexed += indexed;
            } else if (code == QLatin1String("1B")) {
                const long double net = RoundDollars(amount - CellValue(row[paycol::Excluded]));
                row[paycol::Net] = CellAmount(net);
                sumNA += net;
            } else if (code == QLatin1String("1C")) {
                const long double reduced = amount - CellValue(row[paycol::ExcludedReduced]);
                row[paycol::Reduced] = CellAmount(reduced);
                sumReduced += reduced;
            } else {
                const long double factor = index();
                const long double net = RoundDollars(amount - CellValue(row[paycol::Excluded]));
                row[paycol::Net] = CellAmount(net);
                sumNA += net;
                const bool ownership = code == QLatin1String("3A");
                const long double indexed = ownership ? net : RoundDollars(net * factor);
                row[paycol::Indexed] = CellAmount(indexed);
                sumIndexed += indexed;
                const long double reduced = ownership ? 0 : amount - CellValue(row[paycol::ExcludedReduced]);
                row[paycol::Reduced] = CellAmount(reduced);
                sumReduced += reduced;
            }
            row[paycol::Processed] = star;
        }
        // Nothing to reduce and no adjustment ends the whole calculation, leaving any later
        // receipts unprocessed.
        if (sumNA <= 0 && sumIndexed <= 0 && sumReduced <= 0 && costAdjustment <= 0 && reducedAdjustment <= 0)
            break;

        // Adds a row dated at the receipt, with that date appended to its description.
        const auto added = [&](const QString &description, const char *code) -> QStringList & {
            QStringList &row = rows.Add();
            row[paycol::SortDate] = row[paycol::Effective] = effectiveText;
            row[paycol::Description] = description + effectiveText;
            row[paycol::Code] = QLatin1String(code);
            return row;
        };
        const auto totals = [](QStringList &row, long double na, long double indexed, long double reduced) {
            row[paycol::TotalNA] = CellAmount(na);
            row[paycol::TotalIndexed] = CellAmount(indexed);
            row[paycol::TotalReduced] = CellAmount(reduced);
            row[paycol::Processed] = QStringLiteral("*");
        };
        totals(added(trust ? QStringLiteral("Cost bases at ") : QStringLiteral("Total Cost bases at "), "9"), sumNA,
               sumIndexed, sumReduced);
        totals(added(QStringLiteral("Receipt adjustments at "), "X"), costAdjustment, costAdjustment, reducedAdjustment);

        // A cost base pushed below zero becomes 0, and the excess is a gain for this year or an
        // earlier one, by the receipt date. Example: a non-indexed sum of 1,000 with an adjustment
        // of 1,300 gives -300, so a gain of 300 and a base of 0.
        long double na = sumNA - costAdjustment, indexed = sumIndexed - costAdjustment,
                    reduced = sumReduced - reducedAdjustment;
        const bool thisYear = effective.isValid() && effective >= kIncomeYearStart;
        if (na < 0) {
            (thisYear ? discountThisYear : discountPrior) += costAdjustment - sumNA;
            if (thisYear)
                SetFieldChecked(fld::PaymentGainThisYear);
            na = 0;
        }
        if (indexed < 0) {
            (thisYear ? indexedThisYear : indexedPrior) += costAdjustment - sumIndexed;
            if (thisYear)
                SetFieldChecked(fld::PaymentGainThisYear);
            indexed = 0;
        }
        if (reduced < 0)
            reduced = 0;
        totals(added(trust ? QStringLiteral("Adjusted cost base ") : QStringLiteral("Adjusted Costbase "), "Y"), na,
               indexed, reduced);
        added(trust ? QStringLiteral("Cost base \u2013 Indexed at ") : QStringLiteral("Cost base - Indexed at "),
              "1A")[paycol::Amount] = CellAmount(indexed);
        added(trust ? QStringLiteral("Cost base \u2013 non-indexed  at ") : QStringLiteral("Cost base - non-indexed  at "),
              "1B")[paycol::Amount] = CellAmount(na);
        added(QStringLiteral("Reduced cost base at "), "1C")[paycol::Amount] = CellAmount(reduced);
        // Sorting places the new rows by the receipt's date before the next pass looks for a
        // receipt.
        rows.Sort();

        ++sheet.receiptsProcessed;
        sheet.effectiveDate = effectiveText;
        auto &a = sheet.amounts;
        // Each pass overwrites these, so the cost bases are those after the last processed
        // receipt. The gain sums keep adding up across passes.
        a[1152] = RoundDollars(na);
        a[1153] = RoundDollars(indexed);
        a[1154] = RoundDollars(reduced);
        a[1155] = RoundDollars(discountThisYear);
        a[1156] = RoundDollars(discountPrior);
        a[1157] = RoundDollars(indexedThisYear);
        a[1158] = RoundDollars(indexedPrior);
        a[1159] = a[1160] = 0;
        sheet.disabled.clear();
        if (sheet.noIndexation) {
            a[1157] = a[1158] = 0;
            sheet.disabled << 1157 << 1158;
        }
        // Without discount, the non-indexed gains move to 1159 and 1160, and disabled lists the
        // boxes ruled out.
        if (sheet.noDiscount) {
            a[1159] = RoundDollars(discountThisYear);
            a[1160] = RoundDollars(discountPrior);
            a[1155] = a[1156] = 0;
            sheet.disabled << 1155 << 1156;
        }
    }
    return sheet;
}

void StorePaymentsWorksheet(const TPaymentsWorksheet &sheet)
{
    SetFieldVal(fld::ActiveStatus, sheet.status);
    SetFieldVal(fld::TypeGroup, sheet.typeGroup);
    SetTextField(fld::BaseDate, sheet.baseDate);
    // The effective date is written only when at least one receipt was processed.
    if (sheet.receiptsProcessed > 0)
        SetTextField(fld::PaymentsEffectiveDate, sheet.effectiveDate);
    for (auto it = sheet.amounts.cbegin(); it != sheet.amounts.cend(); ++it)
        SetFieldVal(it.key(), it.value());
    SetFieldLst(fld::PaymentsWorksheet, sheet.rows.Flat());
}

}  // namespace dulo::cgt
