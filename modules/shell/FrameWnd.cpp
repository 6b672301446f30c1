/*
 * Hosts one interview screen at a time inside a fixed frame made of a title bar, a side panel with
 * the navigator and a worksheet picker, a client area and a row of buttons. ShowCurrentScreen is
 * the hub. It asks the screen's validate callback whether it may leave, stores the screen's
 * controls into the field store or the open worksheet, then parks or deletes the screen. It then
 * makes or reuses the screen for InterviewPosition, loads the fields into its controls, and wires
 * up its grids, buttons and focus. The buttons and the navigator set InterviewPosition and call
 * it; resizes rescale and post WM_SHOWSCREEN. Worksheets are stored as per-field records and
 * copied into and out of the current-worksheet fields.
 */
#include "modules/shell/FrameWnd.h"

#include "framework/Child.h"
#include "framework/ControlRoutines.h"
#include "framework/FrameOperations.h"
#include "framework/FormResizer.h"
#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/HelpViewer.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/NavigatorFrame.h"
#include "framework/TableColumnDescriptionFormUnit.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "framework/XGrid.h"
#include "modules/shell/Main.h"
#include "modules/shell/ModuleScreen.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QFontMetrics>
#include <QStyle>
#include <QRegularExpression>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dulo::shell {

namespace {

// The name of the screen property that holds the vertical scroll step; LoadFieldsToScreen sets it.
const char *const kScrollIncrement = "VertScrollIncrement";
constexpr int kNormalScrollIncrement = 8;
// The last entry of every pick list. Choosing it shows the worksheet number one past the named
// ones, which has no records and so starts empty.
const QString kCreateNewWorksheet = QStringLiteral("** Create new worksheet **");
// The text of a date edit with no date entered; EditsBlank counts it as blank.
const QString kBlankDate = QStringLiteral("  /  /    ");

bool IsNumericEditType(TNumericType t) { return t == ntCurrency || t == ntCurrencyCnt || t == ntNumeric; }
bool IsNumericCell(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }
// A combo's stored code length comes from its MaxLength property, and is 0 when the property is
// not set.
int ComboMaxLength(const QComboBox *combo) { return combo->property("MaxLength").toInt(); }

QPushButton *FrameButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // The accessible name drops the '&' mnemonic marker, so "&Next" is read as "Next".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setFixedHeight(26);
    return button;
}

// The list of worksheet kind `kind`, made an empty one when the field holds none.
TWorksheetList &EnsureWorksheetList(int kind)
{
    // Each worksheet kind keeps its records in its own field, kWorksheetListBase plus the kind. A
    // cell of any other type, or one with no list, is reset to an empty worksheet list.
    const int field = kWorksheetListBase + kind;
    TFieldCell *cell = FieldCell(field);
    if (cell->type != dtWorksheet || !cell->worksheets) {
        ResetFieldCell(field, dtWorksheet);
        cell->worksheets = std::make_unique<TWorksheetList>();
    }
    return *cell->worksheets;
}

// Removes the records of worksheet `number`; the place of the first one, or
// the list's end.
size_t RemoveWorksheetRecords(TWorksheetList &list, int number)
{
    // Entries are nulled rather than erased so that indexes stay valid, and Compact removes the
    // gaps afterwards. The returned place lets a worksheet that is stored again go back where it
    // was.
    size_t place = list.size();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->worksheet == number) {
            place = std::min(place, i);
            ClearCell(list[i]->cell);
            list[i].reset();
        }
    return place;
}

void Compact(TWorksheetList &list)
{
    // Erases the null slots left by RemoveWorksheetRecords and reports the change to the list.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    WorksheetListChanged(&list);
}

void RenumberAfter(TWorksheetList &list, int number)
{
    // Keeps worksheet numbers 1..n without gaps once one is gone: after removing 2 from 1, 2, 3,
    // worksheet 3 becomes 2.
    for (auto &rec : list)
        if (rec && rec->worksheet > number)
            --rec->worksheet;
}

// The records of the non-empty fields 710..750 and 1100..1200 of worksheet
// `number`, inserted at `place`.
void InsertWorksheetRecords(TWorksheetList &list, size_t place, int number)
{
    // Copies each non-empty field into a record tagged with the worksheet number. Empty fields get
    // no record, so they load back as empty.
    std::vector<std::unique_ptr<TWorksheetRecord>> records;
    auto add = [&](int field) {
        if (FieldIsEmpty(field))
            return;
        auto rec = std::make_unique<TWorksheetRecord>();
        rec->worksheet = static_cast<uint16_t>(number);
        rec->field = field;
        rec->cell = FieldCell(field)->clone();
        records.push_back(std::move(rec));
    };
    for (int n = 710; n <= 750; ++n)
        add(n);
    for (int n = 1100; n <= 1200; ++n)
        add(n);
    // Clamped so that a place past the end appends the records.
    place = std::min(place, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(place), std::make_move_iterator(records.begin()),
                std::make_move_iterator(records.end()));
}

void NameWorksheetIfUnnamed(int number)
{
    // A worksheet without a name gets "Worksheet No.3" when it is number 3, so it still has a
    // field 710 record and therefore a pick list entry.
    if (FieldIsEmpty(710))
        SetFieldStr(710, QStringLiteral("Worksheet No.") + QString::number(number));
}

// Whether any current-worksheet field holds data (750 and 1200 are never
// emptied between worksheets, so they do not count).
bool CurrentWorksheetFieldsHoldData()
{
    bool any = false;
    ForEachCurrentWorksheetField([&](int n) { any = any || FieldHasData(n); });
    return any;
}

// A control's font at `ratio` times its design size, rounded to whole units
// (points, or pixels for a font given in pixels).
void SetScaledFont(QWidget *widget, const QFont &design, double ratio)
{
    // Scales from the stored design font, not the current one, so repeated calls do not build on
    // each other: ratio 1.5 on a 10-point design font gives 15 points every time.
    QFont font = widget->font();
    if (design.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(design.pixelSize() * ratio))));
    else if (design.pointSizeF() > 0)
        font.setPointSize(std::max(1, int(std::lround(design.pointSizeF() * ratio))));
    widget->setFont(font);
}

