/*
 * Builds the dividends item's three pages: the yes/no question, the dividends table and the table
 * of dividends received while a non-resident. The dividends table takes its columns from
 * kDividendColumns and shows a totals row under the grid. Row editing is handed to a
 * TDownloadedRowsEditing object, which fills new rows through RowDefaults. SortGridShowingSources
 * runs when the page is shown and before saving, and SortGridStoringSources runs on leaving and in
 * the destructor. Each answer or leave writes the column totals to fields 75 to 78 through
 * StoreItemFields.
 */
#include "screens/income/DividendsScreens.h"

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

const QString kCaption = QStringLiteral("12 – Income – Dividends");

// Columns of the dividends table.
constexpr int kCompany = 0, kUnfranked = 1, kFranked = 2, kCredits = 3, kTfn = 4, kFlag = 5, kHolders = 6,
              kSource = 11;

// One descriptor per grid column, twelve in all. SetColCount takes its count from this list, and
// the constructor's width loop indexes its widths array up to that count, so the two lists must
// stay the same length.
const QStringList kDividendColumns = {
    QStringLiteral("Company or trust\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Your share\rof unfranked\ramount|2|1|11|0|F|F|2|F||||-1|0|F|F|T|"),
    QStringLiteral("Your share\rof franked\ramount|2|1|11|0|F|F|2|F||||-1|0|F|F|T|"),
    QStringLiteral("Your share\rof franking\rcredits|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("Your share\rof TFN\rwithheld|2|1|11|0|F|F|2|F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down-\rloaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("No. of account\rholders|2|1|2|0|F|F|0|F||||-1|0|T|F|F|"),
    QStringLiteral("Total\runfranked\ramount|2|1|11|0|F|F|2|F||||-1|0|T|F|F|"),
    QStringLiteral("Total\rfranked\ramount|2|1|11|0|F|F|2|F||||-1|0|T|F|F|"),
    QStringLiteral("Total\rfranking\rcredits|2|1|11|0|F|F|2|F||||-1|0|T|F|F|"),
    QStringLiteral("Total\rTFN\rwithheld|2|1|11|0|F|F|2|F||||-1|0|T|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
};

// The help label: one section for each of the first five columns, the
// sixth on downloaded data.
const QStringList kHelpSections = {
    QStringLiteral("<s1>Enter the name of the company or trust that paid or credited the dividend."),
    QStringLiteral("<s2>Enter your share of the unfranked amount shown on the dividend statement."),
    QStringLiteral("<s3>Enter your share of the franked amount shown on the dividend statement."),
    QStringLiteral("<s4>Enter your share of the franking credit shown on the dividend statement."),
    QStringLiteral("<s5>Enter your share of any amount withheld because you did not quote your TFN, less any"),
    QStringLiteral("<s5>amount refunded."),
    QStringLiteral("<s6>If you have any questions about the pre-filled data, check it against your dividend"),
    QStringLiteral("<s6>statements. If you received a refund of TFN amounts withheld after <@EndTaxYear_Long>,"),
    QStringLiteral("<s6>review the amounts shown."),
};

}  // namespace

// ---- page 1401 -------------------------------------------------------------------

TQ17_01::TQ17_01(QWidget *parent)
    : TItemQuestion(parent, kCaption, 29,
                    "<T1>Did an Australian company (including a listed investment company), corporate unit\n"
                    "<T1>trust, public trading trust or corporate limited partnership pay or credit you any\n"
                    "<T1>dividends or distributions?<.>\n"
                    "\n"
                    "Do not show here:\n"
                    "<X10>- distributions from trusts: they belong at item 13\n"
                    "<X10>- foreign dividends and New Zealand franking credits: they belong at item 20\n"
                    "<X10>- family trust distribution tax: it belongs at item A3\n"
                    "<X10>- demerger dividends\n"
                    "<X10>- the disposal of shares: it belongs at item 18.",
                    1402, 301, {75, 76, 77, 78, 508, 2007})
{
    // Everything else this page shows and does is passed to the TItemQuestion constructor above;
    // the constructor body only names the page.
    setObjectName(QStringLiteral("TQ17_01"));
}

// ---- page 1402 -------------------------------------------------------------------

TQ17_02::TQ17_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ17_02"));
    SetCaption(kCaption, 29);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 36},
                           "<T1>Dividends<.>\n"
                           "Enter the details from each dividend statement, one row for each company or trust.")});
    DividendsGrid = new TXGrid(this);
    DividendsGrid->setObjectName(QStringLiteral("DividendsGrid"));
    DividendsGrid->setGeometry(10, 52, 610, 200);
    // The column count comes from the descriptor list rather than a literal, so adding a
    // descriptor also adds a grid column.
    DividendsGrid->SetColCount(int(kDividendColumns.size()));
    DividendsGrid->SetTitleLines(3);
    DividendsGrid->SetDisplay(kDividendColumns);
    // Each column needs a width here, because the loop below reads widths[c] for every column up
    // to ColCount.
    const int widths[] = {150, 80, 80, 80, 80, -1, 60, 80, 80, 80, 80, 70};
    for (int c = 0; c < DividendsGrid->ColCount(); ++c)
        DividendsGrid->SetColWidths(c, widths[c]);
    SetControlTag(DividendsGrid, 508);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(DividendsGrid);
    XGridTotals1->PlaceUnderGrid();
    HelpLbl = new TTextLbl(this);
    HelpLbl->setObjectName(QStringLiteral("HelpLbl"));
    HelpLbl->setGeometry(10, 300, 610, 60);
    HelpLbl->SetText(kHelpSections);

    // The helper is given the flag, company and source columns and a callback that fills a row's
    // defaults. Its Show() result later decides which help section FormShow opens on.
    editing_ =
        new TDownloadedRowsEditing(DividendsGrid, kFlag, kCompany, kSource, [this](int r) { RowDefaults(r); }, this);
    // The help section is the column index plus one, capped at 6. Clicking the company column (0)
    // gives section 1, the TFN column (4) gives section 5, and the flag column (5) or any column
    // after it gives section 6, the text on downloaded data.
    DividendsGrid->OnClick = [this] { HelpLbl->SetCurrentSection(std::min(DividendsGrid->Col() + 1, 6)); };
}

