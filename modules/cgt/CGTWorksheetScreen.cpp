/*
 * Builds and drives the summary screen shared by the capital gains worksheet pages. It has a
 * three-way view selector (taxpayer view, asset register, CGT worksheet), read-only boxes tagged
 * with field numbers, a register grid, a cost base grid with totals, and three print buttons.
 * Construction and Renewed open the selected worksheet through the frame. ChildFormShow records
 * the grids' original shape, resets boxes and field types and shows the taxpayer view on a first
 * show, or recalculates and restores the saved view on later shows. ShownFlag() decides which path
 * runs, and CheckValid, Parked, Renewed and ForgetShown keep it consistent when a screen object is
 * kept and reused.
 */
#include "modules/cgt/CGTWorksheetScreen.h"

#include "framework/FrameServices.h"
#include "framework/NavigatorFrame.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTWorksheetPrint.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo::cgt {

// These names match the report names that CGTWorksheetPrint titles, and the print buttons pass
// them on.
const QString TCGTWorksheetScreen::kWorksheetReport = QStringLiteral("CGTWorksheet");
const QString TCGTWorksheetScreen::kRegisterReport = QStringLiteral("CGTAssReg");
const QString TCGTWorksheetScreen::kNonAssessableReport = QStringLiteral("CGTNonAssWorksheet");

namespace {
const QString kVisionImpairedWarning =
    QStringLiteral("Vision Impaired users may require assistance in completing this screen");

// The worksheet boxes under the cost base grid: three columns of four rows.
struct TWorksheetRow {
    const char *caption;
    int fields[3];   // discount/non-indexed, indexed, reduced
};
// The four rows cover fields 1109 to 1120 in order. ChildFormShow gives the range 1106 to 1120 its
// field type, which covers all of these boxes.
const TWorksheetRow kWorksheetRows[] = {
    {"Balancing adjustment", {1109, 1110, 1111}},
    {"Cost base", {1112, 1113, 1114}},
    {"Non-assessable distribution adjustment", {1115, 1116, 1117}},
    {"Adjusted cost base/reduced cost base", {1118, 1119, 1120}},
};
}  // namespace

// ---- radio groups and grids ----------------------------------------------------------

QGroupBox *NewRadioGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds,
                         const QStringList &items, int columns)
{
    // Button i goes to column i % columns and row i / columns. Example: five type items in a box
    // 334 wide with 3 columns give cellWidth (334 - 10) / 3 = 108, so item 3 sits at x 8, y 38, on
    // the second row. Buttons are named by the group name plus their index, such as
    // "ActiveRadioGroup0".
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setGeometry(bounds);
    const int cellWidth = (bounds.width() - 10) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], group);
        button->setObjectName(name + QString::number(i));
        button->setGeometry(8 + (i % columns) * cellWidth, 18 + (i / columns) * 20, cellWidth - 4, 18);
    }
    return group;
}

// Direct children come back in creation order, which is the order of the items. The result is -1
// while no button is checked, as after construction.
int RadioIndex(const QGroupBox *group)
{
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

// Auto-exclusive is lifted while setting, because an exclusive button that is checked ignores
// setChecked(false). This way an index of -1 or out of range leaves every button unchecked instead
// of keeping the old choice.
void SetRadioIndex(QGroupBox *group, int index)
{
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == index);
        buttons[i]->setAutoExclusive(true);
    }
}