// Scales a screen laid out at the design size by num/den: the places and
// sizes of its controls and the fonts set on them.
void ScaleBy(QWidget *screen, int num, int den)
{
    // For example, num 3 and den 2 turn a control at x 20 with width 600 into one at x 30 with
    // width 900.
    auto scaled = [&](int v) { return int(std::lround(double(v) * num / den)); };
    const auto scaleFont = [&](QWidget *w) {
        QFont font = w->font();
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, scaled(font.pixelSize())));
        else if (font.pointSizeF() > 0)
            font.setPointSizeF(std::max(1.0, font.pointSizeF() * num / den));
        w->setFont(font);
    };
    // Fonts first: a child's own font is resolved against its parent's.
    const QList<QWidget *> children = screen->findChildren<QWidget *>();
    scaleFont(screen);
    for (QWidget *w : children)
        if (w->testAttribute(Qt::WA_SetFont))
            scaleFont(w);
    // Only controls placed by hand are moved. Windows, and children of a widget that has a layout,
    // are left to that layout.
    for (QWidget *w : children)
        if (!w->isWindow() && !(w->parentWidget() && w->parentWidget()->layout()))
            w->setGeometry(scaled(w->x()), scaled(w->y()), scaled(w->width()), scaled(w->height()));
}

bool EditsBlank(const QWidget *screen)
{
    // True when every TTaxEdit on the screen is empty, holds only blanks, or holds only the empty
    // date mask.
    for (const TTaxEdit *edit : screen->findChildren<TTaxEdit *>()) {
        const QString text = edit->text();
        if (!text.trimmed().isEmpty() && text != kBlankDate)
            return false;
    }
    return true;
}

}  // namespace

