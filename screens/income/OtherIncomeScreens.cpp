/*
 * Runs the remaining item 24 pages: the category choice (2604), the category 1 lump sum table
 * (2606) and the category 2 table (2609), all built on TOtherIncomeScreen. Subclasses set answer_
 * and leaveCheck_ in their constructors, and the base FormShow registers them each time the page
 * shows, so each subclass FormShow does its own setup first and calls the base last. The choice
 * page stores the chosen bits in field 552 and clears the fields and review marks of every
 * category left out. The table pages total their grid columns into fields, record the first
 * description and move on. The table grids are sorted with SortGridShowingSources in FormShow and
 * BeforeSave, and with SortGridStoringSources after a passed leave check and in the destructor.
 */
#include "screens/income/OtherIncomeScreens.h"

#include "framework/GridRules.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/income/OtherIncomeEntryScreens.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace dulo {

namespace {

const QString kOtherCaption = QStringLiteral("24 – Income – Other income");
constexpr int kNextSection = 2701;
// These are the column indices shared by both tables: the description is the key, column 3 is the
// Downloaded flag and column 4 is the Source.
constexpr int kKey = 0, kFlag = 3, kSource = 4;

// The data fields of each category bit.
QList<int> CategoryFields(int bit)
{
    // Bit 1 is the lump sum choice, bit 2 is other category 1 income and bit 8 is category 2,
    // matching the check boxes' CategoryBit properties. Bit 4 has fields but no box, and unknown
    // bits give an empty list.
    switch (bit) {
    case 1:
        return {447, 848, 849};
    case 2:
        return {448, 852};
    case 4:
        return {846, 850, 851};
    case 8:
        return {847, 542, 2058, 2059, 2060};
    default:
        return {};
    }
}

// Gives the review-tracked screen of each bit. Bit 4 and unknown bits have none, so ClearCategory
// clears only their fields.
QString CategoryScreen(int bit)
{
    switch (bit) {
    case 1:
        return QStringLiteral("TQ19_04");
    case 2:
        return QStringLiteral("TQ19_08");
    case 8:
        return QStringLiteral("TQ19_10");
    default:
        return QString();
    }
}

void ClearCategory(int bit)
{
    for (int f : CategoryFields(bit))
        ClearField(f);
    if (!CategoryScreen(bit).isEmpty())
        ClearReviewMark(CategoryScreen(bit));
}

// The first row's description of a table into `field`, when there is one.
void StoreFirstDescription(TXGrid *grid, int field)
{
    // Needs a row after row 0 with a non-blank description; otherwise the field keeps its old
    // value. The untrimmed text is what gets stored.
    if (grid->RowCount() > 1 && !grid->Cells(0, 1).trimmed().isEmpty())
        SetFieldStr(field, grid->Cells(0, 1), true);
}

TXGrid *MakeGrid(QWidget *screen, const char *name, const QRect &bounds, const QStringList &columns,
                 const QList<int> &widths, int field)
{
    // Creates the grid plus a totals control bound to it and placed under it. Widths missing from
    // the list default to −1, and the grid is tagged with its field number.
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QLatin1String(name));
    grid->setGeometry(bounds);
    grid->SetColCount(int(columns.size()));
    grid->SetTitleLines(2);
    grid->SetDisplay(columns);
    for (int c = 0; c < grid->ColCount(); ++c)
        grid->SetColWidths(c, widths.value(c, -1));
    SetControlTag(grid, field);
    auto *totals = new TXGridTotals(screen);
    totals->setObjectName(QLatin1String(name) + QStringLiteral("Totals"));
    totals->SetXGrid(grid);
    totals->PlaceUnderGrid();
    return grid;
}

void RowDefaults(TXGrid *grid, int row)
{
    // This is passed to TDownloadedRowsEditing as its per-row callback, and it sets the Downloaded
    // column to N and the Source column to MANUAL.
    grid->SetCells(kFlag, row, QStringLiteral("N"));
    grid->SetCells(kSource, row, QStringLiteral("MANUAL"));
}

}  // namespace

// ---- common part -------------------------------------------------------------------

