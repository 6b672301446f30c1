/*
 * Builds once and runs the personal details section: tax agent number, accounting period, tax file
 * number, residency, title and sex, names, previous name, postal and home addresses, date of
 * birth, telephone, spouse, date of death and refund account. Both addresses go through the same
 * rule block, where a Step copies one address into six scratch fields and the rules after it read
 * only that copy. Name fields share AppendNameChecks. ValidatePersonalDetails creates the edit
 * object before running the list.
 */
#include "validation/PersonalDetailsRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "validation/OXREdit.h"
#include "validation/ValidationMessages.h"

#include <cmath>

namespace dulo {

namespace {

// Field text that the predicates pass to the character and identifier checks.
QString Text(int field) { return GetFieldStr(field); }

// The address rules run over a copy of one address in these scratch fields.
constexpr int kLine1 = 1495, kLine2 = 1496, kSuburb = 1497, kState = 1498, kPostcode = 1499, kCountry = 1500;

void CopyAddress(int firstField)
{
    for (int i = 0; i < 6; ++i)
        ClearField(kLine1 + i);
    for (int i = 0; i < 6; ++i)
        SetFieldStr(kLine1 + i, GetFieldText(firstField + i));
}

// postal selects page 203 and source fields 11 to 16; home selects page 204 and source fields 21
// to 26.
void AppendAddressBlock(TValidationRules &rules, bool postal)
{
    const int page = postal ? 203 : 204;
    const int source = postal ? 11 : 21;
    const QString kind = postal ? QStringLiteral("Postal") : QStringLiteral("Home");
    const QString plain = kind + QStringLiteral(" address ");
    const QString dashed = QStringLiteral(" - ") + plain;
    const QString whole = postal ? QStringLiteral("Current postal address") : QStringLiteral("Home address");

    // Must be the block's first entry: every rule after it reads the scratch fields, which until
    // then hold the other address or nothing.
    rules.push_back(Step([=] { CopyAddress(source); }));
    rules.push_back(TooLong(kLine1, 38, page, plain + "line 1"));
    rules.push_back(TooLong(kLine2, 38, page, plain + "line 2"));
    rules.push_back(TooLong(kSuburb, 27, page, plain + "suburb"));
    rules.push_back(TooLong(kState, 3, page, plain + "state"));
    rules.push_back(TooLong(kPostcode, 4, page, plain + "postcode"));
    rules.push_back(TooLong(kCountry, 20, page, plain + "country"));
    if (postal) {
        rules.push_back(Rule(5116, 15240, page, 99001700, dashed + "line 1", [] { return FieldIsEmpty(kLine1); }));
        rules.push_back(Rule(5116, 15240, page, 99001700, dashed + "suburb", [] { return FieldIsEmpty(kSuburb); }));
    } else {
        rules.push_back(Rule(5116, 15240, page, 99001700, plain + "suburb",
                             [] { return FieldHasData(kLine1) && FieldIsEmpty(kSuburb); }));
    }
    rules.push_back(Rule(5135, 15247, page, 99003500, kind + " Address State", [] { return InvalidStateField(kState); }));
    rules.push_back(Rule(5135, 15248, page, 99003500, kind + " Address Postcode",
                         [] { return InvalidPostcodeField(kPostcode); }));
    rules.push_back(NotInteger(kPostcode, page, kind + " Address Postcode"));
    const struct {
        int field;
        const char *part;
    } charParts[] = {{kLine1, "line 1"}, {kLine2, "line 2"}, {kSuburb, "suburb"}, {kState, "state"}, {kCountry, "country"}};
    // field is a local copy captured by value, so each lambda keeps its own field number.
    for (const auto &p : charParts) {
        const int field = p.field;
        rules.push_back(Rule(5188, postal ? 15387 : 15388, page, 99007100, dashed + p.part,
                             [=] { return HasInvalidAddressChar(Text(field)); }));
    }
    // Only postal lines are flagged for holding nothing but digits and spaces.
    if (postal) {
        rules.push_back(Rule(5269, 0, page, 99013802, dashed + "line 1", [] { return IsDigitsAndSpaces(Text(kLine1)); }));
        rules.push_back(Rule(5269, 0, page, 99013802, dashed + "line 2", [] { return IsDigitsAndSpaces(Text(kLine2)); }));
    }
    rules.push_back(Rule(5347, 0, page, 99021001, whole, [] { return SuburbHasDigits(kCountry, kSuburb); }));
    rules.push_back(Rule(5348, 0, page, 99021002, whole, [] { return SuburbHasStateCode(kCountry, kSuburb); }));
    rules.push_back(Rule(5351, 0, page, 99021005, whole,
                         [] { return AddressPartsNeedChecking(kState, kPostcode, kCountry); }));
    rules.push_back(Rule(5353, 0, page, 99021007, whole, [] { return PostcodeMissingForState(kState, kPostcode); }));
    rules.push_back(Rule(5354, 0, page, 99021008, whole, [] { return StateMissingForPostcode(kPostcode, kState); }));
    rules.push_back(Rule(5355, 0, page, 99021009, whole,
                         [] { return AddressPartsAllEmpty(kState, kPostcode, kCountry); }));
    rules.push_back(Rule(5357, 0, page, 99021011, whole, [] { return CountryIsAustralia(kCountry); }));
    // The unknown-address check reads the address itself, not the copy.
    for (int offset : {0, 1, 2, 5}) {
        const int field = source + offset;
        rules.push_back(Step([=] { CheckUnknownAddress(field, 611, page, QString()); }));
    }
    if (postal) {
        rules.push_back(Rule(6048, 0, page, 99121300, whole, [] { return HasCareOfReference(kLine1); }));
        rules.push_back(Rule(6049, 0, page, 99121400, whole, [] { return StartsWithCareOf(kLine2); }));
        rules.push_back(Rule(6055, 0, page, 99122000, whole, [] { return CareOfWithoutSecondLine(kLine1, kLine2); }));
    } else {
        rules.push_back(Rule(6047, 0, page, 99121200, whole, [] { return HasAsAbove(kLine1); }));
        rules.push_back(Rule(6047, 0, page, 99121200, whole, [] { return HasAsAbove(kLine2); }));
    }
}

// The title is upper-cased, so "mr" and "Mr" both match "MR" below.
QString TitleUpper() { return GetFieldStrUpper(6); }
// Neither sex box checked; shared by a page 225 message and a page 201 code message.
bool NoSex() { return !FieldChecked(4) && !FieldChecked(5); }
const QDate kIncomeYearEnd(2008, 6, 30);

// Entries run in push order.
TValidationRules BuildRules()
{
    TValidationRules r;
    // Tax agent number.
    const QString agent = QStringLiteral("AAE - Tax Agent No");
    r.push_back(TooLong(997, 8, 101, agent));
    r.push_back(Rule(5116, 0, 101, 99001700, agent, [] { return FieldIsEmpty(997); }));
    r.push_back(Rule(5120, 0, 101, 99002100, agent, [] { return IsInvalidTaxAgentNumber(Text(997)); }));
    r.push_back(NotInteger(997, 101, agent));
    r.push_back(Rule(5201, 0, 101, 99008500, agent, [] {
        const QString t = Text(997);
        // Three agent numbers are rejected outright by exact text match.
        return t == QLatin1String("11110010") || t == QLatin1String("11110052") || t == QLatin1String("11110706");
    }));
    // A test agent number is rejected unless field 870 is checked.
    r.push_back(Rule(6046, 0, 101, 99121100, agent,
                     [] { return FieldNotChecked(870) && IsTestTaxAgentNumber(Text(997)); }));

    // Substituted accounting period.
    r.push_back(Rule(5125, 0, 201, 99002500, QString(), [] {
        return (FieldHasData(1216) || FieldHasData(1217)) && (FieldIsEmpty(1216) || FieldIsEmpty(1217));
    }));
    r.push_back(Rule(6356, 0, 201, 99154200, QString(), [] {
        // An exact text match against two literals, so other spellings of the same dates pass.
        return Text(1216) == QLatin1String("01/07/2007") && Text(1217) == QLatin1String("30/06/2008");
    }));

    // Tax file number.
    const QString tfn = QStringLiteral("AAD - Tax File Number");
    r.push_back(Rule(5107, 0, 201, 99000700, tfn, [] {
        // number is a local copy, so StripBlanks works on it and not on the field; the limit is 9
        // characters once blanks are removed.
        QString number = Text(1);
        return StripBlanks(number).size() > 9;
    }));
    r.push_back(Rule(5116, 0, 201, 99001700, tfn, [] { return FieldChecked(161) && FieldIsEmpty(1); }));
    r.push_back(Rule(5119, 0, 201, 99002000, tfn, [] { return !IsValidTFN(Text(1)); }));
    r.push_back(NotInteger(1, 201, tfn));
    // These two rules mirror each other on field 870: a test number with 870 unchecked, or a
    // non-test number with 870 checked. Each applies only when field 1 has data.
    r.push_back(Rule(6039, 0, 201, 526, tfn, [] {
        return FieldHasData(1) && FieldNotChecked(870) && IsTestTaxFileNumber(Text(1));
    }));
    r.push_back(Rule(6039, 0, 201, 526, QStringLiteral("Test returns should have test tax file numbers"), [] {
        return FieldHasData(1) && FieldChecked(870) && !IsTestTaxFileNumber(Text(1));
    }));

    // Residency, the mature age worker edit, title and sex.
    r.push_back(Rule(5116, 15401, 201, 99001700, QStringLiteral("Resident"),
                     [] { return !FieldChecked(2) && !FieldChecked(3); }));
    r.push_back(EditRule(QStringLiteral("V1965"), 201, 527));
    r.push_back(Rule(5115, 15382, 201, 99001500, QStringLiteral("Title"), [] { return HasNonRestrictedNameChar(Text(6)); }));
    r.push_back(Rule(5116, 0, 225, 99001700, QStringLiteral("Sex"), NoSex));
    r.push_back(Rule(5135, 15293, 201, 99003500, QStringLiteral("Taxpayer Sex Code"), NoSex));
    // MR needs box 4, and MRS, MISS and MS need box 5; other titles are not tested.
    r.push_back(Rule(5139, 0, 201, 99004101, QStringLiteral("Title/Sex"),
                     [] { return TitleUpper() == QLatin1String("MR") && !FieldChecked(4); }));
    r.push_back(Rule(5140, 0, 201, 99004102, QStringLiteral("Title/Sex"), [] {
        const QString t = TitleUpper();
        return (t == QLatin1String("MRS") || t == QLatin1String("MISS") || t == QLatin1String("MS")) && !FieldChecked(5);
    }));
    // Any non-blank death date text needs the title EF, RF or TF.
    r.push_back(Rule(5276, 0, 201, 99014300, QStringLiteral("Death/Title"), [] {
        const QString t = TitleUpper();
        return !DateTextIsBlank(Text(31)) && t != QLatin1String("EF") && t != QLatin1String("RF")
            && t != QLatin1String("TF");
    }));

    // Taxpayer's names.
    r.push_back(TooLong(7, 30, 201, QStringLiteral("Family name")));
    r.push_back(Rule(5115, 15383, 201, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(7)); }));
    // Family name is the only taxpayer name required here; other names without a first name fire
    // 5444 below.
    r.push_back(Rule(5116, 15104, 201, 99001700, QString(), [] { return FieldIsEmpty(7); }));
    AppendNameChecks(r, 7, 201);
    r.push_back(TooLong(576, 15, 201, QStringLiteral("First name")));
    r.push_back(Rule(5115, 15384, 201, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(576)); }));
    AppendNameChecks(r, 576, 201);
    r.push_back(Rule(5444, 0, 201, 99030104, QString(), [] { return FieldHasData(577) && FieldIsEmpty(576); }));
    r.push_back(TooLong(577, 30, 201, QStringLiteral("Other names")));
    r.push_back(Rule(5115, 15385, 201, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(577)); }));
    AppendNameChecks(r, 577, 201);

    // Previous name.
    r.push_back(Rule(5116, 0, 202, 99001700, QString(), [] { return !FieldChecked(9) && !FieldChecked(10); }));
    // Box 10 requires a previous name and box 9 forbids one; with neither checked, the rule above
    // fires.
    r.push_back(Rule(5666, 0, 202, 99047101, QString(), [] { return FieldChecked(10) && FieldIsEmpty(384); }));
    r.push_back(Rule(5667, 0, 202, 99047102, QString(), [] { return FieldChecked(9) && FieldHasData(384); }));
    r.push_back(Rule(5107, 0, 202, 99000700, QString(),
                     [] { return FieldChecked(10) && FieldLongerThan(384, 30, false); }));
    r.push_back(Rule(5115, 15386, 202, 99001500, QString(),
                     [] { return FieldChecked(10) && HasNonRestrictedNameChar(Text(384)); }));
    // The name checks here run only when box 10 is checked.
    AppendNameChecks(r, 384, 202, [] { return FieldChecked(10); });

    // Addresses.
    AppendAddressBlock(r, true);
    AppendAddressBlock(r, false);

    // Date of birth.
    r.push_back(Step([] {
        const QString text = Text(27);
        if (DateTextIsBlank(text)) {
            AddValidationMessage(5116, 201, 99001700, QString(), 15232);
            return;
        }
        const QDate dob = ParseShortDate(text);
        if (dob.isValid() && dob > Today())
            AddValidationMessage(5365, 201, 99022201,
                                 QStringLiteral("DOB = ") + FormatShortDate(dob) + QStringLiteral("  Date: ")
                                     + FormatShortDate(Today()),
                                 0);
    }));

    // Daytime telephone.
    r.push_back(TooLong(28, 4, 203, QStringLiteral("Daytime contact area code")));
    r.push_back(TooLong(29, 15, 203, QStringLiteral("Daytime contact phone number")));
    r.push_back(NotInteger(28, 203, QStringLiteral("Daytime contact area code")));
    r.push_back(NotInteger(29, 203, QStringLiteral("Daytime contact phone number")));
    r.push_back(Rule(5311, 0, 203, 99017301, QString(), [] { return FieldHasData(28) && FieldIsEmpty(29); }));
    r.push_back(Rule(5312, 0, 203, 99017302, QString(), [] { return FieldHasData(29) && FieldIsEmpty(28); }));
    // An area code of one character, for example "7", fires.
    r.push_back(Rule(6407, 0, 203, 99157700, QString(), [] { return FieldHasData(28) && Text(28).size() < 2; }));

    // Spouse.
    r.push_back(TooLong(262, 30, 7701, QStringLiteral("Spouse family name")));
    r.push_back(Rule(5115, 15389, 7701, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(262)); }));
    // The T1 spouse case counts when the whole-dollar part of field 99 is 2100 and the code is S,
    // so 2100.99 counts while 2101 does not. In that case a spouse family name is needed, as it is
    // when 270 or 272 has data.
    r.push_back(Rule(5126, 0, 7701, 99002602, QString(), [] {
        const bool t1Spouse = std::truncl(GetFieldVal(99, false)) == 2100 && FieldFirstChar(100) == QLatin1Char('S');
        return FieldIsEmpty(262) && (t1Spouse || FieldHasData(270) || FieldHasData(272));
    }));
    // A spouse first or other name needs both the spouse family name and the first name.
    r.push_back(Rule(5253, 0, 7701, 99012600, QString(), [] {
        return (FieldHasData(580) || FieldHasData(581)) && (FieldIsEmpty(262) || FieldIsEmpty(580));
    }));
    r.push_back(Rule(5257, 0, 7701, 99013100, QString(),
                     [] { return FieldHasData(262) && GetFieldInt(113) > 0 && FieldIsEmpty(270); }));
    AppendNameChecks(r, 262, 7701);
    r.push_back(Rule(5288, 0, 7701, 99015301, QString(), [] {
        return FieldChecked(267) && FieldIsEmpty(268) && FieldIsEmpty(269)
            && AnyFieldHasData({265, 270, 809, 810, 808, 271, 272, 273, 262});
    }));
    // A spouse family name is required unless box 266 is unchecked and both date texts in 268 and
    // 269 are blank.
    r.push_back(Rule(5428, 0, 7701, 99028100, QString(), [] {
        return FieldIsEmpty(262)
            && !(FieldNotChecked(266) && DateTextIsBlank(Text(268)) && DateTextIsBlank(Text(269)));
    }));
    // A T7 contributions amount above half a cent needs both the spouse family name and field 270.
    r.push_back(Rule(5429, 0, 7701, 99028200, QString(),
                     [] { return GetFieldVal(219) > 0.005L && (FieldIsEmpty(262) || FieldIsEmpty(270)); }));
    r.push_back(EditRuleWithText(QStringLiteral("V408A"), 5590, 7501, 99040801));
    r.push_back(TooLong(580, 15, 7701, QStringLiteral("Spouse first name")));
    r.push_back(Rule(5115, 15389, 7701, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(580)); }));
    AppendNameChecks(r, 580, 7701);
    r.push_back(Rule(6052, 0, 7701, 99121700, QString(), [] {
        // An empty field returns false early; otherwise the first character must be an ASCII
        // letter, so "É" or "1" fires.
        if (!FieldHasData(580))
            return false;
        const QString t = Text(580);
        const QChar c = t.isEmpty() ? QChar() : t.at(0);
        return !((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')));
    }));
    r.push_back(TooLong(581, 30, 7701, QStringLiteral("Spouse other names")));
    r.push_back(Rule(5115, 15389, 7701, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(581)); }));
    AppendNameChecks(r, 581, 7701);

    // Date of death: a text that is not a date adds nothing.
    r.push_back(Rule(5009, 0, 201, 97500900, QString(), [] {
        const QDate death = ParseShortDate(Text(31));
        // The comparison is strictly after kIncomeYearEnd, so a death on that day itself passes.
        return FieldHasData(31) && death.isValid() && death > kIncomeYearEnd;
    }));

    // Refund account.
    r.push_back(TooLong(35, 6, 226, QStringLiteral("EFT details - BSB")));
    r.push_back(TooLong(36, 9, 226, QStringLiteral("EFT details - Account no.BSB")));
    r.push_back(TooLong(37, 32, 226, QStringLiteral("EFT details - Account name")));
    r.push_back(Rule(5109, 15391, 226, 99000900, QString(), [] { return HasInvalidTextChar(Text(37)); }));
    r.push_back(Rule(5115, 15390, 226, 99001500, QString(), [] { return HasNonRestrictedNameChar(Text(36)); }));
    // Fires when neither box 33 nor box 34 is checked.
    r.push_back(Rule(5116, 0, 226, 99001700, QStringLiteral("EFT details"),
                     [] { return !FieldChecked(33) && !FieldChecked(34); }));
    r.push_back(NotInteger(35, 226, QStringLiteral("EFT details - BSB")));
    r.push_back(Rule(5314, 0, 226, 99017600, QString(), [] {
        const QString bsb = Text(35);
        // compare is a plain text comparison, so "011999" and "012000" fire while "012001" passes;
        // a BSB shorter than six characters fires whatever its value.
        return FieldHasData(35) && (bsb.compare(QLatin1String("012000")) <= 0 || bsb.size() < 6);
    }));
    // Box 33 forbids any account detail, and box 34 requires all three.
    r.push_back(Rule(5315, 0, 226, 99017801, QString(),
                     [] { return FieldChecked(33) && AnyFieldHasData({35, 36, 37}); }));
    r.push_back(Rule(5316, 0, 226, 99017802, QString(), [] { return FieldChecked(34) && AnyFieldEmpty({35, 36, 37}); }));
    r.push_back(Rule(5341, 15254, 226, 99019700, QString(), [] { return HasInvalidPunctuation(Text(37)); }));
    r.push_back(Rule(5344, 0, 226, 99019900, QString(), [] {
        const QString account = Text(36);
        // An apostrophe or a space anywhere in the account number fires.
        return account.contains(QLatin1Char('\'')) || account.contains(QLatin1Char(' '));
    }));
    return r;
}

}  // namespace

// The list is built on the first call and the same list is reused afterwards.
const TValidationRules &PersonalDetailsRules()
{
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidatePersonalDetails()
{
    OXREdit();   // the later sections use the edit object without creating it
    RunRules(PersonalDetailsRules());
}

}  // namespace dulo
