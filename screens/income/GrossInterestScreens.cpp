/*
 * Runs the four item 11 gross interest pages, each screen sending the user on with MoveTo when an
 * answer button is pressed. Page 1301 asks about Australian interest: Yes opens the interest table
 * on 1302, any other answer offers to clear fields 73, 74, 409 and 842 and moves to 1401. Page
 * 1302 holds the interest table, which mixes downloaded and typed rows, and stores its column
 * totals in fields 73 and 74. Page 1303 asks about non-resident interest and leads to the table on
 * 1304. The 1302 table is sorted showing its sources whenever it is shown or saved, and sorted
 * storing them once it is left or destroyed.
 */
#include "screens/income/GrossInterestScreens.h"

#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QPushButton>

namespace dulo {

namespace {

// All four pages share this caption; their help contexts differ, 123 for 1301–1302 and 942 for
// 1303–1304.
const QString kCaption = QStringLiteral("11 – Income – Gross interest");

// Columns of the interest table.
constexpr int kDescription = 0, kShare = 1, kTfnShare = 2, kFlag = 3, kHolders = 4, kTotal = 5, kTfnTotal = 6,
              kSource = 7;

// One display spec per column, in the order of the constants above. The list's size sets the
// grid's column count, so the widths array in the 1302 constructor must have at least as many
// entries (ten each).
const QStringList kInterestColumns = {
    QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Your share of\rgross interest|2|1|11|0|F|F|2|F||||-1|0|F|F|T|"),
    QStringLiteral("Your share of TFN\ramounts withheld\r(less any refunded)|2|1|11|0|F|F|2|F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down-\rloaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("No. of account\rholders|2|1|2|0|F|F|0|F||||-1|0|T|F|F|"),
    QStringLiteral("Total gross\rinterest|2|1|11|0|F|F|2|F||||-1|0|T|F|F|"),
    QStringLiteral("Total TFN amounts\rwithheld (less\rany refunded)|2|1|11|0|F|F|2|F||||-1|0|T|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("PREFILL_ITEM|0|0|30|0|T|F|0|||||-1|0|F|T|F|"),
    QStringLiteral("id|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

}  // namespace

// ---- page 1301 -------------------------------------------------------------------

TQ09_01::TQ09_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ09_01"));
    SetCaption(kCaption, 123);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    // The <V99998> and <V99999> tags in the text are filled in by the OnScreenTag handler set just
    // below.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 300},
                           "<T1>Did you receive, or were you credited with, interest from any source within\n"
                           "<T1>Australia?<.>\n"
                           "This covers 1 July <V99998> to 30 June <V99999> and includes:\n"
                           "<X10>- interest from accounts and term deposits with financial institutions, unless\n"
                           "<X19>non-resident withholding tax was or should have been paid\n"
                           "<X10>- interest that the Quarbel paid or credited to you.\n"
                           "It does not include:\n"
                           "<X10>- distributions of interest from partnerships and trusts\n"
                           "<X10>- interest from a foreign source\n"
                           "<X10>- interest from the land transport facilities tax offset scheme or the\n"
                           "<X19>infrastructure borrowings scheme.")});
    // Replaces only tag ids 99998 and 99999 with fixed year texts; any other id leaves the tag
    // unchanged.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99998)
            tag = QStringLiteral("2007");
        else if (id == 99999)
            tag = QStringLiteral("2008");
    };
}

void TQ09_01::FormShow()
{
    // Yes goes straight to the table page; any other answer falls through to the clearing offer.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(1302, sender);
            return;
        }
        // 73 and 74 are the totals written by TQ09_02::StoreTotals, and 409 and 842 are the tags
        // of the two interest tables. The count passed below must match this array's length.
        static const int fields[] = {73, 74, 409, 842};
        // The review mark and field 2146 are cleared only when the user confirms the clearing, yet
        // the move to 1401 happens either way.
        if (ConfirmClearFieldList(fields, 4, true)) {
            ClearReviewMark(QStringLiteral("TQ09_01"));
            ClearField(2146);
        }
        MoveTo(1401, sender);
    });
}

