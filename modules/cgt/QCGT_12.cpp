/*
 * Builds the cost elements screen: a grid of expenses tagged to fld::CostElements, with a
 * sectioned help label below it. The element column's choices come from CostElementItems(kind_).
 * Clicking a cell moves the help to that column's section and blanks the exclusion cells of an
 * adjustment row. F1 on a row opens the help topic of its element. CheckValid walks the rows and
 * stops at the first one that breaks a rule, then shows the message and puts the cursor on that
 * row. NextClick sorts the rows before the interview advances.
 */
#include "modules/cgt/QCGT_12.h"

#include "framework/FrameServices.h"
#include "framework/HelpViewer.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "framework/base/HelpMapping.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

namespace dulo::cgt {

namespace {

using namespace costcol;

// Fills the element column's description string: the item count goes into two placeholders and the
// items follow, joined by '|'. Example: items a, b and c end the string with
// "|3|1|3|a|b|c|F|F|F|".
QString ElementColumn(const QStringList &items)
{
    return QStringLiteral("Cost element         |2|0|40|0|F|T|0||||%1|1|%2|%3|F|F|F|")
        .arg(items.size())
        .arg(items.size())
        .arg(items.join(QLatin1Char('|')));
}

}  // namespace

// The grid is created by hand, not declared. It has Count columns from costcol, three title lines
// and two rows. Every handler treats row 0 as not holding data.
TQCGT_12::TQCGT_12(QWidget *parent) : TCGTAssetScreen(parent, "TQCGT_12", 20)
{
    Declare({
        shell::FitTextLbl("TitleLbl", {10, 8, 610, 22},
                      "<T1>Section 3 \u2013 Costs incurred in respect of this asset (cost elements)<.>"),
        shell::FitTextLbl("YBLbl", {10, 258, 610, 70},
                      "<s1>Choose the cost element from the list. Press F1 on a cost element for its explanation.\n"
                      "<s2>Enter the date the expense was incurred. If you bought shares or units by instalments on or "
                      "after 16 August 1989, enter the date of each instalment.\n"
                      "<s3>Enter the date the expense was paid.\n"
                      "<s4>Describe the expense.\n"
                      "<s5>Enter the amount of the expense. Adjustments (6C and 6R) are entered as negative amounts.\n"
                      "<s6>Enter any part of the amount that is not included in the cost base.\n"
                      "<s7>Enter any part of the amount that is not included in the reduced cost base.\n"
                      "<s8>Enter any comments you want to keep with this expense.\n"
                      "<s9>Enter the date the expense was incurred."),
    });
    AddAssetHeader(QStringLiteral("TextLbl1"), {10, 32, 610, 20}, QStringLiteral("Registered asset name: "),
                   QStringLiteral("No asset selected"));
    YBLbl = Find<TTextLbl>(QStringLiteral("YBLbl"));
    YBLbl->setFocusPolicy(Qt::NoFocus);

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 58, 610, 192);
    XGrid1->SetColCount(Count);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay({
        ElementColumn(CostElementItems(kind_)),
        DateColumn("Date expense incurred"),
        DateColumn("Date paid", true),
        TextColumn("Description of expense", 40),
        AmountColumn("Amount", 10, 2, true),
        AmountColumn("Amount to be excluded from cost base", 10, 2, false),
        AmountColumn("Amt to be excluded from reduced cost base", 10, 2, false, true),
        TextColumn("Comments", 50),
    });
    XGrid1->SetRowCount(2);
    // The two -1 widths fall on the two columns that are built with an extra true argument: the
    // date paid and the exclusion from the reduced cost base.
    const int widths[Count] = {258, 86, -1, 125, 80, 91, -1, 166};
    for (int c = 0; c < Count; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, fld::CostElements);
    XGrid1->OnPicklistDropdown = [this](int col, int row, QStringList &list) { XGrid1PicklistDropdown(col, row, list); };
    XGrid1->OnClick = [this] { XGrid1Click(); };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(key, shift); };
}

// Installs both shared shell callbacks on every show. The help starts at section 1, the text for
// the element column.
void TQCGT_12::ChildFormShow(QObject *)
{
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    YBLbl->SetCurrentSection(1);
    // The help follows the table's cursor: no stop of its own.
    YBLbl->setFocusPolicy(Qt::NoFocus);
    XGrid1->setFocus();
}

// Only the element column gets a list, and only for kinds from kKindShares through
// kKindCeaseResidency. In every other case the list the grid passed in is left unchanged.
void TQCGT_12::XGrid1PicklistDropdown(int col, int, QStringList &picklist)
{
    if (col != Element || kind_ < kKindShares || kind_ > kKindCeaseResidency)
        return;
    picklist = CostElementItems(kind_);
}

// Help section numbers follow column order, so column c shows section c+1; for example, a click on
// the fifth column shows section 5, the amount text. The incurred-date column is the exception: it
// shows section 2, with the instalment wording, for shares and unit trusts, and section 9 for
// every other kind.
void TQCGT_12::XGrid1Click()
{
    const int col = XGrid1->Col();
    int section = col + 1;
    if (col == DateIncurred)
        section = kind_ == kKindShares || kind_ == kKindUnitTrust ? 2 : 9;
    YBLbl->SetCurrentSection(section);
    YBLbl->update();
    const int row = XGrid1->Row();
    // Clicks on the element column or on a title row need no cleanup. For any other cell, the
    // row's element code decides what is cleared.
    if (col == Element || row < 1)
        return;
    const QString code = ItemCode(XGrid1->Cells(Element, row));
    // Exclusions do not apply to adjustments.
    if (code == QLatin1String("6C") || code == QLatin1String("6R")) {
        XGrid1->SetCells(Excluded, row, QString());
        XGrid1->SetCells(ExcludedReduced, row, QString());
    }
}

