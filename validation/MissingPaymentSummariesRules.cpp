/*
 * Checks each missing payment summary worksheet, field by field, against one shared rule list. The
 * worksheet's fields run from 710 to 739, and kFields gives each field's message item text and
 * maximum length in that order. BuildRules first adds a length rule for every field, then
 * character, date, state, postcode, amount and pairing checks. The lambdas capture only field
 * numbers, so the single list, built once, reads whichever worksheet is loaded when RunRules runs.
 * ValidateMissingPaymentSummaries loads each worksheet into the fields in turn and runs the list
 * over it.
 */
#include "validation/MissingPaymentSummariesRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

namespace dulo {

namespace {

constexpr int kPage = 501;
constexpr int kMissingSummaries = 9;

// The worksheet's fields 710 to 739: item text and length limit.
struct TSummaryField {
    const char *item;
    int limit;
};
constexpr int kFirstField = 710;
// Indexed by field minus kFirstField, so the 30 entries must stay in field order from 710 to 739;
// for example, field 712 is entry 2, Payer ABN, with a limit of 11.
const TSummaryField kFields[] = {
    {"Details regarding non-receipt or loss", 250},
    {"Name taxpayer employed under", 38},
    {"Payer ABN", 11},
    {"Business Address 1", 38},
    {"Business Address 2", 38},
    {"Business Suburb", 27},
    {"Business State", 3},
    {"Business Postcode", 4},
    {"Area Code", 4},
    {"Phone Number", 15},
    {"Nature", 44},
    {"Location Address 1", 38},
    {"Location Address 2", 38},
    {"Location Suburb", 27},
    {"Location State", 3},
    {"Location Postcode", 4},
    {"Capacity", 44},
    {"Payroll No", 15},
    {"Person paying", 38},
    {"Date From", 10},
    {"Date To", 10},
    {"Gross Weekly Earnings", 12},
    {"Total gross earnings", 12},
    {"Weekly value of any allowances", 8},
    {"Total value of allowances", 12},
    {"Lump Sums (no ETP)", 12},
    {"Weekly tax instalments", 14},
    {"ETP's", 12},
    {"Tax on ETP's", 14},
    {"Total tax withheld", 14},
};

// The field must lie in 710 to 739; for example, 711 gives "Missing PAYG Schedule - Name taxpayer
// employed under".
QString Item(int field)
{
    return QStringLiteral("Missing PAYG Schedule - ") + QString::fromLatin1(kFields[field - kFirstField].item);
}

// OnDisplayText and OnText differ only in the getter whose text is passed to the test:
// GetFieldText here and GetFieldStr in OnText.
TValidationRule OnDisplayText(int32_t id, int32_t code, int field, bool (*test)(const QString &))
{
    return Rule(id, 0, kPage, code, Item(field), [=] { return test(GetFieldText(field)); });
}

TValidationRule OnText(int32_t id, int32_t code, int field, bool (*test)(const QString &))
{
    return Rule(id, 0, kPage, code, Item(field), [=] { return test(GetFieldStr(field)); });
}

bool IsNotDate(int field) { return FieldHasData(field) && !ParseShortDate(GetFieldText(field)).isValid(); }

TValidationRules BuildRules()
{
    TValidationRules r;
    // Every field from 710 to 739 gets exactly one length rule, using its limit from kFields.
    for (int field = kFirstField; field <= 739; ++field) {
        const int limit = kFields[field - kFirstField].limit;
        // Field 712 is the one exception: it gets rule 5107 through FieldLongerThan with its third
        // argument set, rather than TooLong.
        if (field == 712)
            r.push_back(
                Rule(5107, 0, kPage, 99000700, Item(field), [=] { return FieldLongerThan(field, limit, true); }));
        else
            r.push_back(TooLong(field, limit, kPage, Item(field)));
    }
    for (int field : {710, 720, 726, 727, 728})
        r.push_back(OnDisplayText(5109, 99000900, field, HasInvalidTextChar));
    // One message at most for the two dates.
    r.push_back(Rule(5111, 0, kPage, 99001100, QStringLiteral("Missing PAYG Schedule - Date from/To"),
                     [] { return IsNotDate(729) || IsNotDate(730); }));
    r.push_back(Rule(5116, 0, kPage, 99001700, Item(711), [] { return FieldIsEmpty(711); }));
    for (int field : {731, 732, 733, 734, 735, 737})
        r.push_back(OnDisplayText(5122, 99002300, field, ContainsNonDigit));
    // Each date that is filled without the other fires its own rule, in addition to the single
    // format message above.
    r.push_back(Rule(5133, 0, kPage, 99003401, QString(), [] { return FieldHasData(730) && FieldIsEmpty(729); }));
    r.push_back(Rule(5134, 0, kPage, 99003402, QString(), [] { return FieldHasData(729) && FieldIsEmpty(730); }));
    // The state and postcode checks share rule 5135 and are told apart by the second argument,
    // 15247 for state and 15248 for postcode.
    for (int field : {716, 724})
        r.push_back(Rule(5135, 15247, kPage, 99003500, Item(field), [=] { return InvalidStateField(field); }));
    for (int field : {717, 725})
        r.push_back(Rule(5135, 15248, kPage, 99003500, Item(field), [=] { return InvalidPostcodeField(field); }));
    for (int field : {736, 738, 739})
        r.push_back(OnDisplayText(5136, 99003800, field, IsBadAmount));
    r.push_back(OnText(5141, 99004200, 711, HasInvalidNameChar));
    for (int field : {712, 717, 718, 719, 725})
        r.push_back(NotInteger(field, kPage, Item(field)));
    for (int field : {713, 714, 715, 716, 721, 722, 723, 724})
        r.push_back(OnDisplayText(5188, 99007100, field, HasInvalidAddressChar));
    for (int field : {715, 723})
        r.push_back(OnText(5269, 99013802, field, IsDigitsAndSpaces));
    for (int field : {711, 728})
        r.push_back(OnText(5271, 99013900, field, HasSpacedHyphen));
    r.push_back(Rule(5331, 0, kPage, 99018901, QString(), [] { return FieldHasData(731) && FieldIsEmpty(732); }));
    r.push_back(Rule(5332, 0, kPage, 99018902, QString(), [] { return FieldHasData(733) && FieldIsEmpty(734); }));
    // Either weekly figure, 736 or 738, without the total tax 739 fires.
    r.push_back(Rule(5333, 0, kPage, 99018903, QString(),
                     [] { return (FieldHasData(736) || FieldHasData(738)) && FieldIsEmpty(739); }));
    for (int field : {715, 723})
        r.push_back(Rule(5347, 0, kPage, 99021001, QString(), [=] { return SuburbHasDigits(kNoCountryField, field); }));
    for (int field : {715, 723})
        r.push_back(
            Rule(5348, 0, kPage, 99021002, QString(), [=] { return SuburbHasStateCode(kNoCountryField, field); }));
    // Each address, business and location, is checked separately with the same rule id; field 714
    // and its counterpart 722 are not passed.
    r.push_back(Rule(5356, 0, kPage, 99021010, QString(), [] { return AddressPartlyFilled(713, 715, 716, 717); }));
    r.push_back(Rule(5356, 0, kPage, 99021010, QString(), [] { return AddressPartlyFilled(721, 723, 724, 725); }));
    // Fires when 870 is not ticked and IsTestABN accepts the ABN's display text.
    r.push_back(
        Rule(6040, 0, kPage, 255, Item(712), [] { return FieldNotChecked(870) && IsTestABN(GetFieldText(712)); }));
    return r;
}

}  // namespace

const TValidationRules &MissingPaymentSummariesRules()
{
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateMissingPaymentSummaries()
{
    TWorksheetList *list = WorksheetList(kMissingSummaries);
    // Every worksheet numbered up to the last record's is examined; a number
    // without records is no worksheet and is passed over.
    const int last = LastWorksheetNumber(list);
    // With no worksheet records there is nothing to check, and no walk is set up.
    if (last == 0)
        return;
    TWorksheetWalk walk(kMissingSummaries);
    for (int i : WorksheetNumbers(list, last)) {
        // The worksheet is loaded before the name reset and the rules, so both act on this
        // worksheet's values.
        LoadWorksheetRaw(list, i);
        // A default worksheet name is not a description of the loss.
        if (GetFieldText(710).left(12) == QLatin1String("Worksheet No"))
            ResetFieldCell(710, dtNone);
        RunRules(MissingPaymentSummariesRules());
    }
}

}  // namespace dulo