// ---- page 1302 -------------------------------------------------------------------

TQ09_02::TQ09_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ09_02"));
    SetCaption(kCaption, 123);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Gross interest<.>\n"
                           "Enter the details of interest from Australian sources, including your share of joint\n"
                           "accounts. You can only enter/adjust data in the first three columns. The other columns\n"
                           "relate to downloaded data and are for information only.")});
    GrossInterestGrid = new TXGrid(this);
    GrossInterestGrid->setObjectName(QStringLiteral("GrossInterestGrid"));
    GrossInterestGrid->setGeometry(10, 82, 610, 170);
    GrossInterestGrid->SetColCount(int(kInterestColumns.size()));
    GrossInterestGrid->SetTitleLines(3);
    GrossInterestGrid->SetDisplay(kInterestColumns);
    // The last column gets -1; the loop below indexes this array up to ColCount, so it must keep
    // pace with kInterestColumns.
    const int widths[] = {150, 90, 110, 45, 70, 80, 110, 70, 90, -1};
    for (int c = 0; c < GrossInterestGrid->ColCount(); ++c)
        GrossInterestGrid->SetColWidths(c, widths[c]);
    SetControlTag(GrossInterestGrid, 409);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(GrossInterestGrid);
    XGridTotals1->PlaceUnderGrid();
    AttentionDownloaded = new TTextLbl(this);
    AttentionDownloaded->setObjectName(QStringLiteral("AttentionDownloaded"));
    AttentionDownloaded->setGeometry(10, 300, 610, 60);
    AttentionDownloaded->SetText(QStringLiteral(
        "If you have any questions about the pre-filled data, check it against your bank statement.\n"
        "If you received a refund of TFN amounts withheld after <@EndTaxYear_Long>, review the\n"
        "amounts shown."));
    AttentionDownloaded->hide();

    // Handles editing of downloaded versus typed rows through the flag, description and source
    // columns, and calls RowDefaults to fill each new row.
    editing_ = new TDownloadedRowsEditing(GrossInterestGrid, kFlag, kDescription, kSource,
                                          [this](int r) { RowDefaults(r); }, this);
}

// Leaves the grid in the same storing sort that a passed leave check applies.
TQ09_02::~TQ09_02() { SortGridStoringSources(GrossInterestGrid, kDescription, kSource); }

// Marks a typed row: flag "N", the download-only columns "N/A", and source "MANUAL".
void TQ09_02::RowDefaults(int row)
{
    GrossInterestGrid->SetCells(kFlag, row, QStringLiteral("N"));
    for (int c : {kHolders, kTotal, kTfnTotal})
        GrossInterestGrid->SetCells(c, row, QStringLiteral("N/A"));
    GrossInterestGrid->SetCells(kSource, row, QStringLiteral("MANUAL"));
}

void TQ09_02::FormShow()
{
    SortGridShowingSources(GrossInterestGrid, kDescription, kSource);
    // The result decides whether the attention note about pre-filled data is shown.
    const bool downloaded = editing_->Show();
    // Every answer clears the review mark and stores the totals, but only Next moves on to 1303.
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ09_02"));
        StoreTotals();
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(1303, sender);
    });
    RegisterLeaveCheck([this] { CheckValid(); });
    if (downloaded) {
        AttentionDownloaded->SetCurrentSection(1);
        AttentionDownloaded->show();
    }
}

void TQ09_02::StoreTotals()
{
    // Field 73 gets the share total cut by Trunc, while field 74 keeps the TFN total as summed.
    SetFieldVal(73, Trunc(GrossInterestGrid->ColumnTotal(kShare)));
    SetFieldVal(74, GrossInterestGrid->ColumnTotal(kTfnShare));
}

