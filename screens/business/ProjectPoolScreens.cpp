/*
 * Builds the project pool interview: a yes/no question that starts the D13 path, a worksheet page
 * for a project's name, dates, opening balance and cost elements, a results page that computes the
 * deduction, a question about another project, and a summary grid of every project's worksheet.
 * Each screen attaches its Next handling through RegisterAnswer and its checks through
 * RegisterLeaveCheck, and moves with GoTo, which writes the global InterviewPosition and
 * CurrentPage. The worksheet page's Next stores pool life and total expenditure in fields 713 and
 * 722, which the results page reads back in Calculate. FrameWnd's RememberedWorksheetNo and
 * ContinueWorksheet carry the open worksheet between pages, and the pool kind taken from the page
 * number picks captions, help, review keys and which worksheets are walked.
 */
#include "screens/business/ProjectPoolScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ProgramState.h"
#include "store/ProjectPools.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace dulo {

namespace {

// These two bounds decide whether a cost date is accepted, whether an opening balance is asked for
// and whether the earlier-expenditure question is enabled.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QString kD13Caption = QStringLiteral("D13 – Deductions – Deduction for project pool");

// Only day/month/year text parses; an empty or partly typed box gives an invalid QDate, which the
// rules below treat as no date.
QDate DateOf(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Splits a four-digit page into section and screen, e.g. 4902 becomes section 49, screen 2. A
// show-screen message is posted only when FrameWnd exists and the move did not come from its Next
// button.
void GoTo(int page, QObject *sender)
{
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    if (FrameWnd && sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

// Where the project pool pages end: the page that opened them, else D14.
int ReturnPage()
{
    // A zero or negative return page means none was set, so the D14 page 5901 is used.
    const int page = FrameWnd ? FrameWnd->DepreciationReturnPage : 0;
    return page > 0 ? page : 5901;
}

// Each string sets up one grid column in TXGrid's pipe-separated display format; the first carries
// the seven cost element choices, and the fourth, RolledOver, is hidden by SetColWidths(3, 0) in
// the constructor.
const QStringList kCostColumns = {
    QStringLiteral("Cost element|2|0|41|0|F|T|0||||7|1|7|Community infrastructure|Site preparation costs|Feasibility "
                   "studies|Environmental assessments|Obtaining information|Obtaining rights to intellectual "
                   "property|Ornamental trees or shrubs|F|F|F|"),
    QStringLiteral("Date expense\rincurred|2|2|10|0|F|F|||||-1|0|F|F|F|"),
    QStringLiteral("Amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("RolledOver|2|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

// Thousands separators and spaces are stripped before converting, so "1,250.50" gives 1250.5; an
// empty cell or text that still fails to parse counts as 0.
long double CellAmount(const QString &text)
{
    bool ok = false;
    const long double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// A row counts as rolled over only when its hidden fourth cell holds exactly this word.
bool RolledOver(TXGrid *grid, int row) { return grid->Cells(3, row) == QLatin1String("RolledOver"); }

}  // namespace

// The pool kind is also used as the worksheet type: pages 1735–1738 give 602, pages 1740–1743 give
// 605, and every other page gives 16, e.g. 1741 gives 605.
int ProjectPoolKind(int page)
{
    if (page >= 1735 && page <= 1738)
        return 602;
    if (page >= 1740 && page <= 1743)
        return 605;
    return 16;
}

// ---- D13 question ---------------------------------------------------------------------

TQPPD_01::TQPPD_01(QWidget *parent) : TBusinessScreen(parent, "TQPPD_01", true)
{
    setWindowTitle(kD13Caption);
    HelpContext = 59;
    ContextStop = 103;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Did you have a capital expenditure directly connected with a project that you could "
                           "not claim as a business expense at item 15 – Net income or loss from business?")});
}

void TQPPD_01::FormShow()
{
    // Yes clears any return page so ReturnPage later falls back to D14, records worksheet type 16
    // as the caller and opens page 4902. Any other answer offers to clear the project pool fields,
    // drops this screen's review mark only if the clearing is confirmed, and moves on to 5901
    // either way.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            FrameWnd->DepreciationReturnPage = 0;
            FrameWnd->CallerWorksheetType = 16;
            GoTo(4902, sender);
            return;
        }
        if (ConfirmClearFields({767, 1304, 1375, 1218}, true))
            ClearReviewMark(QStringLiteral("TQPPD_01"));
        GoTo(5901, sender);
    });
}