TOtherIncomeScreen::TOtherIncomeScreen(QWidget *parent, const char *name, const QString &caption, int helpContext,
                                       bool yesNo, const QString &text, int textHeight)
    : TShownScreen(parent)
{
    // Yes/No pages hide Next and the other pages show it, while Prev and Close always show. The
    // caller sets the text label's height, so subclasses place their controls below it.
    setObjectName(QLatin1String(name));
    SetCaption(caption, helpContext);
    ShowPrevButton = true;
    ShowCloseButton = true;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, textHeight}, text)});
}

void TOtherIncomeScreen::FormShow()
{
    // Either handler may be unset, and an unset one is not registered.
    if (answer_)
        RegisterAnswer(answer_);
    if (leaveCheck_)
        RegisterLeaveCheck(leaveCheck_);
}

// ---- page 2604 ---------------------------------------------------------------------

TQ19_02::TQ19_02(QWidget *parent)
    : TOtherIncomeScreen(parent, "TQ19_02", kOtherCaption, 372, false,
                         QStringLiteral("<T1>Select the categories that your other income was from. You may select\n"
                                        "<T1>more than one category."),
                         40)
{
    Declare({
        decl::Label("lblCategory1", {10, 60, 200, 17}, "Category 1"),
        decl::Check("category1LSPACheckBox", {20, 84, 20, 20}, ""),
        decl::TextLbl("category1LSPALabel", {44, 84, 576, 60},
                      "All lump sum payments in arrears (LSPAs) except those relating to superannuation income\n"
                      "streams: LSPAs of Australian Government pensions of the type listed at item 6, of other\n"
                      "Australian pensions and annuities, and of foreign pensions and annuities with an\n"
                      "undeducted purchase price."),
        decl::Check("category1OtherCheckBox", {20, 154, 20, 20}, ""),
        decl::TextLbl("category1OtherLabel", {44, 154, 576, 110},
                      "Other category 1 income: foreign exchange gains, benefits or prizes from investment-related\n"
                      "lotteries and game show winnings, reimbursements of tax-related or election expenses, a\n"
                      "manually calculated assessable balancing adjustment, gains on traditional securities\n"
                      "assessable under section 26BB of the Income Tax Assessment Act 1936, discounts under an\n"
                      "employee share scheme except on shares or rights issued this year, and work-in-progress\n"
                      "amounts assessable under section 15-50 of the Income Tax Assessment Act 1997."),
        decl::Label("lblCategory2", {10, 276, 200, 17}, "Category 2"),
        decl::Check("category2CheckBox", {20, 300, 400, 20}, "Any other income not described in category 1"),
    });
    category1LSPACheckBox = Find<QCheckBox>(QStringLiteral("category1LSPACheckBox"));
    category1OtherCheckBox = Find<QCheckBox>(QStringLiteral("category1OtherCheckBox"));
    category2CheckBox = Find<QCheckBox>(QStringLiteral("category2CheckBox"));
    // The bit each box stands for is kept as a property and read back by CategoryBit.
    category1LSPACheckBox->setProperty("CategoryBit", 1);
    category1OtherCheckBox->setProperty("CategoryBit", 2);
    category2CheckBox->setProperty("CategoryBit", 8);
    boxes_ = {category1LSPACheckBox, category1OtherCheckBox, category2CheckBox};
    // The long descriptions are made non-focusable, so tabbing moves from box to box.
    for (const char *name : {"category1LSPALabel", "category1OtherLabel"})
        Find<TTextLbl>(QLatin1String(name))->setFocusPolicy(Qt::NoFocus);
    SetAccessibleTabOrder(false);
    for (QCheckBox *box : boxes_) {
        connect(box, &QCheckBox::clicked, this, [this, box] { categoryCheckBoxClick(box); });
        const QString label = box == category1LSPACheckBox    ? QStringLiteral("category1LSPALabel")
                              : box == category1OtherCheckBox ? QStringLiteral("category1OtherLabel")
                                                              : QString();
        if (!label.isEmpty())
            events::OnEnter(box, [this, box, label] {
                box->setText(Find<TTextLbl>(label)->plainText());
            });
    }
    // Example: checking the lump sum box and the category 2 box gives v = 9. Bits 2 and 4 are then
    // cleared, and from screen 4 the next page is 2606.
    answer_ = [this](QObject *sender) {
        int v = 0;
        for (QCheckBox *box : boxes_)
            if (box->isChecked())
                v |= CategoryBit(box);
        // Field 552 is written and the clearing is done before the empty check, so answering with
        // nothing chosen still clears every category and keeps the user on the page.
        SetFieldInt(552, v);
        for (int bit : {1, 2, 4, 8})
            if (!(v & bit))
                ClearCategory(bit);
        OtherIncomeCategoryTotals();
        if (v == 0) {
            ShowInformation(QStringLiteral("A category type has not been selected.  If you did not have other\r\n"
                                           "income, click ‘Prev’ then answer no to the question."));
            return;
        }
        MoveTo(NextOtherIncomeCategoryPage(4), sender);
    };
}