namespace {
// These three helpers build the grid's pipe-separated column descriptors. Only the title, text
// length, decimals and, for amounts, one flag vary: total true writes 'F' in that slot and false
// writes 'T'.
QString TextColumn(const char *title, int length) { return QStringLiteral("%1|2|0|%2|0|T|F|0|||||-1|0|T|F|F|").arg(QLatin1String(title)).arg(length); }
QString DateColumn(const char *title) { return QStringLiteral("%1|2|2|10|0|T|F|0|||||-1|0|T|F|F|").arg(QLatin1String(title)); }
QString AmountColumn(const char *title, int decimals, bool total)
{
    return QStringLiteral("%1|2|1|14|0|T|F|%2|T||||-1|0|%3|F|F|")
        .arg(QLatin1String(title))
        .arg(decimals)
        .arg(total ? QLatin1Char('F') : QLatin1Char('T'));
}
// Widths are applied from column 0 onward. Columns beyond the list keep whatever width they had.
void Widths(TXGrid *grid, std::initializer_list<int> widths)
{
    int c = 0;
    for (int w : widths)
        grid->SetColWidths(c++, w);
}
}  // namespace

// The grid starts with 5 rows. LoadGridRows later grows it to fit the data, and MakeDisplayGrid
// turns off editing.
void DefineRegisterGrid(TXGrid *grid)
{
    grid->SetColCount(kRegisterColumns);
    grid->SetFixedCols(0);
    grid->SetTitleLines(4);
    grid->SetDisplay({
        DateColumn("Date of CGT\revent"), DateColumn("Relevant\rdate"), DateColumn("Date paid"),
        TextColumn("Description", 50), TextColumn("Cost element\r/ CGT event", 3), TextColumn("CGT event", 3),
        AmountColumn("Amount", 2, false), AmountColumn("Cost base\radjustment", 2, false),
        AmountColumn("Reduced cost\rbase\radjustment", 2, false), TextColumn("Gain\rdeferred", 1),
        TextColumn("Comments", 60),
    });
    Widths(grid, {70, 70, 70, 150, 60, 45, 70, 75, 80, 50, 150});
    grid->SetRowCount(5);
    MakeDisplayGrid(grid);
}

void DefineCostBaseGrid(TXGrid *grid, const QString &eventIndexTitle)
{
    grid->SetColCount(kCostBaseColumns);
    grid->SetFixedCols(0);
    grid->SetTitleLines(4);
    // AmountColumn takes a const char *, so the title is held as Latin-1 bytes in a local that
    // lives until SetDisplay returns.
    const QByteArray eventTitle = eventIndexTitle.toLatin1();
    grid->SetDisplay({
        DateColumn("Date incurred"), TextColumn("Description of\rexpenditure", 50), AmountColumn("Amount", 2, true),
        AmountColumn("Amount to be\rexcluded from\rcol 3", 2, true), AmountColumn("Net amount\r(not indexed)", 2, true),
        AmountColumn("Net amount\r(indexed)", 2, true), AmountColumn("CPI figure", 1, false),
        AmountColumn(eventTitle.constData(), 1, false), AmountColumn("Indexation\rfactor", 3, false),
        AmountColumn("Cost base", 2, true), AmountColumn("Amount to\rdeducted for\rreduced cost\rbase", 2, true),
        AmountColumn("Reduced\ramount", 2, true),
    });
    Widths(grid, {70, 160, 80, 90, 85, 85, 60, 70, 70, 85, 90, 85});
    grid->SetRowCount(5);
    MakeDisplayGrid(grid);
}

void MakeDisplayGrid(TXGrid *grid)
{
    // Both the editing and always-show-editor options are cleared, and editor mode is turned off,
    // so cells can be selected but not typed into.
    grid->SetOptions(grid->Options() & ~TGridOptions(goEditing | goAlwaysShowEditor));
    grid->SetEditorMode(false);
    // Not a stop of the tab order: the screen's first focus goes past it.
    grid->setFocusPolicy(Qt::ClickFocus);
}

// The rows are flattened into one list for LoadFromList. The row count grows to one more than the
// data rows but never shrinks, so two data rows in a fresh grid still leave 5 rows. Modified is
// cleared after the load.
void LoadGridRows(TXGrid *grid, const QList<QStringList> &rows)
{
    QStringList flat;
    for (const QStringList &row : rows)
        flat << row;
    if (grid->RowCount() < rows.size() + 1)
        grid->SetRowCount(int(rows.size()) + 1);
    grid->LoadFromList(&flat);
    grid->Modified = false;
    grid->SetEditorMode(false);
}

