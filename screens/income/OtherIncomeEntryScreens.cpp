/*
 * Runs item 24's entry pages: the special professional question (2601), its amounts (2602), the
 * other income question (2603) and the other category 1 table (2607). Each FormShow registers an
 * answer handler that moves to the next page. The No answers clear their fields, and together with
 * the table page and every recalculation on 2602 they recompute the category totals through
 * OtherIncomeCategoryTotals. Page 2602 recalculates on every keystroke and writes its four boxes
 * back to fields 412 to 415. The page after a category page comes from
 * NextOtherIncomeCategoryPage, which reads the category bits in field 552.
 */
#include "screens/income/OtherIncomeEntryScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/income/ItemGrids.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QPushButton>

#include <algorithm>
#include <bit>

namespace dulo {

namespace {

const QString kProfessionalCaption = QStringLiteral("24 – Income – Special professional income");
const QString kOtherCaption = QStringLiteral("24 – Income – Other income");
// This page follows item 24 when no category remains or when the user answers No.
constexpr int kNextSection = 2701;

// Returns false when there is no frame window, so every answer then counts as No.
bool YesPressed(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

long double Amount(long double v) { return ToTenThousandths(v) == 11 ? 0 : v; }

}  // namespace

int NextOtherIncomeCategoryPage(int screen)
{
    // A negative field value is clamped to zero, so it selects no categories.
    const unsigned chosen = unsigned(std::max(0, GetFieldInt(552)));
    const int shift = screen - 5;
    const unsigned left = shift >= 0 ? chosen >> shift : chosen << -shift;
    if (!left)
        return kNextSection;
    // Example: field 552 holds 9 (bits 1 and 8). From screen 4, left is 18, whose lowest set bit
    // is at index 1, so next is 6 and page 2606 follows. From screen 6, left is 4 at index 2, so
    // next is 9 and page 2609 follows.
    const int next = screen + std::countr_zero(left) + 1;
    return next == 8 || next > 99 ? kNextSection : 2600 + next;
}

// ---- page 2601 --------------------------------------------------------------------

TQ19_05::TQ19_05(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ19_05"));
    SetCaption(kProfessionalCaption, 774);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 260},
                           "<T1>Did you receive income as a special professional?<.>\n"
                           "\n"
                           "Special professionals are authors of literary, dramatic, musical or artistic works,\n"
                           "inventors, performing artists, production associates and active sportspersons.\n"
                           "\n"
                           "Amounts you have already shown at items 1, 2, 13, 14 or 15 may also belong here.")});
}

void TQ19_05::FormShow()
{
    if (FrameWnd) {
        FrameWnd->BtnYes->show();
        FrameWnd->BtnNo->show();
    }
    // The No path clears fields 412 to 415 and 543 after a confirmation, then recomputes the
    // totals and moves to 2603 whether or not the clearing was confirmed.
    RegisterAnswer([](QObject *sender) {
        if (YesPressed(sender)) {
            MoveTo(2602, sender);
            return;
        }
        ConfirmClearFields({412, 413, 414, 415, 543}, true);
        OtherIncomeCategoryTotals();
        MoveTo(2603, sender);
    });
}

// ---- page 2602 --------------------------------------------------------------------

TQ19_06::TQ19_06(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ19_06"));
    SetCaption(kProfessionalCaption, 774);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    // A field of another type is cleared before its type changes, so field 412 starts empty as
    // currency.
    if (GetFieldType(412) != dtCurrency) {
        ClearField(412);
        SetFieldType(412, dtCurrency);
    }
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                      "<T1>Special professional income<.>\n"
                      "Show your income and deductions as a special professional."),
        decl::Label("lbl412", {10, 62, 440, 17}, "Income from special professional activities not shown elsewhere"),
        decl::Edit("edt412", {460, 60, 120, 21}, 412, ntCurrency).Max(8),
        decl::Label("lbl413", {10, 90, 440, 17}, "Deductions relating to that income"),
        decl::Edit("edt413", {460, 88, 120, 21}, 413, ntCurrency).Max(8),
        decl::Label("lbl414", {10, 118, 440, 17}, "Special professional income already shown at earlier questions"),
        decl::Edit("edt414", {460, 116, 120, 21}, 414, ntCurrency).Max(8),
        decl::Label("lbl415", {10, 146, 440, 17}, "Deductions relating to that income"),
        decl::Edit("edt415", {460, 144, 120, 21}, 415, ntCurrency).Max(8),
        decl::TextLbl("ResultLbl", {10, 180, 610, 40},
                      "Your taxable professional income is <V70377>\n"
                      "Your income for averaging is <V80377>"),
    });
    ResultLbl = Find<TTextLbl>(QStringLiteral("ResultLbl"));
    // The label asks for each <V...> tag while it paints, and the two tags are filled from the
    // members that Recalculate keeps current.
    ResultLbl->OnScreenTag = [this](TTextLbl *, int tag, QString &text) {
        if (tag == 70377)
            text = FormatCurrency(ProfessionalIncome, 0);
        else if (tag == 80377)
            text = FormatCurrency(AveragingIncome, 0);
    };
    // Any text change in the four boxes recalculates at once, so the result line and the stored
    // fields follow the typing.
    for (const char *name : {"edt412", "edt413", "edt414", "edt415"})
        connect(Find<TTaxEdit>(QLatin1String(name)), &QLineEdit::textChanged, this, [this] { Recalculate(); });
}

