/*
 * Implements the shared leave checks, the date-table checks, the routing of the dependant
 * questions and the return-to-work child lists. The Require functions all read and clear
 * shell::LeaveAllowed, so a screen calls them one after another and the later ones stay silent
 * after the first failure. Date tables are read through a TDateTable, whose cell callback gives
 * titles in row 0 and data from row 1, and every table check skips row 0. Dependant data is read
 * from the dependant worksheets by 0-based index, and birth dates are parsed as dd/MM/yyyy, so
 * blank or malformed text becomes an invalid QDate.
 */
#include "modules/ftb/FTBScreenChecks.h"

#include "calc/FTBHelpers.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "framework/Child.h"
#include "framework/FrameServices.h"
#include "framework/XGrid.h"
#include "modules/ftb/ATICalcs.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "modules/shell/ModuleShell.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace dulo::ftb {

namespace {

// Field 713 of the dependant worksheet is trimmed and parsed as dd/MM/yyyy. Blank or malformed
// text gives an invalid QDate, and the two list builders below skip dependants with such a date.
QDate DateOfBirth(int index)
{
    return QDate::fromString(FTBWorksheetText(kDependantKind, index, 713).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// True on any of three grounds, tested in this order: field 734 is ticked, field 728 holds the
// number 2, or a list entry in field 732 names one of the two education changes. The list comes
// back as a flat string list, and only every third entry from index 1 (1, 4, 7 and so on) is
// compared, exactly and with case.
bool StudiesDuringTheYear(int index)
{
    if (FTBWorksheetChecked(kDependantKind, index, 734))
        return true;
    if (const TFieldCell *start = FTBWorksheetCell(kDependantKind, index, 728);
        start && FTBCellHasValue(start) && FTBCellNumber(start) == 2)
        return true;
    QStringList rows;
    GetWorksheetListRows(kDependantKind, index, 732, rows);
    for (int i = 1; i < rows.size(); i += 3)
        if (rows[i] == QLatin1String("Ceased full time education") ||
            rows[i] == QLatin1String("Commenced or resumed full-time education"))
            return true;
    return false;
}

// Cell goes through the table's callback, so it reads whatever the grid holds when it is called.
QString Cell(const TDateTable &grid, int column, int row) { return grid.cells.cell(column, row); }
QDate CellDate(const TDateTable &grid, int column, int row)
{
    return QDate::fromString(Cell(grid, column, row).trimmed(), QStringLiteral("dd/MM/yyyy"));
}
// A row takes part in the date checks only when both of its date cells hold non-blank text, so
// half-filled rows are left to RequiredCellsFilled.
bool RowHasBothDates(const TDateTable &grid, int startColumn, int endColumn, int row)
{
    return !Cell(grid, startColumn, row).trimmed().isEmpty() && !Cell(grid, endColumn, row).trimmed().isEmpty();
}
QString ShortDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }
// Cells that hold only whitespace count as blank here.
bool RowIsBlank(const TDateTable &grid, int row)
{
    for (int column = 0; column < grid.colCount; ++column)
        if (!Cell(grid, column, row).trimmed().isEmpty())
            return false;
    return true;
}

}  // namespace

void ShowError(const QString &text) { AppMessageDlg(text, mtError, mbOKOnly); }
void ShowInformation(const QString &text) { AppMessageDlg(text, mtInformation, mbOKOnly); }

// Yes is the default button, and any result other than Yes answers false.
bool AskQuestion(const QString &text)
{
    MessageRequest request;
    request.text = text;
    request.caption = QStringLiteral("Question");
    request.style = BoxStyle::YesNo;
    request.icon = BoxIcon::Question;
    request.defaultResult = mrYes;
    return PresentMessage(request) == mrYes;
}

// A null edit, or a flag already cleared by an earlier check, returns at once without touching the
// flag. The untouched date mask counts as blank, and so does a box emptied down to whitespace.
void RequireDate(QLineEdit *edit, const QString &message, bool report)
{
    if (!shell::LeaveAllowed || !edit)
        return;
    const QString text = edit->text();
    if (text != QLatin1String("  /  /    ") && !text.trimmed().isEmpty())
        return;
    shell::LeaveAllowed = false;
    if (report) {
        // The focus moves before the message is shown, so the blank box is the active one once the
        // message is closed.
        edit->setFocus();
        ShowError(message);
    }
}

// A null button counts as unticked, so with both buttons null the check fails.
void RequireEitherChecked(QAbstractButton *first, QAbstractButton *second, const QString &message, bool report)
{
    if (!shell::LeaveAllowed || (first && first->isChecked()) || (second && second->isChecked()))
        return;
    shell::LeaveAllowed = false;
    if (report)
        ShowError(message);
}

// Unlike RequireDate, a null combo fails this check. An index of -1 means nothing is chosen.
void RequireChoice(QComboBox *combo, const QString &message, bool report)
{
    if (!shell::LeaveAllowed || (combo && combo->currentIndex() >= 0))
        return;
    shell::LeaveAllowed = false;
    if (report)
        ShowError(message);
}

// Case is ignored here but not in SelectComboText.
bool ComboSelectedIs(const QComboBox *combo, const QString &text)
{
    return combo && combo->currentIndex() >= 0 &&
           combo->itemText(combo->currentIndex()).compare(text, Qt::CaseInsensitive) == 0;
}

void SelectComboText(QComboBox *combo, const QString &text)
{
    // findText gives -1 when no item matches, and that index clears the current choice.
    if (combo)
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The callback captures the grid pointer rather than a copy of its cells, so later edits show
// through. A null grid gives a table left at its defaults, with no columns.
TDateTable GridTable(const TXGrid *grid)
{
    TDateTable table;
    if (!grid)
        return table;
    table.cells.rowCount = grid->RowCount();
    table.cells.cell = [grid](int column, int row) { return grid->Cells(column, row); };
    table.colCount = grid->ColCount();
    return table;
}

// Only controls whose tag is a valid field number count. Trimming turns the empty date mask "  /
// /    " into "/  /", which is why that form is compared, and an entry reading "()" also counts as
// empty.
bool ScreenHasData(QObject *form)
{
    if (!qobject_cast<TChildForm *>(form)) {
        AppShowMessage(QStringLiteral("Object not a form function screen has data"));
        return false;
    }
    for (QObject *control : form->findChildren<QObject *>()) {
        if (!IsValidFieldNumber(ControlTag(control)))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            const QString text = edit->text().trimmed();
            if (!text.isEmpty() && text != QLatin1String("/  /") && text != QLatin1String("()"))
                return true;
        } else if (auto *box = qobject_cast<QAbstractButton *>(control)) {
            if (box->isCheckable() && box->isChecked())
                return true;
        }
    }
    return false;
}

// Whitespace counts as blank here but as data in GridHasData, which does not trim. A grid whose
// only content is spaces therefore reads both as blank and as having data.
bool GridIsBlank(const TDateTable &grid)
{
    for (int row = 1; row < grid.cells.rowCount; ++row)
        if (!RowIsBlank(grid, row))
            return false;
    return true;
}

bool GridHasData(const TDateTable &grid)
{
    for (int row = 1; row < grid.cells.rowCount; ++row)
        for (int column = 0; column < grid.colCount; ++column)
            if (!Cell(grid, column, row).isEmpty())
                return true;
    return false;
}

// Each comma-separated part is trimmed and read as a column number. For each row, the title of its
// first blank non-optional column is kept, and the row fails once that blank and any filled cell
// have both been seen, in either order. A wholly blank row passes. Example with optional "1,2" and
// four columns: the row 'x','','','' fails on column 3, while '','','','' passes. With report on,
// one message is shown per failing row, because break leaves only the column loop.
bool RequiredCellsFilled(const TDateTable &grid, const QString &optional, bool report)
{
    QList<int> optionalColumns;
    for (const QString &part : optional.split(QLatin1Char(','), Qt::SkipEmptyParts))
        optionalColumns << part.trimmed().toInt();
    bool result = true;
    for (int row = 1; row < grid.cells.rowCount; ++row) {
        bool allEmpty = true;
        QString blankTitle;
        bool blankSeen = false;
        for (int column = 0; column < grid.colCount; ++column) {
            const bool blank = Cell(grid, column, row).trimmed().isEmpty();
            if (blank && !optionalColumns.contains(column) && !blankSeen) {
                blankSeen = true;
                // The title is taken from row 0, and any carriage returns in it are shown as
                // spaces in the message.
                blankTitle = Cell(grid, column, 0);
            }
            if (!blank)
                allEmpty = false;
            if (blankSeen && !allEmpty) {
                result = false;
                if (report)
                    ShowError(QStringLiteral("At least one instance of the required field '") +
                              QString(blankTitle).replace(QLatin1Char('\r'), QLatin1Char(' ')) +
                              QStringLiteral("' is blank. Fill in this field before moving on."));
                break;
            }
        }
    }
    return result;
}

// Stops at the first row whose end date is earlier than its start date, so at most one message is
// shown. Equal dates pass.
bool DatesInOrder(const TDateTable &grid, int startColumn, int endColumn, bool report)
{
    for (int row = 1; row < grid.cells.rowCount; ++row)
        if (RowHasBothDates(grid, startColumn, endColumn, row) &&
            CellDate(grid, endColumn, row) < CellDate(grid, startColumn, row)) {
            if (report)
                ShowError(QStringLiteral("You have at least one instance where dates on a table in this screen are in"
                                         "\r\nan incorrect order (that is, the from or start date is later than the "
                                         "to or end date).\r\nEdit the table to correct this error before moving on."));
            return false;
        }
    return true;
}

// Walks every day from `from` to `to`, inclusive, and looks for a row that spans it, so the work
// grows with the number of days times the number of rows. Example: rows 01/07/2007–31/12/2007 and
// 02/01/2008–30/06/2008, checked against 01/07/2007–30/06/2008, fail on 01/01/2008, and that day
// is the one reported. When `from` is after `to`, no day is walked and the check passes.
bool CoversPeriod(const TDateTable &grid, int startColumn, int endColumn, bool report, const QDate &from,
                  const QDate &to)
{
    std::vector<std::pair<QDate, QDate>> rows;
    for (int row = 1; row < grid.cells.rowCount; ++row)
        if (RowHasBothDates(grid, startColumn, endColumn, row))
            rows.emplace_back(CellDate(grid, startColumn, row), CellDate(grid, endColumn, row));
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        bool covered = false;
        for (const auto &[start, end] : rows)
            if (start <= day && day <= end) {
                covered = true;
                break;
            }
        if (!covered) {
            if (report)
                ShowError(QStringLiteral("Information regarding the whole period from ") + ShortDate(from) +
                          QStringLiteral(" to ") + ShortDate(to) + QStringLiteral(" has not been entered.") +
                          QStringLiteral("\r\n\r\nAt least one date ") + ShortDate(day) +
                          QStringLiteral(" is missing. Check this table covers the whole period before moving on."));
            return false;
        }
    }
    return true;
}

