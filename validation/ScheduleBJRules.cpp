/*
 * Checks the Schedule BJ payments and compares their total with the amount claimed.
 * ValidateScheduleBJ visits each schedule worksheet. For each one it clears the description when
 * the worksheet has the default name, adds the amount (719) to a running total, and runs
 * CheckPayment on the current fields. CheckPayment covers lengths, characters, mandatory fields,
 * the amount, the investment code and the payment-in-advance flag. It also checks the form of the
 * individual and non-individual names and which combinations of names are filled in. kIndividual
 * is shared by every per-name rule, so their fields and labels stay in step.
 */
#include "validation/ScheduleBJRules.h"

#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"
#include "validation/ValidationRules.h"

namespace dulo {

namespace {

constexpr int32_t kPage = 4201;
constexpr int kScheduleType = 8;

// The item defaults to empty for rules whose message names no field.
void Add(int32_t id, int32_t code, const QString &item = QString(), int32_t alternative = 0)
{
    AddValidationMessage(id, kPage, code, item, alternative);
}

QString Shown(const char *prefix, int field) { return QLatin1String(prefix) + GetFieldText(field); }

// These labels are shared by the length and character rules, so both messages show the same label
// for a field.
const char *const kDescription = "Schedule BJ - Description - ";
const char *const kProduct = "Schedule BJ - Name of product/investment - ";
const char *const kNameLine1 = "Schedule BJ - Non-individual name 1  - ";
const char *const kNameLine2 = "Schedule BJ - Non-individual name 2 - ";
const char *const kCode = "Schedule BJ - Investment code - ";

// The payee's names as individual: family, first and other given names.
const struct {
    int field, limit;
    const char *prefix;
} kIndividual[] = {{714, 30, "Schedule BJ - Family name - "},
                   {715, 15, "Schedule BJ - First name - "},
                   {716, 30, "Schedule BJ - Other given names - "}};

bool IsInvestmentCode(const QString &code)
{
    // QStringList::contains matches exactly and is case-sensitive, and nothing is trimmed. So "bl"
    // or " BL" fails, and so does an empty code. An empty 717 therefore gets both the mandatory
    // message and 5135.
    static const QStringList codes = {"BL", "BO", "CN", "CP", "IR", "MA", "MF", "MI", "MS",
                                      "MO", "RP", "SL", "SC", "SM", "SO", "SS", "WA", "OT"};
    return codes.contains(code);
}

void CheckPayment()
{
    const struct {
        int field, limit;
        const char *prefix;
    } lengths[] = {{710, 76, kDescription}, {711, 76, kProduct}, {712, 38, kNameLine1}, {713, 38, kNameLine2},
                   {714, 30, kIndividual[0].prefix}, {715, 15, kIndividual[1].prefix},
                   {716, 30, kIndividual[2].prefix}, {717, 2, kCode}, {718, 1, "Schedule BJ - Payment in advance - "}};
    for (const auto &l : lengths)
        if (FieldLongerThan(l.field, l.limit, false))
            Add(5107, 99000700, Shown(l.prefix, l.field));
    if (GetFieldVal(719, false) > 99999999)
        Add(5107, 99000700, Shown("Schedule BJ - Amount - ", 719));
    // Only the free-text and non-individual fields get HasInvalidTextChar. The three individual
    // names get HasNonRestrictedNameChar in the next loop instead.
    for (const auto &t : {std::pair{710, kDescription}, {711, kProduct}, {712, kNameLine1}, {713, kNameLine2},
                          {717, kCode}})
        if (HasInvalidTextChar(GetFieldStr(t.first)))
            Add(5109, 99000900, Shown(t.second, t.first));
    for (const auto &n : kIndividual)
        if (HasNonRestrictedNameChar(GetFieldStr(n.field)))
            Add(5115, 99001500, Shown(n.prefix, n.field));
    const struct {
        int field;
        const char *item;
    } mandatory[] = {{710, "Schedule BJ - Description"},
                     {711, "Schedule BJ - Name of product/investment"},
                     {717, "Schedule BJ - Investment code"},
                     {718, "Schedule BJ - Payment in advance"}};
    for (const auto &m : mandatory)
        if (FieldIsEmpty(m.field))
            Add(5116, 99001700, QLatin1String(m.item));
    // The amount uses FieldNegativeOrUnset rather than FieldIsEmpty. That is why its message
    // speaks of a value greater than zero.
    if (FieldNegativeOrUnset(719))
        Add(5116, 99001700, QStringLiteral("Schedule BJ - Value must be greater than zero"));
    if (ContainsNonDigit(GetFieldText(719)))
        Add(5122, 99002300, Shown("Schedule BJ - Amount - ", 719));
    if (!IsInvestmentCode(GetFieldStr(717)))
        Add(5135, 99003500, Shown("Schedule BJ - Investment Type - ", 717), 15120);
    // The first character must be a space, N or Y. For example, "Y" passes and "X" is reported.
    if (!QStringLiteral(" NY").contains(FieldFirstChar(718)))
        Add(5142, 99004300, QStringLiteral("Schedule BJ - Payment in advance"));

    for (const auto &n : kIndividual)
        if (NameHasRepresentativeWords(GetFieldStr(n.field)))
            Add(5263, 99013701, Shown(n.prefix, n.field));
    // The rules below compare trimmed, upper-cased copies. For example, "  t/a smith partners"
    // becomes "T/A SMITH PARTNERS", which starts with "T/A".
    const QString line1 = GetFieldStr(712).trimmed().toUpper();
    const QString line2 = GetFieldStr(713).trimmed().toUpper();
    const auto tradingPartnership = [](const QString &line) {
        return line.startsWith(QLatin1String("T/A")) && NameEndsWithPartnership(line);
    };
    if (tradingPartnership(line1))
        Add(5264, 99013702, Shown("Schedule BJ - Non-individual name 1 - ", 712));
    if (tradingPartnership(line2))
        Add(5264, 99013702, Shown(kNameLine2, 713));
    const QString company = QStringLiteral("Schedule BJ - Non-individual name");
    // There is one message for both lines together, unlike 5264, which reports each line with its
    // own text.
    if (NameHasTrusteeWords(line1) || NameHasTrusteeWords(line2))
        Add(5265, 99013703, company);
    if (NameEndsWithTradingAs(line1) || NameEndsWithTradingAs(line2))
        Add(5266, 99013704, company);
    if (line1.contains(QLatin1String("P/L")) || line2.contains(QLatin1String("P/L")))
        Add(5267, 99013705, company);
    for (const auto &n : kIndividual)
        if (IsDigitsAndSpaces(GetFieldStr(n.field)))
            Add(5269, 99013802, Shown(n.prefix, n.field));
    for (const auto &n : kIndividual)
        if (HasRepeatedSeparator(GetFieldStr(n.field)))
            Add(5270, 99013803, Shown(n.prefix, n.field));
    // The loop covers all five payee fields, 712 to 716, including the non-individual lines. Any
    // spaced hyphen gives one message, and once the flag is set, || skips the remaining fields.
    bool spacedHyphen = false;
    for (int n = 712; n <= 716; ++n)
        spacedHyphen = spacedHyphen || HasSpacedHyphen(GetFieldStr(n));
    if (spacedHyphen)
        Add(5271, 99013900, QStringLiteral("Schedule BJ - Payee names"));
    for (const auto &n : kIndividual)
        if (NameHasTitle(GetFieldStr(n.field)))
            Add(5272, 99014000, Shown(n.prefix, n.field));
    for (const auto &n : kIndividual)
        if (NameHasSuffix(GetFieldStr(n.field)))
            Add(5273, 99014100, Shown(n.prefix, n.field));

    // These rules check which names are filled in together. 5446: neither name 1 nor the family
    // name. 5447: both. 5448: given names without a family name. 5449: other names without a first
    // name. 5450: name 2 without name 1.
    if (FieldIsEmpty(712) && FieldIsEmpty(714))
        Add(5446, 99030301);
    if (FieldHasData(712) && FieldHasData(714))
        Add(5447, 99030302);
    if ((FieldHasData(715) || FieldHasData(716)) && FieldIsEmpty(714))
        Add(5448, 99030303);
    if (FieldIsEmpty(715) && FieldHasData(716))
        Add(5449, 99030304);
    if (FieldIsEmpty(712) && FieldHasData(713))
        Add(5450, 99030305);
}

}  // namespace

void ValidateScheduleBJ()
{
    long double total = 0;
    // The return value is only tested against 0. Together with WorksheetListNotEmpty, it decides
    // whether a schedule exists at all.
    const int last = VisitWorksheets(kScheduleType, [&total](int) {
        // A payment saved without a description keeps only its number.
        if (HasDefaultWorksheetName())
            ClearField(710);
        // The amount is added before CheckPayment runs, so it counts towards the total even when
        // that worksheet's checks report problems.
        total += GetFieldVal(719, true);
        CheckPayment();
    });
    // No schedule at all: item D7 is not compared with it.
    if (last == 0 && !WorksheetListNotEmpty(kScheduleType))
        return;
    const long double claimed = GetFieldVal(89, true);
    // The claim is only compared when it exceeds 4999, and the match must be exact. For example, a
    // claim of 5000 against payments of 4800 is reported, while a claim of 4000 is never compared.
    if (claimed > 4999 && claimed != total)
        Add(5231, 99010600, QStringLiteral("D6 = ") + GetFieldText(89) + QStringLiteral("  BJ = ") + AmountText(total));
}

}  // namespace dulo