void TQ19_06::FormShow()
{
    Recalculate();
    RegisterAnswer([](QObject *sender) { MoveTo(2603, sender); });
}

void TQ19_06::Recalculate()
{
    const auto value = [this](const char *name) { return Amount(Find<TTaxEdit>(QLatin1String(name))->NumValue()); };
    // Example: 412 = 10000, 413 = 2000, 414 = 3000 and 415 = 500 give a professional income of
    // 8000 and an averaging income of 10500. With 412 = 1000 and 413 = 3000, the professional
    // income is clamped to 0, but averaging still starts from −2000, so 414 = 5000 gives 3000.
    const long double income = value("edt412") - value("edt413");
    ProfessionalIncome = std::max(0.0L, income);
    SetFieldVal(543, ProfessionalIncome);
    // Field 204 is rewritten with this fixed text on every recalculation.
    SetFieldStr(204, QStringLiteral("Eligible Income"), true);
    AveragingIncome = std::max(0.0L, income + value("edt414") - value("edt415"));
    // The category totals read the boxes' fields.
    for (int f = 412; f <= 415; ++f)
        SetFieldVal(f, Find<TTaxEdit>(QStringLiteral("edt%1").arg(f))->NumValue());
    OtherIncomeCategoryTotals();
    // Repaints the label so OnScreenTag formats the new values.
    ResultLbl->update();
}

// ---- page 2603 --------------------------------------------------------------------

TQ19_01::TQ19_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ19_01"));
    SetCaption(kOtherCaption, 927);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 300},
                           "<T1>Did you receive any other income?<.>\n"
                           "\n"
                           "Other income includes:\n"
                           "<X10>- lump sum payments in arrears,\n"
                           "<X10>- assessable balancing adjustments and other amounts not shown elsewhere,\n"
                           "<X10>- income from activities as a special professional not shown at an earlier item,\n"
                           "<X10>- certain payments from a first home saver account, and\n"
                           "<X10>- any other assessable income not shown elsewhere in the return.")});
}

void TQ19_01::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (YesPressed(sender)) {
            MoveTo(2604, sender);
            return;
        }
        // This page's review mark is cleared only when the clearing is confirmed. The totals and
        // the move to the next section happen either way.
        if (ConfirmClearFields({206, 447, 448, 542, 552, 846, 847, 848, 849, 850, 851, 852, 2058, 2059, 2060, 2052},
                               true))
            ClearReviewMark(QStringLiteral("TQ19_01"));
        OtherIncomeCategoryTotals();
        MoveTo(kNextSection, sender);
    });
}

// ---- page 2607 --------------------------------------------------------------------

TQ19_08::TQ19_08(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ19_08"));
    SetCaption(kOtherCaption, 372);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50},
                           "<T1>Other category 1 income<.>\n"
                           "Enter a description and the amount of each kind of other income.")});
    // Column 0 holds the description and column 1 the amount, which is summed into field 852 when
    // the user answers.
    XGrid1 = MakeItemGrid(this,
                          {QStringLiteral("Description\r(Sent to the Quarbel)|2|0|36|0|F|F|0|||||-1|0|F|F|F|"),
                           QStringLiteral("Amount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"),
                           QStringLiteral("|2|0|10|0|T|F|0|||||-1|0|T|F|F|")},
                          2, 448, {10, 66, 610, 200}, {450, 150, -1});
    // Typing into a row whose description cell is not filled is undone, so an amount cannot stand
    // without a description.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        if (!CellFilled(XGrid1, 0, row) && !XGrid1->Cells(col, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

void TQ19_08::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ19_08"));
        // Only the first data row's description goes to field 202, and only when that cell is
        // filled.
        if (CellFilled(XGrid1, 0, 1))
            SetFieldStr(202, XGrid1->Cells(0, 1), true);
        SetFieldVal(852, XGrid1->ColumnTotal(1));
        TFrameWnd::StoreControlsToFields(this);
        OtherIncomeCategoryTotals();
        // Example from screen 7: with field 552 = 10 (bits 2 and 8), left is 2 with its lowest bit
        // at index 1, so next is 9 and page 2609 follows.
        MoveTo(NextOtherIncomeCategoryPage(7), sender);
    });
}

}  // namespace dulo
