/*
 * Tests the taxpayer's and the spouse's ages against pension age, with lower ages for veteran
 * codes, and derives the senior eligibility code from these tests. Ages are measured on the last
 * day of the income year; the spouse's comes from the birth date in field 265 and the taxpayer's
 * from field 27 or TaxpayerAgeAt. Some tests also write their result to a flag field as 1 for yes
 * and 2 for no.
 */
#include "store/PensionAgeTests.h"

#include "platform/DateFormats.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/TaxYearConstants.h"

namespace dulo {

namespace {

QDate EndOfIncomeYear() { return ParseShortDate(IncomeYearLastDay); }

bool TaxpayerMale() { return FieldChecked(4); }
bool TaxpayerFemale() { return FieldChecked(5); }

bool CodeStartsWith(int codeField, QChar a, QChar b)
{
    const QChar c = FieldFirstChar(codeField);
    return c == a || c == b;
}

// Age in years and months on the last day of the income year, or -1 when
// the date field holds no valid date.
long double AgeInYearsAndMonths(int dateField)
{
    const QString text = GetFieldText(dateField);
    if (DateTextIsBlank(text))
        return -1;
    return YearsAndMonthsBetween(ParseShortDate(text.left(10)), EndOfIncomeYear());
}

// Run when the taxpayer is found not eligible: clears the senior answers and sets 815 to 2.
void ResetSeniorAnswers()
{
    ClearField(853);
    ClearField(103);
    SetFieldInt(815, 2);
    ClearField(1311);
}

}  // namespace

bool PensionAgeTest(int codeField)
{
    const long double a = TaxpayerAgeAt(EndOfIncomeYear());
    const bool veteran = CodeStartsWith(codeField, QLatin1Char('V'), QLatin1Char('X'));
    // Men qualify at 65 and women at 63.5, or at 60 and 58.5 when the code starts with V or X.
    const bool result = (TaxpayerMale() && a >= 65) || (TaxpayerFemale() && a >= 63.5L) ||
                        (TaxpayerMale() && a >= 60 && veteran) || (TaxpayerFemale() && a >= 58.5L && veteran);
    SetFieldInt(922, result ? 1 : 2);
    return result;
}

bool SpousePensionAgeTest(int codeField)
{
    // The spouse's thresholds follow the taxpayer's sex reversed. A female taxpayer's spouse is
    // tested on whole years at 65 (60 with W or X). A male taxpayer's spouse is tested on years
    // and months at 63.5 (58.5). A blank date gives false.
    const QString text = GetFieldText(265);
    if (DateTextIsBlank(text))
        return false;
    const QDate birth = ParseShortDate(text.left(10));
    const int w = YearsBetween(birth, EndOfIncomeYear());
    const long double a = YearsAndMonthsBetween(birth, EndOfIncomeYear());
    const bool veteran = CodeStartsWith(codeField, QLatin1Char('W'), QLatin1Char('X'));
    return (TaxpayerFemale() && w >= 65) || (TaxpayerMale() && a >= 63.5L) || (TaxpayerFemale() && w >= 60 && veteran) ||
           (TaxpayerMale() && a >= 58.5L && veteran);
}

bool HasGovernmentPension()
{
    // Needs an amount of at least 1 in field 67 and data in 68; the answer is also written to
    // field 923.
    const bool result = GetFieldVal(67, false) >= 1 && FieldHasData(68);
    SetFieldInt(923, result ? 1 : 2);
    return result;
}

bool SpouseVeteranAgeBand()
{
    // A blank date gives -1, which lies outside every band.
    const long double a = AgeInYearsAndMonths(265);
    return (TaxpayerMale() && a >= 58.5L && a < 63.5L) || (TaxpayerFemale() && a >= 60 && a < 65);
}

bool TaxpayerVeteranAgeBand()
{
    const long double a = AgeInYearsAndMonths(27);
    return (TaxpayerMale() && a >= 60 && a < 65) || (TaxpayerFemale() && a >= 58.5L && a < 63.5L);
}

int SeniorEligibilityCode(const QString &veteranCode)
{
    const long double a = AgeInYearsAndMonths(27);
    if ((TaxpayerMale() && a >= 65) || (TaxpayerFemale() && a >= 63.5L))
        return 9;
    const bool veteranBand = (TaxpayerMale() && a >= 60 && a < 65) || (TaxpayerFemale() && a >= 58.5L && a < 63.5L);
    // Here the veteran code must be exactly "V" or "X", unlike the first-letter test of
    // PensionAgeTest.
    if (veteranBand && (veteranCode == QLatin1String("V") || veteranCode == QLatin1String("X")))
        return 9;
    // A blank birth date (age -1) always ends here with code 11.
    ResetSeniorAnswers();
    return 11;
}

}  // namespace dulo
