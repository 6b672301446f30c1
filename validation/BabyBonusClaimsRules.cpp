#include "validation/BabyBonusClaimsRules.h"

#include "calc/BabyBonus.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

namespace dulo {

namespace {

constexpr int kClaimType = 18;
constexpr int32_t kClaimPage = 7910;

// The page of the claim being checked: the baby bonus screen, or the
// claim form's own page when the return uses the "FX" form.
int32_t gPage = kClaimPage;

const QDate kEligibilityStart(2001, 7, 1);
const QDate kEarliestBirth(2002, 7, 1);
const QDate kEligibilityEnd(2004, 6, 30);
const QDate kPreviousYearEnd(2007, 6, 30);
// The date that an empty or unreadable date field counts as where a rule
// compares it anyway.
const QDate kZeroDate(1899, 12, 30);

bool FormFX() { return GetFieldText(1300) == QLatin1String("FX"); }
// The date the field shows; invalid for a blank or a text that is no date,
// which makes the rules comparing it add nothing.
QDate DateOf(int field) { return ParseShortDate(GetFieldText(field).trimmed()); }
QDate DateOrZero(int field) { return GetFieldDate(field, kZeroDate); }
bool SameDate(int a, int b)
{
    const QDate x = DateOf(a);
    return FieldHasData(a) && FieldHasData(b) && x.isValid() && x == DateOf(b);
}

struct NameField {
    int field;
    const char *item;
};
const NameField kNameFields[] = {
    {710, "Baby bonus - Child surname"},           {712, "Baby bonus - Child given name"},
    {713, "Baby bonus - Child other names"},       {725, "Baby bonus - Spouse surname"},
    {726, "Baby bonus - Spouse given name"},       {737, "Baby bonus - Spouse other names"},
    {729, "Baby bonus - Spouse previous surname"},
};

void AppendNameFamily(TValidationRules &r, int32_t id, int32_t code, bool (*test)(const QString &))
{
    for (const NameField &n : kNameFields) {
        const int field = n.field;
        r.push_back(Rule(id, 0, kClaimPage, code, QLatin1String(n.item), [=] { return test(GetFieldStr(field)); }));
    }
}

bool FirstCharNotLetter(int field)
{
    if (FieldIsEmpty(field))
        return false;
    const QString t = GetFieldStr(field);
    const QChar c = t.isEmpty() ? QChar() : t.at(0);
    return !((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')));
}

TValidationRules BuildRules()
{
    TValidationRules r;
    const int32_t p = kClaimPage;

    // Lengths and values.
    r.push_back(TooLong(719, 4, p, QStringLiteral("Baby bonus - Base Year")));
    r.push_back(TooLarge(721, 99999999, p, QStringLiteral("Baby bonus - Base Year Taxable Income")));
    r.push_back(TooLarge(723, 99999999, p, QStringLiteral("Baby bonus - Claim Year Taxable Income")));
    r.push_back(TooLong(710, 30, p, QStringLiteral("Baby bonus - Child surname")));
    r.push_back(TooLong(712, 15, p, QStringLiteral("Baby bonus - Child given name")));
    r.push_back(TooLong(713, 30, p, QStringLiteral("Baby bonus - Child other names")));
    r.push_back(TooLong(720, 1, p, QStringLiteral("Baby bonus - Date of birth code")));
    r.push_back(TooLarge(718, 999, p, QStringLiteral("Baby bonus - Number of days")));
    r.push_back(TooLong(725, 30, p, QStringLiteral("Baby bonus - Spouse surname")));
    r.push_back(TooLong(726, 15, p, QStringLiteral("Baby bonus - Spouse given name")));
    r.push_back(TooLong(737, 30, p, QStringLiteral("Baby bonus - Spouse other names")));
    r.push_back(TooLong(729, 30, p, QStringLiteral("Baby bonus - Spouse previous surname")));

    r.push_back(BadText(720, p, QStringLiteral("Baby bonus - Date of birth code")));
    r.push_back(
        Rule(5109, 0, p, 99000900, QStringLiteral("Baby bonus - Child surname"), [] { return FieldIsEmpty(710); }));
    r.push_back(
        Rule(5109, 0, p, 99000900, QStringLiteral("Baby bonus - Child given name"), [] { return FieldIsEmpty(712); }));
    r.push_back(Rule(5109, 0, p, 99000900, QStringLiteral("Baby bonus - Child date of birth"),
                     [] { return FieldIsEmpty(714); }));
    r.push_back(BadDollars(721, p, QStringLiteral("Baby bonus - Base Year Taxable Income")));
    r.push_back(BadDollars(723, p, QStringLiteral("Baby bonus - Claim Year Taxable Income")));
    r.push_back(Rule(5135, 15145, p, 99003500, QStringLiteral("Baby bonus - Base year"), [] {
        static const QStringList years = {QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2004"),
                                          QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("2007")};
        return FieldHasData(719) && !years.contains(GetFieldText(719));
    }));
    r.push_back(Rule(5135, 15146, p, 99003500, QStringLiteral("Baby bonus - Date of birth code"),
                     [] { return FieldHasData(720) && GetFieldText(720) != QLatin1String("B"); }));
    r.push_back(OutOfRange(718, 366, p, QStringLiteral("Baby bonus - Number of days"), 15147));
    r.push_back(Rule(5135, 15148, p, 99003500, QStringLiteral("Baby bonus - Spouse's base year"), [] {
        // The box stores the year as typed, as text.
        const int32_t year = GetFieldText(2004).trimmed().toInt();
        return FieldHasData(2004) && (year < 2001 || year > 2004);
    }));

    // Invalid name characters; two of its item texts differ from the other
    // name rules' ones.
    for (const NameField &n : kNameFields) {
        const int field = n.field;
        const QString item = field == 713 ? QStringLiteral("Baby bonus - Child other name name")
            : field == 737                ? QStringLiteral("Baby bonus - Spouse other name name")
                                          : QString::fromLatin1(n.item);
        r.push_back(Rule(5141, 0, p, 99004200, item, [=] { return HasInvalidNameChar(GetFieldStr(field)); }));
    }
    r.push_back(Rule(5143, 0, p, 99004400, QStringLiteral("Baby bonus - Base Year"),
                     [] { return FieldNotAllDigits(719, QString()); }));
    r.push_back(Rule(5143, 0, p, 99004400, QStringLiteral("Baby bonus - Number of days"),
                     [] { return FieldNotAllDigits(718, QString()); }));
    AppendNameFamily(r, 5263, 99013701, NameHasRepresentativeWords);
    AppendNameFamily(r, 5269, 99013802, IsDigitsAndSpaces);
    AppendNameFamily(r, 5270, 99013803, HasRepeatedSeparator);
    AppendNameFamily(r, 5271, 99013900, HasSpacedHyphen);
    AppendNameFamily(r, 5272, 99014000, NameHasTitle);
    AppendNameFamily(r, 5273, 99014100, NameHasSuffix);
    r.push_back(Rule(6052, 0, p, 99121700, QStringLiteral("Baby bonus - Child given name"),
                     [] { return FirstCharNotLetter(712); }));
    r.push_back(Rule(6052, 0, p, 99121700, QStringLiteral("Baby bonus - Spouse given name"),
                     [] { return FirstCharNotLetter(726); }));

    // Taxable incomes.
    r.push_back(Rule(6580, 0, p, 99169901, QString(), [] { return FieldIsEmpty(723); }));
    r.push_back(Rule(6581, 0, p, 99169902, QString(), [] {
        if (FieldHasPositiveOrNoValue(96))
            return GetFieldVal(723, true) != GetFieldVal(96, true);
        return FieldNegative(96) && GetFieldVal(723, true) != 0;
    }));
    r.push_back(Rule(6582, 0, p, 99169903, QString(), [] { return FormFX() && GetFieldVal(723, true) > 25000; }));

    // The child.
    r.push_back(Rule(6583, 0, p, 99170000, QString(), [] { return FieldIsEmpty(712) && FieldHasData(713); }));
    r.push_back(Rule(6584, 0, p, 99170100, QString(), [] {
        const QDate birth = DateOf(714);
        return FieldHasData(714) && birth.isValid() && birth > kEligibilityEnd;
    }));
    // A child born on the spouse's birthday is reported once, whoever else
    // shares it.
    r.push_back(Step([] {
        if (SameDate(714, 727) || SameDate(714, 27))
            AddValidationMessage(6585, gPage, 99170200);
    }));
    r.push_back(Rule(6586, 0, p, 99170301, QString(), [] {
        if (FieldIsEmpty(715))
            return false;
        const QDate birth = DateOrZero(714);
        return birth > DateOrZero(715) || birth < kEarliestBirth || birth > kEligibilityEnd;
    }));
    r.push_back(Rule(6587, 0, p, 99170302, QString(), [] {
        const QDate birth = DateOf(714);
        return FieldIsEmpty(715) && FieldHasData(714) && birth.isValid() && birth < kEarliestBirth;
    }));
    r.push_back(Rule(6588, 0, p, 99170400, QString(), [] {
        const QDate responsible = DateOf(715);
        return FieldHasData(715) && responsible.isValid() &&
            (responsible <= kEligibilityStart || responsible > kEligibilityEnd);
    }));

    // The spouse.
    r.push_back(Rule(6590, 0, p, 99170600, QString(), [] {
        return (FieldHasData(737) || FieldHasData(726)) && (FieldIsEmpty(725) || FieldIsEmpty(726));
    }));
    r.push_back(Rule(6591, 0, p, 99170700, QString(), [] {
        if (AnyFieldEmpty({725, 726, 727}))
            return false;
        bool ok = false;
        const int year = GetFieldText(719).trimmed().toInt(&ok);
        const int baseYear = ok ? year : 0;
        return baseYear < 2002 || baseYear > 2007;
    }));
    r.push_back(Rule(6592, 0, p, 99170800, QString(), [] {
        const QDate birth = DateOf(727);
        return FieldHasData(727) && birth.isValid() && birth > Today();
    }));
    r.push_back(Rule(6593, 0, p, 99170900, QString(), [] {
        return AnyFieldHasData({725, 726, 727}) && AnyFieldEmpty({725, 726, 727});
    }));
    r.push_back(Rule(6594, 0, p, 99171000, QString(), [] {
        return !FormFX() && AnyFieldEmpty({725, 726, 727}) && FieldChecked(3) && FieldIsEmpty(123);
    }));
    r.push_back(
        Rule(6595, 0, p, 99171100, QString(), [] { return FieldHasData(718) && GetFieldVal(718, false) == 0; }));

    // Previous children and the spouse's transfer.
    r.push_back(Rule(6806, 0, p, 4999900, QString(), [] {
        const QDate bereavement = DateOrZero(2003);
        return FieldHasData(2003) && (bereavement < kEligibilityStart || bereavement > kPreviousYearEnd);
    }));
    r.push_back(Rule(6816, 0, p, 4999901, QString(),
                     [] { return FieldHasData(2005) && FieldHasData(2021) && FieldIsEmpty(2004); }));
    r.push_back(Rule(6817, 0, p, 4999901, QString(), [] {
        const QDate birth = DateOrZero(714);
        return FieldHasData(714) && (birth < kEarliestBirth || birth > QDate(2003, 6, 30)) &&
            (FieldHasData(2005) || FieldHasData(2021));
    }));
    return r;
}

// Runs the claim rules at the page of the claim form in use.
void CheckClaim()
{
    for (const TValidationRule &r : BabyBonusClaimRules()) {
        if (r.step)
            r.step();
        else if (r.condition && r.condition())
            AddValidationMessage(r.id, gPage, r.code, r.item, r.alternativeId);
    }
}

}  // namespace

const TValidationRules &BabyBonusClaimRules()
{
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateBabyBonusClaims()
{
    if (!WorksheetNumbers(WorksheetList(kClaimType), 1).empty()) {
        // The first claim's amount is worked out again, as its screens do
        // (only when there is a first claim: saving would add one).
        LoadWorksheet(kClaimType, 1);
        CalcBB();
        SaveWorksheet(kClaimType, 1);
    }
    const int last = LastWorksheetNumber(WorksheetList(kClaimType));
    if (last <= 0)
        return;
    TWorksheetWalk walk(kClaimType);
    for (int number : WorksheetNumbers(WorksheetList(kClaimType), last)) {
        LoadWorksheetRaw(WorksheetList(kClaimType), number);
        // A claim still carrying its default name has no surname entered.
        if (GetFieldText(710).left(12) == QLatin1String("Worksheet No"))
            ClearField(710);
        gPage = FormFX() ? 7201 : kClaimPage;
        CheckClaim();
    }
}

}  // namespace dulo