// The rows are put back into storing order when the page is destroyed, matching what the leave
// check does.
TQ17_02::~TQ17_02() { SortGridStoringSources(DividendsGrid, kCompany, kSource); }

void TQ17_02::RowDefaults(int row)
{
    // A row filled through this method gets N in the Downloaded column, N/A in columns 6 to 10,
    // and MANUAL as its source.
    DividendsGrid->SetCells(kFlag, row, QStringLiteral("N"));
    for (int c = kHolders; c < kSource; ++c)
        DividendsGrid->SetCells(c, row, QStringLiteral("N/A"));
    DividendsGrid->SetCells(kSource, row, QStringLiteral("MANUAL"));
}

void TQ17_02::FormShow()
{
    SortGridShowingSources(DividendsGrid, kCompany, kSource);
    // Section 6 is shown first when editing_->Show() returns true; otherwise the page opens on the
    // company-name help, section 1.
    HelpLbl->SetCurrentSection(editing_->Show() ? 6 : 1);
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ17_02"));
        StoreItemFields();
        // Only the Next button moves on, to page 1403. For any other sender, the review mark is
        // cleared and the fields are stored without a move from here.
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(1403, sender);
    });
    RegisterLeaveCheck([this] {
        // Rows without their key cells are deleted before the totals are stored, so the stored
        // fields count no such rows. Only after that are the rows sorted for storing.
        DeleteRowsWithoutKeyCells(DividendsGrid, kCompany, kTfn);
        StoreItemFields();
        SortGridStoringSources(DividendsGrid, kCompany, kSource);
    });
}

void TQ17_02::StoreItemFields()
{
    // Fields 75 to 77 get the unfranked, franked and franking-credit totals passed through Trunc.
    // Field 78 gets the TFN-withheld total unchanged.
    SetFieldVal(75, Trunc(DividendsGrid->ColumnTotal(kUnfranked)));
    SetFieldVal(76, Trunc(DividendsGrid->ColumnTotal(kFranked)));
    SetFieldVal(77, Trunc(DividendsGrid->ColumnTotal(kCredits)));
    SetFieldVal(78, DividendsGrid->ColumnTotal(kTfn));
}

// Restores showing order before a save, the same sort FormShow applies.
void TQ17_02::BeforeSave() { SortGridShowingSources(DividendsGrid, kCompany, kSource); }

// ---- page 1404 -------------------------------------------------------------------

TQ17_02a::TQ17_02a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ17_02a"));
    SetCaption(kCaption, 631);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 52},
                           "<T1>Dividends received while a non-resident<.>\n"
                           "Enter the Australian dividends you received while a non-resident from which no\n"
                           "withholding tax was deducted.")});
    AdditionalInfoXGrid = new TXGrid(this);
    AdditionalInfoXGrid->setObjectName(QStringLiteral("AdditionalInfoXGrid"));
    AdditionalInfoXGrid->setGeometry(10, 70, 610, 170);
    AdditionalInfoXGrid->SetColCount(2);
    AdditionalInfoXGrid->SetDisplay({QStringLiteral("Company or trust|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                                     QStringLiteral("Unfranked amount|2|1|8|0|F|F||F||||-1|0|F|F|F|")});
    AdditionalInfoXGrid->SetColWidths(0, 400);
    AdditionalInfoXGrid->SetColWidths(1, 180);
    SetControlTag(AdditionalInfoXGrid, 2007);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(AdditionalInfoXGrid);
    XGridTotals1->PlaceUnderGrid();
    TXGrid *grid = AdditionalInfoXGrid;
    // Whatever text is typed, an amount-column cell in a row with an empty company name is
    // blanked, so amounts stay only in named rows.
    grid->OnSetEditText = [grid](int col, int row, const QString &) {
        if (col == 1 && grid->Cells(0, row).isEmpty())
            grid->SetCells(col, row, QString());
    };
}

void TQ17_02a::FormShow()
{
    // Only Next moves on, to page 301.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(301, sender);
    });
    RegisterLeaveCheck([this] {
        // Nothing is checked when the user goes back, so invalid names can remain while moving
        // backwards.
        if (GoingBack())
            return;
        // Scans company names from row 1. At the first name with an invalid character, it shows
        // the error, focuses the grid and vetoes leaving; later rows are not examined.
        for (int r = 1; r < AdditionalInfoXGrid->RowCount(); ++r)
            if (HasInvalidTextChar(AdditionalInfoXGrid->Cells(0, r))) {
                MessageDlg(QStringLiteral("There are invalid characters. Valid characters for this table are:\rA...Z "
                                          "a...z 0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space "
                                          "character."),
                           mtError, mbOKOnly, 0);
                AdditionalInfoXGrid->setFocus();
                Veto();
                return;
            }
    });
}

}  // namespace dulo