// These are the six worksheet pages in the factory table (TQCGT_58 and TQCGT_58A). Any other page
// gives 0, the "no kind" value that OpenSelectedWorksheet also falls back from.
int WorksheetKindOfPage(int page)
{
    switch (page) {
    case 2016: return kKindShares;
    case 2029: return kKindUnitTrust;
    case 2040: return kKindRealEstate;
    case 2050: return kKindDepreciating;
    case 2060: return kKindPersonalUse;
    case 2070: return kKindOtherAsset;
    default: return 0;
    }
}

// ---- the screen ----------------------------------------------------------------------

TCGTWorksheetScreen::TCGTWorksheetScreen(QWidget *parent, const char *name, const char *selectorName,
                                         bool depreciating)
    : TModuleScreen(parent)
{
    setObjectName(QLatin1String(name));
    HelpContext = 30;
    ShowNextButton = true;
    ShowPrevButton = true;
    // This must be set before BuildCommon and OpenSelectedWorksheet, which both depend on the
    // variant.
    depreciating_ = depreciating;
    BuildCommon(selectorName, depreciating);
    OpenSelectedWorksheet();
}

TCGTWorksheetScreen::~TCGTWorksheetScreen() = default;

void TCGTWorksheetScreen::ForgetShown()
{
    // A screen that goes without being left (the module closes on it) must
    // not leave the next one of its class on the later-show path. A kept
    // screen forgot when it was parked; the flag may be another screen's now.
    if (!parked_)
        ShownFlag() = false;
}

// The kind is chosen in order: depreciating screens always use kKindDepreciating, then the frame's
// selected type, then the page. Example: a non-depreciating screen on page 2040 with no type
// selected opens kKindRealEstate. The worksheet number is the selected one when editing an
// existing worksheet, otherwise 1. With no frame the kind is still set but nothing is opened.
void TCGTWorksheetScreen::OpenSelectedWorksheet()
{
    shell::TFrameWnd *frame = shell::Frame();
    kind_ = depreciating_ ? int(kKindDepreciating) : frame ? frame->SelectedWorksheetType : 0;
    if (kind_ == 0)
        kind_ = WorksheetKindOfPage(InterviewPosition.pageIndex());
    if (frame)
        frame->OpenWorksheet(kind_, frame->EditExistingWorksheet ? frame->SelectedWorksheetNo : 1);
}

void TCGTWorksheetScreen::Parked()
{
    // Left: the next show is a first one, as for a new screen.
    ShownFlag() = false;
    // parked_ tells ForgetShown that the flag was already cleared here and may now belong to
    // another screen.
    parked_ = true;
}

// Puts a kept screen back to how a new one looks before its next show. The grids are cleared and
// restored to the widths and title height captured on their first ChildFormShow, and all boxes are
// re-enabled. print_ is dropped so the next print makes a fresh data module. The result is always
// true.
bool TCGTWorksheetScreen::Renewed()
{
    parked_ = false;
    // What the show sequence does not set again, as a new screen has it.
    AssetNameLbl->setText(QStringLiteral("No asset selected"));
    ShowReviewLabel(TReviewManager::NeedsReview(GetScreenName()));
    for (TTaxEdit *box : findChildren<TTaxEdit *>()) {
        box->setEnabled(true);
        box->deselect();
    }
    for (auto it = gridShapes_.cbegin(); it != gridShapes_.cend(); ++it) {
        TXGrid *grid = it.key();
        grid->ClearRows();
        grid->SetRowCount(5);
        for (int c = 0; c < it->widths.size(); ++c)
            grid->SetColWidths(c, it->widths[c]);
        grid->SetRowHeights(0, it->titleHeight);
        grid->ForgetSortColumn();
        grid->SetTopRow(grid->FixedRows());
        grid->SetLeftCol(grid->FixedCols());
        grid->SetRow(grid->FixedRows());
        grid->SetCol(grid->FixedCols());
    }
    WorksheetScrollBox->verticalScrollBar()->setValue(0);
    WorksheetScrollBox->horizontalScrollBar()->setValue(0);
    print_.reset();
    OpenSelectedWorksheet();
    return true;
}