// The start and end of each row are tested against the inclusive span of every other row. A row
// nested inside another, two identical rows, or a row that ends on the day the next one begins all
// fail, while 31/12/2007 followed by a row from 01/01/2008 passes. Only the first overlapping date
// found is reported.
bool NoOverlap(const TDateTable &grid, int startColumn, int endColumn, bool report)
{
    std::vector<std::pair<QDate, QDate>> rows;
    for (int row = 1; row < grid.cells.rowCount; ++row)
        if (RowHasBothDates(grid, startColumn, endColumn, row))
            rows.emplace_back(CellDate(grid, startColumn, row), CellDate(grid, endColumn, row));
    for (size_t i = 0; i < rows.size(); ++i)
        for (const QDate &date : {rows[i].first, rows[i].second})
            for (size_t j = 0; j < rows.size(); ++j)
                if (j != i && rows[j].first <= date && date <= rows[j].second) {
                    if (report)
                        ShowError(QStringLiteral("You have at least one overlapping date in a table on this screen (") +
                                  ShortDate(date) +
                                  QStringLiteral(").\r\nEdit the table so there are no overlapping dates before "
                                                 "moving on.\r\nNote that the date periods are inclusive of the from "
                                                 "and to dates."));
                    return false;
                }
    return true;
}

// All four checks run before their results are combined, with no short-circuit, so with report on
// each failing check shows its own message, in this order.
bool CheckDateTable(const TDateTable &grid, int startColumn, int endColumn, bool report, const QString &optional,
                    const QDate &from, const QDate &to)
{
    const bool filled = RequiredCellsFilled(grid, optional, report);
    const bool ordered = DatesInOrder(grid, startColumn, endColumn, report);
    const bool covered = CoversPeriod(grid, startColumn, endColumn, report, from, to);
    const bool apart = NoOverlap(grid, startColumn, endColumn, report);
    return filled && ordered && covered && apart;
}

