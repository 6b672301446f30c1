/*
 * Two table screens of the capital gains interview. Page 2019 takes the capital gains in each
 * trust distribution, and page 2101 is the manual calculation table of events whose gain or loss
 * was worked out by hand. Each screen builds an XGrid from column descriptor strings, ties it to a
 * stored field with SetControlTag and puts a totals row beneath it. When shown, each installs its
 * CheckValid as the frame's validate callback and NextClick as the answer handler. Click handlers
 * fill derived cells, the manual table's exit-cell handler rejects a bad entry at once, and
 * CheckValid refuses to leave at the first bad row.
 */
#include "modules/cgt/CGTGainTables.h"

#include "framework/NavigatorFrame.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

namespace dulo::cgt {

using namespace choicecol;

namespace {

// Builds a column descriptor string for SetDisplay, with fields separated by '|'. It takes a
// title, a display length and a read-only flag written as T or F; the other fields are fixed.
QString Text(const QString &title, int length, bool readOnly)
{
    return QStringLiteral("%1|0|0|%2|0|%3|F|0|||||-1|0|F|F|F|").arg(title).arg(length).arg(readOnly ? 'T' : 'F');
}
// A pick column writes the item count followed by the items joined with '|', so no item may
// contain '|' without shifting every later field.
QString Pick(const QString &title, int length, const QStringList &items)
{
    return QStringLiteral("%1|0|0|%2|0|F|T|0|||||1|%3|%4|T|F|F|").arg(title).arg(length).arg(items.size()).arg(items.join('|'));
}
// An amount column adds its decimals and a T/F flag for negatives. The nine trust gains pass
// false; the trust net gain and the manual amounts keep the default true.
QString Amount(const QString &title, int length, int decimals, bool readOnly, bool negatives = true)
{
    return QStringLiteral("%1|2|1|%2|0|%3|F|%4|%5||||-1|0|F|F|F|")
        .arg(title)
        .arg(length)
        .arg(readOnly ? 'T' : 'F')
        .arg(decimals)
        .arg(negatives ? 'T' : 'F');
}

// A cell read as a number; `absent` for an empty cell or one that is not a number.
long double Entered(const QString &text, long double absent)
{
    // The absent value lets callers tell a blank from an entered zero. CheckValid passes -1, so
    // "0" counts as entered; XGrid1ExitCell passes 0, so blanks and zeros both count as nothing.
    const QString t = text.trimmed();
    return t.isEmpty() ? absent : StrToFloatOrDefault(t, absent);
}

// Shows the message, blocks both closing and leaving the screen, and puts the cursor on the cell
// at fault.
void Refuse(TChildForm *screen, TXGrid *grid, const QString &message, int col, int row, bool &canClose)
{
    screen->ShowInformation(message);
    canClose = false;
    shell::LeaveAllowed = false;
    grid->PutOnCell(col, row);
}

void ShowNavigator()
{
    // Does nothing when there is no frame.
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->NavigatorFrame->setVisible(true);
}

const QString kNeedsDescription = QStringLiteral("Each row of data must have an asset description present.");

}  // namespace

// Gives the hidden Section column's text for a type code: an empty string for an empty code, the
// section of a listed code (for example "RN" gives "Real estate"), and "Not Allocated" for any
// other code. Callers trim the code first.
QString ManualRowSection(const QString &type)
{
    if (type.isEmpty())
        return QString();
    struct TSection { std::initializer_list<const char *> codes; const char *section; };
    static const TSection sections[] = {
        {{"UA", "UN"}, "Fixed trust"}, {{"SA", "SN"}, "Shares"},        {{"RA", "RN"}, "Real estate"},
        {{"G"}, "Intellectual"},       {{"A", "P"}, "Personal use"},     {{"OA", "ON"}, "Other assets"},
    };
    // The match is exact and case-sensitive, tried section by section in order.
    for (const TSection &s : sections)
        for (const char *code : s.codes)
            if (type == QLatin1String(code))
                return QLatin1String(s.section);
    return QStringLiteral("Not Allocated");
}

// ---- page 2019: capital gains in trust distributions ------------------------------------

TQCGT02_04::TQCGT02_04(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT02_04"));
    HelpContext = 349;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    // Stored with the design like every screen's settings; neither frame
    // reads them: no delete button shows, and the navigator is shown again
    // by the screen itself.
    ShowDeleteButton = true;
    HideNavigator = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                           "<T1>Capital gains in distributions from trusts<.>\n"
                           "Enter the capital gains included in each trust distribution as the trustee advised.")});
    // The grid holds the trust name, nine gain amounts that refuse negatives (indexed, discounted
    // and other, each plain, from collectables and from active assets), the net gain in column 10,
    // and columns from 11 up to kTrustValues.
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 48, 610, 224);
    XGrid1->SetColCount(kTrustValues);
    XGrid1->SetTitleLines(4);
    QStringList display = {Text(QStringLiteral("Name of trust"), 50, false)};
    for (const char *title : {"Indexed gain", "Discounted gain", "Other gain", "Indexed gain from collectable",
                              "Discounted gain from collectable", "Other gain from collectable",
                              "Indexed gain from active asset", "Discounted gain from active asset",
                              "Other gain from active asset"})
        display << Amount(QLatin1String(title), 8, 0, false, false);
    display << Amount(QStringLiteral("Net capital gain from the trust"), 8, 0, false);
    // Columns 11 onward only fill the grid to kTrustValues values a row; they are read-only and
    // get width 0 below.
    for (int c = 11; c < kTrustValues; ++c)
        display << Text(QStringLiteral("Title%1").arg(c + 1), 10, true);
    XGrid1->SetDisplay(display);
    // Each amount column is as wide as the longest word of its title
    // ("collectable"); the table scrolls sideways.
    XGrid1->SetColWidths(0, 160);
    for (int c = 1; c < kTrustValues; ++c)
        XGrid1->SetColWidths(c, c <= 10 ? 80 : 0);
    // Eight rows. Every loop of this screen starts at row 1, so row 0 is never summed or checked.
    XGrid1->SetRowCount(8);
    SetControlTag(XGrid1, kTrustTableField);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();
    // A click anywhere in the grid recomputes the net gain of every row.
    XGrid1->OnClick = [this] { XGrid1Click(); };
}