// Handles only F1, and only on a data row that has an element chosen. A non-zero topic from
// CostElementHelpTopic replaces gridHelpContext_. Otherwise the topic shown by the last F1 is
// shown again, starting from 20. key is set to 0 to mark the keystroke as consumed.
void TQCGT_12::XGrid1KeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_F1)
        return;
    const int row = XGrid1->Row();
    const QString element = row >= 1 ? XGrid1->Cells(Element, row) : QString();
    if (element.trimmed().isEmpty())
        return;
    if (const int topic = CostElementHelpTopic(ItemCode(element)))
        gridHelpContext_ = topic;
    ShowHelp(QString::number(gridHelpContext_), kHelpCGTModule);
    key = 0;
}

// Sorts by the incurred date, then the paid date, then the element (columns 1, 2 and 0 in
// SetDisplay order), and then steps the interview to the next screen.
void TQCGT_12::NextClick(QObject *)
{
    XGrid1->SortByColumns(QStringLiteral("1,2,0"));
    ++InterviewPosition.screen;
}

// A rule hit ends the scan, so only the first bad row and its first broken rule are reported.
// Example: a row with an element other than 1 and an amount, but no dates and no exclusion, passes
// A to E. It fails G because incurred date, element and amount are not all present.
void TQCGT_12::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    if (ChecksSkipped())
        return;
    const QDate acquired = FieldDate(fld::AcquisitionDate);
    const QDate effective = FieldDate(fld::CostBaseDate);
    // Tags which rule failed, so the message and the cursor column can be chosen after the loop.
    enum Hit { None, A, B, C, D, E, G, H };
    Hit hit = None;
    int hitRow = 0;
    for (int r = 1; r < XGrid1->RowCount() && hit == None; ++r) {
        const QString element = XGrid1->Cells(Element, r);
        const QString code = ItemCode(element);
        const QString incurredText = XGrid1->Cells(DateIncurred, r);
        const QDate incurred = DateOfText(incurredText);
        const QDate paid = DateOfText(XGrid1->Cells(DatePaid, r));
        const QString amountText = XGrid1->Cells(Amount, r);
        const QString excludedText = XGrid1->Cells(Excluded, r);
        const long double amount = CellAmount(amountText);
        const bool hasIncurred = CellFilled(incurredText);
        const bool hasElement = !element.trimmed().isEmpty();
        const bool hasAmount = !amountText.trimmed().isEmpty();
        const bool adjustment = code == QLatin1String("6C") || code == QLatin1String("6R");
        // Rule A refuses element code 1 when Section 2 stored an effective date. B and C refuse an
        // incurred date before the acquisition or effective date; the same day passes. D refuses
        // either date before kFirstCGTDate. E refuses an exclusion larger than the amount. G
        // refuses a row that is only partly filled. H refuses a positive amount on an adjustment.
        if (effective.isValid() && code == QLatin1String("1"))
            hit = A;
        else if (incurred.isValid() && acquired.isValid() && acquired > incurred)
            hit = B;
        else if (incurred.isValid() && effective.isValid() && effective > incurred)
            hit = C;
        else if ((incurred.isValid() && incurred < kFirstCGTDate) || (paid.isValid() && paid < kFirstCGTDate))
            hit = D;
        else if (hasAmount && !excludedText.trimmed().isEmpty() && CellAmount(excludedText) > amount)
            hit = E;
        else if ((hasIncurred || hasElement || hasAmount) && !(hasIncurred && hasElement && hasAmount))
            hit = G;
        else if (adjustment && amount > 0)
            hit = H;
        if (hit != None)
            hitRow = r;
    }
    QString message;
    switch (hit) {
    case None: break;
    case A: message = QStringLiteral("If you completed Section 2, cost element 1 can only be entered if purchased by instalments."); break;
    case B: message = QStringLiteral("Check dates. An expense must be incurred no earlier than the acquisition date."); break;
    case C: message = QStringLiteral("Check dates. An expense must be incurred no earlier than the effective date entered previously."); break;
    case D: message = kEarlyDateCostElements; break;
    case E: message = QStringLiteral("Check cost base adjustment amount entered. Amount entered must not exceed original amount already entered."); break;
    case G: message = QStringLiteral("If either the date or amounts are present then all must be completed."); break;
    case H: message = QStringLiteral("If cost element 6C or 6R is present, the amount must be entered as a negative."); break;
    }
    // Rule E puts the cursor on the amount column; every other rule puts it on the element column.
    if (hit != None) {
        Refuse(message, nullptr);
        XGrid1->PutOnCell(hit == E ? Amount : Element, hitRow);
        canClose = false;
    }
    // The answer handler is reinstalled after every check, whether the check passed or failed.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

}  // namespace dulo::cgt
