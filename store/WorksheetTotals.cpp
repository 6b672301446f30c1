#include "store/WorksheetTotals.h"

namespace dulo {

bool WorkAssetsInUse = false;
bool BusinessAssetsInUse = false;
bool BusinessLowCostAssetAnswer = false;
bool OtherAssetsInUse = false;

void WorksheetTotals(int) {}
void LoadWorksheetFromList(TWorksheetList *, int) {}
void LoadWorksheetRaw(TWorksheetList *, int) {}
bool DeleteWorksheet(int, int) { return false; }
TWorksheetRecord *WorksheetFieldRecord(TWorksheetList *, int) { return nullptr; }
bool WorksheetListHasField(TWorksheetList *, int) { return false; }
bool WorksheetFieldsUnused(int, std::span<const int>) { return true; }
bool WorksheetFieldsUnused(int type, std::initializer_list<int> fields)
{
    return WorksheetFieldsUnused(type, std::span<const int>(fields.begin(), fields.size()));
}
void ManagedFundsWorksheetTotals() {}
void SyncManagedFundEntries() {}
void BeneficiaryEntryTotals() {}
void ManagedFundCapitalGainFlag() {}
bool HasManagedFundWorksheets() { return false; }
bool ManagedFundsHaveTrustAmounts() { return false; }
bool ManagedFundsHaveCapitalGains() { return false; }
bool ManagedFundsHaveForeignIncome() { return false; }

}  // namespace dulo
