/*
 * Builds, once, the ordered rule list for the tax offset items and runs it through RunRules. Most
 * entries are declarative checks (length, characters, dollars, range and code) made by helper
 * factories. Rule entries pair a message with a predicate lambda over field values. Step entries
 * run a whole function at their place in the order. Two Step functions do work a single predicate
 * cannot: CheckHealthPolicies walks every row of the policy grid and then checks hospital cover
 * across all rows, and CheckTotalTaxOffsets adds up the offset amounts and compares the sum with
 * the stated total.
 */
#include "validation/OffsetItemsRules.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/TaxYearConstants.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <cmath>

namespace dulo {

namespace {

// Field holding the policy grid, read as rows of kPolicyWidth cells: fund ID, member number, cover
// type, a fourth cell read only for fund ID OTH, and the item the row came from.
constexpr int kPolicies = 973;
constexpr int kPolicyWidth = 5;

// First character of field 100, the T1 code, which the T1 rules below compare with 'H', 'S' and
// 'W'.
QChar T1Code() { return FieldFirstChar(100); }
// The child-housekeeper's and the spouse's separate net incomes together.
long double SeparateNetIncome() { return SumFields({97, 273}); }

// Page of a policy row: the T5 screen for rows taken from item T5, else the
// page of item M2.
int32_t HealthPolicyRowPage(const QString &item) { return item == QLatin1String("T5") ? 5801 : 7501; }

// The rules of each policy row, then the hospital-cover check over them all.
void CheckHealthPolicies()
{
    const TGridList policies(kPolicies, kPolicyWidth);
    bool hospitalCover = false;
    // An empty grid runs no rows and leaves hospitalCover false, so it still adds the final
    // message when field 120 is checked.
    for (int row = 0; row < policies.rows(); ++row) {
        const QString rawId = policies.cell(row, 0);
        const QString rawNumber = policies.cell(row, 1);
        const QString rawCover = policies.cell(row, 2);
        // The length and emptiness tests use the trimmed cells, while the invalid-character tests
        // below get the raw ones, so surrounding blanks count against no length limit; for example
        // " AB " is two characters long here.
        const QString id = rawId.trimmed();
        const QString number = rawNumber.trimmed();
        const QString cover = rawCover.trimmed();
        const QString item = policies.cell(row, 4);
        // Each row's messages carry the row's own page, so T5 rows and M2 rows report on different
        // pages.
        const int32_t page = HealthPolicyRowPage(item);
        // Each label joins the row's item with the cell's value, so one message names both the
        // item and the offending text.
        const QString fundId = item + QStringLiteral(" - Health fund ID - ") + id;
        const QString member = item + QStringLiteral(" - Health fund member number - ") + number;
        const QString coverType = item + QStringLiteral(" - Health fund cover type - ") + cover;

        // The limits are 3 characters for fund ID, 15 for member number and 1 for cover type; each
        // breach adds its own 5107 message, so one row can add up to three.
        if (id.size() > 3)
            AddValidationMessage(5107, page, 99000700, fundId);
        if (number.size() > 15)
            AddValidationMessage(5107, page, 99000700, member);
        if (cover.size() > 1)
            AddValidationMessage(5107, page, 99000700, coverType);
        if (HasInvalidTextChar(rawId))
            AddValidationMessage(5109, page, 99000900, fundId);
        if (HasInvalidTextChar(rawNumber))
            AddValidationMessage(5109, page, 99000900, member);
        if (HasInvalidTextChar(rawCover))
            AddValidationMessage(5109, page, 99000900, coverType);
        const QChar first = rawCover.isEmpty() ? QChar() : rawCover.at(0);
        // Fires on an empty cover type as well as on one whose first character is not A, C or H.
        if (cover.isEmpty() || !QStringLiteral("ACH").contains(first))
            AddValidationMessage(5135, page, 99003500, item + QStringLiteral(" - Health Insurance Type"), 15373);
        if (FieldChecked(120) && number.isEmpty())
            AddValidationMessage(5242, page, 99011706, item);
        // Counts the filled cells among the three; only 0 (a blank row) or 3 (a complete row)
        // pass. For example, an ID and member number without a cover type gives 2 and adds 5244.
        const int filled = int(!id.isEmpty()) + int(!number.isEmpty()) + int(!cover.isEmpty());
        if (filled != 0 && filled != 3)
            AddValidationMessage(5244, page, 99011709, item);
        // The comparison is exact on the untrimmed ID, and for that ID the fourth cell must then
        // have text.
        if (rawId == QLatin1String("OTH") && policies.cell(row, 3).trimmed().isEmpty())
            AddValidationMessage(5245, page, 99011710, item);
        // Runs for every row, including one whose ID is empty.
        if (!IsHealthFundCode(rawId))
            AddValidationMessage(5493, page, 99033400, item);

        // One row with cover starting C or H is enough to satisfy the check after the loop.
        if (!cover.isEmpty() && (cover.at(0) == QLatin1Char('C') || cover.at(0) == QLatin1Char('H')))
            hospitalCover = true;
    }
    // One message for the whole grid, always on page 7501 rather than on a row's page.
    if (FieldChecked(120) && !hospitalCover)
        AddValidationMessage(5515, 7501, 99035000);
}

// "Total = 1234.00   Items = 1233.99"
QString TotalsText(long double stated, long double items)
{
    return QStringLiteral("Total = %1   Items = %2")
        .arg(QString::number(double(stated), 'f', 2), QString::number(double(items), 'f', 2));
}

// Adds every offset amount that has data, then compares the sum with the stated total in field 112
// and reports both figures when they differ.
void CheckTotalTaxOffsets()
{
    long double items = 0;
    for (int n : {99, 109, 106, 219, 220, 221, 222, 955, 223})
        if (FieldHasData(n))
            items += GetFieldVal(n, true);
    // A total without data counts as 0.
    long double stated = FieldHasData(112) ? GetFieldVal(112, true) : 0;
    // A stated total above 0 but below 1 is treated as 0; for example 0.40 becomes 0 and then
    // matches a sum of 0.
    if (stated > 0 && stated < 1)
        stated = 0;
    if (stated != items)
        AddValidationMessage(5221, 6701, 99009900, TotalsText(stated, items));
}

// Push order is the running order, and the Step entries run at their place in the list.
TValidationRules BuildRules()
{
    TValidationRules r;

    // T1.
    r.push_back(TooLarge(99, 9999, 5501, QStringLiteral("T1 tax offset amount")));
    r.push_back(CodeLength(100, 5501, QStringLiteral("T1 tax offset code")));
    r.push_back(TooLarge(97, 99999999, 5501, QStringLiteral("T1 child housekeeper SNI")));
    r.push_back(BadText(100, 5501, QStringLiteral("T1 tax offset code")));
    r.push_back(BadDollars(99, 5501, QStringLiteral("T1 tax offset amount")));
    r.push_back(BadDollars(97, 5501, QStringLiteral("T1 child housekeeper SNI")));
    r.push_back(OutOfRange(99, MaxT1OffsetAmount(), 5501, QStringLiteral("T1 - Amount"), 15304));
    r.push_back(BadCode(100, QStringLiteral("CHSW"), 5501, QStringLiteral("T1 - Action Code")));
    // With T1 code H and separate net income above 282, the amount is capped at ceil(2051 -
    // (income - 282) / 4) + 1. For income 482: ceil(2051 - 50) + 1 = 2002, so 2002 passes and
    // 2002.50 fires.
    r.push_back(Rule(5216, 0, 5501, 99009601, QString(), [] {
        const long double s = SeparateNetIncome();
        return T1Code() == QLatin1Char('H') && s > 282 &&
            GetFieldVal(99, true) > std::ceil(2051 - (s - 282) * 0.25L) + 1;
    }));
    // With code S, the cap of 2100 applies only when separate net income is 282 or less; above 282
    // this rule never fires.
    r.push_back(Rule(5217, 0, 5501, 99009602, QString(), [] {
        return T1Code() == QLatin1Char('S') && !(SeparateNetIncome() > 282) && GetFieldVal(99, true) > 2100;
    }));
    // A positive amount with a code other than H or W needs data in field 273 and in at least one
    // of fields 266 and 267.
    r.push_back(Rule(5232, 0, 5501, 99010801, QString(), [] {
        const QChar code = T1Code();
        return FieldPositive(99) && code != QLatin1Char('H') && code != QLatin1Char('W') &&
            (FieldIsEmpty(273) || (FieldIsEmpty(266) && FieldIsEmpty(267)));
    }));
    // A code without a positive amount: FieldNegativeOrUnset covers both a negative and a missing
    // amount.
    r.push_back(Rule(5305, 0, 5501, 99017100, QString(), [] { return FieldHasData(100) && FieldNegativeOrUnset(99); }));
    r.push_back(EditRule(QStringLiteral("V2130"), 5501, 474));

    // T2.
    r.push_back(CodeLength(103, 5601, QStringLiteral("T2 offset code")));
    r.push_back(BadText(103, 5601, QStringLiteral("T2 offset code")));
    r.push_back(BadText(1311, 5601, QStringLiteral("T2 Senior Australians - Veteran Code")));
    // Codes B to E need field 270; code A and an empty code do not.
    r.push_back(Rule(5129, 0, 5601, 99003000, QString(),
                     [] { return QStringLiteral("BCDE").contains(FieldFirstChar(103)) && FieldIsEmpty(270); }));
    r.push_back(BadCode(103, QStringLiteral("ABCDE"), 5601, QStringLiteral("T2 - Action Code"), 15312));
    r.push_back(BadCode(1311, QStringLiteral("VWX"), 5601, QStringLiteral("T2 Senior Australians - Veteran Code")));
    // Veteran codes W and X need all three of fields 270, 271 and 272; code V does not.
    r.push_back(Rule(6555, 0, 5601, 99167400, QString(), [] {
        return QStringLiteral("WX").contains(FieldFirstChar(1311)) && AnyFieldEmpty({270, 271, 272});
    }));
    // A veteran code is not allowed without a T2 code.
    r.push_back(Rule(6802, 0, 5601, 4999905, QString(), [] { return FieldHasData(1311) && FieldIsEmpty(103); }));

    // T3.
    r.push_back(TooLong(68, 1, 5301, QStringLiteral("T3 offset code")));
    r.push_back(TooLong(2319, 1, 5301, QStringLiteral("T3 Pensioners - Veteran Code")));
    r.push_back(BadCode(2319, QStringLiteral("VWX"), 5301, QStringLiteral("T3 Pensioners - Veteran Code")));
    r.push_back(BadText(68, 5301, QStringLiteral("T3 offset code")));
    r.push_back(BadCode(68, QStringLiteral("AIJKLMPQRS"), 5301, QStringLiteral("T3 offset code")));
    // These two rules are opposites. The first fires on an amount in field 67 above 0.01 with no
    // code in either 103 or 68. The second fires on a code in 68 with no amount above 0.01.
    r.push_back(Rule(6804, 0, 5301, 4999903, QString(),
                     [] { return GetFieldVal(67, false) > 0.01L && FieldIsEmpty(103) && FieldIsEmpty(68); }));
    r.push_back(
        Rule(6805, 0, 5301, 4999904, QString(), [] { return FieldHasData(68) && GetFieldVal(67, true) <= 0.01L; }));

    // T4 and T5.
    r.push_back(TooLarge(109, 99999, 5701, QStringLiteral("T4 tax offset amount")));
    r.push_back(BadDollars(109, 5701, QStringLiteral("T4 super contributions")));
    // The predicate is a named function rather than a lambda, with no field list given here.
    r.push_back(Rule(5035, 0, 5706, 97999900, QString(), SuperStreamOffsetNeedsReview));
    r.push_back(TooLarge(106, 9999, 5801, QStringLiteral("T5 tax offset amount")));
    r.push_back(BadDollars(106, 5801, QStringLiteral("T5 tax offset amount")));
    // A positive T5 amount needs all of fields 910, 911 and 912.
    r.push_back(Rule(5597, 0, 5801, 99041400, QString(), [] {
        return FieldPositive(106) && AnyFieldEmpty({910, 911, 912});
    }));

    // Health insurance policies.
    r.push_back(Step(CheckHealthPolicies));

    // Days of an ongoing baby bonus claim.
    r.push_back(TooLarge(1433, 999, 5901, QStringLiteral("GZA - Number of eligible days - Ongoing BB claim")));
    // Field 1433 has two upper bounds, the 999 limit above and 366 here; values below 1 are caught
    // by 6608.
    r.push_back(OutOfRange(1433, 366, 5901,
                           QStringLiteral("GZA - Number of eligible days must be between 1 and Max days of the year")));
    r.push_back(
        Rule(6608, 0, 5901, 99172400, QString(), [] { return FieldHasData(1433) && GetFieldVal(1433, false) < 1; }));
    // Days claimed here may not sit alongside entries in worksheet 18.
    r.push_back(
        Rule(6609, 0, 5901, 99172500, QString(), [] { return FieldHasData(1433) && WorksheetListNotEmpty(18); }));
    // Field 1434 is not allowed without the days in 1433.
    r.push_back(Rule(6610, 0, 5901, 99172600, QString(), [] { return FieldIsEmpty(1433) && FieldHasData(1434); }));
    r.push_back(Rule(6615, 0, 5901, 99173100, QString(),
                     [] { return FieldHasData(1433) && FieldChecked(3) && FieldIsEmpty(123); }));

    // T7 to T11.
    r.push_back(TooLarge(219, 999, 6101, QStringLiteral("Item T7 - Contributions paid")));
    r.push_back(TooLarge(218, 999999, 6101, QStringLiteral("Item T7 - Tax offset amount")));
    r.push_back(BadDollars(219, 6101, QStringLiteral("Item T7 - Contributions paid")));
    r.push_back(BadDollars(218, 6101, QStringLiteral("Item T7 - Tax offset amount")));
    r.push_back(OutOfRange(219, 540, 6101, QStringLiteral("T7 - Amount"), 15321));
    // The T7 amounts must come as a pair: 5325 and 5326 each fire when one of the two is positive
    // and the other is negative or unset.
    r.push_back(
        Rule(5325, 0, 6101, 99018301, QString(), [] { return FieldPositive(218) && FieldNegativeOrUnset(219); }));
    r.push_back(
        Rule(5326, 0, 6101, 99018302, QString(), [] { return FieldPositive(219) && FieldNegativeOrUnset(218); }));
    // Each of T8 to T10 gets a size limit and a dollar check from this table, on its own page.
    const struct {
        int field;
        const char *item;
        int32_t page;
        long double limit;
    } amounts[] = {{220, "Item T8 - Tax offset amount", 6201, 9999},
                   {221, "Item T9 - Tax offset amount", 6301, 99999},
                   {222, "Item T10 - Tax offset amount", 6401, 9999}};
    for (const auto &a : amounts) {
        r.push_back(TooLarge(a.field, a.limit, a.page, QLatin1String(a.item)));
        r.push_back(BadDollars(a.field, a.page, QLatin1String(a.item)));
    }
    const QString broughtForward = QStringLiteral("Item T11 - B/fwd Landcare and water facility tax offset amount");
    r.push_back(TooLarge(955, 99999, 6501, broughtForward));
    r.push_back(BadText(884, 6501, QStringLiteral("Item T11 - Water facility tax offset code")));
    r.push_back(BadDollars(955, 6501, broughtForward));
    r.push_back(OutOfRange(955, 13100, 6501, QStringLiteral("T11 - Label T - Amount"), 15367));

    // Edits and the entrepreneurs review.
    r.push_back(EditRule(QStringLiteral("V1972"), 6510, 541));
    // Ten entrepreneurs edits, all on page 6551, each with its own code.
    const struct {
        const char *id;
        int32_t code;
    } entrepreneurs[] = {{"V1988", 462}, {"V1989", 463}, {"V1990", 464}, {"V1992", 465}, {"V1993", 469},
                         {"V1994", 470}, {"V1996", 431}, {"V1997", 432}, {"V1998", 471}, {"V2038", 433}};
    for (const auto &e : entrepreneurs)
        r.push_back(EditRule(QLatin1String(e.id), 6551, e.code));
    r.push_back(EditRule(QStringLiteral("V2064"), 230, 477));
    r.push_back(EditRuleWithText(QStringLiteral("V2069A"), 6836, 230, 484));
    // Fires whenever field 2124 is checked.
    r.push_back(Rule(5022, 0, 6551, 622, QString(), [] { return FieldChecked(2124); }));

    // T14.
    r.push_back(TooLarge(223, 99999, 6601, QStringLiteral("Item T14 - Tax offset amount")));
    r.push_back(CodeLength(224, 6601, QStringLiteral("Item T14 - Tax offset code")));
    r.push_back(BadText(224, 6601, QStringLiteral("Item T14 - Tax offset code")));
    r.push_back(BadDollars(223, 6601, QStringLiteral("Item T14 - Tax offset amount")));
    r.push_back(BadCode(224, QStringLiteral("HI"), 6601, QStringLiteral("T14 - Action Code"), 15323));
    // A T14 code without a positive amount.
    r.push_back(
        Rule(5286, 0, 6601, 99015100, QString(), [] { return FieldHasData(224) && FieldNegativeOrUnset(223); }));

    // Total tax offsets.
    r.push_back(Step(CheckTotalTaxOffsets));
    r.push_back(TooLarge(112, 999999, 6701, QStringLiteral("Total tax offsets")));
    r.push_back(Rule(5116, 0, 6701, 99001700, QStringLiteral("Total tax offsets"),
                     [] { return GetFieldText(112).trimmed().isEmpty(); }));
    r.push_back(BadDollars(112, 6701, QStringLiteral("Total tax offsets")));
    return r;
}

}  // namespace

// The list is built on the first call; the static local is initialised once, and every later call
// returns the same list.
const TValidationRules &OffsetItemsRules()
{
    static const TValidationRules rules = BuildRules();
    return rules;
}

// Runs the whole section in list order.
void ValidateOffsetItems() { RunRules(OffsetItemsRules()); }

}  // namespace dulo
