#pragma once
// The text variables of the tax year ("@TaxYear", "@EndTaxYear_Long"...) and
// the internal ones ("#EnableRequirements"...), which screen texts, hints,
// captions and messages name instead of spelling out years, dates,
// thresholds and limits.
#include <QString>

namespace dulo {

// Defines or replaces one text variable.
void SetTextVariable(const QString &name, const QString &value);

// Run once at start-up, before any screen text is laid out: fixes the
// regional formats, defines every variable of the tax year and lastly the
// internal variables from the client settings.
void RegisterTextVariables();

// The internal variables, read from the plain client settings
// (HKLM "Software\Dulo\Client"): "#EnableRequirements" and "#ShowTagsOnForms"
// are "1" when "ShowRequirements" / "ShowTagsOnForms" hold the text 1 (else
// not set); "#RequirementsURL" is the stored address, else the built-in one;
// "@ITHelpDeskPhone" is HelpDeskPhone() (store/SaveOpen.h).
void SetInternalTextVariables();

// The client settings key and the built-in requirements address.
QString ClientSettingsKeyPath();
QString DefaultRequirementsURL();

// "65 years"; "63 years and 6 months".
QString YearsMonthsText(long double years);

}  // namespace dulo