// ---- shared -------------------------------------------------------------------------------

TProjectPoolScreen::TProjectPoolScreen(QWidget *parent, const char *name, bool yesNo)
    : TBusinessScreen(parent, name, yesNo)
{
    // The kind is fixed once, from the page current at construction, and then drives caption, help
    // context and worksheet type for the screen's life.
    kind_ = ProjectPoolKind(InterviewPosition.pageIndex());
    ShowDeleteButton = true;
    ContextStop = 103;
    HelpContext = kind_ == 16 ? 59 : 151;
}

void TProjectPoolScreen::SetKindCaption(bool worksheetPage)
{
    QString caption;
    if (kind_ == 16)
        caption = kD13Caption;
    else if (kind_ == 605)
        caption = QStringLiteral("15 – Income – Business NPP deduction for project pool");
    else
        caption = worksheetPage ? kBusinessItemCaption
                                : QStringLiteral("15 – Income – Business PP deduction for project pool");
    // Within section 17, screens 1 to 53, the business item caption overrides every kind-based
    // choice above.
    if (InterviewPosition.section == 17 && InterviewPosition.screen >= 1 && InterviewPosition.screen <= 53)
        caption = kBusinessItemCaption;
    setWindowTitle(caption);
}

// ---- worksheet page -----------------------------------------------------------------------