TTaxEdit *TCGTWorksheetScreen::AddBox(QWidget *parent, const QString &name, const QRect &bounds, int field, int type)
{
    auto *box = new TTaxEdit(parent);
    box->setObjectName(name);
    box->setGeometry(bounds);
    box->SetNumericType(TNumericType(type));
    box->setReadOnly(true);
    // Only tagged boxes are found by Box(), so a field of 0 gives a box nothing can look up.
    if (field > 0)
        SetControlTag(box, field);
    return box;
}

// The cache is filled on the first lookup, from every TTaxEdit child with a positive tag. Boxes
// created later are not added. If two boxes share a tag, the later insert wins. An unknown field
// gives null.
TTaxEdit *TCGTWorksheetScreen::Box(int field) const
{
    if (boxes_.isEmpty())
        for (TTaxEdit *box : findChildren<TTaxEdit *>())
            if (ControlTag(box) > 0)
                boxes_.insert(ControlTag(box), box);
    return boxes_.value(field);
}

// An unknown field is ignored. greyed disables the box but still writes the value into it.
void TCGTWorksheetScreen::SetBox(int field, long double value, bool greyed)
{
    if (TTaxEdit *box = Box(field)) {
        box->SetNumValue(value);
        box->setEnabled(!greyed);
    }
}

