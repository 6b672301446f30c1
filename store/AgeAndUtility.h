#pragma once
// Small routines beside the recompute: ages, additional-information entries,
// accumulators, the history list and the Yes/No warning box.
#include <QDate>
#include <QString>

namespace dulo {

long double TaxpayerAgeAt(const QDate &date);
void RemoveAdditionalInfoEntry(const QString &name);
QString GetField274Text();
inline void IncExtended(long double &variable, long double amount) { variable += amount; }
inline void DecExtended(long double &variable, long double amount) { variable -= amount; }
bool IsResident();
int AgeAtEndOfIncomeYear();
bool NoTaxFilesFound();
void ClearHistory();
bool ConfirmWarning(const QString &message, const QString &caption);

}  // namespace dulo
