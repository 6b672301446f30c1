/*
 * Builds the column definition lines and the shared table screen used by the deduction items.
 * TDeductionTableScreen creates its grid and attention box in the constructor and binds the grid
 * to the list field. The derived screen then sets nextPage_, totalField_ and the other switches.
 * FormShow registers the next page, LeaveCheck can veto Next on a half-filled row, and NextPassed
 * writes the column total into the total field.
 */
#include "screens/deductions/DeductionTables.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QStyle>

namespace dulo {

QString DescriptionColumn(int maxLength, const QString &title)
{
    return QStringLiteral("%1|2|0|%2|0|F|F|0|||||-1|0|F|F|F|")
        .arg(title.isEmpty() ? QStringLiteral("Description\r(Not sent to the Quarbel)") : title)
        .arg(maxLength);
}

QString AmountColumn(const QString &title, int decimals)
{
    return QStringLiteral("%1|2|1|8|0|F|F|%2|F||||-1|0|F|F|F|").arg(title).arg(decimals);
}

QString SourceColumn() { return QStringLiteral("Source|2|0|2|0|T|F|0|||||-1|0|T|T|T|"); }

void WidenFirstColumn(TXGrid *grid)
{
    // Take a grid 430 wide with frame 1, a 16-pixel scroll bar, line width 1 and one other column
    // 80 wide. Then used = 1 + 81 = 82 and room = 430 - 2 - 16 - 82 - 8 = 322. Zero-width hidden
    // columns take no room, and the first column is only ever widened, never narrowed.
    int used = grid->GridLineWidth();
    for (int c = 1; c < grid->ColCount(); ++c)
        if (grid->ColWidths(c) > 0)
            used += grid->ColWidths(c) + grid->GridLineWidth();
    const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int room = grid->width() - 2 * grid->frameWidth() - bar - used - 8;
    if (room > grid->ColWidths(0))
        grid->SetColWidths(0, room);
}

TDeductionTableScreen::TDeductionTableScreen(QWidget *parent, const char *name, const QString &caption,
                                             int helpContext, int listField, const QStringList &columns, int rows,
                                             const QRect &gridBounds, const QString &notes)
    : TCheckedNextScreen(parent), listField_(listField)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(caption, helpContext);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(gridBounds);
    XGrid1->SetColCount(int(columns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(columns);
    XGrid1->SetRowCount(rows);
    // Columns whose definition begins with "Source|", as SourceColumn's does, get width 0 before
    // the widening, so they take none of the room.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].startsWith(QLatin1String("Source|")))
            XGrid1->SetColWidths(c, 0);
    WidenFirstColumn(XGrid1);
    SetControlTag(XGrid1, listField);
    YellowBoxLbl = new TTextLbl(this);
    YellowBoxLbl->setObjectName(QStringLiteral("YellowBoxLbl"));
    // With grid bounds {10, 60, 430, 190}, right() is 439. The box therefore starts at 449, is 171
    // wide and is 190 high whatever the grid's height.
    YellowBoxLbl->setGeometry(gridBounds.right() + 10, gridBounds.top(), 610 - gridBounds.right(), 190);
    YellowBoxLbl->SetText(FitOverlongLines(notes, YellowBoxLbl->width()));
    XGrid1->OnClick = [this] {
        YellowBoxLbl->SetCurrentSection(sectionFor_ ? sectionFor_(XGrid1->Col()) : XGrid1->Col() + 1);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        if (!value.isEmpty() && col != 0 && XGrid1->Cells(0, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

void TDeductionTableScreen::FormShow()
{
    YellowBoxLbl->SetCurrentSection(1);
    RegisterCheckedNext(nextPage_);
}

void TDeductionTableScreen::LeaveCheck()
{
    if (!checkIncomplete_ || GoingBack())
        return;
    // Row 0 is skipped. A cell counts toward any when it is non-empty, but toward all only when it
    // is non-blank after trimming. So a row of spaces alone is refused too, and the first refused
    // row vetoes Next and stops the scan.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        bool any = false, all = true;
        for (int c = 0; c < XGrid1->ColCount(); ++c) {
            const QString cell = XGrid1->Cells(c, r);
            any = any || !cell.isEmpty();
            all = all && !cell.trimmed().isEmpty();
        }
        if (any && !all) {
            MessageDlg(QStringLiteral("The table must be completed before going to the next screen."), mtError,
                       mbOKOnly, 0);
            Veto();
            return;
        }
    }
}

void TDeductionTableScreen::NextPassed()
{
    if (clearReviewMark_)
        ClearReviewMark(objectName());
    // With the default column 1 and rounding on, a total of 12.50 is stored as 12 and 13.50 as 14.
    if (totalField_) {
        const long double total = XGrid1->ColumnTotal(totalColumn_);
        SetFieldVal(totalField_, roundTotal_ ? RoundEven(total) : total, true);
    }
}

void TDeductionTableScreen::StoreTable()
{
    QStringList rows;
    XGrid1->SaveToList(rows);
    SetFieldLst(listField_, rows);
}

}  // namespace dulo