TQPPD_02::TQPPD_02(QWidget *parent) : TProjectPoolScreen(parent, "TQPPD_02", false)
{
    ShowPrevButton = false;
    Declare({
        decl::Label("lblName", {10, 8, 200, 17}, "Project name"),
        decl::Edit("edtProjectName", {220, 6, 390, 21}, 710).Max(50),
        decl::Label("lblBegin", {10, 34, 300, 17}, "When did the project start to operate?"),
        decl::Edit("edtProjectBeginDate", {330, 32, 90, 21}, 716, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy"),
        decl::Label("lblEnd", {10, 60, 300, 17}, "When will the project cease to operate?"),
        decl::Edit("edtProjectEndDate", {330, 58, 90, 21}, 717, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy"),
        decl::TextLbl("ProjectPoolLifeTextLbl", {445, 58, 175, 40}, "Project pool life is <V99990> years."),
        decl::Label("lblOpenBal", {10, 86, 310, 34}, "Closing value of the pool from <@PreviousIncomeYear> brought "
                                                     "forward"),
        decl::Edit("edtOpenBal", {330, 86, 110, 21}, 730, ntCurrency).Max(12),
        decl::Label("lblBefore", {10, 322, 460, 34},
                    "If this project started on or after 10 May 2006, was any expenditure on this project incurred "
                    "prior to 10 May 2006?"),
        decl::Panel("pnlBefore", {480, 322, 130, 24}),
        decl::Radio("Yes", {4, 2, 50, 17}, "Yes", 740).In("pnlBefore"),
        decl::Radio("No", {64, 2, 50, 17}, "No", 741).In("pnlBefore"),
    });
    Find<TTaxEdit>(QStringLiteral("edtProjectName"))->SetCapitaliseWords(true);
    // Data rows start at row 1, as every loop over this grid below assumes.
    CostElementsXGrid = new TXGrid(this);
    CostElementsXGrid->setObjectName(QStringLiteral("CostElementsXGrid"));
    CostElementsXGrid->setGeometry(10, 124, 610, 190);
    CostElementsXGrid->SetColCount(4);
    CostElementsXGrid->SetRowCount(10);
    CostElementsXGrid->SetTitleLines(2);
    CostElementsXGrid->SetDisplay(kCostColumns);
    CostElementsXGrid->SetColWidths(0, 300);
    // Width zero hides the rolled-over marker column while RolledOver still reads its text.
    CostElementsXGrid->SetColWidths(3, 0);
    CostElementsXGrid->KeepCellOnEnter = true;
    SetControlTag(CostElementsXGrid, 711);
    // Clicking a rolled-over row locks its element, date and amount columns and clicking any other
    // row unlocks them, so the lock follows the selected row.
    CostElementsXGrid->OnClick = [this] {
        const bool locked = RolledOver(CostElementsXGrid, CostElementsXGrid->Row());
        for (int col = 0; col <= 2; ++col)
            CostElementsXGrid->SetColumnLocked(col, locked);
    };
    // The life label shows life_ with up to six significant digits, so a life of 12.5 appears as
    // "12.5".
    Find<TTextLbl>(QStringLiteral("ProjectPoolLifeTextLbl"))->OnScreenTag = [this](TTextLbl *, int, QString &text) {
        text = QString::number(double(life_), 'g', 6);
    };
    for (const char *name : {"edtProjectBeginDate", "edtProjectEndDate"}) {
        auto *box = Find<TTaxEdit>(QLatin1String(name));
        events::OnExit(box, [this, box] { DateLeft(box); });
    }
    // The earlier-expenditure question depends on a positive opening balance, so each edit of that
    // box re-runs YesNoRule.
    connect(Find<TTaxEdit>(QStringLiteral("edtOpenBal")), &QLineEdit::textChanged, this, [this] { YesNoRule(); });
    SetKindCaption(true);
    // ContinueWorksheet is set by this page's Next and cleared by a Yes on the another-project
    // question, so a return from the results page reopens the remembered worksheet while a new
    // project starts from the worksheet list.
    if (FrameWnd) {
        if (FrameWnd->ContinueWorksheet)
            FrameWnd->OpenWorksheet(kind_, FrameWnd->RememberedWorksheetNo);
        else
            FrameWnd->OpenWorksheetList(kind_);
    }
    // Amounts saved as texts by older returns become amounts.
    for (int f : {718, 719})
        if (!FieldIsEmpty(f) && GetFieldType(f) != dtCurrency && GetFieldType(f) != dtNumeric) {
            // The stored text is converted first, giving 0 if it does not parse, because
            // ClearField would otherwise lose it before the field is retyped as currency.
            const long double v = CellAmount(GetFieldText(f));
            ClearField(f);
            SetFieldType(f, dtCurrency);
            SetFieldVal(f, v);
        }
}

void TQPPD_02::FormShow()
{
    ShowReviewLabel(false);
    RegisterLeaveCheck([this] { CheckValid(); });
    if (FrameWnd) {
        FrameWnd->ActionPanel->show();
        FrameWnd->AddToHistory = false;
    }
    // Next remembers the open worksheet for the results page, stores life in 713 and the amount
    // column total in 722 for TQPPD_03::Calculate, and skips one more page when no name was given,
    // e.g. from 1736 a named project goes to 1737 and an unnamed one to 1738.
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd) {
            FrameWnd->RememberedWorksheetNo = FrameWnd->CurrentWorksheetNo();
            FrameWnd->ContinueWorksheet = true;
        }
        Recalculate();
        SetFieldVal(713, life_);
        SetFieldVal(722, CostElementsXGrid->ColumnTotal(2));
        const bool named = !Find<TTaxEdit>(QStringLiteral("edtProjectName"))->text().trimmed().isEmpty();
        GoTo(InterviewPosition.pageIndex() + (named ? 1 : 2), sender);
    });
    Recalculate();
    SetKindCaption(true);
    const QString name = GetFieldText(710).trimmed();
    if (!name.isEmpty()) {
        // The review key combines the kind and the project name; a pending save on it shows the
        // review label once and clears the flag so it is not shown again.
        const QString key = kind_ == 16    ? QStringLiteral("D14.ProjectPool") + name
                            : kind_ == 602 ? QStringLiteral("Q14|1727|Items|Pool|PP|") + name
                                           : QStringLiteral("Q14|1727|Items|Pool|NPP|") + name;
        if (LookupRequiresSave(key)) {
            ShowReviewLabel(true);
            ClearLookupRequiresSave(key);
        }
    }
    // On show the date box has not yet been left, so the rule that still accepts a start on
    // kYearStart applies.
    OpeningBalanceRule(false);
    YesNoRule();
}

void TQPPD_02::Recalculate()
{
    // Life is worked out from the boxes' current text rather than the stored fields, so unsaved
    // date edits count at once.
    life_ = ProjectPoolLife(DateOf(Find<TTaxEdit>(QStringLiteral("edtProjectBeginDate"))->text()),
                            DateOf(Find<TTaxEdit>(QStringLiteral("edtProjectEndDate"))->text()));
    // Every data row is passed, including empty ones, and the three category totals
    // ProjectCostCategories returns are written to 724, 725 and 726.
    std::vector<TProjectCost> rows;
    for (int row = 1; row < CostElementsXGrid->RowCount(); ++row)
        rows.push_back({CostElementsXGrid->Cells(0, row), CellAmount(CostElementsXGrid->Cells(2, row)),
                        RolledOver(CostElementsXGrid, row)});
    const TProjectCategories c = ProjectCostCategories(rows);
    SetFieldVal(724, c.environmental);
    SetFieldVal(725, c.miningTransport);
    SetFieldVal(726, c.other);
    Find<TTextLbl>(QStringLiteral("ProjectPoolLifeTextLbl"))->update();
}