void TCGTWorksheetScreen::BuildCommon(const char *selectorName, bool depreciating)
{
    auto *nameCaption = new QLabel(QStringLiteral("Registered asset name:"), this);
    nameCaption->setObjectName(QStringLiteral("AssetNameCaptionLbl"));
    nameCaption->setGeometry(10, 6, 160, 18);
    AssetNameLbl = new QLabel(QStringLiteral("No asset selected"), this);
    AssetNameLbl->setObjectName(QStringLiteral("AssetNameLbl"));
    AssetNameLbl->setGeometry(175, 6, 440, 18);
    QFont bold = AssetNameLbl->font();
    bold.setBold(true);
    AssetNameLbl->setFont(bold);

    SummaryGroupBox = new QGroupBox(QStringLiteral("Section 7 \u2013 Summary of calculations "), this);
    SummaryGroupBox->setObjectName(QStringLiteral("SummaryGroupBox"));
    SummaryGroupBox->setGeometry(5, 28, 620, 392);
    // The taxpayer panel, the event data panel, the register panel and the worksheet scroll box
    // overlap inside this group box. SelectView decides which of them show.
    ViewSelector = NewRadioGroup(SummaryGroupBox, QLatin1String(selectorName), QString(), {8, 16, 604, 42},
                                 {QStringLiteral("Taxpayer view"), QStringLiteral("Asset register"),
                                  QStringLiteral("CGT worksheet")},
                                 3);
    for (QRadioButton *b : ViewSelector->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::clicked, this, &TCGTWorksheetScreen::ViewSelectorClick);

    // The event data panel of the register and worksheet views.
    EventDataPanel = new QWidget(SummaryGroupBox);
    EventDataPanel->setObjectName(QStringLiteral("EventDataPanel"));
    EventDataPanel->setGeometry(8, 60, 604, 64);
    auto *baseCaption = new QLabel(QStringLiteral("Base date"), EventDataPanel);
    baseCaption->setGeometry(0, 6, 60, 18);
    BaseDateEdit = AddBox(EventDataPanel, QStringLiteral("BaseDateEdit"), {62, 4, 80, 21}, fld::BaseDate, ntDate);
    ActiveRadioGroup = NewRadioGroup(EventDataPanel, QStringLiteral("ActiveRadioGroup"), QString(), {150, 0, 115, 62},
                                     {QStringLiteral("Active"), QStringLiteral("Non-active")}, 1);
    // The depreciating list has no "FMIS interest", so the same radio index names a different type
    // in the two variants. For example, index 1 is "Real estate" there but "FMIS interest"
    // otherwise; sheet.typeGroup indexes whichever list was built.
    const QStringList types = depreciating
                                  ? QStringList{"Shares/units", "Real estate", "Other", "Collectable"}
                                  : QStringList{"Shares/units", "FMIS interest", "Real estate", "Other", "Collectable"};
    TypeRadioGroup = NewRadioGroup(EventDataPanel, QStringLiteral("TypeRadioGroup"), QStringLiteral("Type"),
                                   {270, 0, 334, 62}, types, 3);
    // These groups only display the sheet's status and type, which ShowCommonResult sets.
    ActiveRadioGroup->setEnabled(false);
    TypeRadioGroup->setEnabled(false);

    TaxpayerPanel = new QWidget(SummaryGroupBox);
    TaxpayerPanel->setObjectName(QStringLiteral("TaxpayerPanel"));
    TaxpayerPanel->setGeometry(8, 60, 604, 326);

    AssetRegisterPanel = new QWidget(SummaryGroupBox);
    AssetRegisterPanel->setObjectName(QStringLiteral("AssetRegisterPanel"));
    AssetRegisterPanel->setGeometry(8, 126, 604, 260);
    AssetRegisterXGrid = new TXGrid(AssetRegisterPanel);
    AssetRegisterXGrid->setObjectName(QStringLiteral("AssetRegisterXGrid"));
    AssetRegisterXGrid->setGeometry(0, 0, 604, 258);
    DefineRegisterGrid(AssetRegisterXGrid);
    SetControlTag(AssetRegisterXGrid, fld::AssetRegister);

    // The worksheet view: a scroll box 1100 wide.
    WorksheetScrollBox = new QScrollArea(SummaryGroupBox);
    WorksheetScrollBox->setObjectName(QStringLiteral("WorksheetScrollBox"));
    WorksheetScrollBox->setGeometry(8, 126, 604, 260);
    auto *sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("WorksheetPanel"));
    sheet->resize(1100, 380);
    CGTWorksheetXGrid = new TXGrid(sheet);
    CGTWorksheetXGrid->setObjectName(depreciating ? QStringLiteral("CGTWorsheetXGrid") : QStringLiteral("CGTWorksheetXGrid"));
    CGTWorksheetXGrid->setGeometry(0, 0, 1090, 170);
    DefineCostBaseGrid(CGTWorksheetXGrid, depreciating ? QStringLiteral("Event date\rCPI Figure ")
                                                       : QStringLiteral("Event date\rCPI figure "));
    SetControlTag(CGTWorksheetXGrid, fld::CostBaseList);
    CGTWorksheetTotals = new TXGridTotals(sheet);
    CGTWorksheetTotals->setObjectName(QStringLiteral("CGTWorksheetTotals"));
    CGTWorksheetTotals->SetXGrid(CGTWorksheetXGrid);
    CGTWorksheetTotals->setGeometry(0, 172, 1090, 20);
    // A click scrolls the wide sheet so the clicked column comes into view.
    CGTWorksheetXGrid->OnClick = [this] { WorksheetGridClick(); };
    const char *columnTitles[] = {"Cost base (discount/non-indexed)", "Cost base (indexation)", "Reduced"};
    // Three columns of boxes, each under its title (wide enough for the
    // title's longest word).
    constexpr int kColumnStep = 150;
    for (int c = 0; c < 3; ++c) {
        auto *title = new QLabel(QLatin1String(columnTitles[c]), sheet);
        title->setWordWrap(true);
        title->setGeometry(250 + c * kColumnStep, 194, kColumnStep - 5, 30);
    }
    // Rows start below the column titles (at 194, 30 tall) and step 24. Four worksheet rows end at
    // y 322 and the three event rows at 394, so the sheet grows from 380 to 398 tall.
    int y = 226;
    for (const TWorksheetRow &row : kWorksheetRows) {
        auto *caption = new QLabel(QLatin1String(row.caption), sheet);
        caption->setGeometry(0, y + 2, 245, 18);
        for (int c = 0; c < 3; ++c)
            AddBox(sheet, QStringLiteral("WorksheetBox%1").arg(row.fields[c]), {250 + c * kColumnStep, y, 110, 21},
                   row.fields[c], ntCurrency);
        y += 24;
    }
    const struct { const char *caption; int field; int type; } events[] = {
        {"Date of CGT event", box::EventDate, ntDate},
        {"CPI for CGT event date quarter", box::EventIndex, ntCurrencyCnt},
        {"Capital proceeds", box::Proceeds, ntCurrency},
    };
    for (const auto &e : events) {
        auto *caption = new QLabel(QLatin1String(e.caption), sheet);
        caption->setGeometry(0, y + 2, 245, 18);
        AddBox(sheet, QStringLiteral("WorksheetBox%1").arg(e.field), {250, y, 110, 21}, e.field, e.type);
        y += 24;
    }
    // These boxes are hidden and stacked at one spot. They still carry the tags, so Box and SetBox
    // can hold values for these fields.
    for (int f : {box::PercentDisposed, box::DaysNotExempt, box::TotalDays})
        AddBox(sheet, QStringLiteral("WorksheetBox%1").arg(f), {400, 290, 60, 21}, f, ntCurrency)->hide();
    // As tall as its last row.
    sheet->resize(sheet->width(), std::max(sheet->height(), y + 4));
    WorksheetScrollBox->setWidget(sheet);

    FirstMessageLbl = new TTextLbl(TaxpayerPanel);
    FirstMessageLbl->setObjectName(QStringLiteral("FirstMessageLbl"));
    SecondMessageLbl = new TTextLbl(TaxpayerPanel);
    SecondMessageLbl->setObjectName(QStringLiteral("SecondMessageLbl"));

    // The three buttons sit on one line, each 195 wide, at x 10, 215 and 420.
    const auto button = [this](const char *name, const QString &caption, int x) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 426, 195, 25);
        return b;
    };
    PrintNonAssBtn = button("PrintNonAssBtn",
                            depreciating ? QStringLiteral("Print non-assessable worksheet")
                                         : QStringLiteral("Print Non ass worksheet"),
                            10);
    PrintCGTWshtBtn = button("PrintCGTWshtBtn", QStringLiteral("Print CGT worksheet"), 215);
    PrintAssRegtBtn = button("PrintAssRegtBtn", QStringLiteral("Print asset register"), 420);
    connect(PrintNonAssBtn, &QPushButton::clicked, this, &TCGTWorksheetScreen::PrintNonAssBtnClick);
    connect(PrintCGTWshtBtn, &QPushButton::clicked, this, &TCGTWorksheetScreen::PrintCGTWshtBtnClick);
    connect(PrintAssRegtBtn, &QPushButton::clicked, this, &TCGTWorksheetScreen::PrintAssRegtBtnClick);

    auto *keep = new QLineEdit(QStringLiteral("DO NOT DELETE"), this);
    keep->setObjectName(QStringLiteral("DoNotDeleteEdit"));
    keep->hide();
    auto *warning = new QLabel(kVisionImpairedWarning, this);
    warning->setObjectName(QStringLiteral("VIWarningLbl"));
    warning->setGeometry(10, 456, 600, 18);
    // The warning is visible only in vision-impaired mode.
    warning->setVisible(VisionImpairedMode);
}

