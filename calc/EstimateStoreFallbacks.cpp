#include "calc/EstimateStoreFallbacks.h"

#include "platform/DateFormats.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

namespace dulo {

namespace {

const QDate kIncomeYearEnd(2008, 6, 30);

bool VeteranCode(int codeField, QChar a, QChar b)
{
    const QChar c = FieldFirstChar(codeField);
    return c == a || c == b;
}

}  // namespace

bool EstimatePensionAgeTest(int codeField)
{
    const long double a = TaxpayerAgeAt(kIncomeYearEnd);
    const bool male = FieldChecked(4);
    const bool female = FieldChecked(5);
    const bool veteran = VeteranCode(codeField, QLatin1Char('V'), QLatin1Char('X'));
    const bool result = (male && a >= 65) || (female && a >= 63.5L) || (male && a >= 60 && veteran)
                        || (female && a >= 58.5L && veteran);
    SetFieldInt(922, result ? 1 : 2);
    return result;
}

bool EstimateSpousePensionAgeTest(int codeField)
{
    const QString text = GetFieldText(265);
    if (DateTextIsBlank(text))
        return false;
    const QDate birth = ParseShortDate(text.left(10));
    if (!birth.isValid())
        return false;
    const int w = YearsBetween(birth, kIncomeYearEnd);
    const long double a = YearsAndMonthsBetween(birth, kIncomeYearEnd);
    const bool male = FieldChecked(4);
    const bool female = FieldChecked(5);
    const bool veteran = VeteranCode(codeField, QLatin1Char('W'), QLatin1Char('X'));
    return (female && w >= 65) || (male && a >= 63.5L) || (female && w >= 60 && veteran)
           || (male && a >= 58.5L && veteran);
}

bool EstimateHasGovernmentPension()
{
    const bool result = GetFieldVal(67, false) >= 1 && FieldHasData(68);
    SetFieldInt(923, result ? 1 : 2);
    return result;
}

bool EstimateHasSpouseAtEndOfYear()
{
    if (!FieldHasData(262))
        return false;
    const QString to = GetFieldText(269).trimmed();
    return to.isEmpty() || to == QStringLiteral("30/06/2008");
}

bool EstimateHasForeignIncomeData()
{
    for (int n : {1318, 1319, 1320, 1321, 1322, 1421, 1423, 1425, 1427, 192, 417, 189, 191, 1394, 1399})
        if (FieldHasData(n))
            return true;
    return false;
}

}  // namespace dulo
