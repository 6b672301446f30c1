/*
 * Builds the farm management deposits item: the question, the deposits-and-withdrawals table and a
 * notice page. A yes answer goes to the table on page 1902, or to the notice page on 1903 when
 * fields 163, 146 and 147 are all empty. A no answer offers to clear the item's fields 167, 433,
 * 2054 and 2276. The table stores its two column totals and their net difference. Every page then
 * continues to page 2001.
 */
#include "screens/income/FarmDepositsScreens.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"

#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("17 – Income – Net farm management deposits or withdrawals");
// The page that every exit from this item moves to.
constexpr int kCapitalGains = 2001;

}  // namespace

TQ12_01::TQ12_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ12_01"));
    SetCaption(kCaption, 247);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 330},
        "<T1>Did you deposit into or withdraw funds from your Farm Management Deposits Scheme\n"
        "<T1>account during <@IncomeYear>?<.>\n"
        "This question is for primary producers only.\n"
        "\n"
        "From <@MinimumOneYearAgricultureInvestmentCommencementDate>, a deposit withdrawn within 12 months is\n"
        "generally not deductible unless you were in an area declared to be in exceptional circumstances.\n"
        "Your deduction cannot exceed your deposits or your taxable primary production income,\n"
        "whichever is less. No deduction is allowed when your taxable non-primary production income\n"
        "exceeded $65,000, on bankruptcy, or when you stopped being a primary producer for at least\n"
        "120 days. At most $400,000 can be held as farm management deposits.")});
}

void TQ12_01::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            // With fields 163, 146 and 147 all empty, the item's four fields are cleared without
            // asking before the notice page is shown.
            if (FieldIsEmpty(163) && FieldIsEmpty(146) && FieldIsEmpty(147)) {
                for (int f : {167, 433, 2054, 2276})
                    ClearField(f);
                MoveTo(1903, sender);
            } else {
                MoveTo(1902, sender);
            }
            return;
        }
        // Any sender other than Yes reaches this line. The user is asked before the four fields
        // are cleared, and the move to page 2001 happens whatever they answer.
        ConfirmClearFields({167, 433, 2054, 2276}, true);
        MoveTo(kCapitalGains, sender);
    });
}

TQ12_02::TQ12_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ12_02"));
    SetCaption(kCaption, 740);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Farm management deposits and withdrawals<.>\n"
                           "Enter the deductible deposits and the assessable withdrawals you made during\n"
                           "<@IncomeYear>.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 80, 610, 200);
    XGrid1->SetColCount(3);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay({QStringLiteral("Description\r(Not sent to the Quarbel)|0|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                        QStringLiteral("Amount\rdeposited|2|1|10|0|F|F|0|F||||-1|0|F|F|F|"),
                        QStringLiteral("Amount\rwithdrawn|2|1|10|0|F|F|0|F||||-1|0|F|F|F|")});
    XGrid1->SetColWidths(0, 310);
    XGrid1->SetColWidths(1, 140);
    XGrid1->SetColWidths(2, 140);
    SetControlTag(XGrid1, 433);
    auto *totals = new TXGridTotals(this);
    totals->setObjectName(QStringLiteral("XGridTotals1"));
    totals->SetXGrid(XGrid1);
    totals->PlaceUnderGrid();
    // A non-empty value typed into a row whose description is blank or only spaces is wiped.
    // Emptying a cell never triggers this.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        if (!value.isEmpty() && XGrid1->Cells(0, row).trimmed().isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

void TQ12_02::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // Both totals are written to fields 2276 and 2054 before the net is worked out, because
        // the net reads them back from those fields.
        const long double deposited = XGrid1->ColumnTotal(1), withdrawn = XGrid1->ColumnTotal(2);
        SetFieldVal(2276, deposited, true);
        SetFieldVal(2054, withdrawn, true);
        if (deposited != withdrawn) {
            const auto read = [](int field) {
                const long double v = GetFieldVal(field, false);
                // Anything under 0.005, negatives included, counts as 0 in the net.
                return v < 0.005L ? 0.0L : v;
            };
            // The net is withdrawals minus deposits. For example, 1,000 withdrawn and 3,000
            // deposited store -2,000 in field 167.
            SetFieldVal(167, read(2054) - read(2276), true);
        } else {
            // When the totals are equal, both zero included, field 167 gets kEnteredZero rather
            // than a computed 0.
            SetFieldVal(167, kEnteredZero, true);
        }
        MoveTo(kCapitalGains, sender);
    });
}

TQ12_02a::TQ12_02a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ12_02a"));
    SetCaption(kCaption, 740);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 160},
                           "<T1>You have not shown any primary production income or loss in the Income section.<.>\n"
                           "\n"
                           "This item cannot be completed. Enter your primary production income or loss at\n"
                           "item 13 or 15 (select Income on the navigator to go there), then complete this item\n"
                           "again.")});
}

void TQ12_02a::FormShow()
{
    // The notice page only passes the user on to page 2001.
    RegisterAnswer([](QObject *sender) { MoveTo(kCapitalGains, sender); });
}

}  // namespace dulo
