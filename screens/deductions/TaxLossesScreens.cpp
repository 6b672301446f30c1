/*
 * Runs the tax-loss pages: a yes/no question, then a page with two grids. XGrid1 lists losses
 * brought forward in PP and NPP columns. XGrid2 is a fixed table that subtracts net exempt income,
 * shows the most that may be applied against each kind of foreign income and against Australian
 * income, and carries the remainder forward. Available fills the brought-forward, available and
 * maximum amounts, and Applied splits the Australian amount and works out what is carried forward;
 * every edit and click reruns them in that order. A forward leave writes the applied and
 * carried-forward amounts to fields and reruns the foreign income calculation.
 */
#include "screens/deductions/TaxLossesScreens.h"

#include "calc/TaxCalcUnit.h"
#include "framework/FrameServices.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/VariableManager.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("L1– Losses – Tax losses of earlier income years");
constexpr int kNextSection = 5201;

// Application-table rows.
constexpr int kBroughtForward = 1;
constexpr int kNetExempt = 2;
constexpr int kAvailable = 3;
constexpr int kAppliedAgainst = 4;
constexpr int kFirstForeign = 5;
constexpr int kAustralian = 10;
constexpr int kCarriedForward = 11;
// The application table's columns: 0 holds the label, 1 the maximum to be applied, 2 the PP amount
// and 3 the NPP amount.
constexpr int kPP = 2;
constexpr int kNPP = 3;

// The foreign income kinds of rows 5 to 9 and the fields their applied
// amounts go to.
constexpr int kForeignIncome[5] = {1318, 1319, 1320, 1321, 1322};
constexpr int kAppliedForeign[5] = {1325, 1326, 1327, 1328, 1329};

const QString kForeignCreditNote = QStringLiteral(
    "The foreign tax credit has been calculated by Dulo and picks up foreign credits attaching to items 18, 19 and 20. "
    "Further, it takes into account any Australian losses of earlier income years applied against foreign income.");

// Labels for rows 1 to 11. Refusal messages join row 4's text with a foreign or Australian row's
// text.
QString RowLabel(int row)
{
    switch (row) {
    case 1: return QStringLiteral("Total tax losses of earlier income years brought forward");
    case 2: return QStringLiteral("Net exempt income for ") + TVariableManager::GetVariable(QStringLiteral("@IncomeYear"));
    case 3: return QStringLiteral("Total losses available this year");
    case 4: return QStringLiteral("Tax losses applied against:");
    case 5: return QStringLiteral(" – Passive foreign income");
    case 6: return QStringLiteral(" – Offshore banking income");
    case 7: return QStringLiteral(" – Foreign termination payment");
    case 8: return QStringLiteral(" – Other foreign income");
    case 9: return QStringLiteral(" – Foreign income without foreign tax credit");
    case 10: return QStringLiteral(" – Australian income");
    case 11: return QStringLiteral("Total tax losses carried forward");
    default: return QString();
    }
}

// Builds the column layout string for both grids' amount columns. The title, length and a T-or-F
// read-only flag are filled into otherwise fixed text.
QString Amount(const char *title, int length, bool readOnly)
{
    return QStringLiteral("%1|2|1|%2|0|%3|F|0|F||||-1|0|F|F|F|")
        .arg(QString::fromUtf8(title))
        .arg(length)
        .arg(readOnly ? QLatin1Char('T') : QLatin1Char('F'));
}

}  // namespace

// ---- page 5101 -----------------------------------------------------------------------

TQ26_01::TQ26_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ26_01"));
    SetCaption(kCaption, 56);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Did you have any undeducted tax losses of earlier income years?<.>\n"
                           "Answer this question whether or not you can claim the losses this year.")});
}

void TQ26_01::FormShow()
{
    // Yes goes to the loss table. On No, if the user agrees to empty the fields, the foreign
    // income calculation reruns and the review mark goes; the page moves on either way.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(5102, sender);
            return;
        }
        static const int fields[] = {208,  209,  516,  1313, 1323, 1324, 1325, 1326,
                                     1327, 1328, 1329, 2040, 2041, 2042, 1393};
        if (ConfirmClearFieldList(fields, int(std::size(fields)), true)) {
            CalcForeignIncome();
            ClearReviewMark(QStringLiteral("TQ26_01"));
        }
        MoveTo(kNextSection, sender);
    });
}

