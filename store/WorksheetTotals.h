#pragma once
// Totals of the worksheets of one type into the item fields of the return,
// the managed fund totals and beneficiary entries, and the operations on
// worksheet lists that the rest of the program uses.
#include "store/DuloFields.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace dulo {

// Flags kept by WorksheetTotals for the question screens (false at start-up).
extern bool WorkAssetsInUse;            // type 10: a work-related asset holds an amount
extern bool BusinessAssetsInUse;        // type 12: a business asset holds an amount
extern bool BusinessLowCostAssetAnswer; // yes/no 726 of worksheet 1 of type 5
extern bool OtherAssetsInUse;           // types 180..199: an asset holds an amount

void WorksheetTotals(int type);

// Empties 710..749/1100..1199 and loads one worksheet through the setters.
void LoadWorksheetFromList(TWorksheetList *list, int number);
// The worksheets of a list are numbered 1..k; k is the number of the last
// record (0 for no list or an empty one).
int LastWorksheetNumber(const TWorksheetList *list);
// Empties 710..749/1100..1199 and copies the cells as saved.
void LoadWorksheetRaw(TWorksheetList *list, int number);
// The numbers from 1 to `last` that worksheets of the list have, ascending,
// each once. A walk over these, rather than over every number up to the
// last, costs what the list holds and never meets a worksheet that is not
// there (a list may have gaps: worksheets deleted, imported or edited by
// hand).
std::vector<int> WorksheetNumbers(const TWorksheetList *list, int last = 0xFFFF);

// Removes one worksheet and renumbers the later ones; true when the list holds records.
bool DeleteWorksheet(int type, int number);
TWorksheetRecord *WorksheetFieldRecord(TWorksheetList *list, int field);
bool WorksheetListHasField(TWorksheetList *list, int field);
bool WorksheetFieldsUnused(int type, std::span<const int> fields);
bool WorksheetFieldsUnused(int type, std::initializer_list<int> fields);

// Managed funds (worksheet type 799).
void ManagedFundsWorksheetTotals();
void SyncManagedFundEntries();
void BeneficiaryEntryTotals();
void ManagedFundCapitalGainFlag();
bool HasManagedFundWorksheets();
bool ManagedFundsHaveTrustAmounts();
bool ManagedFundsHaveCapitalGains();
bool ManagedFundsHaveForeignIncome();

}  // namespace dulo
