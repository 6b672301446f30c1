#pragma once
// The claim's people as the store holds them: spouse worksheets (kind 19),
// dependant worksheets (kind 22), the lists built from them, and the fields
// that remember which person the interview is on.
#include <QString>
#include <QStringList>

#include <vector>

namespace dulo::ftb {

inline constexpr int kSpouseKind = 19;
inline constexpr int kDependantKind = 22;

// The number of spouse worksheets (the highest worksheet number of kind 19).
int SpouseCount();

// One line per saved record of `field` across the kind's worksheets, in
// list order (absent fields add no line).
QStringList WorksheetColumnList(int kind, int field);

// The first worksheet index (from 0) of the kind whose name (710) is exactly
// `name`; -1 when none.
int FindDependantByName(const QString &name);
int FindSpouseByName(const QString &name);

// The dependants under 16 on 1 July 2007, by worksheet index, in order
// (rebuilt by CollectMaintenanceDependants; empty on a fresh load).
const std::vector<int> &MaintenanceDependants();
void CollectMaintenanceDependants();
void ReleaseMaintenanceDependants();
// "index=name" lines: the maintenance-relevant dependants, the spouses.
void ListMaintenanceDependants(QStringList &list);
void ListSpouses(QStringList &list);

// Whether everybody of the kind has maintenance answers: false with the
// first person lacking them (index -1 for the claimant's own answers).
bool FirstIncompletePerson(int kind, int &index, bool checkPayers);

// Navigation-state fields: the integer of the field's text, -1 when empty.
int CurrentSpouse();
void SetCurrentSpouse(int index);
int CurrentDependant();
void SetCurrentDependant(int index);
int PrevBlockedScreen();
void SetPrevBlockedScreen(int screen);
int IneligibleReason();
void SetIneligibleReason(int reason);
void SetNavigatorJumpFlag(bool on);
void SetSpouseMaintenanceDone(int value);

// The return-to-work worksheet being edited: -1 on a fresh load, -2 while a
// new period is added.
extern int CurrentReturnToWorkPeriod;

}  // namespace dulo::ftb