// ---- page 5102 -----------------------------------------------------------------------

TQL1_01::TQL1_01(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQL1_01"));
    SetCaption(kCaption, 236);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 4, 610, 36},
                           "<T1>Tax losses of earlier income years<.>\n"
                           "List the losses brought forward, then apply them against your foreign income.")});

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 44, 430, 110);
    XGrid1->SetColCount(3);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay({QStringLiteral("Description (Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                        Amount("PP amount", 8, false), Amount("NPP amount", 8, false)});
    XGrid1->SetRowCount(4);
    XGrid1->SetColWidths(0, 230);
    XGrid1->SetColWidths(1, 90);
    XGrid1->SetColWidths(2, 90);
    SetControlTag(XGrid1, 516);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();

    XGrid2 = new TXGrid(this);
    XGrid2->setObjectName(QStringLiteral("XGrid2"));
    XGrid2->setGeometry(10, 184, 610, 240);
    XGrid2->SetColCount(4);
    XGrid2->SetRowCount(12);
    XGrid2->SetTitleLines(2);
    // Column 0 holds the row labels and column 1 the maximums, both marked read-only; only the PP
    // and NPP columns take input.
    XGrid2->SetDisplay({QStringLiteral("|0|0|60|0|T|F|0|||||-1|0|F|F|F|"), Amount("(Maximum to\rbe applied)", 10, true),
                        Amount("PP\ramount", 8, false), Amount("NPP\ramount", 8, false)});
    XGrid2->SetFixedCols(2);
    XGrid2->SetFixedRows(2);
    // The cell editor still stands for the first cell of the table before
    // it had fixed columns: it moves to the first cell that may be typed.
    XGrid2->FocusCell(2, 2, true);
    XGrid2->SetColWidths(0, 330);
    XGrid2->SetColWidths(1, 96);
    XGrid2->SetColWidths(2, 84);
    XGrid2->SetColWidths(3, 84);
    XGrid2->SetDefaultRowHeight(16);
    // The first row's label is a title row's text, drawn from 2 pixels below
    // the row's top: the row is a little taller so that it shows whole.
    XGrid2->SetRowHeights(1, 20);
    XGrid2->SetTitleLines(2);
    // The rows are fixed by the row constants, so none is added automatically or deleted.
    XGrid2->RowAutoInc = false;
    XGrid2->DoNotDelete = true;
    SetControlTag(XGrid2, 1313);

    lblVIWarn = new QLabel(this);
    lblVIWarn->setObjectName(QStringLiteral("lblVIWarn"));
    lblVIWarn->setGeometry(10, 428, 610, 16);
    lblVIWarn->setText(VisionImpairedMode
                           ? QStringLiteral("Vision Impaired users may require assistance in completing this screen")
                           : QString());

    // Both grids share one edit handler, which is told the grid that fired.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) { XGrid1SetEditText(XGrid1, col, row); };
    XGrid2->OnSetEditText = [this](int col, int row, const QString &) { XGrid1SetEditText(XGrid2, col, row); };
    XGrid1->OnClick = [this] { XGrid1ClickNetExemptChange(); };
    XGrid2->OnClick = [this] { XGrid2Click(); };
    XGrid2->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) { XGrid2KeyUp(key, shift); };
}

long double TQL1_01::Cell(int col, int row) const
{
    // A blank or unreadable cell counts as 0.
    return StrToFloatOrDefault(XGrid2->Cells(col, row).trimmed(), 0);
}

void TQL1_01::Put(int col, int row, long double value)
{
    // Zero is written as "0". The cell is set only when its text changes, so repeated
    // recalculation leaves unchanged cells alone.
    const QString text = value == 0 ? QStringLiteral("0") : AmountText(value);
    if (XGrid2->Cells(col, row) != text)
        XGrid2->SetCells(col, row, text);
}

void TQL1_01::ChildFormShowLabels()
{
    // Refreshed on each show; row 2's label includes the current income year variable.
    for (int row = 1; row <= kCarriedForward; ++row)
        XGrid2->SetCells(0, row, RowLabel(row));
}

void TQL1_01::Available()
{
    // Column totals are rounded to cents: multiplied by 100, rounded by RoundEven, then divided
    // back.
    const long double ppBroughtForward = RoundEven(XGrid1->ColumnTotal(1) * 100) / 100;
    const long double nppBroughtForward = RoundEven(XGrid1->ColumnTotal(2) * 100) / 100;
    Put(kPP, kBroughtForward, ppBroughtForward);
    Put(kNPP, kBroughtForward, nppBroughtForward);
    // Available is brought forward less net exempt income, never below 0: 1,000 with 300 exempt
    // gives 700, and with 1,200 exempt gives 0.
    ppAvailable_ = std::max<long double>(0, ppBroughtForward - Cell(kPP, kNetExempt));
    nppAvailable_ = std::max<long double>(0, nppBroughtForward - Cell(kNPP, kNetExempt));
    Put(kPP, kAvailable, ppAvailable_);
    Put(kNPP, kAvailable, nppAvailable_);

    // The passive foreign income maximum is field 1318 less field 1396; rows 6 to 9 take the other
    // four foreign income fields as they stand.
    Put(1, kFirstForeign, GetFieldVal(1318) - GetFieldVal(1396));
    for (int k = 1; k < 5; ++k)
        Put(1, kFirstForeign + k, GetFieldVal(kForeignIncome[k]));

    long double appliedForeign = 0;
    for (int field : kAppliedForeign)
        appliedForeign += GetFieldVal(field);
    SetFieldVal(1324, appliedForeign);
    // Field 127 plus the applied foreign amounts, less all five foreign incomes, floored at 0,
    // goes to field 1323. For example, 5,000 plus 200 less 1,000 gives 4,200; with 3,000
    // available, the Australian maximum becomes 3,000.
    long double left = GetFieldVal(127) + appliedForeign;
    for (int field : kForeignIncome)
        left -= GetFieldVal(field);
    SetFieldVal(1323, std::max<long double>(0, left));
    Put(1, kAustralian, std::min(GetFieldVal(1323, false), ppAvailable_ + nppAvailable_));
}

void TQL1_01::Applied()
{
    const long double australian = Cell(1, kAustralian);
    // The Australian maximum is taken from PP first and NPP for the rest: a maximum of 900 with
    // 700 PP and 500 NPP available gives 700 and 200.
    const long double pp = std::min(ppAvailable_, australian);
    Put(kPP, kAustralian, pp);
    Put(kNPP, kAustralian, std::min(nppAvailable_, australian - pp));
    // Carried forward is available less rows 5 to 10 in each column. It can go negative, which
    // CarriedForwardCheck refuses.
    long double ppLeft = ppAvailable_;
    long double nppLeft = nppAvailable_;
    for (int row = kFirstForeign; row <= kAustralian; ++row) {
        ppLeft -= Cell(kPP, row);
        nppLeft -= Cell(kNPP, row);
    }
    Put(kPP, kCarriedForward, ppLeft);
    Put(kNPP, kCarriedForward, nppLeft);
    Put(1, kCarriedForward, ppLeft + nppLeft);
}

bool TQL1_01::MaximumCheck(int row)
{
    // A row's PP plus NPP may equal but not exceed its maximum in column 1.
    if (Cell(kPP, row) + Cell(kNPP, row) <= Cell(1, row))
        return true;
    ShowInformation(RowLabel(kAppliedAgainst) + QLatin1Char(' ') + RowLabel(row) +
                    QStringLiteral(" cannot be greater than ") + XGrid2->Cells(1, row));
    return false;
}

bool TQL1_01::CarriedForwardCheck(int col, int row)
{
    // The message's limit is what the cell could hold, the negative remainder plus the cell: 500
    // entered with −200 carried forward gives 300.
    const long double left = Cell(col, kCarriedForward);
    if (left >= 0)
        return true;
    ShowInformation((col == kPP ? QStringLiteral("PP Amount") : QStringLiteral("NPP Amount")) + QStringLiteral(" for ") +
                    RowLabel(kAppliedAgainst) + QLatin1Char(' ') + RowLabel(row) +
                    QStringLiteral(" cannot be greater than ") + AmountText(left + Cell(col, row)));
    return false;
}

void TQL1_01::XGrid1SetEditText(TXGrid *grid, int col, int row)
{
    // Emptying a refused cell calls back here.
    if (editing_)
        return;
    editing_ = true;
    // Recomputed before the tests so that they read current totals.
    Available();
    Applied();
    // In XGrid1, an amount typed on a row with no description is emptied.
    if (grid == XGrid1 && col != 0 && XGrid1->Cells(0, row).isEmpty() && !XGrid1->Cells(col, row).isEmpty())
        XGrid1->SetCells(col, row, QString());
    // Only the foreign and Australian rows are tested. A refused cell is emptied and refocused,
    // and the table is recomputed; the row maximum is checked before the carried-forward amount.
    if (grid == XGrid2 && row >= kFirstForeign && row <= kAustralian) {
        auto refuse = [&] {
            XGrid2->SetCells(col, row, QString());
            XGrid2->FocusCell(col, row, true);
            Available();
            Applied();
        };
        if (!MaximumCheck(row))
            refuse();
        else if ((col == kPP || col == kNPP) && !CarriedForwardCheck(col, row))
            refuse();
    }
    Available();
    Applied();
    editing_ = false;
}

void TQL1_01::XGrid1ClickNetExemptChange()
{
    Available();
    Applied();
}

void TQL1_01::XGrid2Click()
{
    const int row = XGrid2->Row();
    // Available is rerun only when the clicked row can change it. PP and NPP stay locked on the
    // computed and heading rows.
    if (row == kBroughtForward || row == kNetExempt)
        Available();
    Applied();
    const bool locked = row == kAvailable || row == kAppliedAgainst || row == kAustralian || row == kCarriedForward;
    XGrid2->SetColumnLocked(kPP, locked);
    XGrid2->SetColumnLocked(kNPP, locked);
}

void TQL1_01::XGrid2KeyUp(int &key, Qt::KeyboardModifiers shift)
{
    // No row may be added to the application table.
    if (key == Qt::Key_Insert && (shift & Qt::ControlModifier))
        key = 0;
}

void TQL1_01::FormShow()
{
    ChildFormShowLabels();
    RecalculateReturnToFixedPoint();
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
    // Foreign income is calculated before Available and Applied fill the table from the fields.
    CalcForeignIncome();
    Available();
    Applied();
    RegisterCheckedNext(kNextSection);
}

void TQL1_01::LeaveCheck()
{
    // Runs also when the user moves back: the table must hold.
    bool passed = true;
    // Each test loop stops at the first failure, so only one message shows.
    for (int row = kFirstForeign; row <= kAustralian && passed; ++row)
        passed = MaximumCheck(row);
    // The refusal names the first row that applies an amount in the column,
    // with the most that row may hold.
    for (int col : {kPP, kNPP})
        for (int row = kFirstForeign; row <= kAustralian && passed; ++row)
            if (Cell(col, row) != 0)
                passed = CarriedForwardCheck(col, row);
    if (passed)
        return;
    XGrid2->setFocus(Qt::OtherFocusReason);
    Veto();
}

void TQL1_01::NextPassed()
{
    ClearReviewMark(objectName());
    // Fields 208 and 209 take the amounts applied against Australian income. Fields 2040 and 2041
    // take carried forward, floored at 0, plus those same amounts, and 2042 takes their sum: 400
    // carried and 300 applied give 700.
    const long double ppAustralian = Cell(kPP, kAustralian);
    const long double nppAustralian = Cell(kNPP, kAustralian);
    SetFieldVal(208, ppAustralian);
    SetFieldVal(209, nppAustralian);
    SetFieldVal(2040, std::max<long double>(0, Cell(kPP, kCarriedForward)) + ppAustralian);
    SetFieldVal(2041, std::max<long double>(0, Cell(kNPP, kCarriedForward)) + nppAustralian);
    SetFieldVal(2042, GetFieldVal(2040, false) + GetFieldVal(2041, false));
    long double appliedForeign = 0;
    // Each foreign row's PP plus NPP goes to its field in kAppliedForeign, and their sum goes to
    // field 1324.
    for (int k = 0; k < 5; ++k) {
        const long double applied = Cell(kPP, kFirstForeign + k) + Cell(kNPP, kFirstForeign + k);
        SetFieldVal(kAppliedForeign[k], applied);
        appliedForeign += applied;
    }
    SetFieldVal(1324, appliedForeign);
    CalcForeignIncome();
    // The foreign credit note is stored only when, after the recalculation, some loss is applied
    // against foreign income.
    if (GetFieldVal(1324) > 0)
        SetFieldLst(1393, QStringList{kForeignCreditNote});
    else
        ClearField(1393);
}

}  // namespace dulo
