/*
 * Implements the rules that grid screens attach to their cell and key events for rows whose flag
 * column reads "Y", which are downloaded rows, or "N", which are typed rows. It also holds helpers
 * that swap data-source codes and labels, sort grids, and check TFN or identity edits against
 * downloaded Medicare data. Most rules read the grid's current cell through Col() and Row() and
 * answer Abort to cancel the event. Message text depends on the shared ShownPageIndex, and the
 * identity checks read and write stored fields through GetFieldStr and SetFieldStr.
 */
#include "framework/GridRules.h"

#include "store/CommonUtilsUnit.h"
#include "store/DeductionItems.h"
#include "store/DuloFields.h"
#include "store/OffsetItems.h"
#include "store/PersonalTitles.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/TableLists.h"

#include <QApplication>

#include <cmath>

namespace dulo {

namespace {

// Joins the lines of every message with CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// True when ShownPageIndex equals any listed page; an empty list gives false.
bool IsPageIn(std::initializer_list<int> pages)
{
    for (int p : pages)
        if (ShownPageIndex == p)
            return true;
    return false;
}

// Flag compares nothing itself; CurrentRowIsY below tests the current row's flag for an exact,
// case-sensitive "Y".
QString Flag(TXGrid *grid, int flagColumn, int row) { return grid->Cells(flagColumn, row); }

bool CurrentRowIsY(TXGrid *grid, int flagColumn) { return Flag(grid, flagColumn, grid->Row()) == QLatin1String("Y"); }

// Meta and other modifiers are ignored, so Shift+Meta counts as Shift alone, while Shift+Ctrl does
// not.
bool ShiftAlone(Qt::KeyboardModifiers s)
{
    return (s & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
}
bool CtrlAlone(Qt::KeyboardModifiers s)
{
    return (s & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

// Tab, LF and CR commit an edit and so are never treated as typing into a protected cell.
bool IsCommitKey(QChar key) { return key == QLatin1Char('\t') || key == QLatin1Char('\n') || key == QLatin1Char('\r'); }

// Header titles sit in row 0; each CR becomes a space so the title reads on one line inside a
// message, while any LF is left as it is.
QString TitleWithoutBreaks(TXGrid *grid, int column)
{
    QString t = grid->Cells(column, 0);
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

// A null box reads as empty text, so a missing TFN box compares as an empty TFN.
QString Trimmed(const QLineEdit *box) { return box ? box->text().trimmed() : QString(); }

// Removes spaces only, so "123 456 789" and "123456789" compare equal.
QString NoBlanks(QString s) { return s.remove(QLatin1Char(' ')); }

// The list holds cells flat, with `columns` cells per row, and integer division drops a trailing
// partial row. Rows are deleted from the last to the first so that a deletion never shifts a row
// still to be visited. For example, 16 entries in 8 columns visit rows 1 and then 0, deleting each
// whose cell in `column` is "0".
void DeleteSourceRows(int field, int columns, int column)
{
    QStringList *list = GetFieldLst(field);
    if (!list)
        return;
    for (int r = int(list->size() / columns) - 1; r >= 0; --r)
        if (GetTableCell(list, column, r, columns) == QLatin1String("0"))
            DeleteTableRow(list, columns, r);
    SetFieldLst(field, list);
}

// Chosen when no date-of-birth box is passed.
const QString kMessage1 = QStringLiteral(
    "You have previously downloaded your Medicare Financial Tax Statement.\r\n"
    "Proceeding to change your TFN or name will cause this information to be deleted.\r\n"
    "Are you sure you wish to continue with this change?");
// Chosen when a date-of-birth box is passed, since the date then takes part in the check.
const QString kMessage2 = QStringLiteral(
    "You have previously downloaded your Medicare Benefit Tax Statement.\r\n"
    "Proceeding to change your TFN, name or date of birth will cause this information to be deleted.\r\n"
    "Are you sure you wish to continue with this change?");

}  // namespace

// ---- data sources -------------------------------------------------------------

void SourceCodesToLabels(TXGrid *grid, int column)
{
    // A cell is replaced only when DataSourceLabel returns a non-empty label, so cells with no
    // label, such as the header, keep their text.
    for (int r = 0; r < grid->RowCount(); ++r) {
        const QString label = DataSourceLabel(grid->Cells(column, r));
        if (!label.isEmpty())
            grid->SetCells(column, r, label);
    }
}

// The reverse of SourceCodesToLabels: a cell changes only when DataSourceCode gives a non-empty
// code.
void SourceLabelsToCodes(TXGrid *grid, int column)
{
    for (int r = 0; r < grid->RowCount(); ++r) {
        const QString code = DataSourceCode(grid->Cells(column, r));
        if (!code.isEmpty())
            grid->SetCells(column, r, code);
    }
}

namespace {

// Orders the rows by source, and by key within a source. Two text columns
// take one sort on both: a stable sort by the key and then by the source
// gives that same order. A key of another type may not convert, and then only
// its own sort stops with the error shown while the sort by source still runs.
void SortGridByKeyAndSource(TXGrid *grid, int keyColumn, int sourceColumn)
{
    if (grid->ColumnType(keyColumn) == ctText && grid->ColumnType(sourceColumn) == ctText) {
        grid->SortByColumns(QStringLiteral("%1,%2").arg(sourceColumn).arg(keyColumn));
        return;
    }
    grid->SortByColumns(QString::number(keyColumn));
    grid->SortByColumns(QString::number(sourceColumn));
}

}  // namespace

// Sorts while the column still holds codes, then shows labels, so the order follows the codes and
// not the label text.
void SortGridShowingSources(TXGrid *grid, int keyColumn, int sourceColumn)
{
    SortGridByKeyAndSource(grid, keyColumn, sourceColumn);
    SourceCodesToLabels(grid, sourceColumn);
}

// Labels go back to codes before sorting, so this gives the same order as SortGridShowingSources.
void SortGridStoringSources(TXGrid *grid, int keyColumn, int sourceColumn)
{
    SourceLabelsToCodes(grid, sourceColumn);
    SortGridByKeyAndSource(grid, keyColumn, sourceColumn);
}

// Scans every row from 0, the header included.
bool GridHasPrefilledRow(TXGrid *grid, int flagColumn)
{
    for (int r = 0; r < grid->RowCount(); ++r)
        if (grid->Cells(flagColumn, r) == QLatin1String("Y"))
            return true;
    return false;
}

// ---- identity changes ------------------------------------------------------------

bool CheckIdentityChangeAgainstPrefill(QLineEdit *tfnBox, QLineEdit *dobBox, QLineEdit *familyNameBox, bool &allowed,
                                       int previousTitleIndex, QComboBox *titleBox, QLineEdit *otherNamesBox,
                                       QLineEdit *firstNameBox)
{
    // Returns at once, unchanged, when the change was already refused, no TFN is stored, or no
    // date of birth (field 27) is stored.
    const QString storedTfn = NoBlanks(GetFieldStr(1));
    if (!allowed || storedTfn.isEmpty() || FieldIsEmpty(27))
        return allowed;
    const QString enteredTfn = NoBlanks(Trimmed(tfnBox));
    // A missing box counts as unchanged; otherwise its trimmed text must equal the stored field
    // exactly.
    auto same = [](QLineEdit *box, int field) { return !box || Trimmed(box) == GetFieldStr(field); };
    // The title is compared by the abbreviation of previousTitleIndex against field 6, so
    // titleBox's current index is never read here.
    const bool titleSame = !titleBox || TitleAbbreviation(previousTitleIndex) == GetFieldStr(6);
    if (enteredTfn == storedTfn && same(dobBox, 27) && same(familyNameBox, 7) && same(firstNameBox, 576) &&
        same(otherNamesBox, 577) && titleSame)
        return allowed;
    // With no prefilled health rows there is nothing to lose, so no warning is shown.
    if (!HasPrefilledHealthRows())
        return allowed;
    // On confirmation, rows whose source cell is "0" are deleted from lists 972 (8 columns, source
    // in column 7) and 500 (6 columns, source in column 5). The listed screens' review marks are
    // cleared, and the totals are recomputed last so they see only the rows left.
    if (ConfirmWarningBox(dobBox ? kMessage2 : kMessage1)) {
        ConfirmClearFields({2013, 2023, 2024, 2025, 2035, 2113}, false);
        DeleteSourceRows(972, 8, 7);
        DeleteSourceRows(500, 6, 5);
        for (const char *screen : {"TQM2_02", "TQM2_11", "TQM2_13", "TQT8_01", "TQ40_01"})
            ClearReviewMark(QString::fromLatin1(screen));
        PrivateHealthInsuranceTotals();
        MedicalExpensesTotal();
    } else {
        // On refusal, focus goes to the first changed box in the order TFN, date of birth, family
        // name, first name, other names, title. Every given box is then reset from its stored
        // field, and the title is also written back to field 6.
        allowed = false;
        QWidget *focus = nullptr;
        if (enteredTfn != storedTfn)
            focus = tfnBox;
        else if (!same(dobBox, 27))
            focus = dobBox;
        else if (!same(familyNameBox, 7))
            focus = familyNameBox;
        else if (!same(firstNameBox, 576))
            focus = firstNameBox;
        else if (!same(otherNamesBox, 577))
            focus = otherNamesBox;
        else if (!titleSame)
            focus = titleBox;
        if (focus)
            focus->setFocus();
        if (dobBox)
            dobBox->setText(GetFieldStr(27));
        if (familyNameBox)
            familyNameBox->setText(GetFieldStr(7));
        if (firstNameBox)
            firstNameBox->setText(GetFieldStr(576));
        if (otherNamesBox)
            otherNamesBox->setText(GetFieldStr(577));
        if (titleBox) {
            titleBox->setCurrentIndex(previousTitleIndex);
            SetFieldStr(6, TitleAbbreviation(previousTitleIndex));
        }
        if (tfnBox)
            tfnBox->setText(GetFieldStr(1));
    }
    return allowed;
}

// A narrower form of the identity check: only the TFN and date of birth are compared. It warns
// only when field 2013 holds data, and on confirmation it clears fields, 500 among them, without
// deleting rows or recomputing totals.
bool CheckTfnChangeAgainstPrefill(QLineEdit *tfnBox, QLineEdit *dobBox, bool &allowed)
{
    const QString storedTfn = NoBlanks(GetFieldStr(1));
    if (!allowed || storedTfn.isEmpty() || FieldIsEmpty(27))
        return allowed;
    const QString enteredTfn = NoBlanks(Trimmed(tfnBox));
    const bool dobSame = !dobBox || Trimmed(dobBox) == GetFieldStr(27);
    if (enteredTfn == storedTfn && dobSame)
        return allowed;
    if (!FieldHasData(2013))
        return allowed;
    if (ConfirmWarningBox(dobBox ? kMessage2 : kMessage1)) {
        ConfirmClearFields({500, 2013, 2023, 2024, 2025, 2035, 2113}, false);
    } else {
        allowed = false;
        if (dobBox)
            dobBox->setText(GetFieldStr(27));
        // Focus goes to the TFN box when there is no date box or the TFN changed; otherwise the
        // date-of-birth change caused the warning.
        if (!dobBox || enteredTfn != storedTfn) {
            if (tfnBox)
                tfnBox->setFocus();
        } else {
            dobBox->setFocus();
        }
        if (tfnBox)
            tfnBox->setText(GetFieldStr(1));
    }
    return allowed;
}

// ---- messages ----------------------------------------------------------------------

QString PrefilledColumnMessage()
{
    return QStringLiteral("This column cannot be edited as it is a pre-filled record.") + kCrLf +
           QStringLiteral("You can delete an entire row by holding down Ctrl and pressing the Delete key.");
}

QString InformationOnlyFieldMessage()
{
    return QStringLiteral("You cannot edit this field as it is for information purposes only.") + kCrLf +
           QStringLiteral("You can delete an entire row by holding down Ctrl and pressing the Delete key.");
}

QString InformationOnlyColumnsMessage()
{
    QString text = QStringLiteral("You cannot edit this field as it is for information purposes only.") + kCrLf;
    // Pages 802, 902, 2606 and 2609 get no middle line. Pages 504, 602, 1002 and 1202 get "Make
    // any necessary adjustments to the remaining columns.", and every other page gets "Your Share"
    // in its place.
    if (!IsPageIn({802, 902, 2606, 2609})) {
        const QString word = IsPageIn({504, 602, 802, 902, 1002, 1202, 2606, 2609}) ? QStringLiteral("remaining")
                                                                                     : QStringLiteral("Your Share");
        text += QStringLiteral("Make any necessary adjustments to the ") + word + QStringLiteral(" columns.") + kCrLf;
    }
    return text + QStringLiteral("You can also delete an entire row by holding down Ctrl and pressing the Delete key.");
}

QString DownloadedOnlyColumnMessage()
{
    // On the listed pages the columns are information-only; elsewhere the text explains that the
    // column is for downloaded data only.
    if (IsPageIn({504, 602, 802, 902, 1002, 1202, 2606, 2609, 6302, 7502, 7506, 7507}))
        return QStringLiteral("You cannot edit this field as it is for information purposes only.") + kCrLf +
               QStringLiteral("You can also delete an entire row by holding down Ctrl and pressing the Delete key.");
    return QStringLiteral("You cannot edit this field as it only displays data which has been downloaded.") + kCrLf +
           QStringLiteral("It is not required for manual entries. You only need to complete the Description") + kCrLf +
           QStringLiteral("and Your share columns when manually entering data.");
}

// ---- grid event rules -----------------------------------------------------------------

GridEventResult PrefillGridEnterCell(TXGrid *grid, int flagColumn, int keyColumn, const RowDefaultsRoutine &defaults,
                                     int row, int column)
{
    // The flag is read before the defaults run, so defaults that fill this row's flag do not
    // change the decision for this entry. Any row with a key but an empty flag gets its defaults,
    // and a null routine is skipped.
    const QString flag = Flag(grid, flagColumn, row);
    for (int i = 0; i < grid->RowCount(); ++i)
        if (!grid->Cells(keyColumn, i).isEmpty() && grid->Cells(flagColumn, i).isEmpty() && defaults)
            defaults(i);
    // Entering a column at or past the flag in an "N" row shows the message and is refused, except
    // on the last row, which stays enterable.
    if (column >= flagColumn && flag == QLatin1String("N")) {
        AppShowMessage(DownloadedOnlyColumnMessage());
        if (row != grid->RowCount() - 1)
            return GridEventResult::Abort;
    }
    return GridEventResult::Continue;
}

GridEventResult PrefillGridEnterCellAnyColumn(TXGrid *grid, int flagColumn, const RowDefaultsRoutine &defaults, int row,
                                              int column)
{
    const QString flag = Flag(grid, flagColumn, row);
    // Unlike PrefillGridEnterCell, a row counts as started when any of its cells is filled, not
    // only the key cell.
    for (int i = 0; i < grid->RowCount(); ++i) {
        if (!grid->Cells(flagColumn, i).isEmpty())
            continue;
        for (int c = 0; c < grid->ColCount(); ++c)
            if (!grid->Cells(c, i).isEmpty()) {
                if (defaults)
                    defaults(i);
                break;
            }
    }
    if (column >= flagColumn && flag == QLatin1String("N")) {
        AppShowMessage(DownloadedOnlyColumnMessage());
        if (row != grid->RowCount() - 1)
            return GridEventResult::Abort;
    }
    return GridEventResult::Continue;
}

void PrefillGridRememberCell(TXGrid *grid, int column, int row, QString &savedText, bool &canSelect)
{
    // A negative column or row stands for the current cell; canSelect is set true in both cases.
    if (column < 0 || row < 0)
        savedText = grid->Cells(grid->Col(), grid->Row());
    else
        savedText = grid->Cells(column, row);
    canSelect = true;
}

void PrefillGridRestoreCell(TXGrid *grid, int flagColumn, int firstProtectedColumn, bool showMessage, const QString &newText,
                            const QString &savedText, int row, int column, int secondProtectedColumn)
{
    const bool isY = CurrentRowIsY(grid, flagColumn);
    // Acts only on the current cell of a "Y" row when the saved text is non-empty and differs from
    // the new text. For example, saved "120" and new "150" in firstProtectedColumn puts "120"
    // back. Columns other than the two protected ones keep the new text.
    if (column != grid->Col() || row != grid->Row() || savedText.isEmpty() || savedText == newText || !isY)
        return;
    if (column == firstProtectedColumn) {
        grid->SetCells(column, row, savedText);
        if (showMessage)
            AppShowMessage(DownloadedOnlyColumnMessage());
    } else if (column == secondProtectedColumn) {
        grid->SetCells(column, row, savedText);
        if (showMessage)
            AppShowMessage(PrefilledColumnMessage());
    }
}

void PrefillGridClearNewCell(TXGrid *grid, int column, const QString &newText, int row, int watchedColumn)
{
    // The cell's text before this edit reached it is what the editor saw as
    // the grid's own text; a new entry in an empty watched cell is cleared.
    if (column == grid->Col() && row == grid->Row() && column == watchedColumn && !newText.isEmpty() &&
        grid->Cells(column, row).isEmpty())
        grid->SetCells(column, row, QString());
}

GridEventResult FocusGridCellAndAbort(TXGrid *grid, int column, int row)
{
    // A row one past the end is appended, so Tab from the last row has a row to land on. A target
    // out of range skips the move but still aborts, so the key is swallowed.
    if (row == grid->RowCount())
        grid->InsertRow(grid->RowCount());
    if (row >= 0 && row < grid->RowCount() && column >= 0 && column < grid->ColCount())
        grid->FocusCell(column, row, true);
    return GridEventResult::Abort;
}

GridEventResult PrefillGridShiftTab(int &key, Qt::KeyboardModifiers shift, TXGrid *grid, int flagColumn)
{
    // Handles only Shift+Tab from column 0 on a row after row 1; from row 1 the grid's own
    // handling runs.
    if (key != Qt::Key_Tab || !(shift & Qt::ShiftModifier) || grid->Col() != 0 || grid->Row() <= 1)
        return GridEventResult::Continue;
    const int row = grid->Row() - 1;
    // A "Y" row is entered at its last editable column, or left to the default when none is
    // editable. Any other row is entered at the column just before the flag, its last typed
    // column.
    if (Flag(grid, flagColumn, row) == QLatin1String("Y")) {
        for (int c = grid->ColCount() - 1; c >= 0; --c)
            if (!grid->ColumnIsReadOnly(c)) {
                grid->FocusCell(c, row, true);
                return GridEventResult::Abort;
            }
        return GridEventResult::Continue;
    }
    grid->FocusCell(flagColumn - 1, row, true);
    return GridEventResult::Abort;
}

GridEventResult PrefillGridKeyDown(TXGrid *grid, int flagColumn, int nextRowColumn, Qt::KeyboardModifiers shift, int &key,
                                   int protectedColumn)
{
    const bool isY = CurrentRowIsY(grid, flagColumn);
    const int col = grid->Col();
    // The cases are tried in order. In a "Y" row, the protected column refuses every key but Tab,
    // and Delete without Ctrl is refused on flag-or-later columns. Tab on the last typed column of
    // any other row validates and moves to the next row, and Ctrl+Insert sets the column to
    // nextRowColumn. Every case that does not abort falls through to the Shift+Tab rule.
    if (col == protectedColumn && isY) {
        if (key != Qt::Key_Tab) {
            AppShowMessage(InformationOnlyFieldMessage());
            return GridEventResult::Abort;
        }
    } else if (col >= flagColumn && isY && key == Qt::Key_Delete && !(shift & Qt::ControlModifier)) {
        AppShowMessage(InformationOnlyColumnsMessage());
        return GridEventResult::Abort;
    } else if (key == Qt::Key_Tab && !ShiftAlone(shift) && col == flagColumn - 1 && !isY) {
        grid->TakeCurrentDef(col);
        const TXGridColumnDef &d = grid->CurrentDef();
        const QString text = grid->Cells(col, grid->Row());
        // The length check counts the whole text, sign and decimal point included. For example,
        // with MaxLength 5, "123456" fails before any range check.
        if (d.ColType == ctNumeric && text.size() > d.MaxLength) {
            QApplication::beep();
            AppMessageDlg(QStringLiteral("\"") + TitleWithoutBreaks(grid, col) +
                              QStringLiteral("\" exceeds allowed number of digits (") + QString::number(d.MaxLength) +
                              QStringLiteral(")."),
                          mtError, mbOKOnly);
            return GridEventResult::Abort;
        }
        if (d.ColType == ctNumeric) {
            bool ok = false;
            // Text that does not parse is taken as 0, so an empty cell passes whenever the range
            // includes 0.
            long double v = text.toDouble(&ok);
            if (!ok)
                v = 0;
            if (v < d.SmallestValue() || v > d.LargestValue()) {
                QApplication::beep();
                AppMessageDlg(QStringLiteral("Value must be between ") + FormatAmount(d.SmallestValue(), d.Decimals) +
                                  QStringLiteral(" and ") + FormatAmount(d.LargestValue(), d.Decimals) + QStringLiteral("."),
                              mtError, mbOKOnly);
                return GridEventResult::Abort;
            }
        }
        return FocusGridCellAndAbort(grid, nextRowColumn, grid->Row() + 1);
    } else if (key == Qt::Key_Insert && (shift & Qt::ControlModifier)) {
        grid->SetCol(nextRowColumn);
    }
    return PrefillGridShiftTab(key, shift, grid, flagColumn);
}

GridEventResult PrefillGridBlockDelete(TXGrid *grid, int flagColumn, int protectedColumn, Qt::KeyboardModifiers shift, int key)
{
    // CtrlAlone lets plain Ctrl+Delete, the row delete, through, while Ctrl+Shift+Delete is still
    // refused.
    if (grid->Col() == protectedColumn && key == Qt::Key_Delete && !CtrlAlone(shift) && CurrentRowIsY(grid, flagColumn)) {
        AppShowMessage(PrefilledColumnMessage());
        return GridEventResult::Abort;
    }
    return GridEventResult::Continue;
}

void PrefillGridKeyUp(TXGrid *grid, int flagColumn, int resumeColumn, Qt::KeyboardModifiers shift, int key)
{
    // Runs only after Ctrl+Delete in a row that is not "Y", on a flag-or-later column. The cell is
    // blanked, the column moves to resumeColumn and the text is put back, so the cell keeps its
    // text while the cursor moves on.
    if (key != Qt::Key_Delete || !(shift & Qt::ControlModifier) || CurrentRowIsY(grid, flagColumn) || grid->Col() < flagColumn)
        return;
    const int col = grid->Col(), row = grid->Row();
    const QString text = grid->Cells(col, row);
    grid->SetCells(col, row, QString());
    grid->SetCol(resumeColumn);
    grid->SetCells(col, row, text);
    grid->InvalidateGrid();
}

GridEventResult PrefillGridKeyPress(TXGrid *grid, int flagColumn, int keyColumn, QChar key)
{
    // In a "Y" row every non-commit key on flag-or-later columns is refused; the message is
    // skipped under a header reading "Source".
    if (grid->Col() >= flagColumn && CurrentRowIsY(grid, flagColumn) && !IsCommitKey(key)) {
        if (grid->Cells(grid->Col(), 0) != QLatin1String("Source"))
            AppShowMessage(InformationOnlyColumnsMessage());
        return GridEventResult::Abort;
    }
    // While the key cell is empty, typing in any other column is refused except Backspace (code
    // 8), so the key must be entered first.
    if (grid->Cells(keyColumn, grid->Row()).isEmpty() && grid->Col() != keyColumn && key.unicode() != 8)
        return GridEventResult::Abort;
    return GridEventResult::Continue;
}

GridEventResult PrefillGridBlockTyping(TXGrid *grid, int flagColumn, int protectedColumn, QChar key)
{
    // The typing counterpart of PrefillGridBlockDelete: in a "Y" row any non-commit key in the
    // protected column is refused.
    if (grid->Col() == protectedColumn && !IsCommitKey(key) && CurrentRowIsY(grid, flagColumn)) {
        AppShowMessage(PrefilledColumnMessage());
        return GridEventResult::Abort;
    }
    return GridEventResult::Continue;
}

void DeleteRowsWithoutKeyCells(TXGrid *grid, int keyColumn, int limitColumn)
{
    // Deletes bottom-up the rows whose first empty cell is the key cell and whose first filled
    // cell lies past limitColumn.
    for (int r = grid->RowCount() - 1; r >= 0; --r) {
        int firstEmpty = -1, firstFilled = -1;
        if (grid->RowIsPartlyFilled(r, firstEmpty, firstFilled) && firstEmpty == keyColumn && firstFilled > limitColumn)
            grid->DeleteRow(r);
    }
}

void DeleteRowsWithoutKeyCellsFrom(TXGrid *grid, int keyColumn, int limitColumn)
{
    for (int r = grid->RowCount() - 1; r >= 0; --r) {
        int firstEmpty = -1, firstFilled = -1;
        // Empty cells left of keyColumn count as filled here, and the scan stops once both cells
        // are found. For example, with FixedCols 0, keyColumn 1, limitColumn 2 and cells "x", "",
        // "", "5", firstEmpty is 1 and firstFilled is 3, so the row is deleted.
        for (int c = grid->FixedCols(); c < grid->ColCount() && (firstEmpty < 0 || firstFilled < 0); ++c) {
            if (grid->CellIsEmpty(c, r) && c >= keyColumn) {
                if (firstEmpty < 0)
                    firstEmpty = c;
            } else if (c > limitColumn && firstFilled < 0) {
                firstFilled = c;
            }
        }
        if (firstEmpty == keyColumn && firstFilled > limitColumn)
            grid->DeleteRow(r);
    }
}

}  // namespace dulo
