/*
 * Builds the foreign entities item: an opening question, three yes/no questions built from
 * TForeignEntityQuestion, and three tables built from TForeignEntityGrid. Each question or table
 * is described by a TPart or TTable value holding its text, fields, linked screen and pages. A yes
 * answer sets the question's flags and opens its table. A no answer offers to clear the part's
 * fields and moves on. Tables blank amounts in unnamed rows and store their totals on any answer;
 * the FIF/FLP table also vetoes leaving while an income lacks its credit. Every route ends at page
 * 2301.
 */
#include "screens/income/ForeignEntitiesScreens.h"

#include "calc/TaxCalcUnit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/income/ItemGrids.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QPushButton>
#include <QTimer>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("19 – Income – Foreign entities");
constexpr int kNextSection = 2301;

// Returns false when there is no frame, so the callers treat that case as a no answer.
bool YesPressed(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

}  // namespace

// ---- page 2201 --------------------------------------------------------------------

TQ14_01::TQ14_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ14_01"));
    SetCaption(kCaption, 1047);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 300},
        "<T1>During the period 1 July <V99998> to 30 June <V99999>, did you:<.>\n"
        "<X10>- have an interest in a controlled foreign company (CFC),\n"
        "<X10>- directly or indirectly cause the transfer of property or services to a non-resident\n"
        "<X19>trust, or\n"
        "<X10>- have an interest in a foreign investment fund (FIF) or a foreign life assurance\n"
        "<X19>policy (FLP)?\n"
        "\n"
        "If you are a temporary resident you do not need to show foreign investment income here.")});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    // Replaces the V99998 and V99999 tags in the label with fixed year strings. Any other tag is
    // left as it is.
    TextLbl1->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 99998)
            text = QStringLiteral("2007");
        else if (tag == 99999)
            text = QStringLiteral("2008");
    };
}

void TQ14_01::FormShow()
{
    // Queues a repaint 100 ms after the page is shown. Because the timer is tied to this page, the
    // repaint is dropped if the page is destroyed first.
    QTimer::singleShot(100, this, [this] { update(); });
    RegisterAnswer([](QObject *sender) {
        if (YesPressed(sender)) {
            MoveTo(2202, sender);
            return;
        }
        // The twelve fields are the union of the three parts' clear lists (3, 4 and 5 fields).
        // Only if clearing is confirmed are fields 178, 181 and 184 checked, 179, 182 and 185
        // unchecked, and the income recalculated. The move to page 2301 happens either way.
        if (ConfirmClearFields({180, 183, 186, 839, 840, 841, 1330, 1462, 1463, 1464, 1602, 1603}, true)) {
            ClearReviewMark(QStringLiteral("TQ14_01"));
            for (int f : {178, 181, 184})
                SetFieldChecked(f);
            for (int f : {179, 182, 185})
                SetFieldUnchecked(f);
            CalcForeignIncome();
        }
        MoveTo(kNextSection, sender);
    });
}

// ---- the three questions ----------------------------------------------------------

TForeignEntityQuestion::TForeignEntityQuestion(QWidget *parent, const TPart &part) : TShownScreen(parent), part_(part)
{
    SetCaption(kCaption, part.helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 300}, part.text)});
}

void TForeignEntityQuestion::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        if (YesPressed(sender)) {
            // A yes answer sets the flags straight away, without asking, and opens the part's
            // table page.
            SetFieldChecked(part_.yesField);
            SetFieldUnchecked(part_.noField);
            MoveTo(part_.yesPage, sender);
            return;
        }
        // If the user declines clearing, the flags and both review marks stay as they were, but
        // the page still moves to the part's no page.
        if (ConfirmClearFieldList(part_.clears.constData(), int(part_.clears.size()), true)) {
            ClearReviewMark(GetScreenName());
            ClearReviewMark(part_.gridScreen);
            SetFieldChecked(part_.noField);
            SetFieldUnchecked(part_.yesField);
        }
        // Only TQ14_07 sets calcOnNo. Its recalculation runs even when clearing was declined.
        if (part_.calcOnNo)
            CalcForeignIncome();
        MoveTo(part_.noPage, sender);
    });
}

TQ14_02::TQ14_02(QWidget *parent)
    : TForeignEntityQuestion(
          parent, {649,
                   "<T1>Were you an Australian resident who had an interest in a controlled foreign company\n"
                   "<T1>(CFC) and, alone or together with associates, held controlling interests totalling 10%\n"
                   "<T1>or more in, or had effective control of, a foreign company?<.>",
                   179, 178, {180, 839, 1462}, QStringLiteral("TQ14_04"), 2203, 2204, false})
{
    setObjectName(QStringLiteral("TQ14_02"));
}

TQ14_05::TQ14_05(QWidget *parent)
    : TForeignEntityQuestion(
          parent, {753,
                   "<T1>As an Australian resident, did you at any time directly or indirectly cause the\n"
                   "<T1>transfer of property or services to a non-resident trust?<.>",
                   182, 181, {183, 840, 1463, 1603}, QStringLiteral("TQ14_03a"), 2205, 2206, false})
{
    setObjectName(QStringLiteral("TQ14_05"));
}

TQ14_07::TQ14_07(QWidget *parent)
    : TForeignEntityQuestion(
          parent, {755,
                   "<T1>As an Australian resident, did you have an interest in a foreign investment fund (FIF)\n"
                   "<T1>or a foreign life assurance policy (FLP)?<.>",
                   185, 184, {186, 841, 1330, 1464, 1602}, QStringLiteral("TQ14_08"), 2207, kNextSection, true})
{
    setObjectName(QStringLiteral("TQ14_07"));
}

