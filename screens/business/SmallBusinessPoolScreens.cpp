/*
 * Builds the small business pool pages: the immediate write-off table and the general and
 * long-life pools, on a shared base. The base lays out the PP and NPP percentage boxes, a hidden
 * worksheet name and an editable grid, and it opens worksheet 17 number 1. Each page's Recompute
 * fills the computed cells from the entered ones and writes the results to worksheet and item
 * fields. Next goes to page 1745 through LeaveCheck, which insists that PP and NPP add up to 100
 * whenever the table gives a result. The pool page also refuses category 5 and 6 amounts on the
 * wrong side of $1,000 as a cell is left.
 */
#include "screens/business/SmallBusinessPoolScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/SmallBusinessPools.h"

namespace dulo {

namespace {

// Six column specs, one per column of the write-off grid (SetColCount 6).
const QStringList kImmediateColumns = {
    QStringLiteral("Description\r(Not sent to the Quarbel)|0|0|30|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Business use\rpercentage|2|1|6|0|F|F|2|F|0|100||-1|0|T|F|F|"),
    QStringLiteral("Adjustable\rvalue or 2nd\relement cost|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Deductible\ramount|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Termination\rvalue|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Assessable\ramount|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
};

// Eight column specs for the pool grid. The category column's spec carries the count of choices,
// then the choices joined by '|'.
QStringList PoolColumns(bool longLife)
{
    QStringList categories = {
        QStringLiteral("1 - New asset"),
        QStringLiteral("2 - Existing asset added to pool"),
        QStringLiteral("3 - 2nd element expense (eg. improvement) to asset in opening pool"),
        QStringLiteral("4 - 2nd element expense (eg. improvement) to existing asset added to pool this year"),
        QStringLiteral("5 - 2nd element expense (eg. improvement) of $1,000 or more to a small business asset that "
                       "has had an immediate write-off"),
        QStringLiteral("6 - Second 2nd element expense (eg. improvement) less than $1,000 "),
        QStringLiteral("7 - Asset in opening pool that has been disposed of"),
    };
    // The long-life pool offers categories 1 to 4 and 7, so its list holds 5 entries instead of 7.
    // Each entry still starts with its code, and RowSetUp and CellLeft read that first character.
    if (longLife)
        categories = {categories[0], categories[1], categories[2], categories[3], categories[6]};
    return {
        QStringLiteral("Description\r(Not sent to the Quarbel)|0|0|30|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("\rCategory|2|0|1|0|F|T|0|||||7|1|%1|%2|T|F|F|")
            .arg(categories.size())
            .arg(categories.join(QLatin1Char('|'))),
        QStringLiteral("Business use\rpercentage|2|1|6|0|F|F|2|F|0|100||-1|0|T|F|F|"),
        QStringLiteral("\rAmount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("Taxable purpose\ramount|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("\rDeduction|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("Termination\rvalue|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("Reduced\rtermination value|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
    };
}

// Zero and negative results leave the cell empty; positive ones show in whole dollars.
QString Shown(long double v) { return v > 0 ? QString::number(double(v), 'f', 0) : QString(); }

}  // namespace

// ---- shared ---------------------------------------------------------------------------

TSmallBusinessPoolScreen::TSmallBusinessPoolScreen(QWidget *parent, const char *name, int gridField, int columns,
                                                   int ppField, int nppField)
    : TBusinessScreen(parent, name, false)
{
    HelpContext = 1146;
    ShowPrevButton = false;
    ShowDeleteButton = true;
    Declare({
        decl::Label("lblPP", {10, 312, 60, 17}, "PP %"),
        decl::Edit("edtPP", {70, 310, 80, 21}, ppField, ntPercentage).Max(8).Dec(3).Chars("0..9,."),
        decl::Label("lblNPP", {170, 312, 60, 17}, "NPP %"),
        decl::Edit("edtNPP", {230, 310, 80, 21}, nppField, ntPercentage).Max(8).Dec(3).Chars("0..9,."),
        // The worksheet's name: it keeps the frame from taking a worksheet
        // with table rows only for an empty one.
        decl::Edit("edDesc", {0, 0, 10, 10}, 710).Hidden(),
    });
    edtPP = Find<TTaxEdit>(QStringLiteral("edtPP"));
    edtNPP = Find<TTaxEdit>(QStringLiteral("edtNPP"));
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 40, 610, 260);
    XGrid1->SetColCount(columns);
    XGrid1->SetRowCount(8);
    XGrid1->SetTitleLines(3);
    // The tag ties the grid to its worksheet field: 744 for the write-off, and 745 or 746 for the
    // pools.
    SetControlTag(XGrid1, gridField);
    // Entering the table keeps the cell the user clicked.
    XGrid1->KeepCellOnEnter = true;
    // Changing a percentage recomputes, because the pool results are split by PP and NPP.
    for (TTaxEdit *box : {edtPP, edtNPP})
        connect(box, &QLineEdit::textChanged, this, [this] { Recompute(); });
    if (FrameWnd)
        FrameWnd->OpenWorksheet(17, 1);
}

void TSmallBusinessPoolScreen::FormShow()
{
    if (FrameWnd)
        FrameWnd->AddToHistory = false;
    if (InterviewPosition.section == 17)
        setWindowTitle(kBusinessItemCaption);
    // A worksheet without a name gets a default one.
    if (GetFieldText(710).isEmpty())
        Find<TTaxEdit>(QStringLiteral("edDesc"))->setText(QStringLiteral("Business - Simplified Tax System"));
}

QString TSmallBusinessPoolScreen::SplitMessage() const
{
    return QStringLiteral("Total apportioned (PP % + NPP %) must equal 100%.");
}

void TSmallBusinessPoolScreen::Put(int col, int row, const QString &text)
{
    // Only a changed cell is written: writing the cell being edited would
    // disturb its editor.
    if (XGrid1->Cells(col, row) != text)
        XGrid1->SetCells(col, row, text);
}

// Commas are stripped and text that isn't a number counts as 0, so "1,250" gives 1250 and "abc"
// gives 0.
long double TSmallBusinessPoolScreen::Cell(int col, int row) const
{
    bool ok = false;
    const long double v = QString(XGrid1->Cells(col, row)).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Strips the sign, so "60%" gives 60; text Qt cannot read as a number gives 0.
long double TSmallBusinessPoolScreen::Percent(TTaxEdit *box) const
{
    const long double v = QString(box->text()).remove(QLatin1Char('%')).trimmed().toDouble();
    return v;
}

int TSmallBusinessPoolScreen::DataRows() const { return XGrid1->RowCount(); }

void TSmallBusinessPoolScreen::LeaveCheck()
{
    // An entered zero counts as 0 in the sum below.
    for (TTaxEdit *box : {edtPP, edtNPP})
        if (box->NumValue() == kEnteredZero)
            box->SetNumValue(0);
    // With no result any split passes. A result with 60 and 30 is refused: the focus goes to PP
    // and Veto keeps the page.
    if (HasResult() && Percent(edtPP) + Percent(edtNPP) != 100) {
        MessageDlg(SplitMessage(), mtError, mbOKOnly, 0);
        edtPP->setFocus();
        Veto();
    }
}

// ---- immediate write-off ------------------------------------------------------------------

TQSTS_imm::TQSTS_imm(QWidget *parent) : TSmallBusinessPoolScreen(parent, "TQSTS_imm", 744, 6, 729, 730)
{
    Declare({decl::TextLbl("TextLbl1", {10, 3, 610, 30}, "<T1>Small business immediate write-off")});
    XGrid1->SetDisplay(kImmediateColumns);
    // The write-off follows the table only; the percentages split it on Next.
    for (TTaxEdit *box : {edtPP, edtNPP})
        disconnect(box, &QLineEdit::textChanged, this, nullptr);
    // Leaving any cell but the description of a row without a description empties that cell.
    // Leaving column 2 or a later one recomputes the row.
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &) {
        if (col > 0 && XGrid1->Cells(0, row).trimmed().isEmpty())
            Put(col, row, QString());
        if (col >= 2)
            Recompute();
    };
}

void TQSTS_imm::FormShow()
{
    TSmallBusinessPoolScreen::FormShow();
    Recompute();
    RegisterCheckedNext(1745, [this] { LeaveCheck(); }, [this] {
        // The write-off totals, deductible in column 3 and assessable in column 5, are each split
        // by the PP percentage. Each part goes to a worksheet field and an item field.
        const TProductionSplit d = SplitByPercent(XGrid1->ColumnTotal(3), Percent(edtPP));
        const TProductionSplit a = SplitByPercent(XGrid1->ColumnTotal(5), Percent(edtPP));
        for (const auto &[fields, value] : {std::pair{std::pair{711, 1379}, d.pp}, std::pair{std::pair{717, 1380}, d.npp},
                                           std::pair{std::pair{723, 1454}, a.pp}, std::pair{std::pair{724, 1455}, a.npp}}) {
            SetFieldVal(fields.first, value);
            SetFieldVal(fields.second, value);
        }
        // Field 735 gets the sum of the two deduction parts.
        SetFieldVal(735, d.pp + d.npp);
    });
}

void TQSTS_imm::Recompute()
{
    for (int row = 1; row < DataRows(); ++row) {
        const auto empty = [&](int col) { return XGrid1->Cells(col, row).trimmed().isEmpty(); };
        // A row with nothing in its first three columns loses its deductible amount, and one with
        // columns 3 and 4 empty loses its assessable amount.
        if (empty(0) && empty(1) && empty(2))
            Put(3, row, QString());
        if (empty(3) && empty(4))
            Put(5, row, QString());
        const long double use = Cell(1, row);
        if (!empty(2)) {
            // Column 2's amount is taken at the row's business use percentage in column 1. The
            // message below comes on each recompute while the amount is above 999.
            const long double deductible = PercentOf(Cell(2, row), use);
            Put(3, row, QString::number(double(deductible), 'f', 0));
            if (deductible > 999)
                MessageDlg(QStringLiteral("The deductible amount must be less than $1,000."), mtError, mbOKOnly, 0);
        } else {
            Put(3, row, QString());
        }
        // The assessable amount comes from the termination value in column 4, at the same
        // percentage.
        Put(5, row, empty(4) ? QString() : QString::number(double(PercentOf(Cell(4, row), use)), 'f', 0));
    }
}

bool TQSTS_imm::HasResult() const
{
    // Counts only totals above the entered-zero mark as a result.
    return XGrid1->ColumnTotal(3) > kEnteredZero || XGrid1->ColumnTotal(5) > kEnteredZero;
}

// ---- general and long-life pools ---------------------------------------------------------

TSmallBusinessPool::TSmallBusinessPool(QWidget *parent, const char *name, bool longLife)
    : TSmallBusinessPoolScreen(parent, name, longLife ? 746 : 745, 8, longLife ? 733 : 731, longLife ? 734 : 732),
      longLife_(longLife)
{
    Declare({decl::TextLbl("TextLbl1", {10, 3, 610, 30},
                           longLife ? "<T1>Long-life small business pool" : "<T1>General small business pool")});
    const int base = longLife ? 1 : 0;
    ResultLbl = new TTextLbl(this);
    ResultLbl->setObjectName(QStringLiteral("ResultLbl"));
    ResultLbl->setGeometry(330, 305, 290, 90);
    // The long-life pool uses the next field of each pair and the next pair of assessable fields.
    // General uses 712, 718, 725, 726 and 747; long-life uses 713, 719, 727, 728 and 748.
    const int ppD = 712 + base, nppD = 718 + base, ppA = 725 + 2 * base, nppA = 726 + 2 * base, close = 747 + base;
    ResultLbl->SetText(FitOverlongLines(QStringLiteral("Your PP deduction is: <V%1>\nYour NPP deduction is: <V%2>\nYour PP assessable "
                                      "amount is: <V%3>\nYour NPP assessable amount is: <V%4>\n")
                           .arg(ppD)
                           .arg(nppD)
                           .arg(ppA)
                           .arg(nppA) +
                       (longLife ? QStringLiteral("Your closing long-life small business pool balance is:  <V%1>")
                                 : QStringLiteral("Your closing general small business pool balance is:  <V%1>"))
                           .arg(close),
        ResultLbl->width()));
    // An empty field shows $0 once either deduction field holds data, and shows nothing before
    // that.
    ResultLbl->OnScreenTag = [ppD, nppD](TTextLbl *, int tag, QString &text) {
        if (FieldIsEmpty(tag))
            text = FieldHasData(ppD) || FieldHasData(nppD) ? QStringLiteral("$0") : QString();
        else
            text = QStringLiteral("$") + GetFieldText(tag);
    };
    XGrid1->SetDisplay(PoolColumns(longLife));
    // A click sets which columns can be edited for the clicked row, then recomputes.
    XGrid1->OnClick = [this] {
        RowSetUp(XGrid1->Row());
        Recompute();
    };
    XGrid1->OnExitCell = [this](int col, int row, int &toCol, int &toRow, bool &enter) {
        CellLeft(col, row, toCol, toRow, enter);
    };
}

void TSmallBusinessPool::FormShow()
{
    TSmallBusinessPoolScreen::FormShow();
    // Row 1 is the opening balance row; setting it up writes its fixed description.
    RowSetUp(1);
    Recompute();
    RegisterCheckedNext(
        1745,
        [this] {
            // A category refused at its row keeps the screen even when a
            // frame button took the focus from the table.
            if (cellRefused_)
                return Veto();
            LeaveCheck();
        },
        [this] {
            Recompute();
            // With no taxable amount, deduction or reduced termination value and no second row,
            // row 1's description is cleared, so an unused pool keeps no text.
            if (XGrid1->ColumnTotal(4) == 0 && XGrid1->ColumnTotal(5) == 0 && XGrid1->ColumnTotal(7) == 0 &&
                XGrid1->Cells(0, 2).trimmed().isEmpty())
                Put(0, 1, QString());
        });
}

void TSmallBusinessPool::RowSetUp(int row)
{
    // The opening balance row takes only an amount in column 3; columns 1, 2 and 6 are read-only
    // and 4 and 7 are emptied.
    if (row <= 1) {
        Put(0, 1,
                         longLife_ ? QStringLiteral("Opening long-life small business pool balance for current year")
                                   : QStringLiteral("Opening general small business pool balance for current year"));
        for (int col : {1, 2, 4, 6, 7})
            Put(col, 1, QString());
        XGrid1->MakeColumnEditable(3);
        for (int col : {1, 2, 6})
            XGrid1->MakeColumnReadOnly(col);
        return;
    }
    // Editability is set for whole columns, so it follows the row that was last set up.
    for (int col : {1, 2, 6})
        XGrid1->MakeColumnEditable(col);
    // The code is the first character of the category text, so "7 - Asset in opening pool..."
    // gives 7. Category 7 takes no amount, and categories 4 to 6 take no termination value.
    const int category = XGrid1->Cells(1, row).trimmed().left(1).toInt();
    if (category == 7) {
        XGrid1->MakeColumnReadOnly(3);
        Put(3, row, QString());
    } else {
        XGrid1->MakeColumnEditable(3);
    }
    if (category >= 4 && category <= 6) {
        XGrid1->MakeColumnReadOnly(6);
        Put(6, row, QString());
    } else {
        XGrid1->MakeColumnEditable(6);
    }
}

void TSmallBusinessPool::CellLeft(int col, int row, int &toCol, int &toRow, bool &enter)
{
    // Reset each time a cell is left, so only the latest refusal can block Next.
    cellRefused_ = false;
    if (row < 1)
        return;
    const bool described = !XGrid1->Cells(0, row).trimmed().isEmpty();
    const bool categorised = !XGrid1->Cells(1, row).trimmed().isEmpty();
    // Rows below the opening balance need a description and then a category before anything else
    // stays.
    if (row > 1 && col >= 2 && (!described || !categorised))
        Put(col, row, QString());
    if (row > 1 && !described) {
        for (int c = 1; c < XGrid1->ColCount(); ++c)
            Put(c, row, QString());
        return;
    }
    if (row > 1 && !categorised) {
        for (int c = 2; c < XGrid1->ColCount(); ++c)
            Put(c, row, QString());
        return;
    }
    // Only the general pool checks the $1,000 limits, and only below the opening balance row.
    if (longLife_ || row <= 1)
        return;
    const int category = XGrid1->Cells(1, row).trimmed().left(1).toInt();
    const long double amount = Cell(3, row);
    QString message;
    // For example, category 5 with 600 and category 6 with 1,500 are each refused; category 5 with
    // 0 passes.
    if (category == 5 && amount > 0 && amount < 1000)
        message = QStringLiteral("Category 5 amounts must be $1,000 or more. Select the correct category before "
                                 "continuing.");
    else if (category == 6 && amount >= 1000)
        message = QStringLiteral("Category 6 amounts must be less than $1,000. Select the correct category before "
                                 "continuing.");
    if (message.isEmpty())
        return;
    MessageDlg(message, mtError, mbOKOnly, 0);
    cellRefused_ = true;
    // The user goes back to the row's amount: a move to another cell of the
    // table goes there instead; otherwise (leaving the amount itself, or the
    // focus leaving the table) the cell is not left and the table keeps the
    // focus. Not a move made later: it would check the cell again, and show
    // the box again.
    if (col != 3 && (toCol != col || toRow != row)) {
        toCol = 3;
        toRow = row;
    } else {
        enter = false;
    }
}

void TSmallBusinessPool::Recompute()
{
    std::vector<TPoolRow> rows;
    for (int row = 1; row < DataRows(); ++row) {
        TPoolRow r;
        // Row 1 is the opening balance, with category 0. A later row with an empty category also
        // gets 0, and the writing loop below stops there.
        r.category = row == 1 ? 0 : XGrid1->Cells(1, row).trimmed().left(1).toInt();
        if (row > 1 && XGrid1->Cells(1, row).trimmed().isEmpty())
            r.category = 0;
        else if (row > 1 && r.category == 0)
            r.category = 2;   // an unknown code takes the full rate
        r.usePercent = Cell(2, row);
        r.amount = Cell(3, row);
        r.termination = Cell(6, row);
        rows.push_back(r);
    }
    const TPoolResult result = CalcSmallBusinessPool(rows, longLife_, Percent(edtPP), Percent(edtNPP));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        if (i > 0 && rows[i].category == 0)
            break;
        Put(5, row, Shown(rows[i].deduction));
        // Row 1 gets only its deduction; its taxable and reduced termination cells stay empty.
        if (i > 0) {
            Put(4, row, Shown(rows[i].taxable));
            Put(7, row, Shown(rows[i].reducedTermination));
        }
    }
    const int base = longLife_ ? 1 : 0;
    // Each result goes to a worksheet field and an item field. For example, the general PP
    // deduction goes to 712 and 1381, and the long-life one to 713 and 1383.
    const struct {
        int worksheet, item;
        long double value;
    } out[] = {{712 + base, 1381 + 2 * base, result.ppDeduction},
               {718 + base, 1382 + 2 * base, result.nppDeduction},
               {725 + 2 * base, 1456 + 2 * base, result.ppAssessable},
               {726 + 2 * base, 1457 + 2 * base, result.nppAssessable}};
    for (const auto &o : out) {
        SetFieldVal(o.worksheet, o.value);
        SetFieldVal(o.item, o.value);
    }
    SetFieldVal(747 + base, result.closing);
    // Repaints the result label so its tags show the fields just written.
    ResultLbl->update();
}

bool TSmallBusinessPool::HasResult() const
{
    // A reduced termination total of either sign counts, as does a deduction total above the
    // entered-zero mark.
    return XGrid1->ColumnTotal(5) > kEnteredZero || std::abs(double(XGrid1->ColumnTotal(7))) > double(kEnteredZero);
}

QString TSmallBusinessPool::SplitMessage() const
{
    return longLife_ ? QStringLiteral("Total apportioned (PP% + NPP%) must equal 100%.")
                     : TSmallBusinessPoolScreen::SplitMessage();
}

}  // namespace dulo
