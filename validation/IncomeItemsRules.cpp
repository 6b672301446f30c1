/*
 * Checks the income items of a return against their field limits and against each other.
 * ValidateIncomeItems first turns a typed occupation code into a number, then runs one rule list
 * that is built once and cached in IncomeItemsRules. That list is put together in form order by
 * three append functions, using shared rule factories that take a message id, a page and a code.
 * Most rules test single fields or pairs of fields. Step entries scan grid lists: payment
 * summaries, income streams and the item 24 lists. Each of these adds one message for every row
 * and test that fails.
 */
#include "validation/IncomeItemsRules.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/PersonDetails.h"
#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <cmath>
#include <initializer_list>

namespace dulo {

namespace {

// Val reads a field with the second argument false. Rounded reads it with the argument true. Sum
// and equality checks that are shown to the user mostly use Rounded.
long double Val(int n) { return GetFieldVal(n, false); }
long double Rounded(int n) { return GetFieldVal(n, true); }

// Stops at the first positive field. An empty list gives false.
bool AnyPositive(std::initializer_list<int> fields)
{
    for (int f : fields)
        if (FieldPositive(f))
            return true;
    return false;
}

// Stops at the first field that is positive or otherwise set. An empty list gives true.
bool AllNegativeOrUnset(std::initializer_list<int> fields)
{
    for (int f : fields)
        if (!FieldNegativeOrUnset(f))
            return false;
    return true;
}

// The occupation code is kept as a number. A code typed as text is converted
// when it is a whole number; any other text is kept as it stands, so that the
// integer rule reports it instead of the code silently disappearing.
void NormaliseOccupationCode()
{
    constexpr int kCode = 38;
    // A cell that is already numeric is left as it is.
    if (GetFieldType(kCode) == dtNumeric)
        return;
    bool ok = false;
    // Surrounding blanks are trimmed first, so " 2613 " converts to 2613. Text such as "26A3", or
    // an empty cell, fails the conversion and is left unchanged.
    const int value = GetFieldText(kCode).trimmed().toInt(&ok);
    if (!ok)
        return;
    // The cell is reset to the numeric type before the integer is written. This changes the stored
    // return data, not only what validation sees.
    ResetFieldCell(kCode, dtNumeric);
    SetFieldInt(kCode, value);
}

// Item 1 payment summaries: rows of 11 cells.
constexpr int kSummaryWidth = 11;
// Only these six column positions of the 11 are read here.
enum { kPayerABN = 0, kGross = 2, kLumpSumA = 3, kLumpSumAType = 4, kLumpSumB = 5, kSummaryTax = 6 };

QString SummaryABN(const TGridList &rows, int row)
{
    // Blanks are removed by StripBlanks, so an ABN typed in groups is measured and tested as one
    // string.
    QString abn = rows.cell(row, kPayerABN);
    return StripBlanks(abn);
}

void CheckPaymentSummaryRows()
{
    const TGridList rows(404, kSummaryWidth);
    const auto add = [](int32_t id, int32_t code, const char *item) {
        AddValidationMessage(id, 501, code, QString::fromLatin1(item), 0);
    };
    // Each row is tested on its own, and every failing test adds a message. One row can therefore
    // produce several messages, and the same problem on two rows is reported twice.
    for (int r = 0; r < rows.rows(); ++r) {
        const QString abn = SummaryABN(rows, r);
        const QString type = rows.cell(r, kLumpSumAType);
        const long double lumpSumA = rows.amount(r, kLumpSumA);
        if (abn.size() > 11)
            add(5107, 99000700, "GFA - ABN number");
        if (rows.amount(r, kSummaryTax) > kCentsLimit)
            add(5107, 99000700, "AQB - Tax withheld");
        if (rows.amount(r, kGross) > kWholeDollarLimit)
            add(5107, 99000700, "AQE - Gross payment");
        if (lumpSumA > kWholeDollarLimit)
            add(5107, 99000700, "AED - Lump sum A");
        if (type.size() > 1)
            add(5107, 99000700, "HDZ - Lump sum A payment type");
        if (rows.amount(r, kLumpSumB) > kWholeDollarLimit)
            add(5107, 99000700, "AEF - Lump sum B");
        if (ContainsNonDigit(rows.cell(r, kGross)))
            add(5122, 99002300, "AQE - Gross payment");
        if (ContainsNonDigit(rows.cell(r, kLumpSumA)))
            add(5122, 99002300, "AED - Lump sum A");
        if (ContainsNonDigit(rows.cell(r, kLumpSumB)))
            add(5122, 99002300, "AEF - Lump sum B");
        if (!type.isEmpty() && type != QLatin1String("R") && type != QLatin1String("T"))
            add(5135, 99003500, "HDZ - Lump sum A type must be \"R\" or \"T\"");
        if (IsBadAmount(rows.cell(r, kSummaryTax)))
            add(5136, 99003800, "AQB - Tax withhheld");
        if (!abn.isEmpty() && !IsIntegerText(abn))
            add(5143, 99004400, "GFA - ABN number");
        // A lump sum A amount and its type go together. An amount of 500 with a blank type adds
        // 6660.
        if (lumpSumA > 0 && type.isEmpty())
            AddValidationMessage(6660, 501, 99177500, QString(), 0);
        // A type such as "R" with an amount of zero or less adds 6661.
        if (!type.isEmpty() && !(lumpSumA > 0))
            AddValidationMessage(6661, 501, 99177600, QString(), 0);
        // A positive gross on any row needs a total tax withheld in field 72. This is checked, and
        // reported, once per such row.
        if (rows.amount(r, kGross) > 0 && FieldIsEmpty(72))
            AddValidationMessage(5151, 501, 99004900, QString(), 0);
    }
}

// True when no row has gross text or an ABN after blanks are removed. An empty list also gives
// true, so rule 5145 then reports an occupation with no payer.
bool NoPaymentSummaryNamesAPayer()
{
    const TGridList rows(404, kSummaryWidth);
    for (int r = 0; r < rows.rows(); ++r)
        if (!rows.cell(r, kGross).isEmpty() || !SummaryABN(rows, r).isEmpty())
            return false;
    return true;
}

void CheckTotalTaxWithheld()
{
    long double items = 0;
    // Only fields that hold data are added, so an empty tax field adds nothing.
    const auto addIfData = [&items](int n) {
        if (FieldHasData(n))
            items += Rounded(n);
    };
    for (int n : {41, 44, 47, 50, 53, 55, 57, 59, 64, 66, 385})
        addIfData(n);
    // Which field holds the tax amount depends on the highest worksheet number under 1684. Below 2
    // it reads field 63; otherwise it reads field 2413.
    addIfData(HighestWorksheetNumber(1684) < 2 ? 63 : 2413);
    addIfData(2420);
    addIfData(2436);
    long double stated = FieldHasData(72) ? Rounded(72) : 0;
    // A stated total above zero but below one dollar counts as zero. For example, 0.40 is compared
    // as 0.
    if (stated > 0 && stated < 1)
        stated = 0;
    // The totals are compared as formatted text rather than as long doubles. Amounts that format
    // the same therefore match even if their binary values differ.
    const QString statedText = AmountText(stated), itemsText = AmountText(items);
    if (statedText != itemsText)
        AddValidationMessage(5203, 2701, 99008700,
                             QStringLiteral("Total = ") + statedText + QStringLiteral("   Items = ") + itemsText, 0);
}

// Taxable income against income less deductions and losses, within a dollar.
void CheckTaxableIncome()
{
    const long double stated = Rounded(96);
    // Field 208 is read with Val while the other parts use Rounded.
    const long double calculated = Rounded(2389) - (Rounded(2390) + Val(208) + Rounded(209));
    const long double c = RoundEven(calculated);
    // Accepts a stated figure one dollar either side of the calculated one. With a calculated
    // 5000, stated values of 4999, 5000 or 5001 pass, and 5002 is reported.
    if (RoundEven(stated) == c || RoundEven(stated - 1) == c || RoundEven(stated + 1) == c)
        return;
    // The message shows TaxableIncomeFromItems rather than the figure compared above. It is
    // rounded and then clamped into qint64 before printing.
    const qint64 fromItems = ClampedInteger<qint64>(RoundEven(TaxableIncomeFromItems()));
    AddValidationMessage(
        5215, 2701, 99009500,
        QStringLiteral("Calc = ") + QString::number(fromItems) + QStringLiteral("  Form = ") + GetFieldText(96), 0);
}

// Adds the five standard rules for one tax withheld and gross pair in a fixed order: both size
// limits, whole dollars for gross, cents for tax, then tax at or above gross.
void AppendTaxAndGrossBlock(TValidationRules &r, int32_t page, int tax, const QString &taxItem, int gross,
                            const QString &grossItem, int32_t id, int32_t code)
{
    r.push_back(TooLarge(tax, kCentsLimit, page, taxItem));
    r.push_back(TooLarge(gross, kWholeDollarLimit, page, grossItem));
    r.push_back(BadDollars(gross, page, grossItem));
    r.push_back(BadCents(tax, page, taxItem));
    r.push_back(TaxAtOrAboveGross(tax, gross, id, page, code));
}

// Item 7 streams: rows of 5 cells (description, taxed element, untaxed
// element, code, offset), as the income stream screen stores them.
void CheckIncomeStreamRows()
{
    // Column 2 is held to the cents limit and reported as tax. Column 1 is held to the whole
    // dollar limit and reported as gross.
    const TGridList rows(408, 5);
    const QString description = QStringLiteral("Item 7 - description");
    for (int r = 0; r < rows.rows(); ++r) {
        const QString text = rows.cell(r, 0);
        if (text.size() > 36)
            AddValidationMessage(5107, 1001, 99000700, description, 0);
        if (rows.amount(r, 2) > kCentsLimit)
            AddValidationMessage(5107, 1001, 99000700, QStringLiteral("Item 7 - tax"), 0);
        if (rows.amount(r, 1) > kWholeDollarLimit)
            AddValidationMessage(5107, 1001, 99000700, QStringLiteral("Item 7 - gross"), 0);
        if (HasInvalidTextChar(text))
            AddValidationMessage(5109, 1001, 99000900, description, 0);
        // These test the item's fields, once for each stream.
        if (ContainsNonDigit(GetFieldText(71)))
            AddValidationMessage(5122, 1001, 99002300, QStringLiteral("Item 7 - gross"), 0);
        if (IsBadAmount(GetFieldText(70)))
            AddValidationMessage(5136, 1001, 99003800, QStringLiteral("Item 7 - tax"), 0);
        if (FieldPositive(109) && AllNegativeOrUnset({2411, 2417, 2418, 2424}))
            AddValidationMessage(5249, 1001, 99012100, QString(), 0);
    }
}

// The first row whose description holds a character a text may not hold.
TValidationRule FirstBadDescription(int field, int32_t page, const char *item)
{
    // Adds a single 5109 message however many rows fail, because the scan stops at the first bad
    // description. Only column 0 of each two-wide row is read.
    return Rule(5109, 0, page, 99000900, QString::fromLatin1(item), [=] {
        const TGridList rows(field, 2);
        for (int r = 0; r < rows.rows(); ++r)
            if (HasInvalidTextChar(rows.cell(r, 0)))
                return true;
        return false;
    });
}

void AppendOccupationAndItems1To12(TValidationRules &r)
{
    const QString description = QStringLiteral("ABP - Occupation description");
    const QString code = QStringLiteral("ABO - Occupation code");
    r.push_back(TooLong(39, 44, 501, description));
    r.push_back(TooLong(38, 4, 501, code));
    r.push_back(BadText(39, 501, description, 15392));
    r.push_back(NotInteger(38, 501, code));
    // An amount in 394 above half a cent, or data in field 40, needs both the occupation
    // description and the code.
    r.push_back(Rule(5144, 0, 501, 99004501, QStringLiteral("Occupation code"),
                     [] { return (Val(394) > 0.005L || FieldHasData(40)) && (FieldIsEmpty(39) || FieldIsEmpty(38)); }));

    r.push_back(Step(CheckPaymentSummaryRows));
    // Each entry pairs a named edit with its code on page 501, and each becomes one EditRule in
    // table order.
    const struct {
        const char *id;
        int32_t code;
    } edits[] = {{"V1967A", 506}, {"V1967B", 507}, {"V2089A", 588}, {"V2089B", 592}, {"V2089C", 593},
                 {"V2089D", 594}, {"V2089E", 595}, {"V2089F", 598}, {"V2089G", 599}};
    for (const auto &e : edits)
        r.push_back(EditRule(QLatin1String(e.id), 501, e.code));
    // Reports an occupation that was given when no payment summary row has a gross amount or an
    // ABN.
    r.push_back(Rule(5145, 0, 501, 99004502, QString(),
                     [] { return (FieldHasData(39) || FieldHasData(38)) && NoPaymentSummaryNamesAPayer(); }));

    r.push_back(Step(CheckTotalTaxWithheld));
    r.push_back(Step(CheckTaxableIncome));

    // Allowances, item 5 and item 6 each use the shared five-rule block, each with its own page
    // and message.
    AppendTaxAndGrossBlock(r, 601, 55, QStringLiteral("Allowances tax withheld"), 56,
                           QStringLiteral("Allowances gross"), 5202, 99008600);
    AppendTaxAndGrossBlock(r, 801, 64, QStringLiteral("Item 5 tax"), 65, QStringLiteral("Item 5 gross"), 5196,
                           99008000);
    AppendTaxAndGrossBlock(r, 901, 66, QStringLiteral("Item 6 tax"), 67, QStringLiteral("Item 6 gross"), 5197,
                           99008100);

    r.push_back(Step(CheckIncomeStreamRows));

    r.push_back(TooLarge(385, kCentsLimit, 1101, QStringLiteral("Item 9 tax")));
    r.push_back(TooLarge(386, kWholeDollarLimit, 1101, QStringLiteral("Item 9 gross")));
    r.push_back(BadDollars(386, 1101, QStringLiteral("Item 9 gross")));
    r.push_back(BadCents(385, 1101, QStringLiteral("Item 9 tax")));
    // Reports tax withheld above half of the gross. With a gross of 1000, tax of 501 is reported
    // and tax of 500 is not.
    r.push_back(Rule(6160, 0, 1101, 99139800, QString(), [] { return FieldPositive(385) && Val(385) > Val(386) / 2; }));
    r.push_back(
        Rule(6574, 0, 1101, 99169000, QString(), [] { return FieldPositive(385) && FieldNegativeOrUnset(386); }));
    r.push_back(TooLarge(72, kCentsLimit, 2701, QStringLiteral("Total tax withheld")));
    r.push_back(BadCents(72, 2701, QStringLiteral("Total tax withheld")));
    r.push_back(TooLarge(126, kWholeDollarLimit, 1201, QStringLiteral("Item 10 Gross")));
    r.push_back(BadDollars(126, 1201, QStringLiteral("Item 10 Gross")));

    r.push_back(FirstBadDescription(842, 1301, "Item 11 - Gross Interest"));
    r.push_back(TooLarge(74, kCentsLimit, 1301, QStringLiteral("Item 11 tax")));
    r.push_back(TooLarge(73, kWholeDollarLimit, 1301, QStringLiteral("Item 11 gross")));
    r.push_back(BadDollars(73, 1301, QStringLiteral("Item 11 gross")));
    r.push_back(BadCents(74, 1301, QStringLiteral("Item 11 tax")));
    r.push_back(Rule(5214, 0, 1301, 99009400, QString(), [] {
        return FieldPositive(89) && AllFieldsEmpty({73, 75, 76});
    }));
    // Reports tax that is not less than half the gross. With a gross of 100, tax of exactly 50 is
    // already reported, which is stricter than the item 9 rule.
    r.push_back(Rule(5246, 0, 1301, 99011800, QString(), [] { return FieldPositive(74) && !(Val(74) < Val(73) / 2); }));

    const QString tax12 = QStringLiteral("Item 12 - tax"), unfranked = QStringLiteral("Item 12 - unfranked"),
                  franked = QStringLiteral("Item 12 - franked"), credit = QStringLiteral("Item 12 - franking credit");
    r.push_back(FirstBadDescription(2007, 1401, "Item 12 - Dividends"));
    r.push_back(TooLarge(78, kCentsLimit, 1401, tax12));
    r.push_back(TooLarge(75, kWholeDollarLimit, 1401, unfranked));
    r.push_back(TooLarge(76, kWholeDollarLimit, 1401, franked));
    r.push_back(TooLarge(77, kWholeDollarLimit, 1401, credit));
    r.push_back(BadDollars(75, 1401, unfranked));
    r.push_back(BadDollars(76, 1401, franked));
    r.push_back(BadDollars(77, 1401, credit));
    r.push_back(BadCents(78, 1401, tax12));
    r.push_back(Rule(5146, 0, 1401, 99004601, QString(),
                     [] { return FieldPositive(77) && RoundEven(Rounded(76) * 0.48L) < Rounded(77) - 1; }));
    r.push_back(Rule(5147, 0, 1401, 99004602, QString(), [] { return FieldPositive(76) && FieldIsEmpty(77); }));
    // Reports tax above half of the unfranked amount plus one. With unfranked 1000 the bound is
    // 501.
    r.push_back(
        Rule(5254, 0, 1401, 99012700, QString(), [] { return FieldPositive(78) && Val(78) > Val(75) / 2 + 1; }));
}

// A trust code is one of these capital letters, compared as stored.
constexpr const char *kTrustCodes = "DFHIMPQSTU";

void AppendItems13To17(TValidationRules &r)
{
    // Item 13.
    const QString ppLandcare = QStringLiteral("Item 13 - PP Landcare expenses");
    const QString ppDeduction = QStringLiteral("Item 13 - Deduction from PP income distribution");
    const QString ppType = QStringLiteral("Item 13 - PP - Other deductions relating to distribution type");
    const QString nppLandcare = QStringLiteral("Item 13 - NPP Landcare expenses");
    const QString nppDeduction = QStringLiteral("Item 13 - Deduction from non-PP income distribution");
    const QString nppType = QStringLiteral("Item 13 - NPP - Other deductions relating to distribution type");
    const QString noABN = QStringLiteral("Item 13 - Share of tax withheld - No ABN quoted");
    r.push_back(TooLargeEitherWay(146, 1502, QStringLiteral("Item 13 - Distribution from PP income")));
    r.push_back(TooLargeEitherWay(147, 1502, QStringLiteral("Item 13 - Distribution from PP Trust")));
    r.push_back(TooLarge(148, kWholeDollarLimit, 1502, ppLandcare));
    r.push_back(TooLarge(149, kWholeDollarLimit, 1502, ppDeduction));
    r.push_back(TooLong(1227, 1, 1502, ppType));
    r.push_back(TooLargeEitherWay(151, 1502, QStringLiteral("Item 13 - Distribution from non-PP income")));
    r.push_back(TooLargeEitherWay(152, 1502, QStringLiteral("Item 13 - Distribution from NPP Trust")));
    r.push_back(TooLarge(153, kWholeDollarLimit, 1502, nppLandcare));
    r.push_back(TooLarge(154, kWholeDollarLimit, 1502, nppDeduction));
    r.push_back(TooLong(1229, 1, 1502, nppType));
    r.push_back(TooLarge(156, kCentsLimit, 1502, noABN));
    r.push_back(
        TooLarge(158, kCentsLimit, 1502, QStringLiteral("Item 13 - Share of franking credit from franked dividends")));
    r.push_back(
        TooLarge(159, kCentsLimit, 1502, QStringLiteral("Item 13 - Share of TFN amts ded'd on interest/dividends")));
    r.push_back(TooLarge(160, kCentsLimit, 1502, QStringLiteral("Item 13 - Share of credit for tax paid by trustee")));
    r.push_back(BadText(1227, 1502, ppType));
    r.push_back(BadText(1229, 1502, nppType));
    r.push_back(BadDollars(148, 1502, ppLandcare));
    r.push_back(BadDollars(149, 1502, ppDeduction));
    r.push_back(BadDollars(153, 1502, nppLandcare));
    r.push_back(BadDollars(154, 1502, nppDeduction));
    // Trust code fields 985 and 986 must hold one of the letters in kTrustCodes. The other
    // deduction codes must hold one of "D" or "P".
    r.push_back(BadCode(985, QLatin1String(kTrustCodes), 1502, QStringLiteral("13 - PP Trust Code"), 15115));
    r.push_back(BadCode(1227, QStringLiteral("DP"), 1502, QStringLiteral("13 - PP other deduction code"), 15143));
    r.push_back(BadCode(986, QLatin1String(kTrustCodes), 1502, QStringLiteral("13 - NPP Trust Code"), 15115));
    r.push_back(BadCode(1229, QStringLiteral("DP"), 1502, QStringLiteral("13 - NPP other deduction code"), 15144));
    r.push_back(BadCents(156, 1502, noABN));
    r.push_back(BadCents(158, 1502, QStringLiteral("Item 13 - Share of imputation credit-franked dividends")));
    r.push_back(BadCents(159, 1502, QStringLiteral("Item 13 - Share of TFN credits")));
    r.push_back(BadCents(160, 1502, QStringLiteral("Item 13 - Share of tax paid trustee")));
    r.push_back(NotWholeNumber(146, 1502, QStringLiteral("Item 13 - PP Partnership income")));
    r.push_back(NotWholeNumber(147, 1502, QStringLiteral("Item 13 - PP Trust income")));
    r.push_back(NotWholeNumber(151, 1502, QStringLiteral("Item 13 - NPP Partnership income")));
    r.push_back(NotWholeNumber(152, 1502, QStringLiteral("Item 13 - NPP Trust income")));
    // Non-PP deductions or credits need a non-PP distribution in 151 or 152.
    r.push_back(Rule(5148, 0, 1502, 99004701, QString(), [] {
        return AnyPositive({154, 153, 158, 159}) && FieldIsEmpty(151) && FieldIsEmpty(152);
    }));
    r.push_back(Rule(5149, 0, 1502, 99004702, QString(), [] {
        return FieldPositive(156) && AllFieldsEmpty({146, 147, 151, 152});
    }));
    r.push_back(Rule(5376, 0, 1502, 99023402, QString(), [] {
        return FieldHasPositiveOrNoValue(167) && AllFieldsEmpty({163, 146, 147});
    }));
    r.push_back(Rule(5401, 0, 1502, 99026600, QString(), [] {
        return AnyPositive({149, 148}) && FieldIsEmpty(146) && FieldIsEmpty(147);
    }));
    // Reports a negative total across the trust, capital gain and foreign income fields listed.
    r.push_back(Rule(5460, 0, 1502, 99031100, QString(), [] {
        return SumFields({147, 152, 169, 187, 189, 190, 2006}) < 0;
    }));
    r.push_back(
        Rule(6572, 0, 1502, 99168700, QString(), [] { return FieldNegativeOrUnset(149) && FieldHasData(1227); }));
    r.push_back(
        Rule(6573, 0, 1502, 99168800, QString(), [] { return FieldNegativeOrUnset(154) && FieldHasData(1229); }));
    r.push_back(EditRule(QStringLiteral("V1896"), 1502, 333372));
    // Passes the list held in field 894, with 15, to PartnershipWorkIncomeComplete, and reports
    // 291 when that returns false.
    r.push_back(
        Rule(5026, 0, 1502, 291, QString(), [] { return !PartnershipWorkIncomeComplete(GetFieldLst(894), 15); }));

    // Item 14.
    const QString psiVoluntary = QStringLiteral("Item 14 - PSI tax withheld - voluntary agreement");
    const QString psiNoABN = QStringLiteral("Item 14 - PSI tax withheld - no ABN quoted");
    const QString psiOther = QStringLiteral("Item 14 - PSI tax withheld - other");
    r.push_back(TooLarge(388, kCentsLimit, 1601, psiVoluntary));
    r.push_back(TooLarge(389, kCentsLimit, 1601, psiNoABN));
    r.push_back(TooLarge(390, kCentsLimit, 1601, psiOther));
    r.push_back(TooLargeEitherWay(387, 1601, QStringLiteral("Item 14 - Net PSI")));
    r.push_back(BadCents(388, 1601, psiVoluntary));
    r.push_back(BadCents(389, 1601, psiNoABN));
    r.push_back(BadCents(390, 1601, psiOther));
    r.push_back(NotWholeNumber(387, 1601, QStringLiteral("Item 14 - Net PSI")));
    // The six rules from here pair each item 14 tax field with an income field. The first rule of
    // each pair reports tax above half the income. The second reports positive income with tax of
    // half a cent or less.
    r.push_back(Rule(6145, 0, 1601, 99138301, QString(), [] { return FieldPositive(389) && Val(389) > Val(157) / 2; }));
    r.push_back(Rule(6146, 0, 1601, 99138302, QString(), [] { return FieldPositive(157) && Val(389) <= 0.005L; }));
    r.push_back(Rule(6151, 0, 1601, 99139101, QString(), [] { return FieldPositive(388) && Val(388) > Val(131) / 2; }));
    r.push_back(Rule(6152, 0, 1601, 99139102, QString(), [] { return FieldPositive(131) && Val(388) <= 0.005L; }));
    r.push_back(Rule(6158, 0, 1601, 99139701, QString(), [] { return FieldPositive(390) && Val(390) > Val(261) / 2; }));
    r.push_back(Rule(6159, 0, 1601, 99139702, QString(), [] { return FieldPositive(261) && Val(390) <= 0.005L; }));
    r.push_back(EditRule(QStringLiteral("V1691"), 1601, 99169100));
    r.push_back(EditRule(QStringLiteral("V1802"), 1601, 99180200));
    // Any positive amount in these fields needs box 2020 or box 2008 ticked.
    r.push_back(Rule(6809, 0, 1601, 4999909, QString(), [] {
        return AnyPositive({2003, 350, 1236, 1237}) && !FieldChecked(2020) && !FieldChecked(2008);
    }));
    // With box 2020 ticked, fields 1335 and 1336 cannot both be empty.
    r.push_back(Rule(6810, 0, 1601, 4999910, QString(),
                     [] { return FieldChecked(2020) && FieldIsEmpty(1335) && FieldIsEmpty(1336); }));

    // Item 15.
    const QString netPP = QStringLiteral("15 - Net PP income/loss"),
                  netNPP = QStringLiteral("15 - Net non-PP income/loss");
    const QString voluntary = QStringLiteral("15 - Tax withheld - voluntary agreement");
    const QString noABN15 = QStringLiteral("15 - Tax withheld - no ABN quoted");
    const QString other = QStringLiteral("15 - Tax withheld - other");
    r.push_back(TooLargeEitherWay(163, 1701, netPP));
    r.push_back(TooLargeEitherWay(164, 1701, netNPP));
    r.push_back(TooLarge(166, kCentsLimit, 1701, voluntary));
    r.push_back(TooLarge(165, kCentsLimit, 1701, noABN15));
    r.push_back(TooLarge(168, kCentsLimit, 1701, other));
    r.push_back(BadCents(166, 1701, voluntary));
    r.push_back(BadCents(165, 1701, noABN15));
    r.push_back(BadCents(168, 1701, other));
    r.push_back(NotWholeNumber(163, 1701, netPP));
    r.push_back(NotWholeNumber(164, 1701, netNPP));
    // Net PP income in 163 and the PP fields listed must be present together. Rules 5169 and 5170
    // report each direction, and 5173 and 5174 do the same for non-PP income in 164.
    r.push_back(Rule(5169, 0, 1701, 99006101, QString(), [] {
        return FieldHasData(163) && AllFieldsEmpty({285, 2038, 288, 593, 291, 296});
    }));
    r.push_back(Rule(5170, 0, 1701, 99006102, QString(), [] {
        return AnyFieldHasData({285, 2038, 288, 593, 291, 296}) && FieldIsEmpty(163);
    }));
    r.push_back(Rule(5230, 0, 1701, 99010500, QString(), [] {
        return AnyPositive({365, 366, 367, 369, 1345, 370, 1346, 371}) && FieldIsEmpty(163) && FieldIsEmpty(164);
    }));
    r.push_back(Rule(6126, 0, 1701, 99137000, QString(), [] {
        return AnyPositive({166, 165, 2043, 168}) && FieldIsEmpty(163) && FieldIsEmpty(164);
    }));
    // These two rules require exact equality of the rounded values. Net PP income must be 1236
    // less 1239, and net non-PP income must be 1237 less 1240.
    r.push_back(Rule(6553, 0, 1701, 99167301, QString(), [] { return Rounded(163) != Rounded(1236) - Rounded(1239); }));
    r.push_back(Rule(6554, 0, 1701, 99167302, QString(), [] { return Rounded(164) != Rounded(1237) - Rounded(1240); }));
    r.push_back(Rule(5173, 0, 1701, 99006301, QString(), [] {
        return FieldHasData(164) && AllFieldsEmpty({286, 2039, 289, 594, 293, 297});
    }));
    r.push_back(Rule(5174, 0, 1701, 99006302, QString(), [] {
        return FieldIsEmpty(164) && AnyFieldHasData({286, 2039, 289, 594, 293, 297});
    }));
    // Reports no-ABN tax above half of the combined PP and non-PP amounts. With 285 at 600 and 286
    // at 400, tax of 501 is reported.
    r.push_back(Rule(6147, 0, 1701, 99138401, QString(),
                     [] { return FieldPositive(165) && Val(165) > (Val(286) + Val(285)) / 2; }));
    r.push_back(Rule(6148, 0, 1701, 99138402, QString(), [] { return AnyPositive({285, 286}) && FieldIsEmpty(165); }));
    r.push_back(Rule(6298, 0, 1701, 99149101, QString(), [] { return AnyPositive({288, 289}) && FieldIsEmpty(166); }));
    r.push_back(Rule(6299, 0, 1701, 99149102, QString(),
                     [] { return FieldPositive(166) && Val(166) > (Val(289) + Val(288)) / 2; }));
    r.push_back(Rule(6301, 0, 1701, 99149301, QString(), [] { return AnyPositive({593, 594}) && FieldIsEmpty(168); }));
    // Reports tax in 168 when the combined amounts in 593 and 594 are half a cent or less.
    r.push_back(
        Rule(6302, 0, 1701, 99149302, QString(), [] { return Val(594) + Val(593) <= 0.005L && FieldPositive(168); }));
    r.push_back(Rule(6303, 0, 1701, 99149400, QString(),
                     [] { return FieldPositive(168) && Val(168) > (Val(594) + Val(593)) / 2; }));
    for (int field : {281, 279, 280})
        r.push_back(Step([=] { CheckUnknownAddress(field, 611, 1703, QString()); }));

    // Item 16.
    const auto lossFlag = [](const char *type) {
        const QString t = QString::fromLatin1(type);
        for (int typeField : {228, 234, 240})
            if (GetFieldStr(typeField) == t && GetFieldStr(typeField + 1) == QLatin1String("8"))
                return true;
        return false;
    };
    const QString partnership = QStringLiteral("Item 16 - Deferred losses from partnership activities");
    const QString soleTrader = QStringLiteral("Item 16 - Deferred losses from sole trader activities");
    const QString totalDeferred = QStringLiteral("Item 16 - Total deferred losses");
    r.push_back(TooLarge(383, kWholeDollarLimit, 1801, partnership));
    r.push_back(TooLarge(391, kWholeDollarLimit, 1801, soleTrader));
    r.push_back(TooLarge(392, kWholeDollarLimit, 1801, totalDeferred));
    r.push_back(BadDollars(383, 1801, partnership));
    r.push_back(BadDollars(391, 1801, soleTrader));
    r.push_back(BadDollars(392, 1801, totalDeferred));
    // The total deferred loss must equal the rounded partnership loss plus the rounded sole trader
    // loss.
    r.push_back(Rule(6135, 0, 1801, 99137500, QString(), [] { return Rounded(392) != Rounded(383) + Rounded(391); }));
    r.push_back(Rule(6136, 0, 1801, 99137600, QString(), [=] { return lossFlag("P") && FieldIsEmpty(383); }));
    r.push_back(Rule(6137, 0, 1801, 99137700, QString(), [=] { return lossFlag("S") && FieldIsEmpty(391); }));
    r.push_back(Rule(6138, 0, 1801, 99137800, QString(), [] {
        return FieldPositive(392) && AllFieldsEmpty({227, 233, 239});
    }));
    // Applies only when the second and third type entries are empty and the first code is "8".
    // Fields 392 and 1339 are then compared exactly, without rounding.
    r.push_back(Rule(6143, 0, 1801, 99138100, QString(), [] {
        return FieldIsEmpty(233) && FieldIsEmpty(239) && GetFieldStr(229) == QLatin1String("8") &&
            GetFieldVal(392, false) != GetFieldVal(1339, false);
    }));
    r.push_back(Rule(6144, 0, 1801, 99138200, QString(), [] {
        const QLatin1String eight("8");
        // Any of the three codes set to "8" requires a positive total deferred loss.
        return (GetFieldStr(229) == eight || GetFieldStr(235) == eight || GetFieldStr(241) == eight) &&
            FieldNegativeOrUnset(392);
    }));
    r.push_back(Rule(6304, 0, 1801, 353, QString(), [] { return FieldPositive(392) && FieldIsEmpty(231); }));

    // Item 17.
    r.push_back(TooLargeEitherWay(167, 1901, QStringLiteral("Item 17 amount")));
    r.push_back(NotWholeNumber(167, 1901, QStringLiteral("Item 17 amount")));
    // Reports a loss whose size exceeds the partnership and trust income in 146, 147 and 163. For
    // example, -500 against a total of 300 is reported.
    r.push_back(Rule(5375, 0, 1901, 99023401, QString(),
                     [] { return Val(167) < 0 && std::fabs(Val(167)) > Val(147) + Val(146) + Val(163); }));
}

// One of the four item 24 lists, row by row.
struct TOtherIncomeList {
    int field, width, amountColumn;
    const char *prefix, *amountPrefix;
    int32_t incompleteId, incompleteCode;
    const char *incompleteItem;
};

void CheckOtherIncomeList(const TOtherIncomeList &list)
{
    const TGridList rows(list.field, list.width);
    const QString prefix = QString::fromLatin1(list.prefix), amountPrefix = QString::fromLatin1(list.amountPrefix);
    for (int r = 0; r < rows.rows(); ++r) {
        const QString description = rows.cell(r, 0);
        const QString amount = rows.cell(r, list.amountColumn);
        // Messages add the offending description or amount text after the prefix, so the user sees
        // the value that failed.
        if (description.size() > 36)
            AddValidationMessage(5107, 2601, 99000700, prefix + description, 0);
        if (rows.amount(r, list.amountColumn) > kWholeDollarLimit)
            AddValidationMessage(5107, 2601, 99000700, amountPrefix + amount, 0);
        if (HasInvalidTextChar(description))
            AddValidationMessage(5109, 2601, 99000900, prefix + description, 0);
        if (ContainsNonDigit(amount))
            AddValidationMessage(5122, 2601, 99002300, prefix + amount, 0);
        // Reports a row with a description but no amount, or an amount but no description. Fully
        // blank rows and full rows both pass.
        if (description.isEmpty() != amount.isEmpty())
            AddValidationMessage(list.incompleteId, 2601, list.incompleteCode, QString::fromLatin1(list.incompleteItem),
                                 0);
    }
}

void CheckOtherIncomeLists()
{
    // The Category 2 "other" list keeps its amount in column 2. The other lists keep it in column
    // 1.
    static const TOtherIncomeList lists[] = {
        {447, 6, 1, "Item 24 - Cat 1 LSPA - ", "Item 24 - Cat 1 - ", 5434, 99029000,
         "Item 24 - Category 1 - Lump Sum in Arrears"},
        {448, 3, 1, "Item 24 - Cat 1 other - ", "Item 24 - Cat 1 other - ", 5434, 99029000,
         "Item 24 - Category 1 - Other income"},
        {846, 4, 1, "Item 24 - Cat 2 LSPA - ", "Item 24 - Cat 2 LSPA - ", 5433, 99028900,
         "Item 24 - Category 2 - LSPA"},
        {847, 5, 2, "Item 24 - Cat 2 Other - ", "Item 24 - Cat 2 Other - ", 5433, 99028900,
         "Item 24 - Category 2 - other"},
    };
    for (const TOtherIncomeList &list : lists)
        if (list.field != 847 || FieldHasData(847))
            CheckOtherIncomeList(list);
}

void AppendItems18To24(TValidationRules &r)
{
    // Item 18.
    const QString netGain = QStringLiteral("Item 18 - Net capital gain");
    const QString currentGain = QStringLiteral("Item 18 - current year capital gain");
    const QString lossesForward = QStringLiteral("Item 18 - capital losses carried forward");
    r.push_back(TooLarge(174, kWholeDollarLimit, 2001, netGain));
    r.push_back(TooLarge(169, kWholeDollarLimit, 2001, currentGain));
    r.push_back(TooLarge(175, kWholeDollarLimit, 2001, lossesForward));
    r.push_back(BadDollars(174, 2001, netGain));
    r.push_back(BadDollars(169, 2001, currentGain));
    r.push_back(BadDollars(175, 2001, lossesForward));
    // Reports a capital gain in 174 or 169 while box 170 is not ticked.
    r.push_back(Rule(6021, 0, 2001, 99118202, QString(), [] {
        return FieldNotChecked(170) && AnyPositive({174, 169});
    }));
    r.push_back(Rule(6022, 0, 2001, 99118203, QString(), [] { return FieldPositive(174) && FieldNotChecked(170); }));
    // A positive current year gain needs a net gain in 174 unless losses carried forward in 175
    // are positive.
    r.push_back(Rule(5991, 0, 2001, 99112200, QString(),
                     [] { return FieldIsEmpty(174) && FieldNegativeOrUnset(175) && FieldPositive(169); }));
    // The net gain cannot exceed the current year gain.
    r.push_back(Rule(6194, 0, 2001, 99143401, QString(), [] { return FieldPositive(174) && Val(174) > Val(169); }));
    r.push_back(Rule(6195, 0, 2001, 99143402, QString(), [] { return FieldPositive(174) && FieldIsEmpty(169); }));

    // Item 19.
    const QString trustIncome = QStringLiteral("Item 19 - Foreign trust and CFC income");
    const QString transferor = QStringLiteral("Item 19 - Transferor trust income");
    const QString fif = QStringLiteral("Item 19 - FIF and FLP income");
    r.push_back(TooLarge(180, kWholeDollarLimit, 2201, trustIncome));
    r.push_back(TooLarge(183, kWholeDollarLimit, 2201, transferor));
    r.push_back(TooLarge(186, kWholeDollarLimit, 2201, fif));
    // Each item 19 question is answered by one of two boxes. Both boxes empty means the question
    // was not answered.
    r.push_back(Rule(5116, 0, 2201, 99001700, QStringLiteral("Item 19 - Did you have interest in a foreign trust"),
                     [] { return FieldIsEmpty(178) && FieldIsEmpty(179); }));
    r.push_back(Rule(5116, 0, 2201, 99001700, QStringLiteral("Item 19 - Have you transferred of property"),
                     [] { return FieldIsEmpty(181) && FieldIsEmpty(182); }));
    r.push_back(Rule(5116, 0, 2201, 99001700,
                     QStringLiteral("Item 19 - Did you have an interest in foreign investment"),
                     [] { return FieldIsEmpty(184) && FieldIsEmpty(185); }));
    r.push_back(BadDollars(180, 2201, trustIncome));
    r.push_back(BadDollars(183, 2201, transferor));
    r.push_back(BadDollars(186, 2201, fif));
    // A yes tick in 178 or 181 is reported when the matching income field holds data.
    r.push_back(Rule(5258, 0, 2201, 99013200, QString(), [] { return FieldChecked(178) && FieldHasData(180); }));
    r.push_back(Rule(5260, 0, 2201, 99013400, QString(), [] { return FieldChecked(181) && FieldHasData(183); }));
    // FIF income above half a cent needs box 185 ticked.
    r.push_back(Rule(5454, 0, 2201, 99030901, QString(), [] { return !FieldChecked(185) && Val(186) > 0.005L; }));

    // Item 20.
    const QString assessable = QStringLiteral("Item 20 - Assessable foreign source income");
    const QString noUpp = QStringLiteral("Item 20 - Net foreign employment & pension no upp");
    const QString noUppCode = QStringLiteral("Item 20 - Net foreign employment & pension no upp action code");
    const QString withUpp = QStringLiteral("Item 20 - Net foreign pension with upp");
    const QString otherForeign = QStringLiteral("Item 20 - Other general net foreign source income");
    const QString exempt = QStringLiteral("Item 20 - Exempt foreign employment income");
    const QString credits = QStringLiteral("Item 20 - Foreign tax credits");
    r.push_back(TooLarge(970, kWholeDollarLimit, 2301, assessable));
    r.push_back(TooLarge(187, kWholeDollarLimit, 2301, noUpp));
    r.push_back(TooLong(188, 1, 2301, noUppCode));
    r.push_back(TooLarge(189, kWholeDollarLimit, 2301, withUpp));
    r.push_back(TooLarge(190, kWholeDollarLimit, 2301, otherForeign));
    r.push_back(TooLarge(191, kWholeDollarLimit, 2301, exempt));
    r.push_back(TooLarge(192, kCentsLimit, 2301, credits));
    r.push_back(BadText(188, 2301, noUppCode));
    r.push_back(Rule(5116, 0, 2301, 99001700, QStringLiteral("Item 20 - Asset > 50,000 question"),
                     [] { return FieldIsEmpty(193) && FieldIsEmpty(194); }));
    r.push_back(BadDollars(970, 2301, assessable));
    r.push_back(BadDollars(187, 2301, noUpp));
    r.push_back(BadDollars(189, 2301, withUpp));
    r.push_back(BadDollars(190, 2301, otherForeign));
    r.push_back(BadDollars(191, 2301, exempt));
    r.push_back(BadCode(188, QStringLiteral("P"), 2301, QStringLiteral("Q20 - Code"), 15297));
    r.push_back(BadCents(192, 2301, credits));
    r.push_back(
        Rule(5261, 0, 2301, 99013500, QString(), [] { return FieldHasData(188) && FieldNegativeOrUnset(187); }));
    r.push_back(Rule(5277, 0, 2301, 99014400, QString(), [] {
        // Reports foreign tax credits equal to or above the sum of the foreign income fields
        // listed.
        return FieldPositive(192) && Val(192) >= SumFields({169, 180, 183, 186, 187, 189}) + Val(190);
    }));
    // Assessable foreign income cannot be below the sum of the three net foreign income fields.
    r.push_back(Rule(5907, 0, 2301, 99100500, QString(), [] { return Rounded(970) < SumFields({187, 189, 190}); }));

    // Item 21.
    const struct {
        int field;
        const char *item;
    } rent[] = {{195, "Item 21 - Gross rent"},
                {196, "Item 21 - Interest deductions"},
                {197, "Item 21 - Capital works deductions"},
                {198, "Item 21 - Other rental deductions"}};
    // All four size rules come first and all four whole dollar rules after them, the same grouping
    // as the other items.
    for (const auto &a : rent)
        r.push_back(TooLarge(a.field, kWholeDollarLimit, 2401, QString::fromLatin1(a.item)));
    for (const auto &a : rent)
        r.push_back(BadDollars(a.field, 2401, QString::fromLatin1(a.item)));
    // Any rental deduction needs gross rent. Gross rent needs at least one deduction field that is
    // not empty.
    r.push_back(Rule(5207, 0, 2401, 99009101, QString(), [] {
        return AnyPositive({196, 197, 198}) && FieldIsEmpty(195);
    }));
    r.push_back(Rule(5208, 0, 2401, 99009102, QString(), [] {
        return FieldPositive(195) && AllFieldsEmpty({196, 197, 198});
    }));
    // A rental worksheet list that exists, even an emptied one, was started.
    r.push_back(Rule(5209, 0, 2401, 99009103, QString(), [] {
        return (FieldHasData(195) || AnyPositive({196, 197, 198})) && WorksheetList(4) == nullptr;
    }));
    // Reports a rental worksheet list that holds entries when the item has no gross rent and no
    // positive deduction.
    r.push_back(Rule(5210, 0, 2401, 99009104, QString(), [] {
        return WorksheetListNotEmpty(4) && FieldIsEmpty(195) && AllNegativeOrUnset({196, 197, 198});
    }));

    // Items 22 and 23.
    const QString bonuses = QStringLiteral("Item 22 - Life assurance bonuses");
    r.push_back(TooLarge(200, kWholeDollarLimit, 2501, bonuses));
    r.push_back(BadDollars(200, 2501, bonuses));
    r.push_back(
        TooLarge(2465, kWholeDollarLimit, 3001, QStringLiteral("Item 23 - Forestry managed investment scheme income")));

    // Item 24.
    const QString arrearsTax = QStringLiteral("Item 24 - Tax withheld LSPIA");
    const QString professional = QStringLiteral("Item 24 - Taxable professional income");
    r.push_back(TooLarge(206, kCentsLimit, 2601, arrearsTax));
    r.push_back(TooLarge(207, kWholeDollarLimit, 2601, professional));
    r.push_back(BadDollars(207, 2601, professional));
    r.push_back(BadCents(206, 2601, arrearsTax));
    // Scans the item 24 lists at this point in the list, between the arrears fields and the
    // remaining item 24 amounts.
    r.push_back(Step(CheckOtherIncomeLists));
    const QString balancing = QStringLiteral("Item 24 - Motor Vehicle Balancing Charge");
    const QString eligible = QStringLiteral("Item 24 - Eligible Income");
    const QString profit = QStringLiteral("Item 24 - Profit on sale of assets, except business and rent");
    r.push_back(TooLarge(563, kWholeDollarLimit, 2601, balancing));
    r.push_back(TooLarge(543, kWholeDollarLimit, 2601, eligible));
    r.push_back(TooLarge(496, kWholeDollarLimit, 2601, profit));
    r.push_back(BadDollars(563, 2601, balancing));
    r.push_back(BadDollars(543, 2601, eligible));
    r.push_back(BadDollars(496, 2601, profit));

    // Taxable income and the closing edits.
    const QString taxable = QStringLiteral("Taxable income");
    r.push_back(TooLargeEitherWay(96, 2701, taxable));
    // A taxable income field holding only blanks counts as missing.
    r.push_back(Rule(5116, 0, 2701, 99001700, taxable, [] { return GetFieldText(96).trimmed().isEmpty(); }));
    r.push_back(NotWholeNumber(96, 2701, taxable));
    r.push_back(EditRule(QStringLiteral("V1966A"), 2701, 373));
    r.push_back(EditRule(QStringLiteral("V1966B"), 2701, 374));
    r.push_back(EditRule(QStringLiteral("V2053"), 2801, 437));
}

// The three append functions run in item order, so the rule list holds items in the same order as
// the form.
TValidationRules BuildRules()
{
    TValidationRules r;
    AppendOccupationAndItems1To12(r);
    AppendItems13To17(r);
    AppendItems18To24(r);
    return r;
}

}  // namespace

const TValidationRules &IncomeItemsRules()
{
    // Built on the first call only and reused by every later validation.
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateIncomeItems()
{
    // Must run before the rules. Otherwise a code typed as text in field 38 would reach the
    // integer and length rules in its text form.
    NormaliseOccupationCode();
    RunRules(IncomeItemsRules());
}

}  // namespace dulo
