#include "store/PartnershipTrustRoutines.h"

namespace dulo {

void SetWorksheetPrintTexts() {}
bool GridColumnHasAmount(int, int, int) { return false; }
void SetPartnershipShares(long double, long double, long double, long double, long double, long double, long double,
                          long double, long double, long double, long double, long double)
{
}
void SetTrustShares(long double, long double, long double, long double, long double, long double, long double,
                    long double, long double, long double, long double)
{
}
void PartnershipTrustRecalc() {}
void BuildPartnershipScheduleList(const QStringList *, const QStringList *) {}
void PartnershipRowsList(QStringList &list) { list.clear(); }
void TrustRowsList(QStringList &list) { list.clear(); }
bool HasPartnershipOrTrustRows() { return false; }
void CheckField2124IfData() {}
void SyncField2468() {}
bool EntrepreneursIncomeTest() { return false; }
void SetBusinessIncomeFields(long double, long double, long double, long double) {}
bool WorksheetCheckRequired() { return false; }

}  // namespace dulo