void TCGTWorksheetScreen::ChildFormShow(QObject *)
{
    shell::TFrameWnd *frame = shell::Frame();
    // Grid shapes are captured once, on the first show ever, before any result is loaded. Renewed
    // restores exactly these shapes.
    if (gridShapes_.isEmpty())
        for (TXGrid *grid : {AssetRegisterXGrid, CGTWorksheetXGrid}) {
            TGridShape shape;
            for (int c = 0; c < grid->ColCount(); ++c)
                shape.widths << grid->ColWidths(c);
            shape.titleHeight = grid->RowHeights(0);
            gridShapes_.insert(grid, shape);
        }
    // Pages 2040, 2050, 2060 and 2070 hide the non-assessable print button, so among the worksheet
    // pages only 2016 and 2029 show it.
    if (!ShownFlag()) {
        // Not shown yet: the non-assessable worksheet belongs to shares and trust interests.
        PrintNonAssBtn->setEnabled(KindHasNonAssessablePayments(kind_));
        const int page = InterviewPosition.pageIndex();
        PrintNonAssBtn->setVisible(page != 2040 && page != 2050 && page != 2060 && page != 2070);
        SetFieldType(box::EventIndex, dtCurrencyCnt);
        SetFieldType(box::PercentDisposed, dtCurrencyCnt);
    }
    // The frame's answer and validate slots are set again on every show, because another screen
    // may have taken them since.
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    if (frame)
        frame->ActionPanel->hide();
    // An empty description leaves the label as it is, which after Renewed is "No asset selected".
    if (!GetFieldStr(fld::Description).isEmpty())
        AssetNameLbl->setText(GetFieldStr(fld::Description));
    // First show: the result boxes are zeroed and re-enabled, field types are set and the proceeds
    // row is unchecked before Calculate, and the view starts at the taxpayer view. A later show
    // keeps the boxes, recalculates and returns to the view saved by SelectView.
    if (!ShownFlag()) {
        for (int f : ResultBoxes())
            SetBox(f, 0, false);
        for (int f = 1106; f <= 1120; ++f)
            SetFieldType(f, dtCurrencyCnt);
        for (int f : {1122, 1123, 1124})
            SetFieldType(f, dtCurrencyCnt);
        SetFieldUnchecked(fld::ProceedsRowShown);
        Calculate();
        WorksheetScrollBox->verticalScrollBar()->setValue(0);
        SelectView(0);
        ShownFlag() = true;
    } else {
        Calculate();
        SelectView(SavedView());
    }
}

