/*
 * Builds the main window: a row of speed buttons above either the interview frame or the form
 * view, which is a tab bar under a scroll area holding one rendered page. A single timer first
 * ends the splash after two seconds and opens the interview, then ticks every minute for autosave.
 * New, Open and Save share one path: close the Additional Information window, ask to save, check
 * the frame's shown screen, then read or write the file. These steps change the shared
 * InterviewPosition, CurrentPage, DataChanged and CurrentReturnFileName. Closing runs closeEvent,
 * then FormCloseQuery, then FormClose, and the destructor runs FormClose if no close was accepted
 * first.
 */
#include "program/MainForm.h"

#include "framework/Child.h"
#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/HelpViewer.h"
#include "framework/LowScreenResFormUnit.h"
#include "framework/Notes.h"
#include "framework/Savebox.h"
#include "framework/XGrid.h"
#include "framework/viHelperFormUnit.h"
#include "program/AboutForm.h"
#include "program/FormView.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/InfoForm.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/PersonDetails.h"
#include "store/Recalc.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>

namespace dulo {

namespace {

// The first tick comes 2000 ms after the first show; later ticks come every 60000 ms. The window
// is fixed at 800 by 575.
constexpr int kFirstTickMs = 2000;
constexpr int kAutosaveTickMs = 60000;
constexpr int kWindowWidth = 800;
constexpr int kClientHeight = 575;

QPushButton *MakeButton(const QString &name, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

// Gives the form view's tab bar its tabs the first time the view is shown.
// The bar lays all its tabs out again on every tab added, so the interview,
// which may never show the form view, does not pay for it at start-up; the
// bar itself is made with the window, keeping its place in the Tab order.
void AddFormViewTabs(QTabBar *bar)
{
    if (bar->count() > 0)
        return;
    // The first tab becomes the current one; the caller shows its page.
    const QSignalBlocker quiet(bar);
    // Sixteen tabs; tab i shows formPages_[i], and a tab with no rendered page shows an empty
    // label.
    for (const char *tab : {" Form ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7", " 8", " Supplement ", " 2 ", " 3 ", " 4 ",
                            " Business ", " 2 ", " 3", " 4"})
        bar->addTab(QString::fromLatin1(tab));
}

// Yes is the default answer; callers treat mrCancel as abandoning the command.
TModalResult AskToSaveCurrentFile()
{
    MessageRequest request;
    request.text = QStringLiteral("Do you wish to save your current file?");
    request.caption = ApplicationTitleText();
    request.style = BoxStyle::YesNoCancel;
    request.icon = BoxIcon::None;
    request.defaultResult = mrYes;
    return PresentMessage(request);
}

}  // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    // RenderFormView, ExecFileBox, StartProgram and AskTaxFileNumber are replaceable members;
    // these are their default behaviours, and callers go through them rather than the dialogs and
    // process start.
    RenderFormView = [] { return RenderFormViewPictures(); };
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    setFont(font);
    ExecFileBox = [](TfrmSaveBox &box) { return box.exec() == QDialog::Accepted; };
    // The calculator is looked up along the PATH read once here.
    CalculatorSearchPath = qEnvironmentVariable("PATH");
    StartProgram = [](const QString &program) { return QProcess::startDetached(program, QStringList()); };
    // Returns false when the dialog is cancelled; OpenReturn then clears the return.
    AskTaxFileNumber = [this](QString &number) {
        bool ok = false;
        number = QInputDialog::getText(this, QStringLiteral("Tax File Number"),
                                       QStringLiteral("Enter the tax file number for this file:"), QLineEdit::Normal,
                                       QString(), &ok);
        return ok;
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    SpeedPanel = new QWidget(this);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    auto *bar = new QHBoxLayout(SpeedPanel);
    bar->setContentsMargins(4, 4, 4, 4);
    InterviewBtn = MakeButton(QStringLiteral("InterviewBtn"), QStringLiteral("View Tax Return"),
                              QStringLiteral("Click on this button to switch between the 'interview' and 'form' views."),
                              SpeedPanel);
    HelpBtn = MakeButton(QStringLiteral("HelpBtn"), QStringLiteral("Help"),
                         QStringLiteral("Click on this button to display Dulo's Table of Contents (Help)."), SpeedPanel);
    AboutBtn = MakeButton(QStringLiteral("AboutBtn"), QStringLiteral("About Dulo"), QString(), SpeedPanel);
    NewBtn = MakeButton(QStringLiteral("NewBtn"), QStringLiteral("New"),
                        QStringLiteral("Click on this button if you wish to start a new file.\r\nYou will be asked if you "
                                       "want to save your current file.\r"),
                        SpeedPanel);
    CalculBtn = MakeButton(QStringLiteral("CalculBtn"), QStringLiteral("Calculator"),
                           QStringLiteral("Click on this button to use the standard Windows Calculator."), SpeedPanel);
    NotesBtn = MakeButton(QStringLiteral("NotesBtn"), QStringLiteral("Notes"),
                          QStringLiteral("Clicking on this button will allow you to compose your own\r\nnotes for your "
                                         "file (use this feature as a handy jotter)."),
                          SpeedPanel);
    OpenBtn = MakeButton(QStringLiteral("OpenBtn"), QStringLiteral("Open"), QStringLiteral("Open an existing file"), SpeedPanel);
    SaveBtn = MakeButton(QStringLiteral("SaveBtn"), QStringLiteral("Save"), QStringLiteral("Save your file"), SpeedPanel);
    Infobtn = MakeButton(QStringLiteral("Infobtn"), QStringLiteral("Additional Information"),
                         QStringLiteral("Clicking on this button will allow you to complete an Additional Information "
                                        "Schedule. Use this to send any other information to the Quarbel that you think "
                                        "they should know."),
                         SpeedPanel);
    // Nine buttons share the window's width: each is as wide as its caption
    // needs (not the style's wider minimum), so that every caption shows whole.
    for (QPushButton *b : {NewBtn, OpenBtn, SaveBtn, InterviewBtn, NotesBtn, CalculBtn, Infobtn, HelpBtn, AboutBtn}) {
        // Width is the caption's width plus 18 px, never below 56 px; a 100 px caption gives a 118
        // px button.
        b->setFixedWidth(std::max(56, b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() + 18));
        bar->addWidget(b);
    }
    bar->addStretch(1);
    // The welcome pages need only Help and About; the frame shows the others
    // once the interview passes them.
    ShowStartButtons(false);
    // ShowStartButtons does not cover Infobtn; the frame shows it through showInfoButton.
    Infobtn->hide();
    layout->addWidget(SpeedPanel);

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto *mainLayout = new QVBoxLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    TabSet = new QTabBar(MainPanel);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setToolTip(QStringLiteral("Select the section of the Tax Return|form you wish to see"));
    // The form view's tabs are added when it is first shown (AddFormViewTabs).
    ScrollBox = new QScrollArea(MainPanel);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The label holds one page image at a time; ShowFormViewPage replaces it on each tab change.
    ScrollBox->setWidget(new QLabel(ScrollBox));
    mainLayout->addWidget(ScrollBox, 1);
    mainLayout->addWidget(TabSet);
    // The form view starts hidden; InterviewBtnClick switches between it and the frame.
    MainPanel->hide();
    layout->addWidget(MainPanel, 1);

    Timer1 = new QTimer(this);
    // One timer serves both ticks; TimerTick picks the first tick or autosave by firstTickDone_.
    connect(Timer1, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(InterviewBtn, &QPushButton::clicked, this, [this] { InterviewBtnClick(InterviewBtn); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveReturn(); });
    connect(OpenBtn, &QPushButton::clicked, this, [this] { OpenReturn(true); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewReturn(); });
    connect(AboutBtn, &QPushButton::clicked, this, [this] { AboutBtnClick(); });
    connect(NotesBtn, &QPushButton::clicked, this, [this] { NotesBtnClick(); });
    connect(Infobtn, &QPushButton::clicked, this, [this] { InfobtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(CalculBtn, &QPushButton::clicked, this, [this] { CalculBtnClick(); });
    connect(TabSet, &QTabBar::currentChanged, this, [this](int i) { ShowFormViewPage(i); });

    // FormCreate makes frame_, so it must run before frame_ is added to the layout.
    FormCreate();
    layout->addWidget(frame_, 1);
}

TMainForm::~TMainForm()
{
    if (!closed_)
        FormClose();
}

void TMainForm::FormCreate()
{
    SetRegionalFormats();
    RegisterScreens();
    AboutBoxOpened = false;
    AskToSaveOnNew = true;
    // The field store is allocated and given its new-return defaults before the frame that reads
    // it is made.
    AllocateFieldStore();
    SetNewReturnDefaults();
    ParseCommandLine();
    ApplicationHelpFile = HelpFileName(QString());

    frame_ = new TFrameWnd(this);
    frame_->hide();
    // The frame shows, hides and enables the speed buttons only through these callbacks.
    frame_->MainButtons.newHidden = [this] { return NewBtn->isHidden(); };
    frame_->MainButtons.showStartButtons = [this](bool show) { ShowStartButtons(show); };
    frame_->MainButtons.enableFileButtons = [this](bool on) {
        NewBtn->setEnabled(on);
        OpenBtn->setEnabled(on);
        SaveBtn->setEnabled(on);
    };
    frame_->MainButtons.enableInterviewButton = [this](bool on) { InterviewBtn->setEnabled(on); };
    frame_->MainButtons.interviewButtonVisible = [this] { return !InterviewBtn->isHidden(); };
    frame_->MainButtons.showInfoButton = [this](bool show) { Infobtn->setVisible(show); };
    // Alt+H is seen before the focused control (a grid keeps every key it
    // gets), the way the window previews its keys.
    auto *hyperlinks = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_H), this);
    connect(hyperlinks, &QShortcut::activated, this, [this] {
        if (VisionImpairedMode && !frame_->isHidden())
            frame_->ShowHyperlinks();
    });

    setFixedSize(kWindowWidth, kClientHeight);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Centred on screens taller than 600 px; otherwise placed top-left, with a warning when the
    // usable height is under the window's 575 px.
    if (screen && screen->geometry().height() > 600) {
        move(screen->geometry().center() - rect().center());
    } else {
        move(0, 0);
        if (screen && screen->availableGeometry().height() < height())
            ShowLowScreenResWarning();
    }

    // The interview starts at page 41 in vision-impaired mode and at 51 otherwise, with empty
    // history and no unsaved changes.
    InterviewPosition = {0, VisionImpairedMode ? 41 : 51};
    CurrentPage = InterviewPosition.pageIndex();
    ScrollBox->verticalScrollBar()->setValue(0);
    ClearHistory();
    autosave_.Reset();
    DataChanged = false;
    CurrentReturnFileName.clear();
    // UpdateMainCaption lets other code refresh the title; FormClose clears it.
    UpdateMainCaption = [this] { UpdateCaption(); };
    setWindowTitle(QStringLiteral("Dulo 2008 No data file loaded"));
    InstallShowHintHandler();
}

void TMainForm::UpdateCaption()
{
    setWindowTitle(ReturnTitleText(FileIsLodged()));
}

void TMainForm::ShowStartButtons(bool show)
{
    // Help, About and Infobtn are not touched here.
    for (QPushButton *b : {NewBtn, OpenBtn, SaveBtn, InterviewBtn, CalculBtn, NotesBtn})
        b->setVisible(show);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    AboutBtn->setToolTip(QStringLiteral("About Dulo'2008"));
    if (Splash)
        Splash->repaint();
    // The first-tick timer starts only once; later shows do not restart it.
    if (!firstTickDone_ && !Timer1->isActive())
        Timer1->start(kFirstTickMs);
}

void TMainForm::ResizeFrame()
{
    // The frame fills the window below the speed panel, with a 1 px gap.
    if (frame_)
        frame_->setGeometry(0, SpeedPanel->height() + 1, width(), height() - SpeedPanel->height() - 1);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

void TMainForm::TimerTick()
{
    if (!firstTickDone_)
        FirstTick();
    else
        AutosaveTick();
}

void TMainForm::FirstTick()
{
    firstTickDone_ = true;
    // The interval switches to autosave before anything else, so the restarted timer ticks every
    // minute.
    Timer1->setInterval(kAutosaveTickMs);
    // The interview opens only while the splash is still up and About has not been opened.
    if (!AboutBoxOpened && Splash)
        InterviewBtnClick(nullptr);
    if (Splash) {
        Splash->hide();
        Splash->deleteLater();
        Splash = nullptr;
    }
}

void TMainForm::AutosaveTick()
{
    // autosave_.Tick decides whether a save is due from the change and lodged states.
    if (!autosave_.Tick(DataChanged, FileIsLodged()))
        return;
    // The timer is stopped during the save, which may show the modal Save box, and restarted
    // afterwards with the minute interval.
    Timer1->stop();
    Autosave();
    Timer1->start();
}

void TMainForm::Autosave()
{
    // Lodged files are never autosaved.
    if (FileIsLodged())
        return;
    // A return opened from its backup is never saved under the backup's
    // name: the user picks a name for it in the Save box.
    if (!CurrentReturnFileName.isEmpty() && !IsBackupFileName(CurrentReturnFileName)) {
        // The save is skipped for this tick while a shown screen has a validate callback or is
        // locked.
        if (frame_->ScreenShown() && (ValidateCallback || frame_->ScreenLocked()))
            return;
        if (SaveReturnFile(CurrentReturnFileName))
            DataChanged = false;
        return;
    }
    // An unnamed or backup-opened return goes through SaveReturn, which asks for a name.
    SaveReturn();
}

bool TMainForm::SaveReturn()
{
    // Keeps frame->Saving true for the whole call and resets it on every return path.
    struct SavingFlag {
        TFrameWnd *frame;
        explicit SavingFlag(TFrameWnd *f) : frame(f) { frame->Saving = true; }
        ~SavingFlag() { frame->Saving = false; }
    } saving(frame_);

    if (FileIsLodged()) {
        ShowLodgedFileLocked();
        return false;
    }
    // Field 1482 is cleared up front unless the position is on screen 22; there it is cleared only
    // after the Save box is accepted.
    if (InterviewPosition.screen != 22)
        ClearField(1482);
    // A shown screen must be unlocked and leavable; its values, any open worksheet and BeforeSave
    // are then stored into the fields before writing.
    if (frame_->ScreenShown()) {
        if (frame_->ScreenLocked()) {
            AppMessageDlg(QStringLiteral("You must complete this section before saving."), mtWarning, mbOKOnly);
            return false;
        }
        if (!frame_->CanLeaveScreen())
            return false;
        frame_->SaveScreenToFields();
        if (frame_->WorksheetOpen())
            frame_->StoreWorksheet();
        frame_->CurrentScreen()->BeforeSave();
    }
    // With field 1 empty nothing is saved; for a named file the interview also moves to (1,2),
    // page 102. False is returned either way.
    if (FieldIsEmpty(1)) {
        if (!CurrentReturnFileName.isEmpty()) {
            InterviewPosition = {1, 2};
            CurrentPage = 102;
            ShowInterview();
        }
        return false;
    }
    TfrmSaveBox box(this);
    box.SetSaveMode();
    const QFileInfo current(CurrentReturnFileName);
    // A backup name becomes its base name plus ".tax", e.g. "x.y" offers "x.tax".
    box.SetFileName(IsBackupFileName(CurrentReturnFileName) ? current.completeBaseName() + QStringLiteral(".tax")
                                                            : current.fileName());
    if (!ExecFileBox(box))
        return false;
    CurrentReturnFileName = box.FileName();
    if (InterviewPosition.screen == 22)
        ClearField(1482);
    // On a failed write the new name stays in CurrentReturnFileName and DataChanged stays set.
    if (!SaveReturnFile(CurrentReturnFileName))
        return false;
    DataChanged = false;
    UpdateCaption();
    return true;
}

void TMainForm::ShowInterview()
{
    // A hidden frame is shown through InterviewBtnClick, which also shows the current screen.
    if (frame_->isHidden())
        InterviewBtnClick(nullptr);
    else
        frame_->ShowCurrentScreen();
}

bool TMainForm::CloseInfoForm()
{
    // The Additional Information window may refuse to close over invalid characters; the file
    // command is then abandoned.
    if (info_ && info_->isVisible() && !info_->close())
        return false;
    SetControlTag(Infobtn, 0);
    return true;
}

void TMainForm::CloseNotes()
{
    if (notes_) {
        notes_->close();
        delete notes_;
    }
    // The Notes button's tag goes back to 0 whether or not a notes window existed.
    SetNotesButtonTag(0);
}

void TMainForm::ClearReturn()
{
    ClearAllFields();
    ClearHistory();
    SetNewReturnDefaults();
    autosave_.Reset();
    ResetReturnSession();
}

// Closes the Additional Information window and asks to save. It reads the chosen file with the
// typed tax file number and falls back to the previous file or an empty return when the number
// does not match. It then shows the interview.
void TMainForm::OpenReturn(bool askToSave)
{
    if (!CloseInfoForm())
        return;
    if (askToSave && DataChanged && !FileIsLodged()) {
        const TModalResult answer = AskToSaveCurrentFile();
        if (answer == mrCancel)
            return;
        if (answer == mrYes && !SaveReturn())
            return;
    }
    TfrmSaveBox box(this);
    box.SetOpenMode();
    box.SetFileName(QFileInfo(CurrentReturnFileName).fileName());
    if (!ExecFileBox(box)) {
        // Cancelling the Open box changes nothing and shows the current screen again.
        frame_->ShowCurrentScreen();
        return;
    }
    const QString chosen = box.FileName();
    // The previous name and pass phrase are kept so that a failed open can reopen the previous
    // file.
    const QString previous = CurrentReturnFileName;
    const QString previousPhrase = CurrentPassPhrase;
    // The session is reset, the review lists are rebuilt and Notes is closed before the file is
    // read.
    ResetReturnSession();
    ClearReviewLists();
    RegisterReviewScreens();
    CloseNotes();

    QString typed;
    const bool confirmed = AskTaxFileNumber(typed);
    // Only digits are kept: "123 456-789" becomes "123456789".
    typed.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (confirmed) {
        TypedTaxFileNumber = typed;
        const int result = OpenReturnFile(chosen);
        if (result == kOtherProgram) {
            // NewReturn is told to skip its save question for this call.
            AskToSaveOnNew = false;
            NewReturn();
        }
        if (FileIsLodged())
            ShowLodgedFileLocked();
        frame_->DiscardScreen();
        // If no digits were typed, the read failed or the file's pass phrase differs from the
        // typed number, the previous file is reopened with its own phrase, or the return is
        // cleared when there was none. The position becomes (0,0).
        if (typed.isEmpty() || result != kReturnFileRead || CurrentPassPhrase != typed) {
            InterviewPosition = {0, 0};
            if (!previous.isEmpty()) {
                TypedTaxFileNumber = previousPhrase;
                OpenReturnFile(previous);
                CurrentReturnFileName = previous;
                if (FileIsLodged())
                    ShowLodgedFileLocked();
                InterviewPosition = {0, 0};
            } else {
                ClearReturn();
            }
            RecalculateReturn();
        } else {
            RecalculateReturn();
            // A return opened from a backup is not yet saved under a name
            // of its own: leaving it asks to save it.
            DataChanged = IsBackupFileName(chosen);
            CurrentReturnFileName = chosen;
            SetFieldStr(1300, QStringLiteral("EI"));
            if (frame_->WorksheetOpen())
                frame_->CloseWorksheet();
            frame_->ActionPanel->hide();
            // AdjustOpenedPosition may move the stored position, so CurrentPage is recomputed from
            // it.
            AdjustOpenedPosition(InterviewPosition);
            CurrentPage = InterviewPosition.pageIndex();
            SpeedPanel->show();
            ShowStartButtons(true);
            autosave_.Reset();
        }
        UpdateCaption();
    } else {
        // Cancelling the number prompt leaves an empty, unnamed return at (0,0).
        InterviewPosition = {0, 0};
        ClearReturn();
        CurrentReturnFileName.clear();
    }
    // The typed number is cleared on every path once the open is over.
    TypedTaxFileNumber.clear();
    CurrentPage = InterviewPosition.pageIndex();
    if (frame_->isHidden())
        InterviewBtnClick(nullptr);
    else
        frame_->ShowCurrentScreen();
}

void TMainForm::NewReturn()
{
    if (!CloseInfoForm())
        return;
    if (DataChanged && !FileIsLodged()) {
        // With AskToSaveOnNew false the question is skipped once, and the flag is set back to
        // true.
        if (AskToSaveOnNew) {
            const TModalResult answer = AskToSaveCurrentFile();
            if (answer == mrCancel)
                return;
            if (answer == mrYes && !SaveReturn())
                return;
        }
        AskToSaveOnNew = true;
    }
    CloseNotes();
    frame_->DiscardScreen();
    ClearAllFields();
    SetNewReturnDefaults();
    ClearReviewLists();
    RegisterReviewScreens();
    ResetReturnSession();
    CurrentReturnFileName.clear();
    UpdateCaption();
    // A new return starts at (0,2), page 2, with the start buttons, calculator, info button and
    // action panel hidden.
    InterviewPosition = {0, 2};
    CurrentPage = 2;
    autosave_.Reset();
    ShowStartButtons(false);
    CalculBtn->hide();
    Infobtn->hide();
    frame_->ActionPanel->hide();
    ClearHistory();
    if (!frame_->isHidden())
        PostWindowMessage(frame_, WM_SHOWSCREEN);
    else
        InterviewBtnClick(nullptr);
    // Cleared last, after the frame has been asked to show the first screen.
    DataChanged = false;
}

void TMainForm::InterviewBtnClick(QObject *sender)
{
    Q_UNUSED(sender);
    // Back to the interview: the rendered pages are released, and the current screen is shown only
    // when none is shown already.
    if (frame_->isHidden()) {
        InterviewBtn->setText(QStringLiteral("View Tax Return"));
        LeaveAllowed = true;
        formPages_.clear();
        MainPanel->hide();
        frame_->show();
        if (!frame_->ScreenShown()) {
            frame_->GoingBack = false;
            frame_->ShowCurrentScreen();
        }
        return;
    }
    // A hidden button means the form view cannot be entered.
    if (InterviewBtn->isHidden())
        return;
    // Position, page and answer handler are saved because answering and leaving the screen can
    // move them; they are restored so that returning shows the same screen.
    const TInterviewPosition remembered = InterviewPosition;
    const int rememberedPage = CurrentPage;
    TAnswerHandler handler = AnswerHandler;
    if (frame_->ScreenShown()) {
        // With Next visible and a handler set, the handler runs with a null sender as if Next were
        // pressed, and then it is cleared.
        if (frame_->BtnNext->isVisible() && AnswerHandler) {
            frame_->SwitchingView = true;
            frame_->BtnNext->setFocus();
            handler(nullptr);
            AnswerHandler = nullptr;
        }
        // Page 8205 skips the leave check; a refusal restores the position, page and handler and
        // stays in the interview.
        if (CurrentPage != 8205 && !frame_->CanLeaveScreen()) {
            InterviewPosition = remembered;
            CurrentPage = rememberedPage;
            AnswerHandler = handler;
            return;
        }
        frame_->LeaveScreen();
        InterviewPosition = remembered;
        CurrentPage = rememberedPage;
    }
    InterviewBtn->setText(QStringLiteral("Return to Interview"));
    // Recalculated before rendering; the button is disabled while the pages render.
    RecalculateReturnToFixedPoint();
    InterviewBtn->setEnabled(false);
    formPages_ = RenderFormView ? RenderFormView() : QList<QByteArray>();
    InterviewBtn->setEnabled(true);
    AddFormViewTabs(TabSet);
    ShowFormViewPage(TabSet->currentIndex());
    MainPanel->show();
    frame_->hide();
}

void TMainForm::ShowFormViewPage(int index)
{
    auto *page = static_cast<QLabel *>(ScrollBox->widget());
    // An index outside the rendered list clears the label; either way the view scrolls to the top.
    if (index >= 0 && index < formPages_.size())
        page->setPixmap(QPixmap::fromImage(QImage::fromData(formPages_[index])));
    else
        page->clear();
    page->adjustSize();
    ScrollBox->verticalScrollBar()->setValue(0);
}

void TMainForm::AboutBtnClick()
{
    // AboutBoxOpened stops the first tick from opening the interview on its own.
    AboutBoxOpened = true;
    TAboutForm about(nullptr, false);
    about.exec();
}

void TMainForm::NotesBtnClick()
{
    // The notes window is made once and reused; the button's tag is 1 while it is shown.
    if (!notes_)
        notes_ = new TNotesForm(this);
    SetNotesButtonTag(1);
    notes_->show();
}

TInfoForm *TMainForm::InfoForm() const { return info_; }

void TMainForm::InfobtnClick()
{
    // Made on first click; OnClosed resets the button's tag once the window stores its text.
    if (!info_) {
        info_ = new TInfoForm(this);
        info_->OnClosed = [this] { SetControlTag(Infobtn, 0); };
    }
    SetControlTag(Infobtn, 1);
    info_->show();
    info_->raise();
}

void TMainForm::HelpBtnClick()
{
    // Help module 2 while FTBModuleRunning, 3 while CGTModuleRunning, else 1.
    const int module = frame_->FTBModuleRunning ? 2 : frame_->CGTModuleRunning ? 3 : 1;
    ShowHelp(QString(), module);
}

void TMainForm::CalculBtnClick()
{
    // The button stays disabled until pending events are processed, so clicks made during the
    // start are dropped while it is disabled.
    CalculBtn->setEnabled(false);
    const QString calculator = FindCalculator(CalculatorSearchPath);
    // The message shows when no calculator is found, no StartProgram is set or the start fails.
    if (calculator.isEmpty() || !StartProgram || !StartProgram(calculator))
        AppMessageDlg(QStringLiteral("Can't find ..."), mtInformation, mbOKOnly);
    QCoreApplication::processEvents();
    CalculBtn->setEnabled(true);
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        // F1 opens the interview's help while the frame shows, else the general help.
        if (!frame_->isHidden())
            frame_->BtnIntHelpClick(this);
        else
            HelpBtnClick();
        return;
    }
    if (VisionImpairedMode && event->key() == Qt::Key_F9) {
        ShowVisionImpairedHelp();
        return;
    }
    // In the form view, Page Up and Page Down move by the view's height less 10 (500 px gives
    // 490), arrows by 10.
    if (!MainPanel->isHidden()) {
        QScrollBar *bar = ScrollBox->verticalScrollBar();
        const int h = ScrollBox->height();
        int step = 0;
        switch (event->key()) {
        case Qt::Key_PageUp: step = 10 - h; break;
        case Qt::Key_PageDown: step = h - 10; break;
        case Qt::Key_Up: step = -10; break;
        case Qt::Key_Down: step = 10; break;
        default: break;
        }
        // Scrolling down at the bottom moves to the next tab instead.
        if (step > 0 && bar->value() >= bar->maximum() && TabSet->currentIndex() + 1 < TabSet->count()) {
            TabSet->setCurrentIndex(TabSet->currentIndex() + 1);
            return;
        }
        if (step < 0 && bar->value() <= bar->minimum() && TabSet->currentIndex() > 0) {
            TabSet->setCurrentIndex(TabSet->currentIndex() - 1);
            // The tab change runs ShowFormViewPage first, which scrolls to the top; this then puts
            // the previous tab at its bottom.
            bar->setValue(bar->maximum());
            return;
        }
        if (step != 0) {
            bar->setValue(bar->value() + step);
            return;
        }
    }
    // Keys not used above go to the base class.
    QWidget::keyPressEvent(event);
}

bool TMainForm::event(QEvent *e)
{
    // A close request stores the shown screen and any open worksheet, then close() runs the usual
    // close checks.
    if (e->type() == MessageEventType(WM_CLOSEREQUEST)) {
        frame_->SaveScreenToFields();
        if (frame_->WorksheetOpen())
            frame_->StoreWorksheet();
        close();
        return true;
    }
    if (e->type() == MessageEventType(WM_OPENFILE)) {
        OpenReturn(true);
        return true;
    }
    return QWidget::event(e);
}

bool TMainForm::FormCloseQuery()
{
    bool canClose = true;
    // A locked screen refuses the close; otherwise each grid on the screen validates its current
    // cell.
    if (frame_->ScreenShown()) {
        TChildForm *screen = frame_->CurrentScreen();
        if (frame_->ScreenLocked()) {
            AppMessageDlg(QStringLiteral("You must complete this section before closing."), mtWarning, mbOKOnly);
            canClose = false;
        } else {
            for (TXGrid *grid : screen->findChildren<TXGrid *>()) {
                int col = grid->Col(), row = grid->Row();
                canClose = grid->ValidateCell(col, row);
            }
        }
    }
    // Asks to save only for a named, changed, unlodged file: Cancel keeps the window, Yes closes
    // only if the save succeeds, No closes.
    if (canClose && DataChanged && !FileIsLodged() && !CurrentReturnFileName.isEmpty()) {
        const TModalResult answer = AskToSaveCurrentFile();
        if (answer == mrCancel) {
            canClose = false;
            frame_->update();
        } else if (answer == mrYes) {
            canClose = SaveReturn();
        }
    }
    if (!canClose) {
        // frame_->Closing is reset when the close is refused.
        frame_->Closing = false;
        return false;
    }
    if (frame_->WorksheetOpen())
        frame_->CloseWorksheet();
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // After FormClose has run, further close requests are ignored.
    if (closed_ || !FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TMainForm::FormClose()
{
    closed_ = true;
    // The timer stops first so that no autosave runs while the screen and field store are torn
    // down; Closed is emitted last.
    Timer1->stop();
    frame_->DiscardScreen();
    ResetReturnSession();
    QuitHelp();
    ClearHistory();
    FreeFieldStore();
    UpdateMainCaption = nullptr;
    emit Closed();
}

}  // namespace dulo
