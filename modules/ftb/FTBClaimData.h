#pragma once
// The claim's people as the store holds them: spouse worksheets (kind 19),
// dependant worksheets (kind 22), the lists built from them, and the fields
// that remember which person the interview is on.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace dulo {
class TTextLbl;
}

namespace dulo::ftb {

struct TDateTable;

inline constexpr int kSpouseKind = 19;
inline constexpr int kDependantKind = 22;

// The number of spouse worksheets (the highest worksheet number of kind 19).
int SpouseCount();

// The lines of the list field that worksheet index + 1 of the kind holds
// (empty when it holds none), and their replacement: a worksheet holding no
// such list is left as it is.
void GetWorksheetGrid(int kind, int index, int field, QStringList &lines);
void SetWorksheetGrid(int kind, int index, int field, const QStringList &lines);

// Sorts by upper-case text, ascending; equal texts keep their order.
void SortListText(QStringList &list);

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

// The next person of the maintenance questions. A dependant lacking answers,
// else the next listed dependant after the current one, becomes current:
// screen 52; nobody left: 58.
int NextMaintenanceDependant();
// Nobody needs answers (or no payers are listed): field 1282 "0", screen 48;
// else the first spouse lacking them (-1, the claimant) becomes current: 44.
int NextMaintenanceSpouse();

// The person's name and wording put into a screen text: the first "DName"
// (the current dependant's name), the first "SName" (the current spouse's)
// with "HaveHas" and "WasWere" as "has" and "was"; for the claimant every
// "SName", "HaveHas", "WasWere" becomes "You", "have", "were".
void FillDependantName(TTextLbl *label);
void FillSpouseWording(TTextLbl *label);
void FillClaimantWording(TTextLbl *label);

// Asks before answers that are no longer needed are cleared: when some of
// the fields holds data, a warning box (No the default) shows `text` under
// `caption`; Yes clears them all. With `withName`, every "XXX" (any case) in
// caption and text becomes `name`. True when nothing held data or on Yes.
bool ConfirmDeleteFields(const QList<int> &fields, const QString &caption, const QString &name, bool withName,
                         const QString &text);

// A departure without a return: some data row has its first column filled
// and its second empty.
bool GridHasOpenPeriod(const TDateTable &grid);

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
