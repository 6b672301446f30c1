/*
 * Checks each rental property worksheet and adds a message for every rule it breaks.
 * ValidateRentalWorksheets hands VisitWorksheets a callback that ignores the number it gets. So
 * CheckRentalWorksheet reads whichever worksheet's fields are current when it is called. It runs
 * the rules in a fixed order: lengths and amount ranges, mandatory answers, digit-only amounts,
 * state and postcode, integer texts, address characters, the net rent sum, then the suburb text.
 * Every message goes through Add, which fixes the rental page.
 */
#include "validation/RentalWorksheetsRules.h"

#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "validation/ValidationMessages.h"
#include "validation/ValidationRules.h"

namespace dulo {

namespace {

constexpr int32_t kPage = 2401;
constexpr int kRentalType = 4;

// Every message of this file carries kPage. The alternative stays 0 for rules that give none.
void Add(int32_t id, int32_t code, const QString &item, int32_t alternative = 0)
{
    AddValidationMessage(id, kPage, code, item, alternative);
}

// The message item is a label followed by the field's current text. For example, "Rental w/s - "
// and the text "12a" give "Rental w/s - 12a".
QString Shown(const char *prefix, int field) { return QLatin1String(prefix) + GetFieldText(field); }

void CheckRentalWorksheet()
{
    const struct {
        int field, limit;
        const char *prefix;
    } lengths[] = {{710, 38, "Rental w/s - address 1 - "},      {711, 38, "Rental w/s - address 2 - "},
                   {712, 27, "Rental w/s - address suburb - "}, {713, 3, "Rental w/s - address state - "},
                   {714, 4, "Rental w/s - address postcode - "}};
    for (const auto &l : lengths)
        if (FieldLongerThan(l.field, l.limit, false))
            Add(5107, 99000700, Shown(l.prefix, l.field));
    // Weeks rented are limited to two digits, so 100 is reported and 99 is not.
    if (GetFieldInt(716) > 99)
        Add(5107, 99000700, Shown("Rental w/s - weeks rented  - ", 716));
    for (int n = 717; n <= 738; ++n)
        if (GetFieldVal(n, false) > 99999999)
            Add(5107, 99000700, Shown("Rental w/s - ", n));
    if (GetFieldVal(743, false) > 99999999)
        Add(5107, 99000700, Shown("Rental w/s - ", 743));
    const long double net = GetFieldVal(740, false);
    // The net rent may be negative, but its bounds are not symmetric. For example, -100000000 is
    // reported while 100000000 passes.
    if (net > 9999999999.0L || net < -99999999.0L)
        Add(5107, 99000700, Shown("Rental w/s - ", 740));

    const struct {
        int field;
        const char *item;
    } address[] = {{710, "Rental w/s - address 1"},
                   {712, "Rental w/s - suburb"},
                   {713, "Rental w/s - state"},
                   {714, "Rental w/s - postcode"}};
    // Address 2 (711) is not in this list, so it is the only address line that may be left empty.
    for (const auto &a : address)
        if (FieldIsEmpty(a.field))
            Add(5116, 99001700, QLatin1String(a.item), 15352);
    if (DateTextIsBlank(GetFieldStr(715)))
        Add(5116, 99001700, QStringLiteral("Rental w/s - date first rented"), 15353);
    if (FieldIsEmpty(716))
        Add(5116, 99001700, QStringLiteral("Rental w/s - no. of weeks rented"), 15354);
    if (FieldIsEmpty(717))
        Add(5116, 99001700, QStringLiteral("Rental w/s - Rental income"), 15398);
    if (FieldIsEmpty(740))
        Add(5116, 99001700, QStringLiteral("Rental w/s - Net rent"));

    // These are the same amount fields that were range-checked above. A text with any non-digit
    // also gets message 5122.
    for (int n = 717; n <= 738; ++n)
        if (ContainsNonDigit(GetFieldText(n)))
            Add(5122, 99002300, Shown("Rental w/s - ", n));
    if (ContainsNonDigit(GetFieldText(743)))
        Add(5122, 99002300, Shown("Rental w/s - ", 743));

    if (InvalidStateField(713))
        Add(5135, 99003500, QStringLiteral("Rental Address State"), 15247);
    if (InvalidPostcodeField(714))
        Add(5135, 99003500, QStringLiteral("Rental Address Postcode"), 15248);
    if (IsNotInt64(GetFieldText(740)))
        Add(5138, 99004000, Shown("Rental w/s - ", 740));
    // The postcode and weeks are only tested as integers when they hold data. An empty field
    // passes here and is caught by the mandatory rules above.
    if (FieldHasData(714) && !IsIntegerText(GetFieldText(714)))
        Add(5143, 99004400, QStringLiteral("Rental Address Postcode"));
    if (FieldHasData(716) && !IsIntegerText(GetFieldText(716)))
        Add(5143, 99004400, QStringLiteral("No. of weeks rented"));
    const struct {
        int field;
        const char *prefix;
    } characters[] = {{710, "Rental w/s - Address 1 - "},
                      {711, "Rental w/s - Address 2 - "},
                      {712, "Rental w/s - Suburb - "},
                      {713, "Rental w/s - State - "}};
    for (const auto &c : characters)
        if (HasInvalidAddressChar(GetFieldStr(c.field)))
            Add(5188, 99007100, Shown(c.prefix, c.field), 15397);

    // Expenses are fields 720 to 738. The net rent must equal 717 + 718 + 742 minus expenses
    // exactly. For example, 20000 + 0 + 500 - 12000 requires 740 to hold 8500.
    long double expenses = 0;
    for (int n = 720; n <= 738; ++n)
        expenses += GetFieldVal(n, true);
    if (GetFieldVal(740, true) != GetFieldVal(717, true) + GetFieldVal(718, true) + GetFieldVal(742, true) - expenses)
        AddValidationMessage(5304, kPage, 99017000);
    if (SuburbHasDigits(kNoCountryField, 712))
        Add(5347, 99021001, QStringLiteral("Rental worksheet"));
    if (SuburbHasStateCode(kNoCountryField, 712))
        Add(5348, 99021002, QStringLiteral("Rental worksheet"));
}

}  // namespace

void ValidateRentalWorksheets()
{
    VisitWorksheets(kRentalType, [](int) { CheckRentalWorksheet(); });
}

}  // namespace dulo