void TQPPD_02::OpeningBalanceRule(bool onOrAfter)
{
    // Shown: a start on 01/07/2007 keeps the box; once the date box is left
    // a start on that day closes it too.
    auto *box = Find<TTaxEdit>(QStringLiteral("edtOpenBal"));
    const QDate start = DateOf(Find<TTaxEdit>(QStringLiteral("edtProjectBeginDate"))->text());
    // An invalid or missing start always leaves the box open; a start after kYearStart always
    // closes it, and a closed box is emptied so no stale balance is kept.
    const bool open = !start.isValid() || (onOrAfter ? start < kYearStart : start <= kYearStart);
    if (!open)
        box->setText(QString());
    box->setEnabled(open);
    box->SetColor(open ? palette().color(QPalette::Base) : palette().color(QPalette::Inactive, QPalette::Window));
}

void TQPPD_02::YesNoRule()
{
    const QDate start = DateOf(Find<TTaxEdit>(QStringLiteral("edtProjectBeginDate"))->text());
    // The question is enabled only for a valid start after DiminishingValueRateChangeDate and
    // before kYearStart with an opening balance above 0.011, so a zero balance disables it.
    const bool open = start.isValid() && start > DiminishingValueRateChangeDate() && start < kYearStart &&
                      Find<TTaxEdit>(QStringLiteral("edtOpenBal"))->NumValue() > 0.011L;
    for (const char *name : {"Yes", "No"}) {
        auto *radio = Find<QRadioButton>(QLatin1String(name));
        radio->setEnabled(open);
        if (!open && radio->isChecked()) {
            // Auto-exclusive radios cannot be unchecked directly, so exclusivity is lifted for the
            // uncheck and restored, leaving neither Yes nor No selected.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
    }
}

void TQPPD_02::DateLeft(TTaxEdit *box)
{
    Recalculate();
    // A box holding only slashes or spaces is not stored; otherwise the text goes to the tagged
    // field and is read back, so the box shows the text as the field keeps it.
    if (!QString(box->text()).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        const int field = ControlTag(box);
        SetFieldStr(field, box->text());
        box->setText(GetFieldStr(field));
    }
    OpeningBalanceRule(true);
    YesNoRule();
}

void TQPPD_02::CheckValid()
{
    // Moving back skips every check.
    if (GoingBack())
        return;
    // Each failure shows its message, focuses the offending control and vetoes leaving; because
    // every check returns at once, only the first failing one is reported.
    auto refuse = [this](QWidget *focus, const QString &message) {
        ShowInformation(message);
        focus->setFocus();
        Veto();
    };
    auto *name = Find<TTaxEdit>(QStringLiteral("edtProjectName"));
    auto *begin = Find<TTaxEdit>(QStringLiteral("edtProjectBeginDate"));
    auto *end = Find<TTaxEdit>(QStringLiteral("edtProjectEndDate"));
    auto *opening = Find<TTaxEdit>(QStringLiteral("edtOpenBal"));
    const auto dateText = [](TTaxEdit *box) { return QString(box->text()).remove(QLatin1Char('/')).trimmed(); };
    QString rowFault;
    // Scanning stops at the first faulty row: element and date without amount, or element and
    // amount without date, are refused; a valid date before kYearStart is refused unless the row
    // is rolled over, and any date after kYearEnd is refused.
    for (int row = 1; row < CostElementsXGrid->RowCount() && rowFault.isEmpty(); ++row) {
        const bool element = !CostElementsXGrid->Cells(0, row).trimmed().isEmpty();
        const QString dateCell = CostElementsXGrid->Cells(1, row).trimmed();
        const bool amount = !CostElementsXGrid->Cells(2, row).trimmed().isEmpty();
        const QDate incurred = DateOf(dateCell);
        if (element && !dateCell.isEmpty() && !amount)
            rowFault = QStringLiteral("Amount of expense is required.");
        else if (element && amount && dateCell.isEmpty())
            rowFault = QStringLiteral("Date expense incurred is required.");
        else if (incurred.isValid() &&
                 ((incurred < kYearStart && !RolledOver(CostElementsXGrid, row)) || incurred > kYearEnd))
            rowFault = QStringLiteral("The date on which the expense was incurred must be within the current "
                                      "financial year.");
    }
    const bool named = !name->text().trimmed().isEmpty();
    const QDate start = DateOf(begin->text()), cease = DateOf(end->text());
    // Any entry without a name is refused, but of the grid only the first row's element is looked
    // at.
    if (!named && (!dateText(begin).isEmpty() || !dateText(end).isEmpty() ||
                   !CostElementsXGrid->Cells(0, 1).trimmed().isEmpty() || !opening->text().trimmed().isEmpty()))
        return refuse(name, QStringLiteral("Project name required."));
    if (named && dateText(begin).isEmpty())
        return refuse(begin, QStringLiteral("Beginning date of the project required."));
    if (start.isValid() && start < QDate(2001, 7, 1))
        return refuse(begin, QStringLiteral("Date cannot be before 01/07/2001. Check details entered."));
    if (named && dateText(end).isEmpty())
        return refuse(end, QStringLiteral("Estimated project cease date required."));
    // Row faults were found above but are reported only after the name and date checks pass.
    if (!rowFault.isEmpty())
        return refuse(CostElementsXGrid, rowFault);
    // A project started before the year needs an opening balance; an entered 0 satisfies this
    // check.
    if (start.isValid() && start < kYearStart && opening->text().trimmed().isEmpty())
        return refuse(opening, QStringLiteral("Enter the closing balance of the pool brought forward from last "
                                              "year. If it is zero, enter '0'."));
    if (start.isValid() && cease.isValid() && cease < start)
        return refuse(end, QStringLiteral("The beginning date of the project must precede the ending date."));
    auto *yes = Find<QRadioButton>(QStringLiteral("Yes"));
    // The earlier-expenditure question must be answered only while YesNoRule leaves it enabled.
    if (yes->isEnabled() && !yes->isChecked() && !Find<QRadioButton>(QStringLiteral("No"))->isChecked())
        return refuse(yes, QStringLiteral("Was any expenditure on this project incurred prior to 10 May 2006? Select "
                                          "Yes or No."));
}

// ---- results page -----------------------------------------------------------------------

TQPPD_03::TQPPD_03(QWidget *parent) : TProjectPoolScreen(parent, "TQPPD_03", false)
{
    ShowPrevButton = false;
    Declare({
        decl::Label("lblPurpose", {10, 10, 440, 34},
                    "Proportion of this project used for a taxable purpose in the income year"),
        decl::Edit("tedtaxablePurpose", {460, 10, 80, 21}, 714, ntPercentage).Max(6).Dec(2).Range(0, 100),
        decl::TextLbl("TextLbl2", {10, 50, 440, 40},
                      "<s1>Amount of pool expenditure recouped or capital amount derived in the year (include it at "
                      "item 24 – Other income)\n<s2>Amount of pool expenditure recouped or capital amount derived "
                      "in the year (include it with other business income)"),
        decl::Edit("TaxEdit1", {460, 50, 100, 21}, 718, ntCurrency).Max(8),
        decl::Label("lblDisposed", {10, 100, 445, 17}, "Was the project abandoned, sold or otherwise disposed of during"),
        decl::Check("chbCheckYes", {460, 100, 50, 17}, "Yes", 732),
        decl::Check("chbCheckNo", {520, 100, 50, 17}, "No", 733),
        decl::Label("lblProceeds", {10, 130, 440, 17}, "Proceeds from the abandonment, sale or disposal"),
        decl::Edit("TaxEdit3", {460, 128, 100, 21}, 719, ntCurrency).Max(8),
        decl::TextLbl("ResultLbl", {10, 170, 610, 80},
                      "Based on the information entered, Dulo has calculated your deduction for this project as: "
                      "$<V721>\nThe closing pool value of this project is: $<V720>\nYour deduction for tax purposes "
                      "is: $<V715>"),
        // The project's name keeps the worksheet from counting as empty.
        decl::Edit("edtProjectName", {0, 0, 10, 10}, 710).Hidden(),
    });
    // Section 17 shows the second text of TextLbl2, every other section the first.
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(InterviewPosition.section == 17 ? 2 : 1);
    // The tag number is used as the field number, so the results Calculate writes to 721, 720 and
    // 715 appear once it calls update.
    Find<TTextLbl>(QStringLiteral("ResultLbl"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        text = GetFieldText(tag);
    };
    auto *purpose = Find<TTaxEdit>(QStringLiteral("tedtaxablePurpose"));
    connect(purpose, &QLineEdit::textChanged, this, [this] { Calculate(); });
    events::OnExit(purpose, [this] { Calculate(); });
    auto *yes = Find<QAbstractButton>(QStringLiteral("chbCheckYes"));
    auto *no = Find<QAbstractButton>(QStringLiteral("chbCheckNo"));
    // The two boxes act as a pair: checking one unchecks the other, but unchecking leaves both
    // clear, which CheckValid then refuses.
    connect(yes, &QAbstractButton::clicked, this, [this, yes, no] {
        if (yes->isChecked())
            no->setChecked(false);
        ProceedsState();
        Calculate();
    });
    connect(no, &QAbstractButton::clicked, this, [this, yes, no] {
        if (no->isChecked())
            yes->setChecked(false);
        ProceedsState();
        Calculate();
    });
    if (FrameWnd)
        FrameWnd->OpenWorksheet(kind_, FrameWnd->RememberedWorksheetNo);
}

void TQPPD_03::ProceedsState()
{
    auto *proceeds = Find<TTaxEdit>(QStringLiteral("TaxEdit3"));
    // Proceeds are editable only while Yes is checked; otherwise the box is emptied and made
    // read-only so no old proceeds are kept.
    const bool open = Find<QAbstractButton>(QStringLiteral("chbCheckYes"))->isChecked();
    if (!open)
        proceeds->setText(QString());
    proceeds->setReadOnly(!open);
    proceeds->SetColor(open ? palette().color(QPalette::Base) : palette().color(QPalette::Inactive, QPalette::Window));
}

void TQPPD_03::FormShow()
{
    if (FrameWnd) {
        FrameWnd->ActionPanel->hide();
        FrameWnd->AddToHistory = false;
    }
    Calculate();
    RegisterAnswer([this](QObject *sender) {
        Calculate();
        GoTo(InterviewPosition.pageIndex() + 1, sender);
    });
    RegisterLeaveCheck([this] { CheckValid(); });
    SetKindCaption(false);
    // For kind 605 the caption set by SetKindCaption is replaced by this one.
    if (kind_ == 605)
        setWindowTitle(QStringLiteral("15 – Income – Business NPP Deduction for project pool"));
    ProceedsState();
}

void TQPPD_03::Calculate()
{
    TProjectPoolEntries e;
    // Expenditure, opening balance and life come from the fields the worksheet page saved; the
    // percentage is read straight from the box with any % removed, so "75%" gives 75 and text that
    // does not parse gives 0.
    e.expenditure = GetFieldVal(722, false);
    e.opening = GetFieldVal(730, false);
    e.life = GetFieldVal(713, false);
    e.proportion = QString(Find<TTaxEdit>(QStringLiteral("tedtaxablePurpose"))->text()).remove(QLatin1Char('%')).toDouble();
    const QString start = GetFieldStr(716);
    // The double-rate flag depends on the Yes and No answers, the start date stored in 716 and
    // whether the cost grid's field 711 holds data.
    e.doubleRate = ProjectPoolDoubleRate(FieldChecked(740), FieldChecked(741), DateOf(start), FieldHasData(711));
    e.disposed = Find<QAbstractButton>(QStringLiteral("chbCheckYes"))->isChecked();
    const TProjectPoolResult r = CalcProjectPool(e);
    // The results are stored in fields so the result label and the summary page, which reads 715
    // and 720, can show them.
    SetFieldVal(723, r.poolValue);
    SetFieldVal(721, r.decline);
    SetFieldVal(720, r.closing);
    SetFieldVal(715, r.deduction);
    Find<TTextLbl>(QStringLiteral("ResultLbl"))->update();
}

void TQPPD_03::CheckValid()
{
    if (GoingBack())
        return;
    auto refuse = [this](QWidget *focus, const QString &message) {
        ShowInformation(message);
        focus->setFocus();
        Veto();
    };
    if (Find<TTaxEdit>(QStringLiteral("tedtaxablePurpose"))->text().trimmed().isEmpty())
        return refuse(Find<TTaxEdit>(QStringLiteral("tedtaxablePurpose")),
                      QStringLiteral("You must enter the proportion of this project that was used for taxable "
                                     "purposes."));
    auto *yes = Find<QAbstractButton>(QStringLiteral("chbCheckYes"));
    auto *no = Find<QAbstractButton>(QStringLiteral("chbCheckNo"));
    if (!yes->isChecked() && !no->isChecked())
        return refuse(no, QStringLiteral("You must answer Yes or No."));
    if (yes->isChecked() && Find<TTaxEdit>(QStringLiteral("TaxEdit3"))->text().trimmed().isEmpty())
        return refuse(Find<TTaxEdit>(QStringLiteral("TaxEdit3")),
                      QStringLiteral("You must enter the proceeds received. If it is zero, enter '0'."));
}

// ---- another project ----------------------------------------------------------------------

TQPPD_03a::TQPPD_03a(QWidget *parent) : TProjectPoolScreen(parent, "TQPPD_03a", true)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<s1><T1>Did you have capital expenditure directly connected with another project that you "
                           "could not claim as a business expense at item 15 – Net income or loss from business?\n"
                           "<s2><T1>Did you have capital expenditure directly connected with another primary production "
                           "business activity project?\n"
                           "<s3><T1>Did you have capital expenditure directly connected with another non-primary "
                           "production business activity project?")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(kind_ == 16 ? 1 : kind_ == 602 ? 2 : 3);
}