// Leaving is always allowed. Clearing the flag makes the next arrival at this screen take the
// first-show path.
void TCGTWorksheetScreen::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    ShownFlag() = false;
}

// The frame's answer moves the interview on by one screen and hides the navigator.
void TCGTWorksheetScreen::AnswerClick(QObject *)
{
    ++InterviewPosition.screen;
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->NavigatorFrame->hide();
}

int TCGTWorksheetScreen::SelectedView() const { return RadioIndex(ViewSelector); }

void TCGTWorksheetScreen::ViewSelectorClick() { SelectView(SelectedView()); }

// Out-of-range indexes, including the -1 SelectedView gives when nothing is checked, fall back to
// the taxpayer view. The event data panel shows in both other views. The index is saved, so a
// later show restores it.
void TCGTWorksheetScreen::SelectView(int index)
{
    if (index < 0 || index > 2)
        index = 0;
    SetRadioIndex(ViewSelector, index);
    TaxpayerPanel->setVisible(index == 0);
    EventDataPanel->setVisible(index != 0);
    AssetRegisterPanel->setVisible(index == 1);
    WorksheetScrollBox->setVisible(index == 2);
    if (index == 0)
        ShowTaxpayerExtras();
    if (index == 2) {
        WorksheetScrollBox->verticalScrollBar()->setValue(0);
        WorksheetScrollBox->horizontalScrollBar()->setValue(0);
    }
    SavedView() = index;
}

void TCGTWorksheetScreen::WorksheetGridClick()
{
    const int col = CGTWorksheetXGrid->Col();
    // Columns 0 to 3 scroll to 0, 4 to 6 to 250, 7 to 10 to 540, and 11 or above to 675. Example:
    // clicking column 8 scrolls to 540.
    const int x = col > 10 ? 675 : col > 6 ? 540 : col > 3 ? 250 : 0;
    WorksheetScrollBox->horizontalScrollBar()->setValue(x);
}