int TQ19_02::CategoryBit(const QCheckBox *box) const { return box->property("CategoryBit").toInt(); }

void TQ19_02::FormShow()
{
    int v = GetFieldInt(552);
    // A box is also ticked when its category's screen still needs review or its flag field (2381,
    // 2447 or 2446) is checked, even if field 552 lacks the bit.
    if (FieldChecked(2381) || NeedsReview(QStringLiteral("TQ19_08")))
        v |= 2;
    if (FieldChecked(2447) || NeedsReview(QStringLiteral("TQ19_10")))
        v |= 8;
    if (FieldChecked(2446) || NeedsReview(QStringLiteral("TQ19_04")))
        v |= 1;
    // With v = 3, the lump sum and other category 1 boxes are checked and the category 2 box is
    // not.
    for (QCheckBox *box : boxes_)
        box->setChecked((v & CategoryBit(box)) == CategoryBit(box));
    TOtherIncomeScreen::FormShow();
}

void TQ19_02::categoryCheckBoxClick(QCheckBox *box)
{
    // Checking a box needs no confirmation; only unchecking can delete data.
    if (box->isChecked())
        return;
    const int bit = CategoryBit(box);
    // While page 2601 needs review, nothing is deleted here, except for category 2 when field 2278
    // is empty.
    if (NeedsReview(QStringLiteral("TQ19_05")) && !(bit == 8 && FieldIsEmpty(2278)))
        return;
    // For category 2, only fields 847 and 542 decide whether to ask, while ClearCategory clears
    // all five of its fields.
    const QList<int> data = bit == 1 ? QList<int>{447, 848, 849} : bit == 2 ? QList<int>{448, 852} : QList<int>{847, 542};
    if (!std::any_of(data.begin(), data.end(), [](int f) { return !FieldIsEmpty(f); }))
        return;
    const QString what = bit == 8 ? QStringLiteral("Category 2 data") : QStringLiteral("Category 1 payment data");
    if (MessageDlg(QStringLiteral("Unchecking this check box will result in %1 being deleted.\rAre you sure you want "
                                  "to delete this data?")
                       .arg(what),
                   mtWarning, mbYesNo, 0) != mrYes) {
        // Declining re-ticks the box, so field 552 keeps the bit on the next answer.
        box->setChecked(true);
        return;
    }
    ClearCategory(bit);
    // The choice page loses its review mark only when none of the three category screens still
    // needs review.
    if (!NeedsReview(QStringLiteral("TQ19_04")) && !NeedsReview(QStringLiteral("TQ19_08")) &&
        !NeedsReview(QStringLiteral("TQ19_10")))
        ClearReviewMark(QStringLiteral("TQ19_02"));
}

// ---- page 2606 ---------------------------------------------------------------------

