/*
 * Builds, once, the ordered list of checks for the Medicare items M1 and M2, the adjustments A1 to
 * A3, the spouse details and item C1, and runs it. Each rule pairs identifiers, a page and a
 * message item with a lambda that reads the current field store at run time and returns true when
 * the check fires. BuildRules fills the list in running order. MedicareAndAdjustmentsRules keeps
 * the list in a function-local static, and ValidateMedicareAndAdjustments hands it to RunRules.
 */
#include "validation/MedicareAndAdjustmentsRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/TaxYearConstants.h"

namespace dulo {

namespace {

// Bounds of the income year that the spouse date rules compare against; rule 5336 fires only when
// both dates equal these exactly.
const QDate kIncomeYearStart(2007, 7, 1);
const QDate kIncomeYearEnd(2008, 6, 30);

// Reads the field's display text, so a date counts as blank by what is shown rather than by a
// parsed value.
bool DateBlank(int field) { return DateTextIsBlank(GetFieldText(field)); }

TValidationRules BuildRules()
{
    TValidationRules r;

    // M1.
    r.push_back(WholeTooLarge(113, 100, 7401, QStringLiteral("M1 - no. of dependents children")));
    r.push_back(WholeTooLarge(114, 1000, 7401, QStringLiteral("M1 - no. of days full exemption")));
    r.push_back(CodeLength(115, 7401, QStringLiteral("M1 - action code")));
    r.push_back(WholeTooLarge(116, 1000, 7401, QStringLiteral("M1 - no. of days half exemption")));
    r.push_back(BadText(115, 7401, QStringLiteral("M1 - action code")));
    r.push_back(BadCode(115, QStringLiteral("C"), 7401, QStringLiteral("M1 - Action Code"), 15328));
    r.push_back(NotInteger(113, 7401, QStringLiteral("M1 - no. of dependents children")));
    r.push_back(NotInteger(114, 7401, QStringLiteral("M1 - no. of days full exemption")));
    r.push_back(NotInteger(116, 7401, QStringLiteral("M1 - no. of days half exemption")));
    // Both day counts are widened to 64 bits before adding, so even huge entries cannot overflow;
    // for example, 200 full days plus 200 half days gives 400, which is above 366 and fires.
    r.push_back(
        Rule(5222, 0, 7401, 99010000, QString(), [] { return qint64(GetFieldInt(114)) + GetFieldInt(116) > 366; }));
    // Fires only when all of these hold: the full-exemption days are filled and at most 366, field
    // 99 exceeds 2051, fields 103 and 67 are empty, taxable income 96 lies strictly between the
    // levy threshold and 37516, and the dependant count is 0 or less.
    r.push_back(Rule(5334, 0, 7401, 99019100, QString(), [] {
        const long double taxable = GetFieldVal(96, false);
        return FieldHasData(114) && GetFieldInt(114) <= 366 && GetFieldVal(99, false) > 2051 && FieldIsEmpty(103) &&
            FieldIsEmpty(67) && taxable > kLevyLowIncomeThreshold && taxable < 37516 && GetFieldInt(113) <= 0;
    }));
    // An action code fires when the full-exemption day count is negative or unset.
    r.push_back(
        Rule(5536, 0, 7401, 99037200, QString(), [] { return FieldHasData(115) && FieldNegativeOrUnset(114); }));

    // M2.
    r.push_back(WholeTooLarge(117, 1000, 7501, QStringLiteral("M2 - no. of days not liable")));
    r.push_back(WholeTooLarge(118, 100, 7501, QStringLiteral("M2 - no. of dependent children")));
    // Fires when neither of the two cover boxes, 119 and 120, is ticked.
    r.push_back(Rule(5116, 0, 7501, 99001700, QStringLiteral("M2 - private health cover"),
                     [] { return FieldNotChecked(119) && FieldNotChecked(120); }));
    // Zero never fires; any other value fires unless it lies in 1 to 366, so -3 and 367 fire while
    // 366 passes.
    r.push_back(Rule(5135, 15329, 7501, 99003500, QStringLiteral("M2 - Days"), [] {
        const int32_t days = GetFieldInt(117);
        return days != 0 && (days <= 0 || days > 366);
    }));
    r.push_back(NotInteger(117, 7501, QStringLiteral("M2 - no. of days not liable")));
    r.push_back(NotInteger(118, 7501, QStringLiteral("M2 - no. of dependent children")));
    // When 119 is filled, this fires only if 119 is ticked and the day count 117 is empty; when
    // 119 is empty, it fires whenever 120 is not ticked.
    r.push_back(Rule(5241, 0, 7501, 99011705, QString(), [] {
        if (FieldHasData(119))
            return FieldChecked(119) && FieldIsEmpty(117);
        return !FieldChecked(120);
    }));
    // A ticked 120 with a filled day count fires for every count but 366.
    r.push_back(Rule(5243, 0, 7501, 99011707, QString(),
                     [] { return FieldChecked(120) && FieldHasData(117) && GetFieldInt(117) != 366; }));

    // A1, A2, A3.
    r.push_back(TooLarge(121, 99999999, 7001, QStringLiteral("A1 - Excepted net income")));
    r.push_back(CodeLength(122, 7001, QStringLiteral("A1 - Excepted net income action code")));
    r.push_back(BadText(122, 7001, QStringLiteral("A1 - Excepted net income action code")));
    r.push_back(BadDollars(121, 7001, QStringLiteral("A1 - Excepted net income")));
    r.push_back(BadCode(122, QStringLiteral("AMN"), 7001, QStringLiteral("A1 - Action Code"), 15324));
    // Rules 5280 and 5281 pair up: an amount with no code fires one, and a code with no amount
    // fires the other.
    r.push_back(Rule(5280, 0, 7001, 99014801, QString(), [] { return FieldPositive(121) && FieldIsEmpty(122); }));
    r.push_back(Rule(5281, 0, 7001, 99014802, QString(), [] { return FieldHasData(122) && FieldIsEmpty(121); }));
    r.push_back(Rule(5318, 0, 7001, 99018000, QString(), [] {
        // A birth date that is blank or not a date never fires.
        const QDate birth = GetFieldDate(27, QDate());
        return birth.isValid() && birth > ParseShortDate(Age18BirthDateText()) && FieldIsEmpty(121);
    }));
    r.push_back(WholeTooLarge(123, 100, 7101, QStringLiteral("A2 - no. of months")));
    r.push_back(TooLarge(125, 99999999, 7101, QStringLiteral("A2 - Income during period as student")));
    r.push_back(BadDollars(125, 7101, QStringLiteral("A2 - Income during period as student")));
    // Only a filled month count is checked, so a typed 0 fires, as does 13, while 1 to 12 pass.
    r.push_back(Rule(5135, 15325, 7101, 99003500, QStringLiteral("A2 - Action Code"), [] {
        const int32_t months = GetFieldInt(123);
        return FieldHasData(123) && (months <= 0 || months > 12);
    }));
    r.push_back(NotInteger(123, 7101, QStringLiteral("A2 - no. of months")));
    r.push_back(TooLarge(107, 99999999, 7201, QStringLiteral("A3 - Family trust distribution tax")));
    r.push_back(BadDollars(107, 7201, QStringLiteral("A3 - Family trust distribution tax")));

    // Spouse.
    const struct {
        int field;
        const char *item;
    } spouseAmounts[] = {{270, "Spouse's taxable income"},
                         {809, "Spouse's section 98 income"},
                         {810, "Spouse's amount on which FTD tax has been paid"},
                         {808, "Spouse's total reportable fringe benefits amount"},
                         {271, "Spouse's amount of benefits"},
                         {272, "Spouse's Exempt pension income"},
                         {273, "Spouse's Seperate Net Income"}};
    // The amounts are walked twice, so every size check runs ahead of every dollar-format check.
    for (const auto &a : spouseAmounts)
        r.push_back(TooLarge(a.field, 99999999, 7701, QLatin1String(a.item)));
    for (const auto &a : spouseAmounts)
        r.push_back(BadDollars(a.field, 7701, QLatin1String(a.item)));
    // Fires when any of 265 and 268 to 271 is filled while both 266 and 267 are empty.
    r.push_back(Rule(5289, 0, 7701, 99015323, QString(), [] {
        return AnyFieldHasData({265, 268, 269, 270, 271}) && FieldIsEmpty(266) && FieldIsEmpty(267);
    }));
    r.push_back(Rule(5336, 0, 7701, 99019300, QString(), [] {
        return GetFieldDate(268, QDate()) == kIncomeYearStart && GetFieldDate(269, QDate()) == kIncomeYearEnd;
    }));
    // Fires when exactly one of the two dates is blank.
    r.push_back(Rule(5412, 0, 7701, 99027000, QString(), [] { return DateBlank(268) != DateBlank(269); }));
    r.push_back(Rule(5461, 0, 7701, 99031200, QString(),
                     [] { return !DateBlank(265) && GetFieldDate(265, QDate()) > kIncomeYearEnd; }));

    // C1.
    r.push_back(TooLarge(226, 99999999.99L, 6901, QStringLiteral("Item C1 amount")));
    r.push_back(BadCents(226, 6901, QStringLiteral("Item C1 amount")));
    // A filled C1 amount below 0.5, such as 0.49 or any negative amount, fires.
    r.push_back(
        Rule(5187, 0, 6901, 99007000, QString(), [] { return FieldHasData(226) && GetFieldVal(226, false) < 0.5L; }));
    return r;
}

}  // namespace

const TValidationRules &MedicareAndAdjustmentsRules()
{
    // Built on the first call and kept for the program's life; the language runs this
    // initialisation once, even with concurrent callers.
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateMedicareAndAdjustments() { RunRules(MedicareAndAdjustmentsRules()); }

}  // namespace dulo