void TQ09_02::CheckValid()
{
    // Rows without their key cells are dropped before totalling, so they add nothing to fields 73
    // and 74.
    DeleteRowsWithoutKeyCells(GrossInterestGrid, kDescription, kTfnShare);
    StoreTotals();
    // A stored value below half a cent is read as zero, so rounding leftovers cannot set off the
    // check.
    const auto read = [](int field) {
        const long double v = GetFieldVal(field, false);
        return v < 0.005L ? 0.0L : v;
    };
    const long double interest = read(73), tfn = read(74);
    // Fails when the TFN amount is positive and not below half the interest, compared in
    // ten-thousandths. For example, interest 100 and TFN 50 gives 50 > 50, which is false, so the
    // warning shows; TFN 49.99 passes; TFN 0 always passes.
    if (!(ToTenThousandths(interest * 0.5L) > ToTenThousandths(tfn)) && tfn > 0) {
        MessageDlg(QStringLiteral("The amount you entered at ‘Your share of TFN amounts withheld’ cannot be equal to or "
                                  "greater than 50% of the amount of income shown.\r\nCheck that you have entered the "
                                  "correct amounts."),
                   mtWarning, mbOKOnly, 0);
        GrossInterestGrid->setFocus();
        // A vetoed leave returns before the storing sort, so the table stays in its shown order
        // while the user corrects it.
        Veto();
        return;
    }
    SortGridStoringSources(GrossInterestGrid, kDescription, kSource);
}

// Puts the table into its showing sort before the return is saved.
void TQ09_02::BeforeSave() { SortGridShowingSources(GrossInterestGrid, kDescription, kSource); }

// ---- page 1303 -------------------------------------------------------------------

TQ09_02a::TQ09_02a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ09_02a"));
    SetCaption(kCaption, 942);
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Were you a non-resident for tax purposes for all or part of the year, and did you\n"
                           "<T1>receive or were credited with interest from any source within Australia on which\n"
                           "<T1>you have not paid withholding tax?<.>")});
}

void TQ09_02a::FormShow()
{
    // Yes opens the non-resident table. Otherwise the user is offered clearing of field 842, that
    // table's tag, and the page moves to 1401 only if the clearing is confirmed.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(1304, sender);
            return;
        }
        static const int fields[] = {842};
        if (ConfirmClearFieldList(fields, 1, true))
            MoveTo(1401, sender);
    });
    // Answered before the return can be saved.
    if (FrameWnd)
        FrameWnd->SetScrollStep(true);
}

// ---- page 1304 -------------------------------------------------------------------

TQ09_03::TQ09_03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ09_03"));
    SetCaption(kCaption, 942);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Interest received while a non-resident<.>\n"
                           "Enter the interest you received or were credited with while a non-resident on which\n"
                           "you have not paid withholding tax. The table goes into an additional information\n"
                           "schedule sent with your return, and the Quarbel works out the withholding tax.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 82, 610, 170);
    XGrid1->SetColCount(2);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay({QStringLiteral("Description|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                        QStringLiteral("Gross interest\rreceived or credited|2|1|8|0|F|F||F||||-1|0|F|F|F|")});
    XGrid1->SetColWidths(0, 400);
    XGrid1->SetColWidths(1, 180);
    // Tag 842 links this table to the field cleared from pages 1301 and 1303.
    SetControlTag(XGrid1, 842);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();
}

void TQ09_03::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(1401, sender);
    });
    RegisterLeaveCheck([this] { CheckValid(); });
}

void TQ09_03::CheckValid()
{
    // Going back skips the check, so invalid text only blocks a forward leave.
    if (GoingBack())
        return;
    // Only the description column of rows 1 onward is checked. The first row with an invalid
    // character stops the loop, focuses the grid and vetoes the leave.
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        if (HasInvalidTextChar(XGrid1->Cells(0, r))) {
            MessageDlg(QStringLiteral("There are invalid characters. Valid characters for this table are:\rA...Z "
                                      "a...z 0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space character."),
                       mtError, mbOKOnly, 0);
            XGrid1->setFocus();
            Veto();
            return;
        }
}

}  // namespace dulo
