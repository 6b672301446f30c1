#pragma once
// The checks the claim screens share when they are left (messages, date
// tables), where the dependant questions go next by age, and the lists of
// children for whom a return to work can be claimed.
#include "calc/FTBHelpers.h"

#include <QDate>
#include <QStringList>

#include <utility>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QObject;

namespace dulo {
class TXGrid;
}

namespace dulo::ftb {

// OK boxes with the application title, and a Yes/No box titled "Question".
void ShowError(const QString &text);
void ShowInformation(const QString &text);
bool AskQuestion(const QString &text);

// Leave checks, run in a row while a screen is left: each clears the
// frame's leave-allowed flag when its control is not answered (and, with
// report, tells the user) and does nothing once the flag is clear, so only
// the first failure is reported.
// A blank date ("  /  /    " or nothing): the edit box takes the focus.
void RequireDate(QLineEdit *edit, const QString &message, bool report);
// Neither of two check boxes or radio buttons ticked.
void RequireEitherChecked(QAbstractButton *first, QAbstractButton *second, const QString &message, bool report);
// No item chosen in a drop-down list.
void RequireChoice(QComboBox *combo, const QString &message, bool report);

// Whether an item is chosen and it reads `text` (any case).
bool ComboSelectedIs(const QComboBox *combo, const QString &text);
// Chooses the item reading exactly `text`; none when no item does.
void SelectComboText(QComboBox *combo, const QString &text);

// Whether a form's tagged controls hold data: a non-empty entry (not an
// empty date or bracket mask) or a ticked box. A non-form says so in a box
// and answers false.
bool ScreenHasData(QObject *form);

// A date table as the checks read it: row 0 holds the titles.
struct TDateTable {
    TGridCellsView cells;
    int colCount = 0;
};
// A screen's grid read as a date table (it must outlive the table).
TDateTable GridTable(const TXGrid *grid);
bool GridIsBlank(const TDateTable &grid);
bool GridHasData(const TDateTable &grid);

// The four table checks; with report, a failure shows its message.
// `optional` lists the columns that may stay blank ("1,2").
bool RequiredCellsFilled(const TDateTable &grid, const QString &optional, bool report);
bool DatesInOrder(const TDateTable &grid, int startColumn, int endColumn, bool report);
bool CoversPeriod(const TDateTable &grid, int startColumn, int endColumn, bool report, const QDate &from,
                  const QDate &to);
bool NoOverlap(const TDateTable &grid, int startColumn, int endColumn, bool report);
bool CheckDateTable(const TDateTable &grid, int startColumn, int endColumn, bool report, const QString &optional,
                    const QDate &from, const QDate &to);

// Where the dependant questions go from the dependant's age: false with
// screen 36 (no dependant) or 31 (25 or more on 1 July 2007, ineligible
// reason 1); else true with 30 (income details) or 32 (circumstances).
bool RouteDependantByAge(int index, int &nextScreen);
// 51 when some dependant is under 16 on 1 July 2007, else 50.
int RouteDependantMaintenance();

// A child of the list: name and worksheet number (1-based).
using TReturnToWorkChild = std::pair<QString, int>;

// The dependants under 16 on 1 July 2007.
std::vector<TReturnToWorkChild> ReturnToWorkYoungChildren();
// The dependants 18 or younger on 31 December 2007 in full-time education
// (the whole period, at the start, or a study change during the year).
std::vector<TReturnToWorkChild> ReturnToWorkStudents();

// True when the claim has no spouse or neither list has a child: the
// return-to-work questions are then skipped.
bool NobodyReturnsToWork();

}  // namespace dulo::ftb
