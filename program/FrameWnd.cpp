/*
 * Shows the tax return interview one screen at a time and moves answers between each screen's
 * controls and the return's fields. A position change (GoToPage, GoToScreen, the buttons, the
 * navigator) leads to ShowCurrentScreen, which first asks the shown screen to let go, then saves
 * and frees it, applies the position redirections and the end-of-section bound, and runs the
 * checks in the last section. CreateScreen then resolves and builds the new screen, loads its
 * fields, sets the buttons, panel layout and history, and focuses it. Module pages take a separate
 * route: EnterModulePage loads the library and marks a start, StartMarkedModule runs it and hides
 * the windows, and the module's back or close message reaches ModuleEnded, which reads the return
 * file back. The global InterviewPosition, CurrentPage, AnswerHandler, ValidateCallback and
 * LeaveAllowed are shared with the screens.
 */
#include "program/FrameWnd.h"

#include "calc/FTBClaimForms.h"
#include "calc/TaxCalcUnit.h"
#include "framework/Child.h"
#include "framework/ControlRoutines.h"
#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/HelpViewer.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/NavigatorFrame.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TableColumnDescriptionFormUnit.h"
#include "framework/TaxEdit.h"
#include "framework/TaxEstimateFrameUnit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/GoingBack.h"
#include "program/ModuleHandOver.h"
#include "program/PageTable.h"
#include "validation/ValidationMessages.h"
#include "program/ScreenRegistry.h"
#include "platform/Cp1252.h"
#include "platform/ModuleCall.h"
#include "store/CommonUtilsUnit.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/InterviewPosition.h"
#include "store/LodgedLock.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/AgeAndUtility.h"
#include "store/Recalc.h"
#include "store/SaveOpen.h"
#include "store/ReviewRegistrations.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QLibrary>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace dulo {

// The shown screen's handler for Next, Yes, No, Help Me Decide and navigator picks. When set, Next
// calls it instead of counting the screen up. Every show clears it before the new screen is built.
TAnswerHandler AnswerHandler;
// Asked by CanLeaveScreen before a different position replaces the shown screen. The screen
// refuses by setting LeaveAllowed to false.
TValidateCallback ValidateCallback;
// Put back to true after every ask, so each ask starts out allowed.
bool LeaveAllowed = true;
bool DeletingWorksheet = false;
// A second name for SmallBusinessPoolFlag. Each screen creation writes its value into field 709 as
// text.
bool &UsesSmallBusinessPools = SmallBusinessPoolFlag;
// The one frame, used by GoToPage to post its show message. It is set in the constructor and
// cleared by the destructor only while it still points at that frame.
TFrameWnd *FrameWnd = nullptr;
QString ApplicationHelpFile;