// An index of -1 means there is no dependant. The age is counted in whole years from the birth
// date to the start of the income year. Studying here means field 734 has any value at all, which
// is narrower than StudiesDuringTheYear, and the age given to DependantIncomeRequired is taken at
// 30 June 2008.
bool RouteDependantByAge(int index, int &nextScreen)
{
    if (index == -1) {
        nextScreen = 36;
        return false;
    }
    const QDate born = DateOfBirth(index);
    if (YearsBetween(born, IncomeYearStart()) >= 25) {
        nextScreen = 31;
        SetIneligibleReason(1);
        return false;
    }
    const bool studying = FTBWorksheetHasValue(kDependantKind, index, 734);
    nextScreen = DependantIncomeRequired(YearsBetween(born, QDate(2008, 6, 30)), studying) ? 30 : 32;
    return true;
}

// The result depends only on whether ListMaintenanceDependants yields any entry.
int RouteDependantMaintenance()
{
    QStringList dependants;
    ListMaintenanceDependants(dependants);
    return dependants.isEmpty() ? 50 : 51;
}

// Each entry pairs field 710 with the 1-based worksheet number, so the dependant at index 0 is
// entered as 1.
std::vector<TReturnToWorkChild> ReturnToWorkYoungChildren()
{
    std::vector<TReturnToWorkChild> children;
    const int count = FTBWorksheetCount(kDependantKind);
    for (int index = 0; index < count; ++index) {
        const QDate born = DateOfBirth(index);
        if (born.isValid() && YearsBetween(born, IncomeYearStart()) < 16)
            children.emplace_back(FTBWorksheetText(kDependantKind, index, 710), index + 1);
    }
    return children;
}

// Ages are taken at 31 December 2007, and anyone older than 18 is skipped before the study test
// runs.
std::vector<TReturnToWorkChild> ReturnToWorkStudents()
{
    std::vector<TReturnToWorkChild> children;
    const int count = FTBWorksheetCount(kDependantKind);
    for (int index = 0; index < count; ++index) {
        const QDate born = DateOfBirth(index);
        if (!born.isValid() || YearsBetween(born, ConstDate20071231()) > 18)
            continue;
        if (StudiesDuringTheYear(index))
            children.emplace_back(FTBWorksheetText(kDependantKind, index, 710), index + 1);
    }
    return children;
}

// With no spouse, neither list is built. The list of students is built only when there are no
// young children.
bool NobodyReturnsToWork()
{
    return SpouseCount() == 0 || (ReturnToWorkYoungChildren().empty() && ReturnToWorkStudents().empty());
}

}  // namespace dulo::ftb