void TQPPD_03a::FormShow()
{
    SetKindCaption(false);
    RegisterAnswer([this](QObject *sender) {
        // Totals for the kind are refreshed before deciding. Yes clears ContinueWorksheet and goes
        // back two pages to the worksheet page, e.g. 1738 to 1736; otherwise two or more
        // worksheets lead to the summary page, and with fewer the summary field 1218 is cleared
        // and the interview leaves through ReturnPage.
        WorksheetTotals(kind_);
        const int page = InterviewPosition.pageIndex();
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            FrameWnd->ContinueWorksheet = false;
            GoTo(page - 2, sender);
        } else if (HighestWorksheetNumber(kind_) >= 2) {
            GoTo(page + 1, sender);
        } else {
            ClearField(1218);
            GoTo(ReturnPage(), sender);
        }
    });
}

// ---- summary -------------------------------------------------------------------------------

TQPPD_04::TQPPD_04(QWidget *parent) : TProjectPoolScreen(parent, "TQPPD_04", false)
{
    Declare({decl::TextLbl("TextLbl1", {10, 3, 600, 20}, "<T1>Summary of project pools")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 30, 610, 260);
    XGrid1->SetColCount(3);
    XGrid1->SetRowCount(10);
    XGrid1->SetDisplay({QStringLiteral("Project name|0|0|10|0|T|F|0|||||-1|0|F|F|T|"),
                        QStringLiteral("Deduction allowed|2|1|10|0|T|F|0|F||||-1|0|F|F|T|"),
                        QStringLiteral("Closing balance|2|1|10|0|T|F|0|F||||-1|0|F|F|T|")});
    SetControlTag(XGrid1, 1218);
}

void TQPPD_04::FormShow()
{
    if (FrameWnd) {
        FrameWnd->ActionPanel->hide();
        FrameWnd->AddToHistory = false;
    }
    SetKindCaption(false);
    WorksheetTotals(kind_);
    XGrid1->ClearRows();
    const int count = HighestWorksheetNumber(kind_);
    // The grid only grows: it keeps its ten rows for up to nine worksheets, and with 12 worksheets
    // it gets 13 rows, one per worksheet after row 0.
    if (XGrid1->RowCount() < count + 1)
        XGrid1->SetRowCount(count + 1);
    {
        // The walk object lives only for this block; each worksheet is loaded to read its name,
        // deduction and closing balance, the amounts are rounded with RoundEven and shown without
        // decimals, and the worksheet is saved back.
        TWorksheetWalk walk(kind_);
        for (int i = 1; i <= count; ++i) {
            LoadWorksheet(kind_, i);
            XGrid1->SetCells(0, i, GetFieldText(710));
            XGrid1->SetCells(1, i, QString::number(double(RoundEven(GetFieldVal(715, true))), 'f', 0));
            XGrid1->SetCells(2, i, QString::number(double(RoundEven(GetFieldVal(720, true))), 'f', 0));
            SaveWorksheet(kind_, i);
        }
    }
    // Next from the summary leaves the project pool pages for the page that opened them, or D14.
    RegisterAnswer([](QObject *sender) { GoTo(ReturnPage(), sender); });
}

}  // namespace dulo