// Must not be called before a frame exists, since the message is posted to the global FrameWnd.
void GoToPage(int page)
{
    CurrentPage = page;
    // The page splits into section = page / 100 and screen = page % 100. For example, 2805 becomes
    // section 28, screen 5.
    InterviewPosition = {page / 100, page % 100};
    // The screen is shown when the event loop delivers the message, after the caller has returned.
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

namespace {

// ScreenLocked and SetScrollStep store the scroll step in a property on the screen. The value 99
// marks a locked screen and 8 an unlocked one.
constexpr int kNormalScrollStep = 8;
constexpr int kLockedScrollStep = 99;
const char *const kScrollStepProperty = "VertScrollBarIncrement";
// Set on each text label once its screen-link handler has been chained, so that a second wiring
// does not chain it twice.
const char *const kLinksWiredProperty = "duloFrameLinksWired";

// A screen caption as shown: a doubled ampersand is one ampersand, a single
// one marks the following letter and is not shown.
QString CaptionText(const QString &caption)
{
    // Traced: "&Next" gives "Next", and "A && B" gives "A & B". A lone '&' at the very end has no
    // following letter, so it is kept as it is.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

// Gives a button the focus unless the focus rests in an edit box whose entry
// is refused or in a grid whose current cell refuses to be left. True when
// the button may act: the focus has left the screen's control.
bool ButtonTakesFocus(QPushButton *button)
{
    // Handing the focus over lets the control that holds it run its own check first. A reclaim
    // still pending afterwards means that control took the focus back.
    return HandFocusTo(button) && !TCustomNumEdit::FocusReclaimPending();
}

// Runs f and restores the step guard even when f raises.
template <typename F> void Stepping(bool &guard, F f)
{
    // A call that comes in while the guard is set returns at once without running f. Next and Prev
    // therefore never nest.
    if (guard)
        return;
    guard = true;
    try {
        f();
    } catch (...) {
        guard = false;
        throw;
    }
    guard = false;
}

bool IsAmountEdit(const TCustomNumEdit *edit)
{
    // Edits of these four numeric types hold amounts: loading and storing both treat them as
    // values, and every other edit as text.
    const TNumericType t = edit->NumericType();
    return t == ntCurrency || t == ntCurrencyCnt || t == ntNumeric || t == ntDecimals4;
}

bool IsNumericCell(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }

// A combo box without the property reads 0.
int ComboMaxLength(const QComboBox *combo) { return combo->property("MaxLength").toInt(); }

QPushButton *MakeButton(const QString &name, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

QWidget *MakePanel(const QString &name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// The loader's message for an export that a module file lacks.
QString MissingExportText(TModuleKind kind, const char *exportName)
{
    // The module file's path is shown with the platform's separators.
    return QStringLiteral("Cannot resolve symbol \"%1\" in %2.")
        .arg(QLatin1String(exportName), QDir::toNativeSeparators(LoadedModuleSource(kind)));
}

}  // namespace

// ---- construction ----------------------------------------------------------

TFrameWnd::TFrameWnd(QWidget *mainWindow) : QWidget(mainWindow)
{
    setObjectName(QStringLiteral("FrameWnd"));
    // Set before the controls are built, so anything BuildControls reaches already finds the
    // global.
    FrameWnd = this;
    BuildControls();
    // -1 matches no real position. The first show therefore counts as a change for the history,
    // and the section-change test at the show (shownSection_ > 0) is skipped.
    shownSection_ = shownScreen_ = -1;
    // The three pre-fill buttons stay hidden until SetPanelLayout picks the navigation layout.
    PreFillBtn->hide();
    SummaryBtn->hide();
    AlertsBtn->hide();
    RegisterReviewScreens();
}

TFrameWnd::~TFrameWnd()
{
    // An open worksheet is closed while the frame's controls still exist.
    if (WorksheetOpen())
        CloseWorksheet();
    // A frame built later and registered in the global keeps its registration.
    if (FrameWnd == this)
        FrameWnd = nullptr;
}

void TFrameWnd::BuildControls()
{
    // Left: a 175-pixel control column with the navigator and estimate, the three pre-fill
    // buttons, the worksheet pick list, an image panel and an attention box. Right: the title bar,
    // the client panel that holds each screen, and the button bar.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BasePanel = MakePanel(QStringLiteral("BasePanel"), this);
    outer->addWidget(BasePanel);
    auto *base = new QHBoxLayout(BasePanel);
    base->setContentsMargins(0, 0, 0, 0);
    base->setSpacing(0);

    ControlPanel = MakePanel(QStringLiteral("ControlPanel"), BasePanel);
    ControlPanel->setFixedWidth(175);
    auto *control = new QVBoxLayout(ControlPanel);
    control->setContentsMargins(4, 4, 4, 4);
    NavigatorAndEstimatePanel = MakePanel(QStringLiteral("NavigatorAndEstimatePanel"), ControlPanel);
    auto *navLayout = new QVBoxLayout(NavigatorAndEstimatePanel);
    navLayout->setContentsMargins(0, 0, 0, 0);
    TaxEstimateFrame = new TTaxEstimateFrame(NavigatorAndEstimatePanel);
    TaxEstimateFrame->setObjectName(QStringLiteral("TaxEstimateFrame"));
    TaxEstimateFrame->setMinimumHeight(40);
    navigatorFrame = new TNavigatorFrame(NavigatorAndEstimatePanel);
    navigatorFrame->setObjectName(QStringLiteral("navigatorFrame"));
    navLayout->addWidget(TaxEstimateFrame);
    navLayout->addWidget(navigatorFrame, 1);
    PreFillBtn = MakeButton(QStringLiteral("PreFillBtn"), QStringLiteral("Pre-fill"), QString(), NavigatorAndEstimatePanel);
    SummaryBtn = MakeButton(QStringLiteral("SummaryBtn"), QStringLiteral("Summary"), QString(), NavigatorAndEstimatePanel);
    AlertsBtn = MakeButton(QStringLiteral("AlertsBtn"), QStringLiteral("Alerts service"), QString(), NavigatorAndEstimatePanel);
    navLayout->addWidget(PreFillBtn);
    navLayout->addWidget(SummaryBtn);
    navLayout->addWidget(AlertsBtn);
    control->addWidget(NavigatorAndEstimatePanel, 1);

    ActionPanel = MakePanel(QStringLiteral("ActionPanel"), ControlPanel);
    auto *action = new QVBoxLayout(ActionPanel);
    action->setContentsMargins(0, 0, 0, 0);
    WsheetHdrLbl = new TTextLbl(ActionPanel);
    WsheetHdrLbl->setObjectName(QStringLiteral("WsheetHdrLbl"));
    // An empty text label draws its name, so the panel's heading is set here.
    WsheetHdrLbl->SetText(QStringList{QStringLiteral("<s1>Existing worksheets")});
    WsheetHdrLbl->SetCurrentSection(1);
    WsheetHdrLbl->setMinimumHeight(30);
    lstPickList = new QListWidget(ActionPanel);
    lstPickList->setObjectName(QStringLiteral("lstPickList"));
    btnRemove = MakeButton(QStringLiteral("btnRemove"), QStringLiteral("Delete"), QString(), ActionPanel);
    action->addWidget(WsheetHdrLbl);
    action->addWidget(lstPickList, 1);
    action->addWidget(btnRemove);
    ActionPanel->hide();
    control->addWidget(ActionPanel, 1);

    ImagePanel = MakePanel(QStringLiteral("ImagePanel"), ControlPanel);
    ImagePanel->hide();
    control->addWidget(ImagePanel, 1);
    AttnBoxPanel = MakePanel(QStringLiteral("AttnBoxPanel"), ControlPanel);
    auto *attn = new QVBoxLayout(AttnBoxPanel);
    attn->setContentsMargins(0, 0, 0, 0);
    TextLbl1 = new TTextLbl(AttnBoxPanel);
    TextLbl1->setObjectName(QStringLiteral("TextLbl1"));
    DlDataBtn = MakeButton(QStringLiteral("DlDataBtn"), QStringLiteral("Downloaded data"), QString(), AttnBoxPanel);
    attn->addWidget(TextLbl1);
    attn->addWidget(DlDataBtn);
    AttnBoxPanel->hide();
    control->addWidget(AttnBoxPanel);
    base->addWidget(ControlPanel);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    TitlePanel = MakePanel(QStringLiteral("TitlePanel"), BasePanel);
    TitlePanel->setFixedHeight(28);
    TitlePanel->setAutoFillBackground(true);
    auto *title = new QHBoxLayout(TitlePanel);
    title->setContentsMargins(8, 0, 8, 0);
    // A placeholder caption, replaced by the caption of each screen that has one.
    TitleLabel = new QLabel(QStringLiteral("I want you to know ..."), TitlePanel);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont titleFont = TitleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSize(11);
    TitleLabel->setFont(titleFont);
    title->addWidget(TitleLabel);
    ClientPanel = MakePanel(QStringLiteral("ClientPanel"), BasePanel);
    ClientPanel->setMinimumSize(625, 400);
    KeepFocusInView(ClientPanel);
    BtnPanel = MakePanel(QStringLiteral("BtnPanel"), BasePanel);
    auto *buttons = new QHBoxLayout(BtnPanel);
    buttons->setContentsMargins(6, 4, 6, 4);
    // Seven buttons and a longer caption ("Extra information") share the
    // panel's width: a closer spacing keeps each caption whole.
    buttons->setSpacing(3);
    BtnCancel = MakeButton(QStringLiteral("BtnCancel"), QStringLiteral("&Close"), QStringLiteral("Leave the interview process."), BtnPanel);
    BtnIntHelp = MakeButton(QStringLiteral("BtnIntHelp"), QStringLiteral("&More"), QStringLiteral("Read more on this item."), BtnPanel);
    BtnPrev = MakeButton(QStringLiteral("BtnPrev"), QStringLiteral("&Prev"),
                         QStringLiteral("Backtrack the interview to the screen previously viewed."), BtnPanel);
    BtnNext = MakeButton(QStringLiteral("BtnNext"), QStringLiteral("&Next"),
                         QStringLiteral("Proceeds to the next stage of the interview."), BtnPanel);
    BtnYes = MakeButton(QStringLiteral("BtnYes"), QStringLiteral("&Yes"),
                        QStringLiteral("Click here if your answer to the question(s) asked on the screen is Yes."), BtnPanel);
    BtnNo = MakeButton(QStringLiteral("BtnNo"), QStringLiteral("N&o"),
                       QStringLiteral("Click here if your answer to the question(s) asked on the screen is No."), BtnPanel);
    BtnDecide = MakeButton(QStringLiteral("BtnDecide"), QStringLiteral("Help Me &Decide"),
                           QStringLiteral("Click here if you need help to decide the answer to the question(s) asked on the screen."),
                           BtnPanel);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnIntHelp);
    buttons->addStretch(1);
    buttons->addWidget(BtnDecide);
    buttons->addWidget(BtnYes);
    buttons->addWidget(BtnNo);
    buttons->addWidget(BtnPrev);
    buttons->addWidget(BtnNext);
    right->addWidget(TitlePanel);
    right->addWidget(ClientPanel, 1);
    right->addWidget(BtnPanel);
    base->addLayout(right, 1);

    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(BtnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
    // Yes, No and Help Me Decide share one handler, which passes the pressed button on to the
    // answer handler.
    for (QPushButton *b : {BtnYes, BtnNo, BtnDecide})
        connect(b, &QPushButton::clicked, this, [this, b] { BtnYesClick(b); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    connect(BtnIntHelp, &QPushButton::clicked, this, [this] { BtnIntHelpClick(); });
    connect(PreFillBtn, &QPushButton::clicked, this, [this] { PreFillBtnClick(); });
    connect(SummaryBtn, &QPushButton::clicked, this, [this] { SummaryBtnClick(); });
    connect(DlDataBtn, &QPushButton::clicked, this, [this] { DlDataBtnClick(); });
    connect(AlertsBtn, &QPushButton::clicked, this, [this] { AlertsBtnClick(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    connect(lstPickList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { lstPickListClick(lstPickList->row(item)); });
    // A pick in the navigator goes through SelectItem, with its leave check and answer handler.
    navigatorFrame->SetOnSelectItem([this](TNavigatorFrame *, TNavigatorItem *item) { SelectItem(item); });
    try {
        navigatorFrame->Initialise(GetNavigatorData<TDuloNavigatorData>());
    } catch (const std::exception &) {
        // Without the screen configuration the navigator stays empty.
    }
    // The step buttons stay hidden until CreateScreen sets each one from the flags of the screen
    // it built.
    for (QPushButton *b : {BtnYes, BtnNo, BtnDecide, BtnNext, BtnPrev, BtnCancel})
        b->hide();
}

bool TFrameWnd::event(QEvent *e)
{
    // Posted messages arrive as custom event types. WM_SHOWSCREEN shows InterviewPosition as it
    // stands when the event is handled.
    if (e->type() == MessageEventType(WM_SHOWSCREEN)) {
        ShowCurrentScreen();
        return true;
    }
    // Back and close from a module both end the module, and only WM_MODULECLOSE passes closing as
    // true.
    if (e->type() == MessageEventType(WM_MODULEBACK) || e->type() == MessageEventType(WM_MODULECLOSE)) {
        ModuleEnded(e->type() == MessageEventType(WM_MODULECLOSE));
        return true;
    }
    if (e->type() == MessageEventType(WM_CLEARCOMBO)) {
        WMClearCombo();
        return true;
    }
    if (e->type() == MessageEventType(WM_PRESSPREV)) {
        // The focus moves to Prev first, as a click would move it, before the click handler runs.
        BtnPrev->setFocus();
        BtnPrevClick();
        return true;
    }
    return QWidget::event(e);
}

// ---- showing a position ----------------------------------------------------

bool TFrameWnd::CanLeaveScreen()
{
    // With no callback registered, leaving is always allowed.
    if (!ValidateCallback)
        return true;
    TCloseAction action = caNone;
    // The callback is run from a copy, so it stays alive even if the call clears or replaces
    // ValidateCallback.
    TValidateCallback callback = ValidateCallback;
    callback(nullptr, action);
    if (!LeaveAllowed) {
        LeaveAllowed = true;
        return false;
    }
    // While Saving, the callback stays registered and runs again at the next leave. Otherwise it
    // runs only once.
    if (!Saving)
        ValidateCallback = nullptr;
    LeaveAllowed = true;
    return true;
}

void TFrameWnd::GoToScreen(int section, int screen)
{
    InterviewPosition = {section, screen};
    // Unlike GoToPage, the page comes from the position's own pageIndex().
    CurrentPage = InterviewPosition.pageIndex();
    PostWindowMessage(this, WM_SHOWSCREEN);
}

void TFrameWnd::FreeScreen()
{
    // screen_ is cleared before the delete, so any code reached during the deletion sees no
    // screen.
    if (!screen_)
        return;
    TChildForm *old = screen_;
    screen_ = nullptr;
    old->hide();
    delete old;
}

void TFrameWnd::LeaveScreen()
{
    // The controls are read into the fields before the worksheet is closed and the screen deleted.
    // After the delete there is nothing left to read.
    SaveScreenToFields();
    if (WorksheetOpen())
        CloseWorksheet();
    FreeScreen();
    ValidateCallback = nullptr;
}

void TFrameWnd::DiscardScreen()
{
    // Unlike LeaveScreen, nothing is saved: the screen's unsaved entries are dropped, and the
    // answer handler goes too.
    FreeScreen();
    AnswerHandler = nullptr;
    ValidateCallback = nullptr;
}

void TFrameWnd::SetField870()
{
    // Field 870 is checked exactly when field 1 passes IsTestTaxFileNumber and unchecked
    // otherwise, so each call brings it up to date with field 1.
    if (IsTestTaxFileNumber(GetFieldStr(1)))
        SetFieldChecked(870);
    else
        SetFieldUnchecked(870);
}

void TFrameWnd::RunValidation()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The payer lists are brought up to date before the checks read them, and the message list is
    // emptied so the two passes start from nothing. Their message counts are discarded here.
    UpdateFTBPayerLists();
    TFrameServices &services = FrameServices();
    services.clearValidationMessages();
    services.validateReturn(false);
    services.validateWarnings();
    QGuiApplication::restoreOverrideCursor();
}

void TFrameWnd::ShowCurrentScreen()
{
    TInterviewPosition &pos = InterviewPosition;
    // Any show means no module is running.
    FTBModuleRunning = CGTModuleRunning = false;

    // A one-shot flag: the leave check is skipped for this show only.
    if (SkipLeaveCheck) {
        SkipLeaveCheck = false;
    } else if (screen_ && (pos.section != shownSection_ || pos.screen != shownScreen_)) {
        if (!CanLeaveScreen()) {
            // When refused, the position, page and navigator selection go back to the shown
            // screen, and that screen stays.
            pos = {shownSection_, shownScreen_};
            CurrentPage = ShownPageIndex;
            navigatorFrame->SelectItemByScreenID(ShownPageIndex);
            return;
        }
    }

    AnswerHandler = nullptr;
    if (screen_) {
        // Same order as LeaveScreen: save the controls, close the worksheet, free the screen.
        // After leaving any screen, history is allowed again.
        SaveScreenToFields();
        if (WorksheetOpen())
            CloseWorksheet();
        FreeScreen();
        ValidateCallback = nullptr;
        ActionPanel->hide();
        AddToHistory = true;
        WsheetHdrLbl->SetCurrentSection(1);
    }

    // Section 0 screens 1 and 2 are kept out of the history, and screen 41 goes into it.
    if (pos.section == 0) {
        if (pos.screen == 1 || pos.screen == 2)
            AddToHistory = false;
        else if (pos.screen == 41)
            AddToHistory = true;
    }
    // The redirections come before the end-of-section bound, since they can move the position to a
    // different screen.
    ApplyPositionRedirects(pos);
    // Each pre-fill button is disabled on the page it leads to: Pre-fill on 3/10, Summary on 3/50,
    // Alerts on 3/90 to 3/95.
    PreFillBtn->setEnabled(!(pos.section == 3 && pos.screen == 10));
    SummaryBtn->setEnabled(!(pos.section == 3 && pos.screen == 50));
    AlertsBtn->setEnabled(!(pos.section == 3 && pos.screen >= 90 && pos.screen <= 95));

    ApplyShowEndOfSection(pos);
    // The main window's information button is shown only in sections 77 and 80.
    if (MainButtons.showInfoButton)
        MainButtons.showInfoButton(pos.section == 77 || pos.section == 80);
    // In the last section the return is recalculated and both check passes run. Screen 1 is passed
    // over when there are no errors, and screen 2 when there are no warnings. Traced: no errors
    // and two warnings gives 1 → 2, which stays; no errors and no warnings gives 1 → 2 → 3.
    if (pos.section == kLastSection) {
        RecalculateReturnToFixedPoint();
        TaxEstimateFrame->UpdateEstimate();
        SetField870();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        UpdateFTBPayerLists();
        QGuiApplication::restoreOverrideCursor();
        TFrameServices &services = FrameServices();
        services.clearValidationMessages();
        const bool noErrors = services.validateReturn(false) == 0;
        if (pos.screen == 1 && noErrors)
            pos.screen = 2;
        const bool noWarnings = services.validateWarnings() == 0;
        if (pos.screen == 2 && noWarnings)
            pos.screen = 3;
    }
    // Moving to a different section marks the return changed, once a section above 0 has been
    // shown.
    if (shownSection_ > 0 && shownSection_ != pos.section)
        DataChanged = true;

    int page = ApplyPageRedirects(pos);
    // Pages other than 0 to 3, 41, 42, 50 and 51 bring the start buttons back while the main
    // window's New button is hidden.
    if (page > 3 && page != 41 && page != 42 && page != 50 && page != 51 && MainButtons.newHidden &&
        MainButtons.newHidden())
        MainButtons.showStartButtons(true);

    // On failure CreateScreen has already shown its message, and the old screen is already freed.
    if (!CreateScreen(page))
        return;
}

bool TFrameWnd::CreateScreen(int page)
{
    TInterviewPosition &pos = InterviewPosition;
    QString className;
    // Module pages go through the hand-over. Every other page goes through the class resolution,
    // which may change both page and pos.
    if (IsCGTModulePage(page) || IsFTBModulePage(page)) {
        className = EnterModulePage(page, pos);
    } else {
        className = ResolveScreenClass(page, pos);
    }
    // Set even when no class is found, so CurrentPage names the page that was asked for.
    CurrentPage = page;
    if (className.isEmpty()) {
        // The one-shot clearing of messages on arrival is dropped along with the failed page.
        ClearValidationOnArrival = false;
        AppMessageDlg(QStringLiteral("Page Index %1 out of range").arg(page), mtInformation, mbOKOnly);
        return false;
    }
    TChildForm *screen = CreateScreenOfClass(className, page, ClientPanel);
    screen_ = screen;
    ShownPageIndex = page;
    if (ClearValidationOnArrival) {
        ClearValidationOnArrival = false;
        // A show in the last section has just run the checks afresh.
        if (pos.section != kLastSection && !ValidationMessages.isEmpty())
            FrameServices().clearValidationMessages();
    }
    // A vision-impaired user gets Prev on page 0 regardless of the screen's own flag.
    if (page == 0 && VisionImpairedMode)
        screen->ShowPrevButton = true;
    if (page == 51)
        AddToHistory = true;

    // The estimate and the step buttons follow the new page and the flags of the screen just
    // built. Yes and No are enabled again on every page.
    TaxEstimateFrame->SetScreenNumber(page);
    BtnYes->setVisible(screen->ShowYesButton);
    BtnNo->setVisible(screen->ShowNoButton);
    BtnDecide->setVisible(screen->ShowDecideButton);
    BtnCancel->setVisible(screen->ShowCloseButton);
    BtnNext->setVisible(screen->ShowNextButton);
    BtnPrev->setVisible(screen->ShowPrevButton);
    BtnYes->setEnabled(true);
    BtnNo->setEnabled(true);
    if (MainButtons.enableInterviewButton)
        MainButtons.enableInterviewButton(true);

    // Fields are loaded before the screen is sized and shown. Labels are wired inside
    // LoadFieldsToScreen, and grids and tab order follow.
    LoadFieldsToScreen();
    screen->setGeometry(0, 0, ClientPanel->width(), ClientPanel->height());
    BtnIntHelp->setVisible(true);
    WireGrids();
    ApplyAccessibility();

    screen->show();
    // The wrong-version pages (2099, 7869) and module-missing pages (2000, 7800) that
    // EnterModulePage can choose never enter the history.
    if (page == 7869 || page == 2099 || page == 2000 || page == 7800)
        AddToHistory = false;
    // A page is appended only when not going back, when the position differs from the one shown
    // before, when AddToHistory allows it, and when it is not page 50. Prev and showing the same
    // screen again therefore add nothing.
    if (!GoingBack && (pos.section != shownSection_ || pos.screen != shownScreen_) && AddToHistory && page != 50)
        InterviewHistory.append(page);
    // GoingBack lasts for one show only.
    GoingBack = false;
    shownSection_ = pos.section;
    shownScreen_ = pos.screen;
    if (!screen->windowTitle().isEmpty())
        TitleLabel->setText(CaptionText(screen->windowTitle()));

    const TPanelChoice choice = PanelLayoutOf(pos.section, pos.screen);
    SetPanelLayout(choice);
    // The interview button changes only when the choice names a state (0 or 1). In section 0 it is
    // left alone while the button is not visible.
    if (MainButtons.enableInterviewButton && choice.interviewButton >= 0 &&
        !(pos.section == 0 && !(MainButtons.interviewButtonVisible && MainButtons.interviewButtonVisible())))
        MainButtons.enableInterviewButton(choice.interviewButton == 1);

    // The navigation layout refreshes the calculation, estimate, field 870 and check messages on
    // every screen shown in it.
    if (Layout == plNavigation) {
        RecalculateReturnToFixedPoint();
        RunTaxEstimate();
        SetField870();
        RunValidation();
    }
    SetFieldStr(709, UsesSmallBusinessPools ? QStringLiteral("STS Taxpayer") : QStringLiteral("Non-STS Taxpayer"));
    TaxEstimateFrame->UpdateEstimate();
    if (navigatorFrame->isVisible())
        navigatorFrame->SelectItemByScreenID(page);
    // In section 10 the file buttons are enabled only on screen 1. Elsewhere they are enabled when
    // Close is shown and the screen is not locked.
    if (MainButtons.enableFileButtons) {
        if (pos.section == 10)
            MainButtons.enableFileButtons(pos.screen == 1);
        else
            MainButtons.enableFileButtons(!BtnCancel->isHidden() && !ScreenLocked());
    }
    ApplicationHelpFile = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DULO2008.HLP"));
    FocusScreen();
    // Painted with the page when the event loop next runs; their texts and
    // links are laid out at once when asked for before that.
    for (TTextLbl *label : screen->findChildren<TTextLbl *>())
        label->RepaintLater();
    // A marked module starts only after its placeholder screen has been fully built, shown and
    // focused.
    if (moduleStart_)
        StartMarkedModule();
    else if (page == 324 && !VisionImpairedMode)
        FocusPrePopConfirmation();
    return true;
}

// ---- the module hand-over ---------------------------------------------------

// Decides what a module page shows: the module's placeholder screen (the
// library is then loaded and its start marked), the wrong-version screen or
// the module-missing screen. A module file another user could change, or
// one far past any module's size, is not even read; any other is copied into
// private memory first, and the copy is what is checked and loaded.
QString TFrameWnd::EnterModulePage(int &page, TInterviewPosition &pos)
{
    // Pages not recognised as CGT module pages are treated as FTB pages.
    const bool cgt = IsCGTModulePage(page);
    const TModuleKind kind = cgt ? mkCGT : mkFTB;
    const QString path = ModuleLibraryPath(ModuleCode(kind));
    // The page first asked for, handed to the module when it runs.
    const int entryPage = page;
    // Clears any start marked by an earlier entry, so only this entry can mark one.
    moduleStart_.reset();
    // CGT goes to page 2000 and FTB to page 7800, both at screen 0 of that section, with the
    // status in field 1070. For FTB: page 7800, position {78, 0}.
    auto missingPage = [&](int status) {
        page = cgt ? 2000 : 7800;
        pos = {page / 100, 0};
        SetFieldVal(1070, status);
        return ScreenClassOfPage(page);
    };

    std::optional<TModuleImage> image;
    // With no library path there is no image, which leads below to the missing page with status 3
    // for CGT or 0 for FTB.
    if (!path.isEmpty()) {
        image.emplace(path);
        // The refusal is recorded for this module kind before it is checked, even when it is
        // empty.
        SetModuleRefusal(kind, image->Refusal());
        if (!image->Refusal().isEmpty())
            return missingPage(cgt ? kModuleStatusCGTRefused : kModuleStatusFTBRefused);
        // A damaged file (cut short, empty, text, a library for another
        // machine) is never loaded: the module-missing page says so.
        if (!ModuleFileIntact(image->Path()))
            return missingPage(cgt ? kModuleStatusCGTDamaged : kModuleStatusFTBDamaged);
        // A version mismatch shows 2099 for CGT (field 1070 set to 2) or 7869 for FTB (field 1070
        // set to 1), at positions {20, 99} and {78, 69}.
        if (!ModuleVersionMatches(image->Path())) {
            page = cgt ? 2099 : 7869;
            pos = {page / 100, page % 100};
            SetFieldVal(1070, cgt ? 2 : 1);
            return ScreenClassOfPage(page);
        }
    }
    bool start = false;
    // When the path is too long, the message is shown and the placeholder page still follows, with
    // no start marked.
    if (image && CurrentReturnFileName.toUtf8().size() > kShortStringMax) {
        // The module is told the file's full path in at most 255 bytes; a
        // cut path would name another file.
        AppMessageDlg(QStringLiteral("The path of the return file is too long to hand over to the module:\n%1\n\n"
                                     "Save the return in a folder with a shorter path and try again.")
                          .arg(CurrentReturnFileName),
                      mtError, mbOKOnly);
    } else if (!image || !LoadModuleLibrary(kind, *image)) {
        // Without the module (or with a file that does not load) its pages
        // show the module-missing screen with the status in field 1070.
        return missingPage(cgt ? 3 : 0);
    } else {
        start = true;
    }

    // The placeholder shown while the module starts.
    if (!cgt)
        page = FieldChecked(2342) ? 7899 : 7802;
    pos = {page / 100, page % 100};
    // The placeholder never enters the history.
    AddToHistory = false;
    if (start) {
        moduleStart_ = kind;
        moduleEntryPage_ = entryPage;
    }
    return ScreenClassOfPage(cgt ? 2001 : page);
}

void TFrameWnd::StartMarkedModule()
{
    // The mark is used up first, so a failed start is not tried again at the next show.
    const TModuleKind kind = *moduleStart_;
    moduleStart_.reset();
    QLibrary *library = ModuleLibrary(kind);
    if (!library)
        return;
    auto run = reinterpret_cast<TRunModuleProc>(library->resolve(kind == mkCGT ? kCGTRunExport : kFTBRunExport));
    // Without the run export, the library is freed before the message is shown.
    if (!run) {
        const QString error = MissingExportText(kind, kind == mkCGT ? kCGTRunExport : kFTBRunExport);
        FreeModuleLibrary(kind);
        AppMessageDlg(error, mtError, mbOKOnly);
        return;
    }
    // The module reads the return from its file. A lodged return is never
    // written: the file already holds it as lodged.
    if (!FileIsLodged()) {
        // If the save fails, the library is freed and the module is not run.
        if (!SaveReturnFile(CurrentReturnFileName)) {
            FreeModuleLibrary(kind);
            return;
        }
        DataChanged = false;
    }
    TypedTaxFileNumber = GetFieldStr(1);

    TShortString file{}, tfn{}, commandLine{};
    PackShortString(CurrentReturnFileName.toUtf8(), file);   // its length was checked on entry
    PackShortString(ToCp1252(GetFieldStr(1)).left(kShortStringMax), tfn);
    PackShortString(ToCp1252(QCoreApplication::arguments().join(QLatin1Char(' '))).left(kShortStringMax), commandLine);
    QWidget *mainWindow = window();
    const QRect bounds = mainWindow->geometry();
    // Passed as integers and fixed-size short strings: the application and frame objects, the
    // file, tax file number and command line, the entry page, the main window's bounds, and
    // whether it is maximized or minimized.
    run(reinterpret_cast<intptr_t>(QCoreApplication::instance()), reinterpret_cast<intptr_t>(static_cast<QObject *>(this)),
        file.data(), tfn.data(), commandLine.data(), moduleEntryPage_, bounds.x(), bounds.y(), bounds.width(),
        bounds.height(), mainWindow->isMaximized() ? 1u : 0u, mainWindow->isMinimized() ? 1u : 0u);

    if (kind == mkCGT)
        CGTModuleRunning = true;
    else
        FTBModuleRunning = true;
    // Both windows stay hidden while the module runs. ModuleEnded shows them again.
    mainWindow->hide();
    hide();
}

bool TFrameWnd::ReturnFromModule(bool closing)
{
    // A message from a module being torn down, or one that came twice, finds
    // no library loaded (or the return under way) and is ignored.
    if (returningFromModule_)
        return false;
    // FTB is chosen when its library is loaded, and CGT otherwise.
    const TModuleKind kind = ModuleLoaded(mkFTB) ? mkFTB : mkCGT;
    QLibrary *library = ModuleLibrary(kind);
    if (!library)
        return false;
    returningFromModule_ = true;
    // The guard is cleared on every way out of this method, exceptions included.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{returningFromModule_};

    // Stays 0 when the module lacks the export.
    int failedPage = 0;
    if (auto failedIndex = reinterpret_cast<TGetFailedScreenIndexProc>(library->resolve(kGetFailedScreenIndexExport)))
        failedPage = failedIndex();
    const bool readBack = UnloadModule(kind, closing);
    if (readBack) {
        TInterviewPosition &pos = InterviewPosition;
        // FTB: 7801 resumes at {78, 1} and 7899 at {78, 99}; 7802 keeps the position as it is; any
        // other value, 0 included, goes to {79, 1}. CGT: 2120, 2202 and 2203 resume on that page,
        // and anything else goes to {22, 1}.
        if (kind == mkFTB) {
            if (failedPage == 7801)
                pos = {78, 1};
            else if (failedPage == 7899)
                pos = {78, 99};
            else if (failedPage != 7802)
                pos = {79, 1};
        } else if (failedPage == 2120 || failedPage == 2202 || failedPage == 2203) {
            pos = {failedPage / 100, failedPage % 100};
        } else {
            pos = {22, 1};
        }
        CurrentPage = pos.pageIndex();
        // A return read back and not lodged is saved at once, so the module's changes are on disk.
        if (!FileIsLodged() && SaveReturnFile(CurrentReturnFileName))
            DataChanged = false;
    }
    // The show runs even when the file could not be read back.
    ShowCurrentScreen();
    return true;
}

// Lets the module release everything, unloads it and reads the return file
// back. The library is unloaded even when its release fails, so that the
// program never stays hidden behind a module that is gone. False when the
// file could not be read back (its message shown; nothing is saved then).
bool TFrameWnd::UnloadModule(TModuleKind kind, bool closing)
{
    // Called only after ReturnFromModule has found the library loaded.
    QLibrary *library = ModuleLibrary(kind);
    QString failure;
    if (auto release = reinterpret_cast<TFreeDLLResourcesProc>(library->resolve(kFreeDLLResourcesExport))) {
        // The release export reports failure by returning 0.
        if (release() == 0)
            failure = QStringLiteral("DLL Error");
    } else {
        failure = MissingExportText(kind, kFreeDLLResourcesExport);
    }
    // Objects waiting for deferred deletion, and events already posted, are dealt with while the
    // library's code is still loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    FreeModuleLibrary(kind);
    if (!failure.isEmpty())
        AppMessageDlg(failure, mtError, mbOKOnly);

    // The fields are emptied before reading, so nothing from before the module survives into the
    // re-read return.
    ClearAllFields();
    DataChanged = false;
    // The reader forgets the name of a file it cannot read.
    const QString returnFile = CurrentReturnFileName;
    const int result = OpenReturnFile(CurrentReturnFileName);
    if (result != kReturnFileRead) {
        // The reader has shown its message. Every save keeps the file as it
        // was under the name with ".BAK": the module's save kept there the
        // return the program handed over.
        const QFileInfo file(returnFile);
        // Traced: "returns/a.b.tax" gives "returns/a.b.BAK", because completeBaseName drops only
        // the last suffix.
        const QString backup = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".BAK");
        // The backup is offered only when it exists as a file.
        if (QFileInfo(backup).isFile())
            AppMessageDlg(QStringLiteral("The return could not be read back after the module.\n\n"
                                         "The return as it was before the module started is kept in:\n%1\n\n"
                                         "To continue from there, choose Open, pick \"%2\", and then save the "
                                         "return under a name ending in \".tax\".")
                              .arg(QDir::toNativeSeparators(backup), file.completeBaseName() + QStringLiteral(".BAK")),
                          mtWarning, mbOKOnly);
        return false;
    }
    // When the module was not closed, trailing module pages are taken off the history so that Prev
    // does not lead back into the module. Traced: history [310, 7805, 7810] becomes [310].
    if (!closing) {
        auto modulePage = [](int page) {
            return (page >= 7803 && page <= 7898) || (page >= 2004 && page <= 2122) || (page >= 2125 && page <= 2199);
        };
        while (!InterviewHistory.isEmpty() && modulePage(InterviewHistory.last()))
            InterviewHistory.removeLast();
    }
    return true;
}

void TFrameWnd::ModuleEnded(bool closing)
{
    // A return that was ignored leaves the windows as they are.
    if (!ReturnFromModule(closing))
        return;
    // The program's windows come back in either case: when the user closed
    // the module, the main window's close request may still be refused.
    window()->show();
    show();
    if (closing)
        PostWindowMessage(parent(), WM_CLOSEREQUEST);
}

void TFrameWnd::FocusPrePopConfirmation()
{
    // Each control is looked up by name and skipped when the page lacks it.
    if (auto *preview = screen_->findChild<QWidget *>(QStringLiteral("btnPreview")))
        preview->setFocus(Qt::OtherFocusReason);
    if (auto *attention = screen_->findChild<TTextLbl *>(QStringLiteral("AttentionTextLbl"))) {
        attention->SetText(QStringLiteral(" "));
        attention->repaint();
    }
    if (auto *alerts = screen_->findChild<QWidget *>(QStringLiteral("AlertsButton")))
        alerts->setVisible(!FieldChecked(2456));
}

void TFrameWnd::SetPanelLayout(const TPanelChoice &choice)
{
    // Stored in Layout, which CreateScreen reads after this call to decide on the navigation
    // refresh.
    Layout = choice.layout;
    QPalette palette = TitlePanel->palette();
    palette.setColor(QPalette::Window, choice.titleColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    TitlePanel->setPalette(palette);
    TitleLabel->setPalette(palette);
    const bool navigation = Layout == plNavigation;
    ImagePanel->setVisible(Layout == plPicture);
    if (Layout == plPicture)
        ImagePanel->raise();
    NavigatorAndEstimatePanel->setVisible(navigation || Layout == plPicture);
    // Taken together with the next line: the estimate shows in the navigation layout, and in the
    // picture layout outside section 0.
    TaxEstimateFrame->setVisible(navigation ||
                                 (Layout == plPicture && !(InterviewPosition.section == 0 &&
                                                           (InterviewPosition.screen == 3 || InterviewPosition.screen == 4))));
    if (Layout == plPicture && InterviewPosition.section == 0)
        TaxEstimateFrame->setVisible(false);
    if (navigation)
        ShowNavigatorPanel();
    else
        HideNavigatorPanel();
    PreFillBtn->setVisible(navigation);
    SummaryBtn->setVisible(navigation);
    AlertsBtn->setVisible(navigation);
    // Field 2456 records whether the navigation layout is in use.
    if (navigation)
        SetFieldChecked(2456);
    else
        SetFieldUnchecked(2456);
}

void TFrameWnd::HideNavigatorPanel()
{
    navigatorFrame->hide();
    // Field 2235 records whether the navigator is showing.
    SetFieldUnchecked(2235);
}

void TFrameWnd::ShowNavigatorPanel()
{
    // The pick handler is detached while the frame is shown, so a selection made during showing
    // does not reach SelectItem.
    navigatorFrame->SetOnSelectItem(nullptr);
    navigatorFrame->show();
    navigatorFrame->SetOnSelectItem([this](TNavigatorFrame *, TNavigatorItem *item) { SelectItem(item); });
    SetFieldChecked(2235);
}

void TFrameWnd::WireGrids()
{
    // Each new screen's grids get fitted titles and a key handler chained after the grid's own,
    // which runs first.
    for (TXGrid *grid : screen_->findChildren<TXGrid *>()) {
        FitGridTitles(grid);
        auto own = grid->OnKeyDown;
        grid->OnKeyDown = [this, grid, own](int &key, Qt::KeyboardModifiers shift) {
            if (own)
                own(key, shift);
            if (key == Qt::Key_F6) {
                // Past the grid's own scroll bars and cell editor, which
                // follow it in the focus chain.
                const bool back = shift & Qt::ShiftModifier;
                if (QWidget *target = NextControlOutside(grid, back))
                    target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                // The key is set to 0 so that the grid does not act on F6 as well.
                key = 0;
            } else if (key == Qt::Key_F8 && shift == Qt::NoModifier && VisionImpairedMode) {
                key = 0;
                const QString attention = screen_ ? screen_->GetAttentionText() : QString();
                TTableColumnDescriptionForm::ShowDescription(grid->Cells(grid->Col(), 0).trimmed(), attention);
            }
        };
    }
}

void TFrameWnd::ApplyAccessibility()
{
    const bool vi = VisionImpairedMode;
    // Page 6323 always drops the accessible tab order.
    if (CurrentPage == 6323)
        screen_->SetAccessibleTabOrder(false);
    SetLabelsTabStop(screen_, vi && screen_->GetAccessibleTabOrder());
    SetLabelsMode(screen_, vi ? tlmVisionImpaired : tlmStandard);
    // Only the vision-impaired mode with an accessible tab order rebuilds the tab chain.
    if (!vi || !screen_->GetAccessibleTabOrder())
        return;
    // Rows by position: tops closer than 12 pixels share a row.
    // A page in a scroll box keeps its controls on the box's panel, laid out
    // from the page's top as they would be on the page itself.
    QList<QWidget *> children;
    QObjectList owners = screen_->children();
    for (QObject *o : screen_->children())
        if (auto *box = qobject_cast<QScrollArea *>(o); box && box->widget())
            owners += box->widget()->children();
    for (QObject *o : owners)
        if (auto *w = qobject_cast<QWidget *>(o); w && w->focusPolicy() != Qt::NoFocus)
            children.append(w);
    // Traced: tops of 100 and 108 share a row and are ordered by x, while 100 and 115 are in
    // different rows. stable_sort keeps the original order of controls at the same place.
    std::stable_sort(children.begin(), children.end(), [](const QWidget *a, const QWidget *b) {
        if (std::abs(a->y() - b->y()) < 12)
            return a->x() < b->x();
        return a->y() < b->y();
    });
    for (int i = 1; i < children.size(); ++i)
        QWidget::setTabOrder(children[i - 1], children[i]);
}

void TFrameWnd::FocusScreen()
{
    if (!screen_)
        return;
    screen_->setFocus();
    // The page's first tab stop: past static labels (text labels too, but
    // in the vision-impaired mode, where they are read in turn) and the
    // frame, bars and viewport of a scroll box the page is in.
    QWidget *first = screen_->nextInFocusChain();
    // The walk stops back at the screen or after 10000 steps. Controls outside the screen,
    // controls that do not take tab focus, disabled controls and hidden controls are passed over.
    for (int steps = 0; first && first != screen_ && steps < 10000; ++steps, first = first->nextInFocusChain()) {
        if (!screen_->isAncestorOf(first))
            continue;
        if (!(first->focusPolicy() & Qt::TabFocus) || !first->isEnabled() || !first->isVisibleTo(screen_))
            continue;
        if (qobject_cast<TTextLbl *>(first) && !VisionImpairedMode)
            continue;
        first->setFocus();
        return;
    }
    // With no control to focus on the page, Yes gets the focus, or else Next, which is enabled
    // first.
    if (BtnYes->isVisible() && BtnYes->isEnabled())
        BtnYes->setFocus();
    else if (BtnNext->isVisible()) {
        BtnNext->setEnabled(true);
        BtnNext->setFocus();
    }
}

// ---- buttons ----------------------------------------------------------------

void TFrameWnd::BtnNextClick()
{
    Stepping(stepping_, [this] {
        if (!ButtonTakesFocus(BtnNext))
            return;
        if (AnswerHandler) {
            // Run from a copy, so that the handler can replace AnswerHandler while it runs.
            TAnswerHandler handler = AnswerHandler;
            handler(BtnNext);
        } else {
            ++InterviewPosition.screen;
        }
        // Applied after the handler too, so a handler that counts past a section's end is bounded
        // the same way.
        ApplyNextEndOfSection(InterviewPosition);
        GoingBack = false;
        ShowCurrentScreen();
        // Prev is enabled after every Next.
        BtnPrev->setEnabled(true);
    });
}

void TFrameWnd::BtnPrevClick()
{
    Stepping(stepping_, [this] {
        if (!ButtonTakesFocus(BtnPrev))
            return;
        // GoBack gets the shown position, the leave check and the save. It decides whether to move
        // and where.
        TPrevContext context{{shownSection_, shownScreen_},
                             [this] { return CanLeaveScreen(); },
                             [this] { SaveScreenToFields(); }};
        if (!GoBack(context))
            return;
        // Tells CreateScreen not to add the page it goes back to into the history.
        GoingBack = true;
        ShowCurrentScreen();
    });
}

void TFrameWnd::BtnYesClick(QPushButton *pressed)
{
    // Unlike Next and Prev, this handler has no step guard.
    if (!ButtonTakesFocus(pressed))
        return;
    if (AnswerHandler) {
        TAnswerHandler handler = AnswerHandler;
        handler(pressed);
    }
    BtnNext->setEnabled(true);
}

void TFrameWnd::BtnCancelClick()
{
    if (!ButtonTakesFocus(BtnCancel))
        return;
    Closing = true;
    // Closing is set before the close request is posted to the main window.
    PostWindowMessage(parent(), WM_CLOSEREQUEST);
}

void TFrameWnd::BtnIntHelpClick(QObject *sender)
{
    // Any other sender opens help context 0. The button itself opens the screen's context, or
    // nothing when no screen is shown.
    if (sender && sender != BtnIntHelp) {
        ShowHelp(QString::number(0), 1);
        return;
    }
    if (screen_)
        ShowHelp(QString::number(screen_->HelpContext), 1);
}

void TFrameWnd::PreFillBtnClick()
{
    // Fields 2296 and 2331 are checked and 3/10 is shown directly, going through the same leave
    // check as any show.
    SetFieldChecked(2296);
    SetFieldChecked(2331);
    CurrentPage = 310;
    InterviewPosition = {3, 10};
    ShowCurrentScreen();
}

void TFrameWnd::SummaryBtnClick()
{
    CurrentPage = 350;
    InterviewPosition = {3, 50};
    ShowCurrentScreen();
}

void TFrameWnd::DlDataBtnClick()
{
    SetFieldChecked(2343);
    SetFieldChecked(2369);
    // The position changes only when the button takes the focus. Otherwise the current position is
    // shown again. Fields 2343 and 2369 are checked in both cases.
    if (ButtonTakesFocus(DlDataBtn))
        InterviewPosition = {3, 8};
    ShowCurrentScreen();
}

void TFrameWnd::AlertsBtnClick()
{
    SetFieldChecked(2365);
    CurrentPage = 390;
    InterviewPosition = {3, 90};
    ShowCurrentScreen();
}

void TFrameWnd::SelectItem(TNavigatorItem *item)
{
    // An edit box of the screen whose entry is refused keeps the screen.
    if (screen_ && !TCustomNumEdit::ReleaseFocus(navigatorFrame->navigatorTreeView)) {
        InterviewPosition = {shownSection_, shownScreen_};
        CurrentPage = ShownPageIndex;
        navigatorFrame->SelectItemByScreenID(ShownPageIndex);
        return;
    }
    // The answer handler runs only while Next is shown, with the navigator as sender, as though
    // Next had been pressed.
    if (BtnNext->isVisible() && AnswerHandler) {
        TAnswerHandler handler = AnswerHandler;
        handler(navigatorFrame);
    }
    if (screen_ && !CanLeaveScreen()) {
        InterviewPosition = {shownSection_, shownScreen_};
        CurrentPage = ShownPageIndex;
        navigatorFrame->SelectItemByScreenID(ShownPageIndex);
        return;
    }
    // The callback has just been asked, so the show that follows has nothing left to ask.
    ValidateCallback = nullptr;
    RecalculateReturnToFixedPoint();
    // A missing item, or an id of 0, keeps the position and shows it again.
    const int id = item ? item->GetScreenId() : 0;
    if (id != 0) {
        AnswerHandler = nullptr;
        // Picking page 310 or 324 checks field 2296, as the Pre-fill button does.
        if (id == 310 || id == 324)
            SetFieldChecked(2296);
        InterviewPosition = {id / 100, id % 100};
        CurrentPage = id;
    }
    BtnYes->hide();
    BtnNo->hide();
    BtnNext->setEnabled(true);
    ShowCurrentScreen();
}

// ---- small operations -------------------------------------------------------

bool TFrameWnd::HasSpouse() { return !GetFieldStr(262).isEmpty(); }

// True only when field 103 has data and its text is not empty.
bool TFrameWnd::HasPensionerCode() { return FieldHasData(103) && !GetFieldStr(103).isEmpty(); }

void TFrameWnd::ClearPensionerAnswers()
{
    for (int n : {411, 2048, 68, 2319})
        ClearField(n);
}

// ---- controls bound to fields ----------------------------------------------

bool TFrameWnd::ScreenLocked() const
{
    // With no screen this is false.
    return screen_ && screen_->property(kScrollStepProperty).toInt() == kLockedScrollStep;
}

void TFrameWnd::SetScrollStep(bool locked)
{
    if (screen_)
        screen_->setProperty(kScrollStepProperty, locked ? kLockedScrollStep : kNormalScrollStep);
}

void TFrameWnd::LoadControlsFromFields(QWidget *screen)
{
    // Every descendant tagged with a valid field is loaded according to its control class. Numeric
    // edits are tested before the other classes.
    for (QObject *o : screen->findChildren<QObject *>()) {
        const int n = ControlTag(o);
        if (!IsValidFieldNumber(n))
            continue;
        const TDataType type = GetFieldType(n);
        if (auto *edit = qobject_cast<TCustomNumEdit *>(o)) {
            // Amount edits take the field's value when the field is numeric or untyped, and its
            // text otherwise. Other edits take the value only for numeric fields.
            if (IsAmountEdit(edit)) {
                if (IsNumericCell(type) || type == dtNone)
                    edit->SetNumValue(GetFieldVal(n, false));
                else
                    edit->SetValueText(GetFieldStr(n));
            } else if (IsNumericCell(type)) {
                edit->SetNumValue(GetFieldVal(n, false));
            } else {
                edit->SetValueText(GetFieldStr(n));
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(o)) {
            // The combo starts with nothing selected. It then takes the first item whose leading
            // length characters equal the field's text: with length 2 and the field "AB", the item
            // "AB and more" is selected. With length 0, nothing is selected.
            combo->setCurrentIndex(-1);
            const int length = ComboMaxLength(combo);
            if (length > 0) {
                const QString text = GetFieldStr(n);
                for (int i = 0; i < combo->count(); ++i)
                    if (combo->itemText(i).left(length) == text) {
                        combo->setCurrentIndex(i);
                        break;
                    }
            }
        } else if (auto *radio = qobject_cast<QRadioButton *>(o)) {
            // An auto-exclusive radio button ignores being unchecked: lift
            // the exclusivity for that moment, so that a pair whose fields
            // are both unchecked loads with neither button checked.
            const bool checked = FieldChecked(n);
            if (!checked && radio->isChecked() && radio->autoExclusive()) {
                radio->setAutoExclusive(false);
                radio->setChecked(false);
                radio->setAutoExclusive(true);
            } else {
                radio->setChecked(checked);
            }
        } else if (auto *check = qobject_cast<QCheckBox *>(o)) {
            check->setChecked(FieldChecked(n));
        } else if (auto *grid = qobject_cast<TXGrid *>(o)) {
            grid->LoadFromList(GetFieldLst(n));
            // Modified is cleared so that loading does not count as an edit when the grid is
            // stored.
            grid->Modified = false;
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(o)) {
            if (type == dtString || type == dtSmallStr) {
                memo->setPlainText(GetFieldStr(n));
            } else {
                memo->clear();
                // A missing list leaves the memo empty.
                if (const QStringList *list = GetFieldLst(n))
                    for (const QString &line : *list)
                        memo->appendPlainText(line);
            }
        } else if (auto *label = qobject_cast<QLabel *>(o)) {
            if (type == dtCurrency || type == dtCurrencyCnt) {
                const long double v = GetFieldVal(n, false);
                // Amounts within 0.01 of zero show blank. dtCurrency is shown with 0 decimals and
                // dtCurrencyCnt with 2: 12.5 as dtCurrencyCnt shows two decimals, and 0.005 shows
                // nothing.
                label->setText(std::fabs(v) <= 0.01L ? QString() : FormatCurrency(v, type == dtCurrency ? 0 : 2));
            } else {
                label->setText(GetFieldText(n));
            }
        }
    }
}

void TFrameWnd::StoreControlsToFields(QWidget *screen)
{
    // Mirrors the loader class by class, writing every tagged control back into its field.
    for (QObject *o : screen->findChildren<QObject *>()) {
        const int n = ControlTag(o);
        if (!IsValidFieldNumber(n))
            continue;
        if (auto *edit = qobject_cast<TCustomNumEdit *>(o)) {
            if (IsAmountEdit(edit))
                SetFieldVal(n, edit->NumValue(), true);
            else
                SetFieldStr(n, edit->text(), true);
        } else if (auto *combo = qobject_cast<QComboBox *>(o)) {
            // Only the item's leading MaxLength characters are stored: the code the loader matches
            // against.
            SetFieldStr(n, combo->currentText().left(ComboMaxLength(combo)), true);
        } else if (qobject_cast<QCheckBox *>(o) || qobject_cast<QRadioButton *>(o)) {
            if (static_cast<QAbstractButton *>(o)->isChecked())
                SetFieldChecked(n);
            else
                SetFieldUnchecked(n);
        } else if (auto *grid = qobject_cast<TXGrid *>(o)) {
            // An existing list is filled in place and set back. Otherwise a new list is built.
            QStringList *list = GetFieldLst(n);
            if (list) {
                grid->SaveToList(*list);
                SetFieldLst(n, list);
            } else {
                QStringList lines;
                grid->SaveToList(lines);
                SetFieldLst(n, lines);
            }
            // Only an edited grid marks the return changed.
            if (grid->Modified)
                DataChanged = true;
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(o)) {
            // The memo's lines become one line, each joined to the next by a
            // blank so that words of adjacent lines stay apart.
            SetFieldType(n, dtList);
            // Traced: the memo text "a\nb" is stored as the one-line list ["a b"].
            SetFieldLst(n, QStringList{memo->toPlainText().split(QLatin1Char('\n')).join(QLatin1Char(' '))});
        }
    }
}

void TFrameWnd::LoadFieldsToScreen()
{
    if (!screen_)
        return;
    // Labels are wired before loading, so their handlers are in place when the screen shows.
    WireLabels();
    LoadControlsFromFields(screen_);
    // An open worksheet locks the scroll step. Otherwise the normal step is set only on an
    // unlocked screen, so an earlier lock stays.
    if (WorksheetOpen())
        SetScrollStep(true);
    else if (!ScreenLocked())
        SetScrollStep(false);
}

void TFrameWnd::SaveScreenToFields()
{
    if (screen_)
        StoreControlsToFields(screen_);
}

// ---- label links ------------------------------------------------------------

void TFrameWnd::WireLabels()
{
    for (TTextLbl *label : screen_->findChildren<TTextLbl *>()) {
        // The jump handler is simply replaced on each wiring, so it never needs the once-only
        // mark.
        label->OnJumpClick = [this](TTextLbl *sender, int jumpId, const QString &address) {
            LabelJumpClick(sender, jumpId, address);
        };
        // The screen links of an occupation help label open the help of its
        // keyword; those of any other label keep the screen's own handler.
        // Worksheet loads wire the same screen again: chain only once.
        if (label->property(kLinksWiredProperty).toBool())
            continue;
        label->setProperty(kLinksWiredProperty, true);
        TScreenEvent own = label->OnScreenClick;
        label->OnScreenClick = [own](TTextLbl *sender, int link) {
            if (OccupationHelpLinkClick(sender, link))
                return;
            if (own)
                own(sender, link);
        };
    }
}

void TFrameWnd::LabelJumpClick(TTextLbl *, int jumpId, const QString &address)
{
    if (!address.isEmpty()) {
        // Only web pages go to the desktop's browser; a bare page name is one
        // of the program's help pages. Nothing else is opened.
        if (!OpenWebAddress(address)) {
            // Only a bare name is accepted: letters, digits, '_' and '-', then ".htm" or ".html",
            // with an optional anchor. "topic_1.htm#part" matches; "../x.htm" and "a.b.htm" do
            // not.
            static const QRegularExpression helpPage(QStringLiteral("^[A-Za-z0-9_\\-]+\\.html?(#[A-Za-z0-9_\\-]*)?$"));
            if (helpPage.match(address.trimmed()).hasMatch())
                ShowHelpPage(address.trimmed());
        }
        return;
    }
    // The help is looked up from the program's folder; the current folder
    // (where the return files are) is put back afterwards.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    ShowHelp(QString::number(jumpId), 1);
    // The current folder is put back after the help call.
    QDir::setCurrent(previous);
}

void TFrameWnd::ShowHyperlinks()
{
    if (!screen_)
        return;
    int topic = 0;
    QString address;
    // The chosen topic and address are handled like a label's link. A form that returns false does
    // nothing.
    if (THyperlinksForm::Execute(screen_, topic, address))
        LabelJumpClick(nullptr, topic, address);
}

}  // namespace dulo