void TQCGT02_04::ChildFormShow(QObject *)
{
    ShowNavigator();
    // Replaces the validate and answer handlers left by the previous screen with this screen's.
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT02_04::XGrid1Click()
{
    // Column 10 is the sum of columns 1 to 9, where blank or non-numeric cells add 0. A row with a
    // name or a positive sum gets the sum, so 100 and 50.5 give "150.5". Otherwise the cell is
    // blanked, so emptying a row also empties its total.
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        long double sum = 0;
        for (int c = 1; c <= 9; ++c)
            sum += StrToFloatOrDefault(XGrid1->Cells(c, row).trimmed(), 0);
        if (!XGrid1->Cells(0, row).trimmed().isEmpty() || sum > 0)
            XGrid1->SetCells(10, row, QString::number(double(sum), 'g', 15));
        else
            XGrid1->SetCells(10, row, QString());
    }
}

// Finds the first row with no trust name but some other cell filled, including a net gain left in
// column 10, and refuses to leave with the cursor on its name cell. Wholly empty rows pass.
void TQCGT02_04::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (!XGrid1->Cells(0, row).trimmed().isEmpty())
            continue;
        bool other = false;
        for (int c = 1; c < XGrid1->ColCount() && !other; ++c)
            other = !XGrid1->Cells(c, row).trimmed().isEmpty();
        if (other) {
            Refuse(this, XGrid1, kNeedsDescription, 0, row, canClose);
            break;
        }
    }
    // The answer handler is reset on every validation, whether it refused or not.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// Next moves one screen on within the group: from 2019 to 2020, the trust event question.
void TQCGT02_04::NextClick(QObject *) { ++InterviewPosition.screen; }

// ---- page 2101: the manual calculation table --------------------------------------------