// ---- the three tables -------------------------------------------------------------

TForeignEntityGrid::TForeignEntityGrid(QWidget *parent, const TTable &table) : TShownScreen(parent), table_(table)
{
    SetCaption(kCaption, table.helpContext);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50}, table.text)});
    XGrid1 = MakeItemGrid(this, table.columns, table.titleLines, table.field, {10, 66, 610, 200}, table.widths);
    // An amount stays only in a row that is named.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        // The cell the user just edited is cleared when KeepsCell rejects it.
        if (!KeepsCell(col, row) && !XGrid1->Cells(col, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

// The name column is always kept. Any other column is kept only when that row's name cell is
// filled.
bool TForeignEntityGrid::KeepsCell(int col, int row) const { return col == 0 || CellFilled(XGrid1, 0, row); }

void TForeignEntityGrid::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // Whatever the sender, both review marks are cleared and the totals are stored before the
        // move to the table's next page.
        ClearReviewMark(GetScreenName());
        ClearReviewMark(table_.questionScreen);
        StoreTotals();
        MoveTo(table_.nextPage, sender);
    });
}

TQ14_04::TQ14_04(QWidget *parent)
    : TForeignEntityGrid(
          parent, {649,
                   "<T1>Controlled foreign companies<.>\n"
                   "Enter the name of each CFC and the foreign income attributed to you from it.",
                   {QStringLiteral("Name of\rcontrolled foreign company\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                    QStringLiteral("Attributed foreign\rincome\ramount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|")},
                   3, 839, {400, 180}, QStringLiteral("TQ14_02"), 2204})
{
    setObjectName(QStringLiteral("TQ14_04"));
}

void TQ14_04::StoreTotals()
{
    const long double total = XGrid1->ColumnTotal(1);
    // The single amount column's total goes to both field 180 and field 1462. This table does not
    // recalculate foreign income.
    SetFieldVal(180, total);
    SetFieldVal(1462, total);
}

TQ14_03a::TQ14_03a(QWidget *parent)
    : TForeignEntityGrid(
          parent, {753,
                   "<T1>Transferor trusts<.>\n"
                   "Enter each non-resident trust, its trustee or trustees and the income attributed to you.",
                   {QStringLiteral("Name of\rnon-resident trust|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                    QStringLiteral("Name of\rtrustee or trustees|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                    QStringLiteral("Attributed\rforeign income|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|")},
                   3, 840, {220, 220, 140}, QStringLiteral("TQ14_05"), 2206})
{
    setObjectName(QStringLiteral("TQ14_03a"));
}

// The amount needs both names; the names themselves may be typed freely.
bool TQ14_03a::KeepsCell(int col, int row) const
{
    // For example, with a trust name and no trustee, an amount typed into column 2 is cleared.
    return col < 2 || (CellFilled(XGrid1, 0, row) && CellFilled(XGrid1, 1, row));
}

void TQ14_03a::StoreTotals()
{
    const long double total = XGrid1->ColumnTotal(2);
    // All three fields get the same attributed-income total. The page's controls are then stored
    // to fields before CalcForeignIncome runs, so the recalculation comes after the grid is
    // stored.
    for (int f : {183, 1603, 1463})
        SetFieldVal(f, total);
    TFrameWnd::StoreControlsToFields(this);
    CalcForeignIncome();
}

TQ14_08::TQ14_08(QWidget *parent)
    : TForeignEntityGrid(
          parent, {755,
                   "<T1>Foreign investment funds and foreign life assurance policies<.>\n"
                   "Enter each FIF or FLP, the income attributed to you and the foreign tax credits.",
                   {QStringLiteral("FIF or FLP\rname |2|0|40|0|F|F|0|||||-1|0|F|F|F|"),
                    QStringLiteral("Attributed\rforeign income|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"),
                    QStringLiteral("Foreign tax\rcredits|2|1|11|0|F|F|2|F|0|99999999||-1|0|F|F|F|")},
                   2, 841, {300, 140, 140}, QStringLiteral("TQ14_07"), kNextSection})
{
    setObjectName(QStringLiteral("TQ14_08"));
}

void TQ14_08::FormShow()
{
    // The base FormShow comes first so that the answer handler is registered, and then the credit
    // check is added as the leave check.
    TForeignEntityGrid::FormShow();
    RegisterLeaveCheck([this] { CheckCredits(); });
}

// Runs in both directions: an attributed income needs its credit (0 will do).
void TQ14_08::CheckCredits()
{
    // Rows are checked from row 1, and empty rows are skipped. For example, income 500 with a
    // blank credit stops at that row's credit cell and vetoes leaving, while income 500 with
    // credit 0 passes.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (XGrid1->RowIsEmpty(r))
            continue;
        if (CellFilled(XGrid1, 1, r) && !CellFilled(XGrid1, 2, r)) {
            XGrid1->PutOnCell(2, r);
            ShowInformation(QStringLiteral("You have entered an amount of attributed foreign income without showing "
                                           "an amount of foreign tax credits."));
            Veto();
            return;
        }
    }
}

void TQ14_08::StoreTotals()
{
    const long double income = XGrid1->ColumnTotal(1);
    // Attributed income goes to fields 186, 1602 and 1464, and the tax-credit total goes to field
    // 1330. The controls are then stored before the recalculation runs.
    for (int f : {186, 1602, 1464})
        SetFieldVal(f, income);
    SetFieldVal(1330, XGrid1->ColumnTotal(2));
    TFrameWnd::StoreControlsToFields(this);
    CalcForeignIncome();
}

}  // namespace dulo
