/*
 * Builds, once, the list of validation rules for the business and personal services items (STS,
 * PSI, P2 to P18, the loss activities and the FTB consent fields), and runs it through RunRules.
 * Small helper shapes turn a field, a limit and an item label into a TValidationRule, so each
 * block adds its rules with one call per field. BuildRules appends the blocks in a fixed order,
 * and that order is the running order. The list also holds one Step, CopyBusinessAddress, placed
 * before the P6 rules so that they read the copied address fields. BusinessItemsRules keeps the
 * built list in a function-local static that later calls reuse.
 */
#include "validation/BusinessItemsRules.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/IncomeItems.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"
#include "validation/ValidationMessages.h"

#include <initializer_list>

namespace dulo {

namespace {

// Page numbers passed to each rule of a block; the consent rules use kConsentPage even though they
// are built in the business block.
constexpr int32_t kSTSPage = 219;
constexpr int32_t kPSIPage = 1601;
constexpr int32_t kBusinessPage = 1701;
constexpr int32_t kLossPage = 1801;
constexpr int32_t kConsentPage = 229;

// Used as the code of every length rule built here (TextLonger, DisplayLonger, WholeAbove, the P5
// ABN rule and the P6 address lengths).
constexpr int kAmountCode = 99000700;

// The twelve business income fields of item P8.
constexpr std::initializer_list<int> kBusinessIncome = {285, 286, 2038, 2039, 288, 289,
                                                        593, 594, 291,  293,  296, 297};
// The six personal services income amounts of item P1.
constexpr std::initializer_list<int> kPSIAmounts = {131, 157, 261, 264, 284, 372};

// The business sums add the rounded reads in double precision, as the
// business cross-checks always have; the store's own sums are extended.
double Sum(std::initializer_list<int> fields)
{
    // Starts at zero, so an empty list sums to 0; for example, fields 285 = 100 and 286 = 50 give
    // 150.
    double s = 0;
    for (int n : fields)
        s += static_cast<double>(GetFieldVal(n, true));
    return s;
}

// Reads one field the same way Sum does, so single terms and summed groups can be mixed in one
// expression.
double Rounded(int n) { return static_cast<double>(GetFieldVal(n, true)); }

// Stops at the first positive field; an empty list gives false.
bool AnyPositive(std::initializer_list<int> fields)
{
    for (int n : fields)
        if (FieldPositive(n))
            return true;
    return false;
}

// Stops at the first checked field; an empty list gives false.
bool AnyChecked(std::initializer_list<int> fields)
{
    for (int n : fields)
        if (FieldChecked(n))
            return true;
    return false;
}

// Shapes of the business rules.
TValidationRule TextLonger(int field, int n, int32_t page, const QString &item)
{
    // Measures the stored string. DisplayLonger below measures the display text instead, which can
    // differ for the same field.
    return Rule(5107, 0, page, kAmountCode, item, [=] { return GetFieldStr(field).size() > n; });
}
TValidationRule DisplayLonger(int field, int n, int32_t page, const QString &item)
{
    return Rule(5107, 0, page, kAmountCode, item, [=] { return GetFieldText(field).size() > n; });
}
// Uses the shared whole-dollar limit, so every amount field here reports against the same bound.
TValidationRule ValueTooLarge(int field, int32_t page, const QString &item)
{
    return TooLarge(field, kWholeDollarLimit, page, item);
}
TValidationRule WholeAbove(int field, int32_t limit, int32_t page, const QString &item)
{
    // Reports only values above the limit. An entered 150 for field 381 fires both this rule and
    // the WholeOutside rule that follows it.
    return Rule(5107, 0, page, kAmountCode, item, [=] { return GetFieldInt(field) > limit; });
}
TValidationRule WholeOutside(int field, int32_t low, int32_t high, int32_t alternative, int32_t page,
                             const QString &item)
{
    // An empty field never fires. An entered value outside low to high, such as 0 for field 381
    // with the range 1 to 99, fires and carries the given alternative id.
    return Rule(5135, alternative, page, 99003500, item, [=] {
        if (!FieldHasData(field))
            return false;
        const int32_t v = GetFieldInt(field);
        return v < low || v > high;
    });
}
// Reports an item label with a fixed message id and code, so the callers supply only the field and
// page.
TValidationRule BadName(int field, int32_t page, const QString &item)
{
    return Rule(5141, 0, page, 99004200, item, [=] { return HasInvalidNameChar(GetFieldStr(field)); });
}
TValidationRule BadAddress(int field, int32_t page, const QString &item)
{
    return Rule(5188, 0, page, 99007100, item, [=] { return HasInvalidAddressChar(GetFieldStr(field)); });
}
TValidationRule BadRestrictedName(int field, int32_t page, const QString &item)
{
    return Rule(5115, 0, page, 99001500, item, [=] { return HasNonRestrictedNameChar(GetFieldStr(field)); });
}
// Rules for cross-field conditions: the alternative is always 0, and the item label defaults to
// empty.
TValidationRule Message(int32_t id, int32_t page, int32_t code, std::function<bool()> condition,
                        const QString &item = QString())
{
    return Rule(id, 0, page, code, item, std::move(condition));
}

// The business address is checked as a copy in the lodgment's address
// fields: the display texts of the address and no country.
void CopyBusinessAddress()
{
    // Clears all six target fields first, so no earlier content survives the copy.
    for (int n = 1495; n <= 1500; ++n)
        ClearField(n);
    // Copies the display texts of fields 279 to 283 into 1495 to 1499 in order, one to one.
    for (int i = 0; i < 5; ++i)
        SetFieldStr(1495 + i, GetFieldText(279 + i));
    SetFieldStr(1500, QString());
}

// V128: the net income worked out from the P8 labels against the one
// entered. Both are rounded half up; 64-bit integers, so a large amount
// (already reported as too long) cannot wrap around.
bool NetIncomeDiffers()
{
    // Starts from the twelve P8 income fields. Stock is then subtracted as opening plus purchases
    // minus closing, followed by the expenses, the deductions and the two reconciliation
    // adjustments.
    double net = Sum(kBusinessIncome);
    net -= Rounded(304) + Rounded(307) - Rounded(310);
    net -= Sum({317, 320, 323, 326, 329, 332, 335, 338, 341, 345, 348, 2044});
    net -= Rounded(357) + Rounded(1232) + Rounded(1235) + Rounded(360);
    net += Rounded(363) + Rounded(376);
    // Scales by 10000, rounds with RoundEven and scales back, so sums such as 0.1 + 0.2 =
    // 0.30000000000000004 become 0.3 before the comparison.
    net = static_cast<double>(RoundEven(static_cast<long double>(net) * 10000)) / 10000;
    // The worked net is compared with the sum of the PP and non-PP net fields, 1236 and 1237.
    return RoundHalfUp(net) != RoundHalfUp(GetFieldVal(1236, true) + GetFieldVal(1237, true));
}

// One P8 field, the label reported with its rules, and which length rule AddP8Rules gives it.
struct TP8Field {
    int field;
    // Value uses the whole-dollar limit, Text1 allows a one-character string, and Signed uses
    // TooLargeEitherWay.
    enum { Value, Text1, Signed } test;
    const char *item;
};

// Table order is the order of the length rules in AddP8Rules. P8Item searches this table for
// labels, so a field listed twice would report with its first label.
const TP8Field kP8Fields[] = {
    {285, TP8Field::Value, "P8 - PP - Gross payments where ABN not quoted"},
    {286, TP8Field::Value, "P8 - NPP - Gross payments where ABN not quoted"},
    {288, TP8Field::Value, "P8 - PP - Gross payments voluntary agreement"},
    {289, TP8Field::Value, "P8 - Non PP - Gross payments voluntary agreement"},
    {593, TP8Field::Value, "P8 - PP - Gross payments labour hire or other specified payments"},
    {594, TP8Field::Value, "P8 - Non PP - Gross payments labour hire or other specified payments"},
    {291, TP8Field::Value, "P8 - Assessable PP government industry payments"},
    {293, TP8Field::Value, "P8 - Assessable Non-PP government industry payments"},
    {292, TP8Field::Text1, "P8 - Assessable PP government industry payments action code"},
    {294, TP8Field::Text1, "P8 - Assessable Non-PP government industry payments action code"},
    {296, TP8Field::Signed, "P8 - Other PP business income"},
    {297, TP8Field::Signed, "P8 - Other Non-PP business income"},
    {304, TP8Field::Value, "P8 - Opening stock"},
    {307, TP8Field::Value, "P8 - Purchases and other costs"},
    {310, TP8Field::Value, "P8 - Closing stock"},
    {311, TP8Field::Text1, "P8 - Closing stock action code"},
    {317, TP8Field::Value, "P8 - Contractor, sub-contractor & commission expenses"},
    {320, TP8Field::Value, "P8 - Superannuation expenses"},
    {323, TP8Field::Value, "P8 - Bad debts"},
    {326, TP8Field::Value, "P8 - Lease expenses"},
    {329, TP8Field::Value, "P8 - Rent expenses"},
    {332, TP8Field::Value, "P8 - Interest expenses within Australia"},
    {335, TP8Field::Value, "P8 - Interest expenses overseas"},
    {338, TP8Field::Value, "P8 - Depreciation expenses"},
    {341, TP8Field::Value, "P8 - Motor vehicle expenses"},
    {342, TP8Field::Text1, "P8 - Motor vehicle expenses action code"},
    {345, TP8Field::Value, "P8 - Repairs and maintenance"},
    {348, TP8Field::Value, "P8 - All other expenses"},
    {349, TP8Field::Signed, "P8 - Total PP business expenses"},
    {350, TP8Field::Signed, "P8 - Total Non-PP business expenses"},
    {357, TP8Field::Value, "P8 - Deduction for environmental protection expenses"},
    {1232, TP8Field::Value, "P8 - Section 40-880 deduction"},
    {1235, TP8Field::Value, "P8 - Business deduction for project pool"},
    {360, TP8Field::Value,
     "P8 - Landcare operations and business deduction for decline in value of water facility"},
    {363, TP8Field::Signed, "P8 - Income reconciliation adjustments"},
    {376, TP8Field::Signed, "P8 - Expense reconciliation adjustments"},
    {1236, TP8Field::Signed, "P8 - Net PP income or loss from business this year"},
    {1237, TP8Field::Signed, "P8 - Net Non PP income or loss from business this year"},
    {1239, TP8Field::Value, "P8 - PP Deferred non-commercial losses from prior year"},
    {1240, TP8Field::Value, "P8 - Non-PP Deferred non-commercial losses from prior year "},
};

// Returns the table label for a field, with its own label for 354, which is absent from the table
// but has a BadDollars rule. Any other unknown field gives an empty label.
QString P8Item(int field)
{
    if (field == 354)
        return QStringLiteral("P8 - Drought investment allowance");
    for (const TP8Field &f : kP8Fields)
        if (f.field == field)
            return QLatin1String(f.item);
    return QString();
}

void AddSTSAndPSIRules(TValidationRules &r)
{
    // Only the first two of these five STS questions get a BadText rule, while all five get the
    // length and "Y" code rules.
    const struct {
        int field;
        const char *item;
    } sts[] = {{1080, "S1 - Are you eligible to enter the STS?"},
               {1082, "S1 - Are you electing to enter the STS?"},
               {1440, "S1 - Are you continuing in the STS?"},
               {1443, "S1 - Eligible but choosing to leave?"},
               {1446, "S1 - No longer eligible?"}};
    // All five length rules come first, then the BadText rules, then the code rules, so a field's
    // rules are not contiguous.
    for (const auto &s : sts)
        r.push_back(TextLonger(s.field, 1, kSTSPage, QLatin1String(s.item)));
    for (int i = 0; i < 2; ++i)
        r.push_back(BadText(sts[i].field, kSTSPage, QLatin1String(sts[i].item)));
    for (const auto &s : sts)
        r.push_back(BadCode(s.field, QStringLiteral("Y"), kSTSPage, QLatin1String(s.item)));

    // Read by index alongside psi, so the two arrays must stay the same length and in the same
    // order.
    const char *psiItems[] = {"Item P1 - PSI - voluntaary agreement", "Item P1 - PSI - ABN not quoted",
                              "Item P1 - PSI - labour hire",          "Item P1 - PSI - other",
                              "Item P1 - PSI - associate deductions", "Item P1 - PSI - other deductions"};
    // The same fields as kPSIAmounts, listed again so that the loops can index them next to their
    // labels.
    const int psi[] = {131, 157, 261, 264, 284, 372};
    for (int i = 0; i < 6; ++i)
        r.push_back(ValueTooLarge(psi[i], kPSIPage, QLatin1String(psiItems[i])));
    for (int i = 0; i < 6; ++i)
        r.push_back(BadDollars(psi[i], kPSIPage, QLatin1String(psiItems[i])));

    // Fires when 2020 and 1336 are both checked but neither 177 nor 176 is.
    r.push_back(Message(6149, kPSIPage, 99138602,
                        [] { return FieldChecked(2020) && FieldChecked(1336) && !AnyChecked({177, 176}); }));
    r.push_back(Message(6150, kPSIPage, 99138603, [] {
        return FieldChecked(2020) && FieldChecked(1336) && FieldChecked(176) && !AnyChecked({1337, 1338});
    }));
    // Fires when any of these boxes is checked and any PSI amount is positive.
    r.push_back(Message(6338, kPSIPage, 99153201,
                        [] { return AnyChecked({1335, 177, 826, 827, 828}) && AnyPositive(kPSIAmounts); }));
    r.push_back(Message(6339, kPSIPage, 99153202, [] {
        return FieldChecked(1338) && AnyChecked({826, 827, 828}) && AnyFieldHasData(kPSIAmounts);
    }));
    // Uses 2038 and 2039 in place of 284 and 372 from kPSIAmounts in its emptiness test.
    r.push_back(Message(6340, kPSIPage, 99153203, [] {
        return FieldChecked(1337) && !AnyChecked({826, 827, 828}) && AllFieldsEmpty({131, 157, 261, 264, 2038, 2039});
    }));
}

void AddMainBusinessRules(TValidationRules &r)
{
    const int32_t p = kBusinessPage;
    // P2
    const QString description = QStringLiteral("Item P2 - Description of main business");
    const QString industry = QStringLiteral("Item P2 - Industry code");
    // P2 block: length limits come first, then character and integer checks, then the code lookup
    // against the ANZSIC list.
    r.push_back(TextLonger(274, 54, p, description));
    r.push_back(DisplayLonger(984, 5, p, industry));
    r.push_back(BadText(274, p, description));
    r.push_back(NotInteger(984, p, industry));
    r.push_back(Message(5224, p, 38, [] { return !OXREdit().IsValidAnzsicField(984); }, industry));
    r.push_back(EditRule(QStringLiteral("V104A"), p, 370));
    r.push_back(EditRule(QStringLiteral("V104B"), p, 371));
    // An industry code with no number of business activities entered.
    r.push_back(Message(6306, p, 354, [] { return FieldHasData(984) && FieldIsEmpty(381); }));
    // P3
    const QString activities = QStringLiteral("Item P3 - No. of business activities");
    r.push_back(WholeAbove(381, 99, p, activities));
    // Carries alternative 15417; the WholeAbove rule before it reports values above 99 separately.
    r.push_back(WholeOutside(381, 1, 99, 15417, p, activities));
    r.push_back(NotInteger(381, p, activities));
    // Business income entered without the activity count.
    r.push_back(Message(5227, p, 99010403, [] { return AnyFieldHasData(kBusinessIncome) && FieldIsEmpty(381); }));
    // P4
    r.push_back(DisplayLonger(393, 1, p, QStringLiteral("Item P4 - Status of business")));
    // An entered status must be exactly 1 or 2; an empty field passes.
    r.push_back(Rule(5135, 15121, p, 99003500, QStringLiteral("Item P4 - Status of buisness"), [] {
        if (!FieldHasData(393))
            return false;
        const int32_t v = GetFieldInt(393);
        return v != 1 && v != 2;
    }));
    r.push_back(NotInteger(393, p, QStringLiteral("Item P4 - Status of buisness")));
    // P5
    const QString name = QStringLiteral("Item P5 - Business name");
    const QString abn = QStringLiteral("Item P5 - Business ABN");
    r.push_back(TextLonger(278, 38, p, name));
    // Blanks are stripped before counting, so "12 345 678 901" counts as 11 characters and passes.
    r.push_back(Rule(5107, 0, p, kAmountCode, abn, [] {
        QString text = GetFieldStr(382);
        return StripBlanks(text).size() > 11;
    }));
    r.push_back(BadName(278, p, name));
    r.push_back(NotInteger(382, p, abn));
    // 5233 and 5234 are the two directions of one pairing: income without the name or field 279,
    // and the name or 279 without any income.
    r.push_back(Message(5233, p, 99010901,
                        [] { return AnyFieldHasData(kBusinessIncome) && AnyFieldEmpty({278, 279}); }));
    r.push_back(Message(5234, p, 99010902,
                        [] { return AnyFieldHasData({278, 279}) && AllFieldsEmpty(kBusinessIncome); }));
    // Runs after BadName, so a name can fire both rules.
    r.push_back(Rule(5271, 0, p, 99013900, name, [] { return HasSpacedHyphen(GetFieldStr(278)); }));
    // P6: the copied address.
    r.push_back(Step(CopyBusinessAddress));
    const struct {
        int field, limit;
        const char *item;
    } address[] = {{1495, 38, "Item P6 - Business address line 1"}, {1496, 38, "Item P6 - Business address line 2"},
                   {1497, 27, "Item P6 - Business address suburb"},  {1498, 3, "Item P6 - Business address state"},
                   {1499, 4, "Item P6 - Business address postcode"}, {1500, 20, "Item P6 - Business address country"}};
    // Copies the field and limit out of the array element so that each lambda holds plain values.
    for (const auto &a : address) {
        const int field = a.field, limit = a.limit;
        r.push_back(Rule(5107, 0, p, kAmountCode, QLatin1String(a.item),
                         [=] { return FieldLongerThan(field, limit, false); }));
    }
    r.push_back(Rule(5135, 15247, p, 99003500, QStringLiteral("Item P6 - Business Address State"),
                     [] { return InvalidStateField(1498); }));
    r.push_back(Rule(5135, 15248, p, 99003500, QStringLiteral("Item P6 - Business Address Postcode"),
                     [] { return InvalidPostcodeField(1499); }));
    r.push_back(NotInteger(1499, p, QStringLiteral("Item P6 - Business Address Postcode")));
    // The postcode is left out of the character check, as it already has its own integer and
    // postcode checks.
    for (const auto &a : address)
        if (a.field != 1499)
            r.push_back(BadAddress(a.field, p, QLatin1String(a.item)));
    const QString businessAddress = QStringLiteral("Item P6 - Business address");
    // Passes kNoCountryField because the copy leaves the country field empty.
    r.push_back(Message(5347, p, 99021001, [] { return SuburbHasDigits(kNoCountryField, 1497); }, businessAddress));
    r.push_back(Message(5348, p, 99021002, [] { return SuburbHasStateCode(kNoCountryField, 1497); }, businessAddress));
    r.push_back(Message(5356, p, 99021010, [] { return AddressPartlyFilled(1495, 1497, 1498, 1499); }, businessAddress));
    r.push_back(Message(6048, p, 99121300, [] { return HasCareOfReference(1495); }, businessAddress));
}

void AddP8Rules(TValidationRules &r)
{
    const int32_t p = kBusinessPage;
    // One length rule for each table entry, in table order, chosen by its test kind.
    for (const TP8Field &f : kP8Fields) {
        const QString item = QLatin1String(f.item);
        switch (f.test) {
        case TP8Field::Value: r.push_back(ValueTooLarge(f.field, p, item)); break;
        case TP8Field::Text1: r.push_back(TextLonger(f.field, 1, p, item)); break;
        case TP8Field::Signed: r.push_back(TooLargeEitherWay(f.field, p, item)); break;
        }
    }
    // Character checks on the four one-letter action codes only.
    for (int n : {292, 294, 311, 342})
        r.push_back(BadText(n, p, P8Item(n)));
    // Includes 354, which is not in the table; P8Item supplies its label.
    for (int n : {285, 286, 288, 289, 593, 594, 291, 293, 304, 307, 310, 317, 320, 323, 326,
                  329, 332, 335, 338, 341, 345, 348, 354, 357, 1232, 1235, 360, 1239, 1240})
        r.push_back(BadDollars(n, p, P8Item(n)));

    // Each code rule lists the allowed letters; the last argument is the alternative id where one
    // is given.
    r.push_back(BadCode(292, QStringLiteral("D"), p,
                        QStringLiteral("P8 - Assessable PP government industry payments action code"), 15338));
    r.push_back(BadCode(294, QStringLiteral("D"), p,
                        QStringLiteral("P8 - Assessable NPP government industry payments action code"), 15338));
    r.push_back(BadCode(311, QStringLiteral("CMR"), p, QStringLiteral("P8 - Closing stock action code"), 15340));
    r.push_back(BadCode(342, QStringLiteral("BNOST"), p, QStringLiteral("P8 - Motor vehicle expenses action code"), 15342));
    // Field 2009 is not in the P8 table, so its label is given directly and no alternative is
    // passed.
    r.push_back(BadCode(2009, QStringLiteral("MS"), p, QStringLiteral("P8 - Depreciation expenses action code")));

    for (int n : {296, 297, 349, 350, 363, 376, 1236})
        r.push_back(NotWholeNumber(n, p, P8Item(n)));
    // Reported with an "NPP" label rather than the table's "Non PP" label used by the length rule.
    r.push_back(NotWholeNumber(1237, p, QStringLiteral("P8 - Net NPP income or loss from business this year")));

    r.push_back(Message(5255, p, 99012800, NetIncomeDiffers));
    r.push_back(Message(5287, p, 99015200, [] {
        // Field 351 is read with false rather than true, unlike the other two reads.
        return GetFieldVal(314, true) > 0 && GetFieldVal(367, true) > GetFieldVal(351, false);
    }));
    // 5397 to 5400 pair each code with its amount: a code whose amount is negative or unset, and a
    // positive amount with no code.
    r.push_back(Message(5397, p, 99025601, [] { return FieldHasData(342) && FieldNegativeOrUnset(341); }));
    r.push_back(Message(5398, p, 99025602, [] { return FieldPositive(341) && FieldIsEmpty(342); }));
    r.push_back(Message(5399, p, 99025701, [] { return FieldHasData(311) && FieldNegativeOrUnset(310); }));
    r.push_back(Message(5400, p, 99025702, [] { return FieldPositive(310) && FieldIsEmpty(311); }));
    r.push_back(Message(5430, p, 99028500, [] { return FieldHasData(292) && FieldNegativeOrUnset(291); }));
    r.push_back(Message(5431, p, 99028600, [] { return FieldHasData(294) && FieldNegativeOrUnset(293); }));
    r.push_back(Message(5534, p, 99037000, [] {
        // Uses the same stock and expense terms as NetIncomeDiffers, compared here with the PP and
        // non-PP total expense fields 349 and 350.
        const double expenses = (Sum({304, 307}) - Rounded(310)) +
                                Sum({317, 320, 323, 326, 329, 332, 335, 338, 341, 345, 348, 2044});
        return expenses != Sum({349, 350});
    }));
    r.push_back(Message(6127, p, 99137201, [] {
        // Builds the payment summary list before the grid at field 600 is read, so the row count
        // reflects the current data.
        BuildPaymentSummaryList();
        return Sum({285, 286, 2038, 2039, 288, 289, 593, 594}) > 0 && TGridList(600, 6).rows() == 0;
    }));
    // Two rules share id 6800 and code 345. This one, with item "V1899A", adds field 372 to
    // depreciation; the next compares depreciation alone with the P10 total.
    r.push_back(Message(
        6800, p, 345, [] { return Rounded(338) + Rounded(372) < Sum({1342, 1343, 1344}); },
        QStringLiteral("V1899A")));
    r.push_back(Message(6800, p, 345, [] { return Rounded(338) < Sum({1342, 1343, 1344}); }));
    r.push_back(Message(
        6801, p, 4999908,
        [] {
            // Reads with false, unlike the rounded reads in the sums above.
            const auto v = [](int n) { return GetFieldVal(n, false); };
            return v(338) > 0 && GetFieldStr(2009) == QLatin1String("S") && !(v(1345) > 75000 && v(370) >= 75000) &&
                   v(1235) < 1000 && WorksheetListNotEmpty(13);
        },
        QStringLiteral("V1900B")));
    r.push_back(Message(
        6801, p, 410,
        [] {
            // For example, 338 = 12000, 1345 = 0, 370 = 0, 1235 = 500 and 1304 = 0, with worksheet
            // list 13 not empty, fire this rule.
            const auto v = [](int n) { return GetFieldVal(n, false); };
            return v(338) <= 15000 && v(1345) <= 75000 && v(370) <= 75000 && v(1235) <= 1000 && v(1304) <= 1000 &&
                   WorksheetListNotEmpty(13);
        },
        QStringLiteral("V1900C")));
    // The remaining P8 edits run through EditRule by name.
    r.push_back(EditRule(QStringLiteral("V1897"), p, 333373));
    r.push_back(EditRule(QStringLiteral("V1898"), p, 333374));
}

// The fields of one business loss activity (1 to 3).
struct TActivity {
    // Field numbers of one loss activity. kActivities holds activities 1 to 3 at indexes 0 to 2.
    int description, industry, partnership, lossType, deferred, netLoss, rulingType, rulingYear, rulingNumber;
};
const TActivity kActivities[3] = {{227, 231, 228, 229, 230, 1339, 2085, 2088, 2091},
                                  {233, 237, 234, 235, 236, 1340, 2086, 2089, 2092},
                                  {239, 243, 240, 241, 242, 1341, 2087, 2090, 2093}};

// Puts the activity number into the %1 of a label pattern.
QString Numbered(const char *pattern, int activity) { return QString::fromLatin1(pattern).arg(activity); }

// True when some but not all of the fields have data; all empty or all filled both pass.
bool PartlyFilled(std::initializer_list<int> fields) { return AnyFieldHasData(fields) && AnyFieldEmpty(fields); }

void AddLossActivityRules(TValidationRules &r)
{
    const int32_t p = kLossPage;
    for (const char *id : {"V1983A", "V1984A", "V1985A", "V1983B", "V1984B", "V1985B", "V1983C", "V1984C", "V1985C",
                           "V1983E", "V1984E", "V1985E", "V1983F", "V1984F", "V1985F", "V1986A", "V1986B", "V1986C"}) {
        const QString edit = QLatin1String(id);
        // Ids ending in B get code 412, except V1986B; all others get 297. So V1983B gives 412,
        // while V1984A and V1986B give 297.
        r.push_back(EditRule(edit, p, edit.endsWith(QLatin1Char('B')) && edit != QLatin1String("V1986B") ? 412 : 297));
    }
    // Label patterns shared by several rule groups below, so one activity's rules report under the
    // same label.
    const char *descriptionItem = "P9 - Business loss activity %1 - Description of activity";
    const char *partnershipItem = "P9 - Business loss activity %1 - Partnership or sole trader ";
    const char *deferredItem = "P9 - Activity %1 - Deferred non-commercial loss from prior year";
    const char *netLossItem = "P9 - Business loss activity %1 - Net loss amount";
    // Each group loops over all three activities, so rules run group by group rather than activity
    // by activity.
    for (int i = 1; i <= 3; ++i) {
        const TActivity &a = kActivities[i - 1];
        r.push_back(TextLonger(a.description, 36, p, Numbered(descriptionItem, i)));
        r.push_back(TextLonger(a.partnership, 1, p, Numbered(partnershipItem, i)));
        r.push_back(TextLonger(a.lossType, 1, p, Numbered("P9 - Business loss activity %1 - Type of Loss", i)));
        r.push_back(ValueTooLarge(a.deferred, p, Numbered(deferredItem, i)));
        r.push_back(ValueTooLarge(a.netLoss, p, Numbered(netLossItem, i)));
    }
    for (int i = 1; i <= 3; ++i) {
        r.push_back(BadText(kActivities[i - 1].description, p, Numbered(descriptionItem, i)));
        r.push_back(BadText(kActivities[i - 1].partnership, p, Numbered(partnershipItem, i)));
    }
    for (int i = 1; i <= 3; ++i)
        r.push_back(BadRestrictedName(kActivities[i - 1].rulingNumber, p,
                                      Numbered("P9 - Business loss activity %1 - Number", i)));
    for (int i = 1; i <= 3; ++i) {
        r.push_back(BadDollars(kActivities[i - 1].deferred, p, Numbered(deferredItem, i)));
        r.push_back(BadDollars(kActivities[i - 1].netLoss, p, Numbered(netLossItem, i)));
    }
    for (int i = 1; i <= 3; ++i) {
        const TActivity &a = kActivities[i - 1];
        r.push_back(BadCode(a.partnership, QStringLiteral("PS"), p,
                            Numbered("P9 - Activity %1 - Partnership/Soletrader Code", i), 15122));
        r.push_back(BadCode(a.lossType, QStringLiteral("012345678"), p, Numbered("P9 - Activity %1 - Type of Loss", i),
                            15123));
    }
    for (int i = 1; i <= 3; ++i) {
        const int field = kActivities[i - 1].rulingType;
        // An entered ruling type must be exactly "AN" or "PR"; an empty field passes.
        r.push_back(Rule(5135, 0, p, 99003500, Numbered("P9 - Activity %1 - Ruling type code", i), [=] {
            const QString code = GetFieldStr(field);
            return !code.isEmpty() && code != QLatin1String("AN") && code != QLatin1String("PR");
        }));
    }
    for (int i = 1; i <= 3; ++i) {
        const int field = kActivities[i - 1].rulingYear;
        r.push_back(Rule(5135, 0, p, 99003500, Numbered("P9 - Activity %1 - Ruling year", i), [=] {
            const QString text = GetFieldStr(field);
            if (text.isEmpty())
                return false;
            bool whole = false;
            // Text that is not a whole number, such as "abc", fires. So does a short year such as
            // "05", which reads as 5 and falls below 1998.
            const int year = text.toInt(&whole);
            return !whole || year < 1998 || year > 2008;
        }));
    }
    for (int i = 1; i <= 3; ++i)
        r.push_back(NotInteger(kActivities[i - 1].lossType, p, Numbered("P9 - Business loss activity %1 - Type of Loss", i)));
    for (int i = 1; i <= 3; ++i) {
        const int field = kActivities[i - 1].industry;
        r.push_back(Rule(5224, 0, p, 38, Numbered("Item P9 - Business loss activity %1 - Industry code", i),
                         [=] { return !OXREdit().IsValidAnzsicField(field); }));
    }
    // Message id and code for each activity, indexed the same way as kActivities.
    const int32_t firstForm[3][2] = {{6139, 112}, {6140, 201}, {6141, 332}};
    for (int i = 0; i < 3; ++i) {
        // Copied by value, so each lambda keeps its own field numbers.
        const TActivity a = kActivities[i];
        r.push_back(Message(firstForm[i][0], p, firstForm[i][1], [=] {
            return PartlyFilled({a.description, a.industry, a.partnership, a.lossType, a.netLoss});
        }));
    }
    r.push_back(Message(6142, p, 99138000,
                        [] { return (FieldNegative(163) || FieldNegative(164) || FieldNegative(387)) && FieldIsEmpty(227); }));
    r.push_back(Message(6352, p, 99153900, [] {
        // Activities filled out of order: activity 2 without activity 1, or activity 3 without
        // activity 2.
        return (FieldHasData(233) && FieldIsEmpty(227)) || (FieldHasData(239) && FieldIsEmpty(233));
    }));
    r.push_back(Message(6355, p, 99154100,
                        [] { return (FieldNegative(146) || FieldNegative(151)) && FieldIsEmpty(227); }));
    // Activities 1 and 2 share the code 99158002.
    const int32_t secondForm[3][2] = {{6411, 99158002}, {6412, 99158002}, {6413, 99158003}};
    for (int i = 0; i < 3; ++i) {
        const TActivity a = kActivities[i];
        r.push_back(Message(secondForm[i][0], p, secondForm[i][1],
                            [=] { return PartlyFilled({a.description, a.partnership, a.lossType, a.netLoss}); }));
    }
    const struct {
        const char *id;
        int32_t code;
    } rulings[] = {{"V1640A", 99164001}, {"V1640B", 99164002}, {"V1640C", 99164003},
                   {"V1640D", 355},      {"V1640E", 356},      {"V1640F", 364}};
    for (const auto &e : rulings)
        r.push_back(EditRule(QLatin1String(e.id), p, e.code));
    for (int i = 0; i < 3; ++i) {
        const TActivity a = kActivities[i];
        // Ids run 6508 to 6510 and codes 99164101 to 99164103, one per activity.
        r.push_back(Message(6508 + i, p, 99164101 + i, [=] {
            const QString type = GetFieldStr(a.lossType);
            // Only for loss types starting with 6 or 7. For example, 96 = 30000, a net loss of
            // 15000 and 174 = 4000 give 41000, which is above 40000 and fires.
            return !type.isEmpty() && (type[0] == QLatin1Char('6') || type[0] == QLatin1Char('7')) &&
                   Rounded(96) + Rounded(a.netLoss) - Rounded(174) > 40000;
        }));
    }
}

void AddOtherBusinessRules(TValidationRules &r)
{
    const int32_t p = kBusinessPage;
    const struct {
        int field;
        const char *item;
    } p10[] = {{1342, "P10 - STS depreciating assets - Deduction for low cost assets (less than $1000)"},
               {1343, "P10 - STS depreciating assets - Deduction for general pool assets (less than 25 years)"},
               {1344, "P10 - STS depreciating assets - Deduction for long life pool assets (25 years or more)"}};
    for (const auto &f : p10)
        r.push_back(ValueTooLarge(f.field, p, QLatin1String(f.item)));
    for (const auto &f : p10)
        r.push_back(BadDollars(f.field, p, QLatin1String(f.item)));
    // P11 and P12 each get a size check and then a dollars check, kept together per field.
    for (const auto &f : {std::pair{365, "P11 - Trade debtors"}, std::pair{366, "P12 - Trade creditors"}}) {
        r.push_back(ValueTooLarge(f.first, p, QLatin1String(f.second)));
        r.push_back(BadDollars(f.first, p, QLatin1String(f.second)));
    }
    const QString wages = QStringLiteral("P13 - Total salary and wage expenses");
    const QString wagesCode = QStringLiteral("P13 - Total salary and wage expenses code");
    r.push_back(ValueTooLarge(367, p, wages));
    r.push_back(TextLonger(368, 1, p, wagesCode));
    r.push_back(BadText(368, p, wagesCode));
    r.push_back(BadDollars(367, p, wages));
    // Reported under the shorter label "P13 - Code", unlike the other P13 code rules, with
    // alternative 15345.
    r.push_back(BadCode(368, QStringLiteral("ABCO"), p, QStringLiteral("P13 - Code"), 15345));
    // 5395 and 5396 pair the wage amount with its code in both directions, as the P8 action code
    // pairs do.
    r.push_back(Message(5395, p, 99025501, [] { return FieldPositive(367) && FieldIsEmpty(368); }));
    r.push_back(Message(5396, p, 99025502, [] { return FieldHasData(368) && FieldNegativeOrUnset(367); }));
    const struct {
        int field;
        const char *item, *digitsItem;
    } rest[] = {{369, "P14 - Payments to associated persons", nullptr},
                {1345, "P15 - Intangible depreciating assets first deducted", nullptr},
                {370, "P16 - Other depreciating assets first deducted", nullptr},
                {1346, "P17 - Termination value of intangible depreciating assets",
                 "P17 - Termination value of intangible depreciating assets "},
                {371, "P18 - Termination value of other depreciating assets", nullptr}};
    for (const auto &f : rest) {
        r.push_back(ValueTooLarge(f.field, p, QLatin1String(f.item)));
        // A non-null digitsItem replaces the label for the dollars rule only; in this table only
        // 1346 has one.
        r.push_back(BadDollars(f.field, p, QLatin1String(f.digitsItem ? f.digitsItem : f.item)));
    }
    const QString hours = QStringLiteral("Business - Hours taken to prepare and complete this form");
    r.push_back(WholeAbove(377, 999, p, hours));
    // Carries alternative 15416 and a shorter label than the WholeAbove and NotInteger rules for
    // the same field.
    r.push_back(WholeOutside(377, 1, 999, 15416, p, QStringLiteral("Business - Hours Taken")));
    r.push_back(NotInteger(377, p, hours));

    const struct {
        int field, limit;
        const char *item;
    } consent[] = {{249, 10, "FTB consent - Spouse's Customer Reference Number"},
                   {252, 30, "FTB consent - Spouse's family name"},
                   {253, 15, "FTB consent - Spouse's first name"},
                   {254, 30, "FTB consent - Spouse's other names"}};
    // Consent length limits differ per field and report on kConsentPage, not the business page.
    for (const auto &c : consent)
        r.push_back(TextLonger(c.field, c.limit, kConsentPage, QLatin1String(c.item)));
    for (const auto &c : consent)
        r.push_back(BadRestrictedName(c.field, kConsentPage, QLatin1String(c.item)));
}

TValidationRules BuildRules()
{
    // The order of these calls is the running order of the whole section.
    TValidationRules r;
    AddSTSAndPSIRules(r);
    AddMainBusinessRules(r);
    AddP8Rules(r);
    AddLossActivityRules(r);
    AddOtherBusinessRules(r);
    return r;
}

}  // namespace

const TValidationRules &BusinessItemsRules()
{
    // Built on the first call only; later calls return the same list.
    static const TValidationRules rules = BuildRules();
    return rules;
}

// Runs the cached list; the address copy step runs at its place in the list.
void ValidateBusinessItems() { RunRules(BusinessItemsRules()); }

}  // namespace dulo