// Every result box is re-enabled before the amounts are written, so only fields listed in greyed
// end up disabled. The event date goes in as text because it is a date box. Fields in cleared are
// zeroed last, so they override any amount written for them.
void TCGTWorksheetScreen::ShowCommonResult(const TAssetWorksheet &sheet)
{
    SetRadioIndex(ActiveRadioGroup, sheet.status);
    SetRadioIndex(TypeRadioGroup, sheet.typeGroup);
    SetFieldVal(fld::ActiveStatus, sheet.status);
    SetFieldVal(fld::TypeGroup, sheet.typeGroup);
    BaseDateEdit->SetValueText(sheet.baseDate);
    LoadGridRows(AssetRegisterXGrid, sheet.registerRows);
    LoadGridRows(CGTWorksheetXGrid, sheet.costRows);
    for (int f : ResultBoxes())
        if (TTaxEdit *b = Box(f))
            b->setEnabled(true);
    for (auto it = sheet.amounts.cbegin(); it != sheet.amounts.cend(); ++it)
        SetBox(it.key(), it.value(), sheet.greyed.contains(it.key()));
    if (TTaxEdit *date = Box(box::EventDate))
        date->SetValueText(sheet.texts.value(box::EventDate));
    for (int f : sheet.cleared)
        if (TTaxEdit *b = Box(f))
            b->SetNumValue(0);
    ShowMessages(sheet);
}

void TCGTWorksheetScreen::ShowMessages(const TAssetWorksheet &sheet)
{
    FirstMessageLbl->SetText(sheet.firstMessage);
    FirstMessageLbl->setVisible(!sheet.firstMessage.isEmpty());
    SecondMessageLbl->SetText(sheet.secondMessage);
    SecondMessageLbl->setVisible(!sheet.secondMessage.isEmpty());
}

void TCGTWorksheetScreen::PrintCGTWshtBtnClick() { Print(PrintCGTWshtBtn, kWorksheetReport); }
void TCGTWorksheetScreen::PrintAssRegtBtnClick() { Print(PrintAssRegtBtn, kRegisterReport); }
void TCGTWorksheetScreen::PrintNonAssBtnClick() { Print(PrintNonAssBtn, kNonAssessableReport); }

// The screen is saved to the fields first, so the collections are built from what is shown.
// TBusy's destructor restores the cursor and the button even when an exception leaves the block.
// std::exceptions are shown to the user; any other exception propagates. Afterwards the worksheet
// is stored and reopened.
void TCGTWorksheetScreen::Print(QPushButton *button, const QString &report)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (frame)
        frame->SaveScreenToFields();
    {
        // Hourglass and a disabled button while the report runs, whatever happens.
        struct TBusy {
            QPushButton *button;
            explicit TBusy(QPushButton *b) : button(b)
            {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                button->setEnabled(false);
            }
            ~TBusy()
            {
                QGuiApplication::restoreOverrideCursor();
                button->setEnabled(true);
            }
        } busy(button);
        try {
            // The data module is made on the first print and kept for later prints until Renewed
            // drops it. The handler calls RunReport on this same object.
            if (!print_)
                print_ = std::make_unique<TCGTWorksheetPrint>();
            print_->PreparePrintData();
            print_->Execute([this, report] { print_->RunReport(report); });
        } catch (const std::exception &e) {
            ShowInformation(QString::fromLocal8Bit(e.what()));
        }
    }
    if (frame) {
        frame->StoreWorksheet();
        // Reopening the worksheet shows the screen again: the calculation
        // runs afresh and the view chosen before the print stays.
        frame->OpenWorksheet(kind_, frame->EditExistingWorksheet ? frame->SelectedWorksheetNo : 1);
    }
}

}  // namespace dulo::cgt
