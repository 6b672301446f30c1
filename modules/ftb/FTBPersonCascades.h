#pragma once
// Keeps the claim's references to a spouse or dependant consistent: before
// a person's worksheet is deleted, what else refers to the person is listed,
// asked about once and removed; a spouse's new name is written wherever the
// old one was used.
#include <QString>
#include <QStringList>

namespace dulo::ftb {

inline constexpr int kReturnToWorkKind = 1333;

// Asked by the frame before it deletes worksheet `number` of `kind`; false
// cancels the deletion. Spouses and dependants are asked about; any other
// kind: true (a return-to-work period first renumbers the later periods).
bool DeletePersonChecked(int kind, int number);
bool DeleteSpouseChecked(int index);
bool DeleteDependantChecked(int index);

// Writes the new name over the old one in the marital status and blind
// pension tables and in every dependant's maintenance tables (first column
// only, exact match). Nothing when the names are equal or the old is empty.
void RenamePersonReferences(const QString &oldName, const QString &newName);

// The table routines (first column of rows `stride` items long). Claim
// tables match case-blind and trimmed; worksheet tables exactly.
int CountInClaimTable(int field, int stride, const QString &name);
int DeleteFromClaimTable(int field, int stride, const QString &name);
int CountInWorksheetTables(int kind, int field, int stride, const QString &name);
int DeleteFromWorksheetTables(int kind, int field, int stride, const QString &name);

}  // namespace dulo::ftb
