#pragma once
// Pension-age and veteran-age tests of the taxpayer and the spouse at the end
// of the income year (30/06/2008). Pension ages: men 65, women 63.5; veteran
// pension ages: men 60, women 58.5. A male taxpayer's spouse is tested
// against the women's ages and a female taxpayer's against the men's.
#include <QString>

namespace dulo {

// Taxpayer at pension age (or veteran age with "V"/"X" first in the code
// field); writes field 922 (1 yes, 2 no).
bool PensionAgeTest(int codeField);
// Spouse at pension age (or veteran age with "W"/"X" first in the code field).
bool SpousePensionAgeTest(int codeField);
// A government pension in field 67 with its type in 68; writes field 923.
bool HasGovernmentPension();
bool SpouseVeteranAgeBand();
bool TaxpayerVeteranAgeBand();
// The next screen of the senior offset questions: 9 or 11 (then the senior
// answers 853, 103, 815 and 1311 are reset).
int SeniorEligibilityCode(const QString &veteranCode);

}  // namespace dulo