TFrameWnd::TFrameWnd(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameWnd"));
    // BasePanel holds the title, middle and button rows in one vertical layout; LayOut sizes it to
    // the whole frame.
    BasePanel = new QWidget(this);
    BasePanel->setObjectName(QStringLiteral("BasePanel"));
    auto *base = new QVBoxLayout(BasePanel);
    base->setContentsMargins(0, 0, 0, 0);
    base->setSpacing(0);

    TitlePanel = new QWidget(BasePanel);
    TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
    TitlePanel->setFixedHeight(24);
    TitlePanel->setAutoFillBackground(true);
    QPalette title = TitlePanel->palette();
    // The colour 2459348 is stored blue-green-red.
    title.setColor(QPalette::Window, QColor(2459348 & 0xff, (2459348 >> 8) & 0xff, (2459348 >> 16) & 0xff));
    title.setColor(QPalette::WindowText, Qt::white);
    TitlePanel->setPalette(title);
    auto *titleLayout = new QHBoxLayout(TitlePanel);
    titleLayout->setContentsMargins(4, 0, 4, 0);
    TitleLabel = new QLabel(QStringLiteral("I want you to know ..."), TitlePanel);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    TitleLabel->setPalette(title);
    titleLayout->addWidget(TitleLabel);
    base->addWidget(TitlePanel);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    ImagePanel = new QWidget(BasePanel);
    ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    ImagePanel->setFixedWidth(162);
    auto *image = new QVBoxLayout(ImagePanel);
    image->setContentsMargins(0, 0, 0, 0);
    image->setSpacing(2);
    NavigatorFrame = new TNavigatorFrame(ImagePanel);
    NavigatorFrame->setObjectName(QStringLiteral("NavigatorFrame"));
    // When the module gives the navigator a fixed place, it stays out of the layout and LayOut
    // sets its geometry; otherwise it fills the top of the side panel.
    if (ModuleConfig().navigatorPlace.isEmpty())
        image->addWidget(NavigatorFrame, 1);

    ActionPanel = new QWidget(ImagePanel);
    ActionPanel->setObjectName(QStringLiteral("ActionPanel"));
    ActionPanel->setAutoFillBackground(true);
    QPalette action = ActionPanel->palette();
    action.setColor(QPalette::Window, QColor(15461355 & 0xff, (15461355 >> 8) & 0xff, (15461355 >> 16) & 0xff));
    ActionPanel->setPalette(action);
    auto *actionLayout = new QVBoxLayout(ActionPanel);
    actionLayout->setContentsMargins(4, 4, 4, 4);
    WsheetHdrLbl = new TTextLbl(ActionPanel);
    WsheetHdrLbl->setObjectName(QStringLiteral("WsheetHdrLbl"));
    // Two headings in one label. Section 1 is the worksheet heading, and RefreshWorksheetPanel
    // selects it again each time.
    WsheetHdrLbl->SetText(QStringList{QStringLiteral("<s1>Existing worksheets"), QStringLiteral("<s2>Concessions")});
    WsheetHdrLbl->SetCurrentSection(1);
    WsheetHdrLbl->setMinimumHeight(20);
    actionLayout->addWidget(WsheetHdrLbl);
    lstPickList = new QListWidget(ActionPanel);
    lstPickList->setObjectName(QStringLiteral("lstPickList"));
    lstPickList->setCursor(Qt::PointingHandCursor);
    // The panel is narrow and a worksheet's name may be long: a name wraps
    // at its blanks onto as many lines as it needs, so it shows whole without
    // scrolling sideways; a single word wider than the list is elided, and
    // every entry's tip holds the whole name.
    lstPickList->setWordWrap(true);
    lstPickList->setTextElideMode(Qt::ElideRight);
    lstPickList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPickList->setResizeMode(QListView::Adjust);
    actionLayout->addWidget(lstPickList, 1);
    btnRemove = FrameButton(ActionPanel, "btnRemove", QStringLiteral("Delete"), QString());
    actionLayout->addWidget(btnRemove);
    ActionPanel->hide();
    if (ModuleConfig().actionPanelPlace.isEmpty())
        image->addWidget(ActionPanel, 1);
    // When both are placed by hand, the panel's layout holds only the screen label, and the
    // stretch pushes that label to the foot.
    if (!ModuleConfig().navigatorPlace.isEmpty() && !ModuleConfig().actionPanelPlace.isEmpty())
        image->addStretch(1);

    ScreenIdLabel = new QLabel(ImagePanel);
    ScreenIdLabel->setObjectName(QStringLiteral("ScreenIdLabel"));
    // 10 pixels from the panel's left, 20 narrower than it, at its foot.
    ScreenIdLabel->setContentsMargins(10, 0, 10, 0);
    image->addWidget(ScreenIdLabel);
    middle->addWidget(ImagePanel);

    ClientPanel = new QWidget(BasePanel);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    KeepFocusInView(ClientPanel);
    middle->addWidget(ClientPanel, 1);
    base->addLayout(middle, 1);

    BtnPanel = new QWidget(BasePanel);
    BtnPanel->setObjectName(QStringLiteral("BtnPanel"));
    BtnPanel->setFixedHeight(36);
    auto *buttons = new QHBoxLayout(BtnPanel);
    buttons->setContentsMargins(10, 6, 10, 4);
    Shape1 = new QFrame(BtnPanel);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setLineWidth(2);
    BtnIntHelp = FrameButton(BtnPanel, "BtnIntHelp", QStringLiteral("&More"), QStringLiteral("Read more on this item."));
    BtnYes = FrameButton(BtnPanel, "BtnYes", QStringLiteral("&Yes"),
                         QStringLiteral("Click here if your answer to the question(s) asked on the screen is Yes."));
    BtnNo = FrameButton(BtnPanel, "BtnNo", QStringLiteral("&No"),
                        QStringLiteral("Click here if your answer to the question(s) asked on the screen is No."));
    BtnPrev = FrameButton(BtnPanel, "BtnPrev", QStringLiteral("&Prev"),
                          QStringLiteral("Backtrack the interview to the screen previously viewed."));
    BtnNext = FrameButton(BtnPanel, "BtnNext", QStringLiteral("&Next"),
                          QStringLiteral("Proceeds to the next stage of the interview."));
    BtnCancel = FrameButton(BtnPanel, "BtnCancel", QStringLiteral("&Close"), QStringLiteral("Leave the interview process."));
    buttons->addWidget(BtnIntHelp);
    buttons->addStretch(1);
    for (QPushButton *b : {BtnYes, BtnNo, BtnPrev, BtnNext, BtnCancel})
        buttons->addWidget(b);
    base->addWidget(BtnPanel);

    // Every handler runs inside Guarded. Yes and No share BtnYesClick and are told apart by the
    // sender.
    connect(BtnNext, &QPushButton::clicked, this, [this] { Guarded([&] { BtnNextClick(); }); });
    connect(BtnYes, &QPushButton::clicked, this, [this] { Guarded([&] { BtnYesClick(BtnYes); }); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { Guarded([&] { BtnYesClick(BtnNo); }); });
    connect(BtnPrev, &QPushButton::clicked, this, [this] { Guarded([&] { BtnPrevClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { Guarded([&] { BtnCancelClick(); }); });
    connect(BtnIntHelp, &QPushButton::clicked, this, [this] { Guarded([&] { BtnIntHelpClick(BtnIntHelp); }); });
    connect(lstPickList, &QListWidget::itemClicked, this, [this] { Guarded([&] { lstPickListClick(); }); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { Guarded([&] { btnRemoveClick(); }); });

    ScreenShown = false;
    GoingBack = false;
    if (ModuleConfig().navigator)
        NavigatorFrame->Initialise(ModuleConfig().navigator());
    // The design fonts are taken before any resize, so SetFontSizes always scales from them.
    designNavigatorFont_ = NavigatorFrame->font();
    designTitleFont_ = TitleLabel->font();
    designButtonFont_ = BtnCancel->font();
    // The panel under everything fills the frame; the layouts inside it keep
    // the frame's controls in place, so they have the last word after the
    // resizer.
    SetAlignClient(BasePanel);
    FormResizer1 = new TFormResizer(this);
    FormResizer1->setObjectName(QStringLiteral("FormResizer1"));
    FormResizer1->MinFontSize = 8;
    FormResizer1->MaxFontSize = 48;
    FormResizer1->InitResizers();
    // Selections are ignored while navigatorEvents_ is false, which ClientPanelResize sets while
    // it changes the fonts.
    NavigatorFrame->SetOnSelectItem([this](TNavigatorFrame *, TNavigatorItem *item) {
        if (navigatorEvents_)
            Guarded([&] { SelectItem(item); });
    });
    navigatorEvents_ = true;
    LayOut();
    if (ModuleConfig().frameCreated)
        ModuleConfig().frameCreated(this);
}

TFrameWnd::~TFrameWnd()
{
    // The screen goes first, while the hooks it registered still point at it.
    AnswerHandler = nullptr;
    ValidateCallback = nullptr;
    delete screen_.data();
    // The parked screen is deleted before parkingPlace_, its parent, is released.
    DropParkedScreen();
    parkingPlace_.reset();
}

void TFrameWnd::LayOut()
{
    // Runs after every resize and on the first show. The separator line spans the button row less
    // 10 pixels on each side, and the current screen fills the client panel.
    BasePanel->setGeometry(rect());
    // Controls in fixed places stay there whatever the resizer made of them.
    if (!ModuleConfig().navigatorPlace.isEmpty())
        NavigatorFrame->setGeometry(ModuleConfig().navigatorPlace);
    if (!ModuleConfig().actionPanelPlace.isEmpty())
        ActionPanel->setGeometry(ModuleConfig().actionPanelPlace);
    Shape1->setGeometry(10, 0, std::max(0, BtnPanel->width() - 20), 2);
    if (screen_)
        screen_->setGeometry(ClientPanel->rect());
}

void TFrameWnd::resizeEvent(QResizeEvent *event)
{
    // The resizer runs before LayOut, so the fixed places win over its scaling; the layouts then
    // place their own controls again.
    QWidget::resizeEvent(event);
    FormResizer1->ResizeAll();
    LayOut();
    // The layouts place every control they hold again, outer ones first.
    QList<QWidget *> placed{BasePanel};
    placed += BasePanel->findChildren<QWidget *>();
    for (QWidget *w : placed)
        if (QLayout *layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
}

void TFrameWnd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ModuleConfig().navigatorPlace.isEmpty())
        NavigatorFrame->move(0, 0);
    // Only the first show records the client panel's size as the design size that
    // ClientPanelResize measures its ratios against, and starts at the ratio 1:1.
    if (!firstShow_)
        return;
    firstShow_ = false;
    LayOut();
    if (QLayout *layout = BasePanel->layout())
        layout->activate();
    designClient_ = ClientPanel->size();
    ratioNum_ = 1;
    ratioDen_ = 1;
    SkipLeaveCheck = false;
}

void TFrameWnd::SetFontSizes(double ratio)
{
    SetScaledFont(NavigatorFrame, designNavigatorFont_, ratio);
    SetScaledFont(TitleLabel, designTitleFont_, ratio);
    // The other buttons take the Close button's size.
    for (QPushButton *b : {BtnCancel, BtnNext, BtnPrev, btnRemove, BtnNo, BtnYes, BtnIntHelp})
        SetScaledFont(b, designButtonFont_, ratio);
}

void TFrameWnd::ClientPanelResize()
{
    // Takes the smaller of the width and height ratios by cross-multiplying in 64 bits. With a
    // panel of 1200x700 and a design size of 800x500, 700*800 = 560000 is less than 1200*500 =
    // 600000, so the height ratio 700:500 wins over 1200:800.
    const int oldNum = ratioNum_;
    // The smaller of the width and height ratios.
    int num = ClientPanel->width();
    int den = designClient_.width();
    const int heightNum = ClientPanel->height();
    const int heightDen = designClient_.height();
    // Before the first show the design size is zero, so nothing is scaled.
    if (den == 0 || heightDen == 0)
        return;
    if (qint64(heightNum) * den < qint64(num) * heightDen) {
        num = heightNum;
        den = heightDen;
    }
    // The same ratio in other terms changes nothing: re-creating the screen
    // would only move the user's focus.
    if (qint64(num) * ratioDen_ == qint64(ratioNum_) * den)
        return;
    const double oldValue = double(oldNum) / ratioDen_;
    ratioNum_ = num;
    ratioDen_ = den;
    const double ratio = double(num) / den;
    navigatorEvents_ = false;
    // When the ratio grows, or when no screen is scaled yet, the fonts take the new ratio and a
    // re-show is posted that skips the leave check. When it shrinks, the fonts go back to the
    // design size, and a re-show is posted only while a screen is on show.
    if (!scaled_ || ratio > oldValue) {
        SetFontSizes(ratio);
        SkipLeaveCheck = true;
        PostWindowMessage(this, WM_SHOWSCREEN);
    } else {
        SetFontSizes(1.0);
        scaled_ = false;
        if (ScreenShown) {
            SkipLeaveCheck = true;
            PostWindowMessage(this, WM_SHOWSCREEN);
        }
    }
    navigatorEvents_ = true;
}

bool TFrameWnd::event(QEvent *event)
{
    // The two posted frame messages are handled here; once Released is set they are swallowed
    // without any effect.
    if (event->type() == MessageEventType(WM_SHOWSCREEN)) {
        if (!Released)
            Guarded([this] { ShowCurrentScreen(); });
        return true;
    }
    if (event->type() == MessageEventType(WM_CLEARCOMBO)) {
        if (!Released)
            WMClearCombo();
        return true;
    }
    return QWidget::event(event);
}

bool TFrameWnd::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on every grid of a shown screen. F6 and Shift+F6 move the focus to the next or
    // previous control outside the grid. In vision-impaired mode, F8 shows the current column's
    // heading (row 0) together with the screen's attention text.
    auto *grid = qobject_cast<TXGrid *>(watched);
    if (!grid || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is masked out so that it does not stop a key from matching.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F6 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        const bool back = mods == Qt::ShiftModifier;
        if (QWidget *next = NextControlOutside(grid, back))
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    if (VisionImpairedMode && key->key() == Qt::Key_F8 && mods == Qt::NoModifier) {
        const QString attention = screen_ ? screen_->GetAttentionText() : QString();
        TTableColumnDescriptionForm::ShowDescription(grid->Cells(grid->Col(), 0).trimmed(), attention);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int TFrameWnd::ScrollIncrement(const QWidget *screen)
{
    const QVariant v = screen ? screen->property(kScrollIncrement) : QVariant();
    // A screen without the property gets the normal step of 8.
    return v.isValid() ? v.toInt() : kNormalScrollIncrement;
}

// ---- the screen change --------------------------------------------------------

bool TFrameWnd::CanLeaveScreen()
{
    // The callback reports a refusal through LeaveAllowed; the canClose value it sets is not read.
    // It is called through a copy because it may replace ValidateCallback while running. When the
    // leave is allowed the callback is dropped, and LeaveAllowed is set back to true for the next
    // check.
    if (!ValidateCallback)
        return true;
    bool canClose = true;
    TValidateCallback callback = ValidateCallback;
    callback(nullptr, canClose);
    const bool allowed = LeaveAllowed;
    if (allowed)
        ValidateCallback = nullptr;
    LeaveAllowed = true;
    return allowed;
}

void TFrameWnd::RestorePosition()
{
    // Puts back the last shown position and selects it again in the navigator, after a refused
    // leave.
    InterviewPosition.section = oldSection_;
    InterviewPosition.screen = oldScreen_;
    PageIndex = InterviewPosition.pageIndex();
    SyncNavigator();
}

void TFrameWnd::ShowCurrentScreen()
{
    TInterviewPosition &pos = InterviewPosition;
    // 1. The leave check, when the position changed.
    if (SkipLeaveCheck) {
        SkipLeaveCheck = false;
    } else {
        // While no screen is on show, only a change of screen number counts as leaving.
        const bool changed = ScreenShown ? (pos.section != oldSection_ || pos.screen != oldScreen_)
                                         : pos.screen != oldScreen_;
        // A refused leave puts the position back and keeps the current screen; some modules also
        // reselect the old page in the navigator.
        if (changed && !CanLeaveScreen()) {
            if (ModuleConfig().refusedLeaveRestoresPage) {
                RestorePosition();
            } else {
                pos.section = oldSection_;
                pos.screen = oldScreen_;
            }
            return;
        }
    }
    // 2.-3. The old screen goes.
    AnswerHandler = nullptr;
    // The answer handler is cleared before the screen goes and the validate callback after, so no
    // hook can reach a deleted screen.
    if (screen_) {
        if (ScreenShown) {
            // Closing the worksheet stores the screen's controls with it.
            if (WorksheetOpen())
                CloseWorksheet();
            else
                SaveScreenToFields();
        }
        TChildForm *old = screen_.data();
        // screen_ is cleared before ParkOrDelete, so nothing reaches the screen through it while
        // it is parked or deleted.
        screen_ = nullptr;
        ParkOrDelete(old);
        ValidateCallback = nullptr;
        ScreenShown = false;
        NavigatorFrame->hide();
        if (ModuleConfig().leavingHidesActionPanel)
            ActionPanel->hide();
    }
    // 4.-6.
    if (oldSection_ > 0 && oldSection_ != pos.section)
        DataChanged = true;
    BtnYes->hide();
    BtnNo->hide();
    BtnCancel->show();
    BtnPrev->show();
    // The module may change the position before the page index is taken from it.
    if (ModuleConfig().redirect)
        ModuleConfig().redirect(pos);
    PageIndex = pos.pageIndex();
    scaled_ = false;

    // 8.-9. The kept screen of the page or the factory's, or the end of the
    // module's interview.
    TChildForm *screen = TakeParkedScreen(PageIndex);
    const bool kept = screen != nullptr;
    if (!screen)
        screen = ModuleConfig().createScreen ? ModuleConfig().createScreen(PageIndex) : nullptr;
    // A page that no factory makes ends the module: the failed index is recorded, the module is
    // told, and the main form is asked to close.
    if (!screen) {
        SetFailedScreenIndex(PageIndex);
        if (ModuleConfig().noScreen)
            ModuleConfig().noScreen(PageIndex);
        EndModule();
        return;
    }
    screen_ = screen;

    // 10. The history.
    ScreenShown = true;
    // The history grows only when moving forward to a new position; Prev has already removed its
    // entry and set GoingBack.
    if (!GoingBack && (pos.section != oldSection_ || pos.screen != oldScreen_))
        InterviewHistory.append(PageIndex);
    GoingBack = false;
    oldSection_ = pos.section;
    oldScreen_ = pos.screen;

    // 11. The buttons.
    ScreenIdLabel->setText(QStringLiteral("Screen %1").arg(PageIndex));
    if (ModuleConfig().screensSetButtons) {
        BtnYes->setVisible(screen->ShowYesButton);
        BtnNo->setVisible(screen->ShowNoButton);
        BtnNext->setVisible(screen->ShowNextButton);
        BtnPrev->setVisible(screen->ShowPrevButton);
    } else {
        BtnPrev->show();
    }
    BtnIntHelp->show();
    // Next shows only while No is hidden, so a yes/no question offers only its two answers.
    BtnNext->setVisible(BtnNo->isHidden());

    // 12.-14. Fill, place, wire, accessibility. A kept screen is in place
    // at its scale already.
    if (!kept) {
        screen->setParent(ClientPanel);
        // A new screen is scaled once to the current ratio. Its ratio and reading mode are
        // recorded, so that a parked copy is reused only under the same ones.
        if (ratioNum_ != ratioDen_)
            ScaleBy(screen, ratioNum_, ratioDen_);
        screenNum_ = ratioNum_;
        screenDen_ = ratioDen_;
        screenVisionImpaired_ = VisionImpairedMode;
    }
    // Recorded so that ParkOrDelete knows which page a parked screen belongs to.
    screenPage_ = PageIndex;
    scaled_ = true;
    screen->setGeometry(ClientPanel->rect());
    LoadFieldsToScreen();
    // A kept screen's grids are fitted already: it put back the widths and
    // title heights its first show fitted them to.
    for (TXGrid *grid : screen->findChildren<TXGrid *>()) {
        grid->installEventFilter(this);
        if (!kept)
            FitGridTitles(grid);
    }
    ApplyVisionImpairedMode();

    // 15. Shown: its show handler registers the hooks.
    screen->show();
    screen->raise();
    // Each control shown asked for a later paint of itself; the screen's
    // paint at once below covers them all, so they would only paint the
    // whole screen a second time.
    QCoreApplication::removePostedEvents(screen, QEvent::UpdateLater);
    for (QWidget *w : screen->findChildren<QWidget *>())
        QCoreApplication::removePostedEvents(w, QEvent::UpdateLater);
    screen->repaint();

    // 16.
    if (!screen->windowTitle().isEmpty())
        TitleLabel->setText(screen->windowTitle());
    // Checked again after the screen has been shown, since its show handler runs in between.
    BtnNext->setVisible(BtnNo->isHidden());
    if (NavigatorFrame->isVisibleTo(this))
        SyncNavigator();

    // 17.-18.
    FocusScreen();
    // Texts that follow what was set after the paint above show it now.
    for (TTextLbl *label : screen->findChildren<TTextLbl *>())
        label->RefreshIfChanged();
}

// Only a TModuleScreen that asks to be kept is parked; any other screen is deleted. One screen is
// parked at a time, so parking a new one deletes the old one. The page, ratio and reading mode the
// screen was made under are kept with it for TakeParkedScreen to compare.
void TFrameWnd::ParkOrDelete(TChildForm *screen)
{
    auto *reusable = qobject_cast<TModuleScreen *>(screen);
    if (!reusable || !reusable->KeptBetweenShows()) {
        delete screen;
        return;
    }
    DropParkedScreen();
    screen->hide();
    // Out of the window while kept: the window holds only what it shows.
    if (!parkingPlace_)
        parkingPlace_ = std::make_unique<QWidget>();
    // With the client panel's font and colours the screen keeps its own:
    // it is not laid out again for others on the way there and back.
    const QFont font = ClientPanel->font();
    if (parkingPlace_->font() != font || parkingPlace_->font().resolveMask() != font.resolveMask())
        parkingPlace_->setFont(font);
    if (parkingPlace_->palette() != ClientPanel->palette())
        parkingPlace_->setPalette(ClientPanel->palette());
    screen->setParent(parkingPlace_.get());
    reusable->Parked();
    parked_ = screen;
    parkedPage_ = screenPage_;
    parkedNum_ = screenNum_;
    parkedDen_ = screenDen_;
    parkedVisionImpaired_ = screenVisionImpaired_;
}

TChildForm *TFrameWnd::TakeParkedScreen(int page)
{
    // Returns the parked screen only for the same page, and drops one made at another ratio or
    // reading mode. If Renewed refuses, the screen is deleted and the caller makes a new one.
    if (!parked_ || parkedPage_ != page)
        return nullptr;
    auto *screen = qobject_cast<TModuleScreen *>(parked_.data());
    // A screen made at another scale or for the other reading mode differs
    // from a new one in its controls: a new one is made.
    if (!screen || parkedNum_ != ratioNum_ || parkedDen_ != ratioDen_ || parkedVisionImpaired_ != VisionImpairedMode) {
        DropParkedScreen();
        return nullptr;
    }
    parked_ = nullptr;
    screen->setParent(ClientPanel);
    if (!screen->Renewed()) {
        delete screen;
        return nullptr;
    }
    screenNum_ = parkedNum_;
    screenDen_ = parkedDen_;
    screenVisionImpaired_ = parkedVisionImpaired_;
    return screen;
}

void TFrameWnd::DropParkedScreen()
{
    // parked_ is cleared before the delete, so it never points at a screen that is being
    // destroyed.
    TChildForm *screen = parked_.data();
    parked_ = nullptr;
    delete screen;
}

void TFrameWnd::EndModule()
{
    // Closes through the main form's close query, so the main form can refuse; without a main form
    // nothing happens.
    TMainForm *main = MainForm();
    if (!main)
        return;
    if (main->FormCloseQuery(this))
        main->FormClose(BtnYes);
}

void TFrameWnd::FocusScreen()
{
    // Focus goes to the screen's first focusable control. Outside vision-impaired mode, when focus
    // ends up outside the screen or on the button row, Yes takes it if it is shown and enabled;
    // otherwise Next does, after being enabled.
    if (!screen_)
        return;
    screen_->setFocus();
    QWidget *first = screen_->nextInFocusChain();
    if (first && screen_->isAncestorOf(first) && first->focusPolicy() != Qt::NoFocus)
        first->setFocus();
    if (VisionImpairedMode)
        return;
    QWidget *focused = QApplication::focusWidget();
    if (!focused || BtnPanel->isAncestorOf(focused) || !screen_->isAncestorOf(focused)) {
        if (BtnYes->isVisibleTo(this) && BtnYes->isEnabled()) {
            BtnYes->setFocus();
        } else if (BtnNext->isVisibleTo(this)) {
            BtnNext->setEnabled(true);
            BtnNext->setFocus();
        }
    }
}

void TFrameWnd::ApplyVisionImpairedMode()
{
    if (!VisionImpairedMode)
        return;
    SetLabelsMode(screen_, tlmVisionImpaired);
    if (!screen_->GetAccessibleTabOrder())
        return;
    SetLabelsTabStop(screen_, true);
    // Rows by position: tops closer than 12 pixels share a row.
    QList<QWidget *> children;
    // Only the screen's direct children that take focus are ordered; controls inside panels keep
    // their own order.
    for (QObject *o : screen_->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->focusPolicy() != Qt::NoFocus)
            children.append(w);
    // stable_sort keeps creation order for controls that compare equal. Tops of 100 and 108 differ
    // by 8, so those two are ordered by x; tops of 100 and 115 differ by 15, so those are ordered
    // by y.
    std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
        if (std::abs(a->y() - b->y()) < 12)
            return a->x() < b->x();
        return a->y() < b->y();
    });
    for (int i = 0; i < children.size(); ++i)
        SetChildTabOrder(children[i], i, screen_);
}

void TFrameWnd::SyncNavigator() { NavigatorFrame->SelectItemByScreenID(PageIndex); }

// ---- loading and storing a screen's controls ------------------------------------

void TFrameWnd::SaveScreenToFields()
{
    if (!screen_)
        return;
    // Each control whose tag is a valid field number writes its value. Numeric edits store a
    // number and other edits their text. Combos store their whole text or its first MaxLength
    // characters, check and radio buttons their checked state, and grids their line list. A
    // modified grid marks the data as changed.
    for (QObject *o : screen_->findChildren<QObject *>()) {
        const int n = ControlTag(o);
        if (!IsValidFieldNumber(n))
            continue;
        if (auto *edit = qobject_cast<TCustomNumEdit *>(o)) {
            if (IsNumericEditType(edit->NumericType()))
                SetFieldVal(n, edit->NumValue());
            else
                SetFieldStr(n, edit->text());
        } else if (auto *combo = qobject_cast<QComboBox *>(o)) {
            // For example, with MaxLength 1 an item "A first choice" is stored as "A".
            if (ModuleConfig().combosByWholeText)
                SetFieldStr(n, combo->currentText());
            else
                SetFieldStr(n, combo->currentText().left(ComboMaxLength(combo)));
        } else if (qobject_cast<QCheckBox *>(o) || qobject_cast<QRadioButton *>(o)) {
            if (static_cast<QAbstractButton *>(o)->isChecked())
                SetFieldChecked(n);
            else
                SetFieldUnchecked(n);
        } else if (auto *grid = qobject_cast<TXGrid *>(o)) {
            QStringList lines;
            grid->SaveToList(lines);
            SetFieldLst(n, lines);
            if (grid->Modified)
                DataChanged = true;
        }
    }
}

void TFrameWnd::LoadFieldsToScreen()
{
    if (!screen_)
        return;
    // The reverse of SaveScreenToFields. An empty field (dtNone) shows 0 in a numeric edit and the
    // field's text in any other edit. A label shows a currency field formatted, and shows nothing
    // for amounts within a cent of zero.
    for (QObject *o : screen_->findChildren<QObject *>()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            w->setAttribute(Qt::WA_AlwaysShowToolTips, false);
        if (auto *label = qobject_cast<TTextLbl *>(o))
            label->OnJumpClick = [this](TTextLbl *, int jumpId, const QString &address) { FollowLabelLink(jumpId, address); };
        const int n = ControlTag(o);
        if (!IsValidFieldNumber(n))
            continue;
        const TDataType type = GetFieldType(n);
        if (auto *edit = qobject_cast<TCustomNumEdit *>(o)) {
            if (type == dtNone) {
                if (IsNumericEditType(edit->NumericType()))
                    edit->SetNumValue(0);
                else
                    edit->SetValueText(GetFieldText(n));
            } else if (IsNumericCell(type)) {
                edit->SetNumValue(GetFieldVal(n, false));
            } else {
                edit->SetValueText(GetFieldStr(n));
            }
        } else if (auto *radio = qobject_cast<QRadioButton *>(o)) {
            const bool checked = FieldChecked(n);
            // An auto-exclusive radio button cannot be unchecked by setChecked(false) alone, so
            // exclusivity is lifted around the call.
            if (!checked && radio->isChecked() && radio->autoExclusive()) {
                radio->setAutoExclusive(false);
                radio->setChecked(false);
                radio->setAutoExclusive(true);
            } else {
                radio->setChecked(checked);
            }
        } else if (auto *check = qobject_cast<QCheckBox *>(o)) {
            check->setChecked(FieldChecked(n));
        } else if (auto *combo = qobject_cast<QComboBox *>(o)) {
            // Cleared first, so a stored value that matches no item leaves the combo with no
            // selection.
            combo->setCurrentIndex(-1);
            const int length = ComboMaxLength(combo);
            if (ModuleConfig().combosByWholeText) {
                combo->setCurrentIndex(combo->findText(GetFieldStr(n), Qt::MatchExactly | Qt::MatchCaseSensitive));
            } else if (length > 0) {
                const QString code = GetFieldStr(n);
                for (int i = 0; i < combo->count(); ++i)
                    if (combo->itemText(i).left(length) == code) {
                        combo->setCurrentIndex(i);
                        break;
                    }
            }
        } else if (auto *grid = qobject_cast<TXGrid *>(o)) {
            grid->LoadFromList(GetFieldLst(n));
            grid->Modified = false;
        } else if (auto *label = qobject_cast<QLabel *>(o)) {
            if (type == dtCurrency || type == dtCurrencyCnt) {
                const long double v = GetFieldVal(n, false);
                // dtCurrency is shown with no decimals and dtCurrencyCnt with two.
                label->setText(std::fabs(v) <= 0.01L ? QString() : FormatCurrency(v, type == dtCurrency ? 0 : 2));
            } else {
                label->setText(GetFieldText(n));
            }
        }
    }
    // An open worksheet puts kOpenWorksheetMark on the screen. Once marked, a screen keeps the
    // mark after its worksheet closes; any other screen gets the normal step.
    if (WorksheetOpen())
        screen_->setProperty(kScrollIncrement, kOpenWorksheetMark);
    else if (ScrollIncrement(screen_) != kOpenWorksheetMark)
        screen_->setProperty(kScrollIncrement, kNormalScrollIncrement);
}

// ---- buttons -------------------------------------------------------------------

void TFrameWnd::BtnNextClick()
{
    // HandFocusTo can refuse to move the focus, and then nothing happens. Without an answer
    // handler, Next simply steps to the following screen number. Next stays disabled while the
    // screen changes.
    if (!HandFocusTo(BtnNext))
        return;
    if (AnswerHandler) {
        // Called through a copy because the handler can replace AnswerHandler.
        TAnswerHandler handler = AnswerHandler;
        handler(BtnNext);
    } else {
        ++InterviewPosition.screen;
    }
    BtnNext->setEnabled(false);
    ShowCurrentScreen();
    BtnNext->setEnabled(true);
    BtnPrev->setEnabled(true);
}

void TFrameWnd::BtnYesClick(QObject *sender)
{
    // Does not change the screen itself; only the answer handler acts, and Next is enabled again
    // afterwards.
    auto *button = qobject_cast<QPushButton *>(sender);
    if (button && !HandFocusTo(button))
        return;
    if (AnswerHandler) {
        TAnswerHandler handler = AnswerHandler;
        handler(sender);
    }
    BtnNext->setEnabled(true);
}

void TFrameWnd::BtnPrevClick()
{
    if (!HandFocusTo(BtnPrev))
        return;
    if (ModuleConfig().backRefused && ModuleConfig().backRefused())
        return;
    // The first history entry is where the interview began, so Prev does nothing there.
    if (InterviewHistory.size() <= 1)
        return;
    InterviewHistory.removeLast();
    const int page = InterviewHistory.last();
    if (ModuleConfig().goingBackTo)
        ModuleConfig().goingBackTo(page);
    // Pages are numbered section*100+screen: page 2118 is section 21, screen 18.
    InterviewPosition.section = page / 100;
    InterviewPosition.screen = page % 100;
    GoingBack = true;
    ShowCurrentScreen();
}

void TFrameWnd::BtnCancelClick()
{
    if (!HandFocusTo(BtnCancel))
        return;
    TMainForm *main = MainForm();
    if (main && main->FormCloseQuery(this))
        main->FormClose(BtnCancel);
}

void TFrameWnd::BtnIntHelpClick(QObject *sender)
{
    // Topic 0 is shown when the More button is pressed with no screen on show.
    int context = 0;
    if (sender == BtnIntHelp) {
        if (screen_)
            context = screen_->HelpContext;
    } else if (auto *form = qobject_cast<TChildForm *>(sender)) {
        context = form->HelpContext;
    }
    ShowHelp(QString::number(context), ModuleConfig().helpKind);
}

void TFrameWnd::SelectItem(TNavigatorItem *item)
{
    // The module may take the pick itself. Otherwise, when Next is visible, the screen's answer
    // handler runs as if Next had been pressed, and then the leave check runs. An item with id 0
    // shows the current position again.
    if (ModuleConfig().topicPicked && ModuleConfig().topicPicked(item))
        return;
    if (BtnNext->isVisibleTo(this) && AnswerHandler) {
        TAnswerHandler handler = AnswerHandler;
        handler(NavigatorFrame);
    }
    if (ScreenShown && !CanLeaveScreen()) {
        RestorePosition();
        return;
    }
    ValidateCallback = nullptr;
    const int id = item ? item->GetScreenId() : 0;
    if (id != 0) {
        AnswerHandler = nullptr;
        if (id == 8)
            ShowHelp(QStringLiteral("8"), ModuleConfig().helpKind);
        InterviewPosition.section = id / 100;
        InterviewPosition.screen = id % 100;
    }
    BtnYes->hide();
    BtnNo->hide();
    BtnNext->setEnabled(true);
    ShowCurrentScreen();
}

// ---- help links ------------------------------------------------------------------

void TFrameWnd::FollowLabelLink(int jumpId, const QString &address)
{
    if (!address.isEmpty()) {
        OpenWebAddress(address);
        return;
    }
    ShowHelp(QString::number(jumpId), ModuleConfig().helpKind);
}

void TFrameWnd::ShowScreenLinks()
{
    if (!screen_)
        return;
    int topic = -1;
    QString address;
    // A topic of -1 means the chosen link is a web address rather than a help topic.
    if (THyperlinksForm::Execute(screen_, topic, address))
        FollowLabelLink(topic, topic == -1 ? address : QString());
}

// ---- worksheets ------------------------------------------------------------------

bool TFrameWnd::WorksheetOpen() const { return CurrentWorksheetType != 0; }
int TFrameWnd::CurrentWorksheetNo() const { return currentWorksheetNo_; }

void TFrameWnd::ClearCurrentWorksheetFields()
{
    // Emptied cells lose their type: a field that held a check box in one
    // worksheet kind takes an amount in another.
    EmptyCurrentWorksheetFields();
}

void TFrameWnd::LoadWorksheet(int kind, int number)
{
    // Copies each stored record of that worksheet into its field, leaving fields without a record
    // empty; currentWorksheetNo_ is not changed.
    CurrentWorksheetType = kind;
    ClearCurrentWorksheetFields();
    TWorksheetList &list = EnsureWorksheetList(kind);
    for (const auto &rec : list)
        if (rec && rec->worksheet == number)
            if (TFieldCell *cell = FieldCell(rec->field))
                *cell = rec->cell.clone();
}

void TFrameWnd::SaveWorksheet(int kind, int number)
{
    // Replaces the worksheet's records in place with the current fields, naming it first if
    // needed, and then closes it: the type and number go to 0, the pick list is dropped and the
    // fields are emptied.
    CurrentWorksheetType = kind;
    currentWorksheetNo_ = number;
    TWorksheetList &list = EnsureWorksheetList(kind);
    const size_t place = RemoveWorksheetRecords(list, number);
    NameWorksheetIfUnnamed(number);
    InsertWorksheetRecords(list, place, number);
    Compact(list);
    pickList_.reset();
    CurrentWorksheetType = 0;
    currentWorksheetNo_ = 0;
    ClearCurrentWorksheetFields();
}

void TFrameWnd::OpenWorksheetList(int kind)
{
    // Opens the picker on a new, empty worksheet. The pick list's size, the named worksheets plus
    // the create-new entry, is one past the last number: 2 worksheets give 3.
    CurrentWorksheetType = kind;
    ClearCurrentWorksheetFields();
    EnsureWorksheetList(kind);
    currentWorksheetNo_ = 0;
    pickList_ = std::make_unique<QStringList>();
    FillWorksheetPickList();
    ShowWorksheet(int(pickList_->size()));
    RefreshWorksheetPanel();
}

void TFrameWnd::OpenWorksheet(int kind, int number)
{
    CurrentWorksheetType = kind;
    ClearCurrentWorksheetFields();
    EnsureWorksheetList(kind);
    currentWorksheetNo_ = number;
    pickList_ = std::make_unique<QStringList>();
    FillWorksheetPickList();
    ShowWorksheet(number);
    RefreshWorksheetPanel();
}

void TFrameWnd::ShowWorksheet(int number)
{
    // A number with no records shows empty fields, which is how a new worksheet starts. While a
    // screen is on show, its controls are loaded again and its show handler runs again.
    ClearCurrentWorksheetFields();
    if (const TWorksheetList *list = WorksheetList(CurrentWorksheetType))
        for (const auto &rec : *list)
            if (rec && rec->worksheet == number)
                if (TFieldCell *cell = FieldCell(rec->field))
                    *cell = rec->cell.clone();
    currentWorksheetNo_ = number;
    if (ScreenShown && screen_) {
        LoadFieldsToScreen();
        if (auto *screen = qobject_cast<TModuleScreen *>(screen_.data()))
            screen->ChildFormShow(this);
    }
}

void TFrameWnd::StoreWorksheet()
{
    // The old records are removed first. A worksheet left holding nothing is not stored, and the
    // ones after it move down by one, so an untouched new worksheet leaves no gap. Otherwise its
    // records go back in their old place.
    if (!WorksheetOpen())
        return;
    TWorksheetList &list = EnsureWorksheetList(CurrentWorksheetType);
    const size_t place = RemoveWorksheetRecords(list, currentWorksheetNo_);
    // The controls are stored first, so that a screen of check boxes or
    // tables only counts by what it holds, not by its (absent) edit boxes.
    if (ScreenShown && screen_)
        SaveScreenToFields();
    const bool blank = (!screen_ || EditsBlank(screen_)) && !CurrentWorksheetFieldsHoldData();
    if (blank) {
        RenumberAfter(list, currentWorksheetNo_);
    } else {
        NameWorksheetIfUnnamed(currentWorksheetNo_);
        InsertWorksheetRecords(list, place, currentWorksheetNo_);
    }
    Compact(list);
}

bool TFrameWnd::DeleteWorksheet(int number)
{
    // The module may refuse the deletion. Returns whether any record was removed, judged by
    // comparing the list's size before and after.
    if (ModuleConfig().deletingWorksheet && !ModuleConfig().deletingWorksheet(CurrentWorksheetType, number))
        return false;
    TWorksheetList *list = WorksheetList(CurrentWorksheetType);
    if (!list)
        return false;
    const size_t before = list->size();
    RemoveWorksheetRecords(*list, number);
    Compact(*list);
    RenumberAfter(*list, number);
    WorksheetListChanged(list);
    return list->size() != before;
}

void TFrameWnd::FillWorksheetPickList()
{
    // One entry per field 710 record in list order, followed by the create-new entry; the picker
    // takes row i as worksheet i+1.
    if (!pickList_)
        pickList_ = std::make_unique<QStringList>();
    pickList_->clear();
    if (const TWorksheetList *list = WorksheetList(CurrentWorksheetType))
        for (const auto &rec : *list)
            if (rec && rec->field == 710)
                pickList_->append(CellDisplayText(rec->cell));
    pickList_->append(kCreateNewWorksheet);
}

namespace {

// The list's entries, each with its whole text as its tip. A word too long
// for a line of the narrow list may break anywhere (invisible break
// opportunities between its letters), so it too shows whole.
void ShowPickListEntries(QListWidget *list, const QStringList &entries)
{
    // For example, a 20-letter word gets 19 zero-width spaces, while words under 16 letters are
    // left as they are.
    constexpr qsizetype kLongWord = 16;
    const QChar breakHere(0x200B);
    list->clear();
    for (const QString &entry : entries) {
        QStringList words = entry.split(QLatin1Char(' '));
        for (QString &word : words)
            if (word.size() >= kLongWord) {
                QString breakable;
                for (qsizetype i = 0; i < word.size(); ++i)
                    breakable += (i ? QString(breakHere) : QString()) + word[i];
                word = breakable;
            }
        auto *item = new QListWidgetItem(words.join(QLatin1Char(' ')), list);
        item->setToolTip(entry);
    }
}

}  // namespace

void TFrameWnd::RefreshWorksheetPanel()
{
    // Stores the shown worksheet before rebuilding the list, so a changed name shows at once. With
    // no current worksheet (number 0) the row is -1, meaning no selection.
    lstPickList->clear();
    if (ScreenShown) {
        SaveScreenToFields();
        StoreWorksheet();
    }
    WsheetHdrLbl->SetCurrentSection(1);
    FillWorksheetPickList();
    ShowPickListEntries(lstPickList, *pickList_);
    lstPickList->setCurrentRow(currentWorksheetNo_ - 1);
    pickPosition_ = lstPickList->currentRow() + 1;
}

void TFrameWnd::lstPickListClick()
{
    // A refused leave puts back the previous selection and changes nothing else.
    if (ScreenShown && !CanLeaveScreen()) {
        lstPickList->setCurrentRow(pickPosition_ - 1);
        return;
    }
    const int selected = lstPickList->currentRow();
    if (ScreenShown) {
        SaveScreenToFields();
        StoreWorksheet();
    }
    pickPosition_ = selected + 1;
    ShowWorksheet(pickPosition_);
    RefreshWorksheetPanel();
    if (screen_)
        screen_->setFocus();
}

void TFrameWnd::btnRemoveClick()
{
    // The shown worksheet is stored before the question, so it is kept even when the answer is No.
    const int selected = lstPickList->currentRow();
    if (ScreenShown) {
        SaveScreenToFields();
        StoreWorksheet();
    }
    if (AppMessageDlg(QStringLiteral("Are you sure you want to delete the selected worksheet?"), mtCustom, mbYesNo) !=
        mrYes)
        return;
    int n = selected + 1;
    DeleteWorksheet(n);
    FillWorksheetPickList();
    ShowPickListEntries(lstPickList, *pickList_);
    // After a deletion the same row shows the worksheet that moved into it. Deleting worksheet 3
    // of 3 leaves 2 names and the create-new entry, so row 3 then shows a new, empty worksheet.
    n = std::min(n, int(pickList_->size()));
    ShowWorksheet(n);
    lstPickList->setCurrentRow(n - 1);
    pickPosition_ = n;
}

void TFrameWnd::CloseWorksheet()
{
    // Stores the worksheet, then empties the current fields and hides the picker panel.
    StoreWorksheet();
    ClearCurrentWorksheetFields();
    ImagePanel->show();
    ActionPanel->hide();
    pickList_.reset();
    CurrentWorksheetType = 0;
    currentWorksheetNo_ = 0;
}

void TFrameWnd::FormClose()
{
    // Stores any open worksheet and drops the parked screen before hiding the frame.
    if (WorksheetOpen())
        CloseWorksheet();
    DropParkedScreen();
    ScreenShown = false;
    hide();
}

}  // namespace dulo::shell