TQCGT02_05::TQCGT02_05(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT02_05"));
    HelpContext = 346;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    // Stored with the design like every screen's settings; neither frame
    // reads them: no delete button shows, and the navigator is shown again
    // by the screen itself.
    ShowDeleteButton = true;
    HideNavigator = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                           "<T1>Manual calculation table<.>\n"
                           "Enter each CGT event whose capital gain or capital loss you worked out yourself.")});
    // This screen shows the navigator once, when it is built, while page 2019 shows it each time
    // it is shown.
    ShowNavigator();
    // Each type item is the code padded to two characters, then a dash, then the meaning with ": "
    // turned into a dash. So for a one- or two-letter code, the first two characters hold the
    // code, and the handlers trim it before use.
    QStringList types;
    for (const TAssetCode &code : kAssetCodes)
        types << QString::fromLatin1(code.code).leftJustified(2, QLatin1Char(' ')) + QStringLiteral("  \u2013 ") +
                     QString::fromUtf8(code.meaning).replace(QStringLiteral(": "), QStringLiteral(" \u2013 "));
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 48, 610, 260);
    XGrid1->SetColCount(kManualValues);
    XGrid1->SetTitleLines(4);
    // The two deferral picks store "No" or "Yes"; the checks compare exactly with "Yes".
    const QStringList yesNo = {QStringLiteral("No"), QStringLiteral("Yes")};
    XGrid1->SetDisplay({
        Text(QStringLiteral("Section / Grouping"), 20, true),
        Text(QStringLiteral("Asset description"), 50, false),
        Pick(QStringLiteral("Asset\rtype"), 2, types),
        Amount(QStringLiteral("Indexed\rgain\r(I)"), 10, 0, false),
        Amount(QStringLiteral("Discount\rgain\r(D)"), 10, 0, false),
        Text(QStringLiteral("Choice\rReq'd"), 3, true),
        Text(QStringLiteral("Method\rchoice\r(I or D)"), 10, true),
        Amount(QStringLiteral("Other\rgain"), 10, 0, false),
        Amount(QStringLiteral("Loss"), 10, 0, false),
        Pick(QStringLiteral("Can the\rgain be\rdeferred?"), 3, yesNo),
        Pick(QStringLiteral("Defer\rauto?"), 3, yesNo),
        Text(QStringLiteral("Do you\rwant to\rdefer?"), 3, true),
        Amount(QStringLiteral("Collect\r-able\rloss applied"), 10, 0, true),
        Amount(QStringLiteral("Prior year\rcollect\r-able loss applied"), 10, 0, true),
        Amount(QStringLiteral("Other\rloss applied"), 10, 0, true),
        Amount(QStringLiteral("Transferred\r in loss\rapplied\r(Coy only)"), 10, 0, true),
        Amount(QStringLiteral("Net gain"), 10, 2, true),
        Amount(QStringLiteral("W/sheet number"), 10, 0, true),
        Amount(QStringLiteral("W/sheet count"), 10, 0, true),
        Text(QStringLiteral("Part A or B"), 2, true),
        Amount(QStringLiteral("Index factor"), 10, 5, true),
    });
    // "deferred?" needs a little more than the other amounts: the description gives it.
    const int widths[kManualValues] = {0, 154, 47, 60, 60, 0, 0, 60, 60, 72, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Width 0 hides a column: the section, the choice and method columns, "Do you want to defer?"
    // and every result column from 12 on. Only the description, the type, the four amounts and the
    // two deferral picks are visible.
    for (int c = 0; c < kManualValues; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    // Fifteen rows. The loops start at row 1, so row 0 is never checked.
    XGrid1->SetRowCount(15);
    SetControlTag(XGrid1, kManualTableField);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();
    XGrid1->OnClick = [this] { XGrid1Click(); };
    // Runs as the editor leaves a cell. The handler may send the editor elsewhere through aCol and
    // aRow, or clear enter.
    XGrid1->OnExitCell = [this](int col, int row, int &aCol, int &aRow, bool &enter) {
        XGrid1ExitCell(col, row, aCol, aRow, enter);
    };
}

void TQCGT02_05::ChildFormShow(QObject *)
{
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    // The heading takes focus only when its focus policy allows it.
    if (auto *heading = Find<TTextLbl>(QStringLiteral("TextLbl1")); heading->focusPolicy() != Qt::NoFocus)
        heading->setFocus();
}

void TQCGT02_05::XGrid1Click()
{
    // Acts only on a click right of the description, on a data row whose description is filled.
    // Clicks on the section or description cells, or on an unnamed row, change nothing.
    const int row = XGrid1->Row();
    if (XGrid1->Col() <= 1 || row < 1 || XGrid1->Cells(Description, row).trimmed().isEmpty())
        return;
    // The section follows the type on every click, so changing the type regroups the row.
    XGrid1->SetCells(Section, row, ManualRowSection(XGrid1->Cells(Type, row).trimmed()));
    // Keeps DeferAuto in step with CanDefer: "Yes" gives a blank DeferAuto the default "No", and
    // any other value empties DeferAuto.
    const bool canDefer = XGrid1->Cells(CanDefer, row) == QLatin1String("Yes");
    if (canDefer && XGrid1->Cells(DeferAuto, row).isEmpty())
        XGrid1->SetCells(DeferAuto, row, QStringLiteral("No"));
    else if (!canDefer && !XGrid1->Cells(DeferAuto, row).isEmpty())
        XGrid1->SetCells(DeferAuto, row, QString());
}

void TQCGT02_05::XGrid1ExitCell(int col, int row, int &aCol, int &aRow, bool &enter)
{
    // Blank and non-numeric cells count as 0 here, so only entered amounts can trigger a rule.
    // Only the first rule that applies is reported.
    const long double i = Entered(XGrid1->Cells(Indexed, row), 0), d = Entered(XGrid1->Cells(Discount, row), 0);
    const long double loss = Entered(XGrid1->Cells(Loss, row), 0);
    QString message;
    // Leaving any column right of the indexed gain with indexed above discount, for example
    // indexed 500 and discount 300, clears both.
    if (col > Indexed && !(i == 0 && d == 0) && i > d) {
        message = QStringLiteral("The discount amount must be greater than or equal to the indexed amount.");
        XGrid1->SetCells(Indexed, row, QString());
        XGrid1->SetCells(Discount, row, QString());
        // The editor goes back to the indexed gain of the row.
        aCol = Indexed;
        aRow = row;
    } else if (col > Method && XGrid1->Cells(Type, row).trimmed() == QLatin1String("P") && loss > 0) {
        // Checked only when leaving a column after Method, such as the loss. The loss is cleared
        // and enter is cleared.
        message = QStringLiteral("You cannot have a loss if asset type is 'P'.");
        XGrid1->SetCells(Loss, row, QString());
        enter = false;
    } else if (col == DeferAuto && !XGrid1->Cells(DeferAuto, row).isEmpty() &&
               XGrid1->Cells(CanDefer, row) != QLatin1String("Yes")) {
        // Applies XGrid1Click's rule to a value typed straight into DeferAuto.
        message = QStringLiteral("'Defer auto?' must be blank unless 'Can the gain be deferred?' is 'Yes'.");
        XGrid1->SetCells(DeferAuto, row, QString());
        enter = false;
    }
    if (message.isEmpty())
        return;
    MessageDlg(message, mtError, mbOKOnly, 0);
    // Focus goes back to the grid after the dialog.
    XGrid1->setFocus();
}

// Rows are checked in order, and the first failing row stops the check. Amounts are read with -1
// for blank, so an entered 0 counts as a gain or loss.
void TQCGT02_05::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        const auto cell = [&](int c) { return XGrid1->Cells(c, row); };
        // For example, discount 200 and loss 50 with the others blank give i = -1, d = 200, o = -1
        // and l = 50. The loss rule fires and the cursor goes to Loss.
        const long double i = Entered(cell(Indexed), -1), d = Entered(cell(Discount), -1);
        const long double o = Entered(cell(Other), -1), l = Entered(cell(Loss), -1);
        QString message;
        int col = Description;
        if (cell(Description).trimmed().isEmpty()) {
            // Only the columns a user can type in count here; the section and result columns do
            // not.
            bool typed = false;
            for (int c : {Type, Indexed, Discount, Other, Loss, CanDefer, DeferAuto})
                typed = typed || !cell(c).trimmed().isEmpty();
            if (!typed) {
                // Only hidden results left behind: the row goes silently.
                for (int c = 0; c < XGrid1->ColCount(); ++c)
                    XGrid1->SetCells(c, row, QString());
                continue;
            }
            message = kNeedsDescription;
        } else if (cell(Type).trimmed().isEmpty()) {
            message = QStringLiteral("You must select the asset type for each CGT asset/event.");
            col = Type;
        } else if (i >= 0 && d >= 0 && d < i) {
            message = QStringLiteral("The discount amount must be greater than or equal to the indexed amount.");
        } else if ((i >= 0 || d >= 0) && o >= 0) {
            message = QStringLiteral("Check gains entered. 'Other gain' cannot be present if a discount gain or indexed "
                                     "gain has been entered.");
            col = Other;
        } else if ((i >= 0 || d >= 0 || o >= 0) && l >= 0) {
            message = QStringLiteral("Check loss entered. A loss cannot be present if a discount, indexed or other gain "
                                     "has been entered.");
            col = Loss;
        } else if (cell(Type).trimmed() == QLatin1String("P") && l > 0) {
            message = QStringLiteral("A loss cannot be recorded against an asset of type 'P'.");
        }
        if (!message.isEmpty()) {
            Refuse(this, XGrid1, message, col, row, canClose);
            break;
        }
    }
    // The answer handler is reset on every validation, whether it refused or not.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// Next moves one screen on within the group, from 2101 to 2102.
void TQCGT02_05::NextClick(QObject *) { ++InterviewPosition.screen; }

}  // namespace dulo::cgt