TQ19_04::TQ19_04(QWidget *parent)
    : TOtherIncomeScreen(
          parent, "TQ19_04", kOtherCaption, 372, false,
          QStringLiteral("<T1>Category 1 lump sum payments in arrears<.>\n"
                         "These payments need additional information: click the 'Additional Information' button\n"
                         "and give the years involved and the amount that accrued in each. Complete the table\n"
                         "below with the tax withheld in whole dollars."),
          80)
{
    // The columns are the description, payment amount, tax withheld, Downloaded flag, Source and
    // ID, and the grid is tagged with field 447.
    XGrid1 = MakeGrid(this, "XGrid1", {10, 96, 610, 180},
                      {QStringLiteral("Description\r(Sent to the Quarbel)|2|0|36|0|F|F|0|||||-1|0|F|F|T|"),
                       QStringLiteral("Payment amount|2|1|8|0|F|F|0|F||||-1|0|F|F|T|"),
                       QStringLiteral("Tax\rwithheld|2|1|11|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
                       QStringLiteral("Down-\rloaded|0|0|10|0|T|F|0|||||-1|0|T|F|F|"),
                       QStringLiteral("Source|2|0|30|0|T|F|0|||||-1|0|T|F|T|"),
                       QStringLiteral("ID|0|0|30|0|T|F|0|||||-1|0|T|F|F|")},
                      {250, 110, 100, 50, 90, -1}, 447);
    AttentionDownloaded = new TTextLbl(this);
    AttentionDownloaded->setObjectName(QStringLiteral("AttentionDownloaded"));
    AttentionDownloaded->setGeometry(10, 320, 610, 60);
    AttentionDownloaded->SetKind(tlkAttention);
    AttentionDownloaded->SetText(QStringLiteral(
        "If you have any questions about the pre-filled data, check it against your payment summary or\n"
        "contact the payer. If you receive an amended payment summary for <@IncomeYear>, update the table."));
    AttentionDownloaded->hide();
    editing_ = new TDownloadedRowsEditing(XGrid1, kFlag, kKey, kSource, [this](int r) { RowDefaults(XGrid1, r); },
                                          this);
    // Whatever OnSetEditText handler the grid already has is kept and runs before this page's
    // rules.
    auto rules = XGrid1->OnSetEditText;
    XGrid1->OnSetEditText = [this, rules](int col, int row, const QString &value) {
        if (rules)
            rules(col, row, value);
        // Non-description cells are blanked while the row's description is blank, and tax is
        // blanked while the payment is blank, so a row fills from left to right.
        if (col != kKey && !value.isEmpty() && XGrid1->Cells(kKey, row).trimmed().isEmpty())
            XGrid1->SetCells(col, row, QString());
        if (XGrid1->Cells(1, row).trimmed().isEmpty() && !XGrid1->Cells(2, row).isEmpty())
            XGrid1->SetCells(2, row, QString());
    };
    answer_ = [this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ19_04"));
        if (!NeedsReview(QStringLiteral("TQ19_08")) && !NeedsReview(QStringLiteral("TQ19_10")))
            ClearReviewMark(QStringLiteral("TQ19_02"));
        StoreFirstDescription(XGrid1, 202);
        // Column 2 (tax withheld) totals into field 848 and column 1 (payment) into field 849.
        SetFieldVal(848, XGrid1->ColumnTotal(2));
        SetFieldVal(849, XGrid1->ColumnTotal(1));
        OtherIncomeCategoryTotals();
        // With field 552 = 3, page 2607 follows (left is 1 at index 0, so next is 7); with field
        // 552 = 1, the section ends.
        MoveTo(NextOtherIncomeCategoryPage(6), sender);
    };
    leaveCheck_ = [this] { CheckRows(); };
}

// Stores the sources when the screen is destroyed, just as a passed leave check does.
TQ19_04::~TQ19_04() { SortGridStoringSources(XGrid1, kKey, kSource); }

void TQ19_04::FormShow()
{
    // The info button hook may be absent, and it is called only when set.
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
    // This is reset so the warning about tax exceeding the payment can appear once per visit.
    taxWarningShown_ = false;
    SortGridShowingSources(XGrid1, kKey, kSource);
    AttentionDownloaded->setVisible(editing_->Show());
    TOtherIncomeScreen::FormShow();
}

void TQ19_04::CheckRows()
{
    // Rows with a blank description are removed before any check runs.
    DeleteRowsWithoutKeyCells(XGrid1, kKey, 2);
    // Each refusal shows an error, returns focus to the grid and vetoes leaving, and the grid is
    // then not sorted for storing.
    const auto refuse = [this](const QString &message) {
        MessageDlg(message, mtError, mbOKOnly, 0);
        XGrid1->setFocus();
        Veto();
    };
    // Row checks run only when moving forward; going back skips them but not the schedule check
    // below.
    if (!GoingBack()) {
        for (int r = 1; r < XGrid1->RowCount(); ++r) {
            if (XGrid1->RowIsEmpty(r))
                continue;
            const QString payment = XGrid1->Cells(1, r).trimmed(), tax = XGrid1->Cells(2, r).trimmed();
            if (!payment.isEmpty() && tax.isEmpty()) {
                refuse(QStringLiteral("You have entered an amount in the 'Amount Received' without showing an amount "
                                      "of Tax withheld.\rPlease enter the amount of Tax withheld as shown on your "
                                      "payment summary.\rIf no tax was withheld, please enter '0' in the Tax withheld "
                                      "column."));
                return;
            }
            // This check refuses only once per visit: with a payment of 1000 and tax of 1200, the
            // first attempt to leave is refused and the second passes.
            if (!taxWarningShown_ && tax.toDouble() > payment.toDouble()) {
                taxWarningShown_ = true;
                refuse(QStringLiteral("The amount you entered at 'Tax withheld' exceeds the amount of income "
                                      "shown.\rPlease check your payment summary to ensure that you have entered the "
                                      "correct amounts, or\rcheck the amounts with the payer."));
                return;
            }
        }
    }
    const QStringList *schedule = GetFieldLst(926);
    // A payment total of 1 or more needs a non-empty list in field 926 whichever way the user
    // leaves, and a null list counts as empty.
    if (XGrid1->ColumnTotal(1) >= 1 && (!schedule || schedule->isEmpty())) {
        refuse(QStringLiteral("Additional Information schedule must be completed. Click on the Additional Information "
                              "button above and enter the years involved and for each year, the amount that "
                              "accrued."));
        return;
    }
    SortGridStoringSources(XGrid1, kKey, kSource);
}

// Before saving, the grid gets the same sort that FormShow applies.
void TQ19_04::BeforeSave() { SortGridShowingSources(XGrid1, kKey, kSource); }

// ---- page 2609 ---------------------------------------------------------------------

TQ19_10::TQ19_10(QWidget *parent)
    : TOtherIncomeScreen(parent, "TQ19_10", kOtherCaption, 372, false,
                         QStringLiteral("<T1>As you have received other category 2 income, you will need to complete\n"
                                        "<T1>the table below."),
                         40)
{
    // The columns are the description, a drop-down income type, the amount, the Downloaded flag
    // and the Source, and the grid is tagged with field 847.
    Category2IncomeXGrid = MakeGrid(
        this, "Category2IncomeXGrid", {10, 60, 610, 180},
        {QStringLiteral("Description\r(Sent to the Quarbel)|2|0|36|0|F|F|0|||||-1|0|F|F|T|"),
         QStringLiteral("Income type|0|0|1|0|F|T|1|D,S,A,O|||4|1|4|D - Discounts on shares or rights received under "
                        "an employee share scheme|S - Income protection, sickness and accident policy payments|A - "
                        "Allowances or payments received as a member of a local government council|O - Other "
                        "income|T|F|F|"),
         QStringLiteral("Amount|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|T|"),
         QStringLiteral("Down-\rloaded|0|0|30|0|T|F|0|||||-1|0|T|F|F|"),
         QStringLiteral("Source|2|0|30|0|T|F|0|||||-1|0|T|F|T|")},
        {260, 90, 110, 50, 90}, 847);
    InstructionLbl = new TTextLbl(this);
    InstructionLbl->setObjectName(QStringLiteral("InstructionLbl"));
    InstructionLbl->setGeometry(10, 280, 610, 50);
    InstructionLbl->SetKind(tlkAttention);
    // Sections 1 to 3 match grid columns 0 to 2 and are selected by OnEnterCell and FormShow.
    InstructionLbl->SetText(QStringLiteral(
        "<s1>Enter a description of the income.\n"
        "<s2>Select the income type from the drop-down list: D, S, A or O.\n"
        "<s3>Enter the amount in whole dollars."));
    AttentionDownloaded = new TTextLbl(this);
    AttentionDownloaded->setObjectName(QStringLiteral("AttentionDownloaded"));
    AttentionDownloaded->setGeometry(10, 340, 610, 50);
    AttentionDownloaded->SetKind(tlkAttention);
    AttentionDownloaded->SetText(QStringLiteral(
        "If you have any questions about the pre-filled data, check it against your payment summary or\n"
        "contact the payer. If you receive an amended payment summary for <@IncomeYear>, update the table."));
    AttentionDownloaded->hide();
    editing_ = new TDownloadedRowsEditing(Category2IncomeXGrid, kFlag, kKey, kSource,
                                          [this](int r) { RowDefaults(Category2IncomeXGrid, r); }, this);
    // A downloaded row's description stands as it came: neither Delete nor
    // typing changes it (Ctrl+Delete still removes the whole row).
    auto keyDown = Category2IncomeXGrid->OnKeyDown;
    // Earlier handlers run first, and setting key to 0 swallows a delete that
    // PrefillGridBlockDelete aborts.
    Category2IncomeXGrid->OnKeyDown = [this, keyDown](int &key, Qt::KeyboardModifiers shift) {
        if (keyDown)
            keyDown(key, shift);
        if (key != 0 &&
            PrefillGridBlockDelete(Category2IncomeXGrid, kFlag, kKey, shift, key) == GridEventResult::Abort)
            key = 0;
    };
    auto keyPress = Category2IncomeXGrid->OnKeyPress;
    // A null QChar swallows typing that PrefillGridBlockTyping aborts.
    Category2IncomeXGrid->OnKeyPress = [this, keyPress](QChar &key) {
        if (keyPress)
            keyPress(key);
        if (!key.isNull() && PrefillGridBlockTyping(Category2IncomeXGrid, kFlag, kKey, key) == GridEventResult::Abort)
            key = QChar();
    };
    auto enter = Category2IncomeXGrid->OnEnterCell;
    Category2IncomeXGrid->OnEnterCell = [this, enter](int col, int row) {
        // Entering column 1 shows section 2 (the income type hint), and columns past 2 hide the
        // instructions.
        if (col <= 2) {
            InstructionLbl->SetCurrentSection(col + 1);
            InstructionLbl->show();
        } else {
            InstructionLbl->hide();
        }
        return enter ? enter(col, row) : GridEventResult{};
    };
    answer_ = [this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ19_10"));
        if (!NeedsReview(QStringLiteral("TQ19_08")))
            ClearReviewMark(QStringLiteral("TQ19_02"));
        StoreFirstDescription(Category2IncomeXGrid, 204);
        // Column 2 (amount) totals into field 542, and since category 2 is the last category, the
        // next section follows directly.
        SetFieldVal(542, Category2IncomeXGrid->ColumnTotal(2));
        OtherIncomeCategoryTotals();
        MoveTo(kNextSection, sender);
    };
    leaveCheck_ = [this] { CheckRows(); };
}

TQ19_10::~TQ19_10() { SortGridStoringSources(Category2IncomeXGrid, kKey, kSource); }

void TQ19_10::FormShow()
{
    SortGridShowingSources(Category2IncomeXGrid, kKey, kSource);
    const bool downloaded = editing_->Show();
    InstructionLbl->SetCurrentSection(downloaded ? 1 : 2);
    AttentionDownloaded->setVisible(downloaded);
    TOtherIncomeScreen::FormShow();
}

void TQ19_10::CheckRows()
{
    TXGrid *grid = Category2IncomeXGrid;
    DeleteRowsWithoutKeyCells(grid, kKey, 2);
    static const char *const headings[] = {"Description", "Income Type", "Amount"};
    for (int r = 1; r < grid->RowCount(); ++r) {
        int firstEmpty = -1, firstFilled = -1;
        // Example: a row with a description and an amount but no income type gives firstEmpty = 1,
        // which puts the cursor on that cell and reports that Income Type is required.
        if (grid->RowIsPartlyFilled(r, firstEmpty, firstFilled) && firstEmpty >= 0 && firstEmpty <= 2) {
            grid->PutOnCell(firstEmpty, r);
            ShowInformation(QLatin1String(headings[firstEmpty]) +
                            QStringLiteral(" is required when entering category 2 income."));
            Veto();
            return;
        }
    }
    // This is reached only when no row is partly filled within its first three columns.
    SortGridStoringSources(grid, kKey, kSource);
}

// Applies the same sort as FormShow does.
void TQ19_10::BeforeSave() { SortGridShowingSources(Category2IncomeXGrid, kKey, kSource); }

}  // namespace dulo
