/*
 * Builds a module's main window: a button bar over the interview frame, in a window pinned to 800
 * by 575. The constructor wires the bar and the Alt+H key, but the timer waits for the first show.
 * Its first tick, after 2 s, moves it to a one-minute autosave tick and turns on resize layout.
 * AutoSave and SaveAs share the globals ScreenShown, DataChanged and CurrentReturnFileName, and
 * both hold back while a screen with an open worksheet is shown. Closing goes through
 * FormCloseQuery, then FormClose, which posts the program's frame a message saying whether the
 * user closed the module or the interview goes on.
 */
#include "modules/shell/Main.h"

#include "framework/Child.h"
#include "framework/FrameServices.h"
#include "framework/HelpViewer.h"
#include "framework/Notes.h"
#include "framework/Savebox.h"
#include "framework/SharedUIRoutines.h"
#include "framework/Tracer.h"
#include "framework/WindowMessages.h"
#include "framework/viHelperFormUnit.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>

namespace dulo::shell {

namespace {

// The bar's glyphs: a small rounded tile with a letter, in the button's colour.
QIcon Glyph(QChar letter, const QColor &colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    // The one-pixel inset keeps the darker outline inside the 20 by 20 pixmap.
    p.drawRoundedRect(QRectF(1, 1, 18, 18), 4, 4);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

QPushButton *BarButton(QWidget *bar, const char *name, const QString &caption, const QString &hint, QChar letter,
                       const QColor &colour, bool enabled)
{
    auto *button = new QPushButton(Glyph(letter, colour), caption, bar);
    button->setObjectName(QLatin1String(name));
    // A bar ends the short hint; what follows is the long hint.
    button->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    // The screen reader gets the caption, not the hint.
    button->setAccessibleName(caption);
    button->setEnabled(enabled);
    // Clicking a bar button leaves the keyboard focus on the control the screen had focused.
    button->setFocusPolicy(Qt::NoFocus);
    // 32 - 4 = 28 pixels, which with the bar layout's 2-pixel margins fills the 32-pixel bar.
    button->setFixedHeight(TMainForm::kBarHeight - 4);
    return button;
}

}  // namespace

TMainForm::TMainForm() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("MainForm"));
    // Closing this window must not quit the application, which belongs to the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The switches of the process's command line, which is the program's.
    ParseCommandLine();
    ApplicationHelpFile = HelpFileName(ModuleConfig().helpSection);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    setFont(font);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(Glyph(QLatin1Char('C'), QColor(0x24, 0x86, 0x45)));
    // Sizes and places the window before any panel exists; the panels below take their geometry
    // from the same constants.
    FixWindowSize();

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setGeometry(0, 0, kClientWidth, kClientHeight);
    SpeedPanel = new QWidget(MainPanel);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setGeometry(0, 0, kClientWidth, kBarHeight);
    auto *bar = new QHBoxLayout(SpeedPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    // New, Open and View Tax Return are created disabled and get no click handler; only Save,
    // Calculator, Notes and Help are connected below.
    NewBtn = BarButton(SpeedPanel, "NewBtn", QStringLiteral("New"),
                       QStringLiteral("Click on this button if you wish to start a new Tax Return. You will be asked if "
                                      "you want to disregard the one you are working on right now."),
                       QLatin1Char('N'), QColor(0x70, 0x70, 0x70), false);
    OpenBtn = BarButton(SpeedPanel, "OpenBtn", QStringLiteral("Open"), QStringLiteral("Open an existing tax return|"),
                        QLatin1Char('O'), QColor(0x70, 0x70, 0x70), false);
    SaveBtn = BarButton(SpeedPanel, "SaveBtn", QStringLiteral("Save"), QStringLiteral("Save your tax return|"),
                        QLatin1Char('S'), QColor(0x1f, 0x5f, 0xa8), true);
    InterviewBtn = BarButton(SpeedPanel, "InterviewBtn", QStringLiteral("View Tax Return"),
                             QStringLiteral("Click on this button to switch between the 'interview' and 'form' views."),
                             QLatin1Char('V'), QColor(0x70, 0x70, 0x70), false);
    CalculBtn = BarButton(SpeedPanel, "CalculBtn", QStringLiteral("Calculator"),
                          QStringLiteral("Click on this button to use the standard Windows Calculator."),
                          QLatin1Char('='), QColor(0x8a, 0x5a, 0x12), true);
    NotesBtn = BarButton(SpeedPanel, "NotesBtn", QStringLiteral("Notes"),
                         QStringLiteral("Clicking on this button will allow you to compose your own notes for your tax "
                                        "return (use this feature as a handy jotter)."),
                         QLatin1Char('n'), QColor(0xb0, 0x8a, 0x00), true);
    HelpBtn = BarButton(SpeedPanel, "HelpBtn", QStringLiteral("Help"),
                        QStringLiteral("Click on this button to display Dulo's Table of Contents (Help)."),
                        QLatin1Char('?'), QColor(0x24, 0x86, 0x45), true);
    for (QPushButton *b : {NewBtn, OpenBtn, SaveBtn, InterviewBtn, CalculBtn, NotesBtn, HelpBtn})
        bar->addWidget(b);
    bar->addStretch(1);
    // Tag 0 makes the next Notes click create a new notes form.
    NotesBtn->setProperty("Tag", 0);

    connect(SaveBtn, &QPushButton::clicked, this, [this] { Guarded([&] { SaveAs(); }); });
    connect(CalculBtn, &QPushButton::clicked, this, [this] { Guarded([&] { CalculBtnClick(); }); });
    connect(NotesBtn, &QPushButton::clicked, this, [this] { Guarded([&] { NotesClick(); }); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { Guarded([&] { HelpBtnClick(); }); });

    // Not started here: showEvent starts it on the first show.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    frame_ = new TFrameWnd(MainPanel);
    // The frame starts one pixel below the bar: y = 33, height 575 - 33 = 542.
    frame_->setGeometry(0, kBarHeight + 1, kClientWidth, kClientHeight - kBarHeight - 1);
    TickCount = 0;
    DataChanged = false;
    CurrentReturnFileName.clear();
    // A public member, so it can be replaced before a Calculator click.
    CalculatorSearchPath = qEnvironmentVariable("PATH");
    // The calculator runs detached, with its own folder as working folder; false means it did not
    // start.
    StartProgram = [](const QString &program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    ExecSaveBox = [](TfrmSaveBox &box) { return box.exec() == QDialog::Accepted; };
    // Alt+H is seen before the focused control (a grid keeps every key it
    // gets), the way the window previews its keys.
    auto *hyperlinks = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_H), this);
    hyperlinks->setObjectName(QStringLiteral("HyperlinksKey"));
    connect(hyperlinks, &QShortcut::activated, this, [this] {
        // Outside the vision-impaired mode, or with no screen shown, Alt+H does nothing.
        if (VisionImpairedMode && ScreenShown)
            Guarded([&] { frame_->ShowScreenLinks(); });
    });
    // Lets outside code reset the Notes button's Tag; the destructor removes the handler with the
    // window.
    SetNotesButtonTagHandler([this](int tag) { NotesBtn->setProperty("Tag", tag); });
    UpdateMainCaption = [this] { UpdateCaption(); };
}

TMainForm::~TMainForm()
{
    Timer1->stop();
    // Clears the hooks that capture this window, so nothing calls into it once it is deleted.
    SetNotesButtonTagHandler(nullptr);
    UpdateMainCaption = nullptr;
    // Unregisters only if the registered main window is this one.
    if (MainForm() == this)
        SetMainForm(nullptr);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows, such as a restore from minimised, must not restart the timer or reset its
    // handler.
    if (timerStarted_)
        return;
    // The first tick, 2 s after the first show, switches to the autosave tick.
    timerStarted_ = true;
    // Drops any earlier handler, so each timeout runs exactly one.
    disconnect(Timer1, nullptr, this, nullptr);
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([&] { StartTimer(); }); });
    Timer1->start(2000);
}

void TMainForm::StartTimer()
{
    disconnect(Timer1, nullptr, this, nullptr);
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([&] { Timer1Timer(); }); });
    // Restarting with 60000 makes each later tick one minute apart.
    Timer1->start(60000);
    resizeHandler_ = true;
    // Resize handling starts only now, so the frame is laid out once here for the current size.
    ResizeMain(false);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (MainPanel)
        MainPanel->setGeometry(rect());
    if (SpeedPanel)
        SpeedPanel->setGeometry(0, 0, width(), kBarHeight);
    // Before the first tick a resize only moves the panels; the frame keeps its place.
    if (resizeHandler_)
        Guarded([&] { ResizeMain(false); });
}

void TMainForm::ResizeMain(bool)
{
    if (!frame_)
        return;
    // The bool is ignored. The frame fills the window below the bar; with a 575-high window it
    // gets height 542.
    frame_->setGeometry(0, kBarHeight + 1, width(), height() - kBarHeight - 1);
    if (ScreenShown)
        frame_->ClientPanelResize();
}

void TMainForm::FixWindowSize()
{
    // With no screen known, an 800 by 600 desktop is assumed; its height is at most
    // kLowDesktopHeight, so the window goes to the top-left.
    const QScreen *desktop = screen() ? screen() : QGuiApplication::primaryScreen();
    FixWindowSize(desktop ? desktop->geometry() : QRect(0, 0, kClientWidth, kLowDesktopHeight));
}

void TMainForm::FixWindowSize(const QRect &desktop)
{
    resize(kClientWidth, kClientHeight);
    GetTracer().WriteLine(QStringLiteral("MainForm: (Height: %1; Width: %2; ClientHeight: %3; ClientWidth: %4)")
                              .arg(frameGeometry().height())
                              .arg(frameGeometry().width())
                              .arg(height())
                              .arg(width()));
    // The window keeps this size: its least and greatest size are the same,
    // so the border offers no resizing and the smallest tracking size never
    // comes into play.
    QSize minTrack;
    WMGetMinMaxInfo(minTrack);
    // The tracking minimum is 500 by 400, smaller than 800 by 575, so the minimum and maximum are
    // both the window's own size.
    setMinimumSize(size().expandedTo(minTrack));
    setMaximumSize(size().expandedTo(minTrack));
    if (desktop.height() <= kLowDesktopHeight)
        move(desktop.topLeft());
    else
        move(desktop.x() + (desktop.width() - width()) / 2, desktop.y() + (desktop.height() - height()) / 2);
}

void TMainForm::WMGetMinMaxInfo(QSize &minTrackSize) const { minTrackSize = QSize(kMinTrackWidth, kMinTrackHeight); }

void TMainForm::UpdateCaption() { setWindowTitle(ReturnTitleText(FileIsLodged())); }

void TMainForm::Timer1Timer()
{
    ++TickCount;
    // TickCount > 4 means the fifth or a later one-minute tick. Ticks without changes still count
    // and only a save resets them, so a change made after five quiet minutes saves at the next
    // tick.
    if (DataChanged && !FileIsLodged() && TickCount > 4) {
        // Stopping and starting around the save gives the next tick a full minute from the save's
        // end.
        Timer1->stop();
        AutoSave(CurrentReturnFileName);
        Timer1->start();
        TickCount = 0;
    }
}

void TMainForm::AutoSave(const QString &fileName)
{
    // With no file name yet, the save box asks for one.
    if (fileName.isEmpty()) {
        SaveAs();
        return;
    }
    CurrentReturnFileName = fileName;
    const TChildForm *screen = frame_->CurrentScreen();
    // A screen holding an open worksheet is marked by the scroll increment kOpenWorksheetMark.
    const bool openWorksheet = screen && TFrameWnd::ScrollIncrement(screen) == TFrameWnd::kOpenWorksheetMark;
    // With a screen shown, the autosave happens only when there is neither a validate callback nor
    // an open worksheet. A failed write leaves DataChanged set, so a later tick tries again.
    if (!ScreenShown || (!ValidateCallback && !openWorksheet)) {
        if (SaveReturnFile(fileName))
            DataChanged = false;
    }
}

bool TMainForm::SaveAs()
{
    // A lodged return is never saved; the user is told it is locked.
    if (FileIsLodged()) {
        ShowLodgedFileLocked();
        return false;
    }
    const TChildForm *screen = frame_->CurrentScreen();
    if (ScreenShown && screen && TFrameWnd::ScrollIncrement(screen) == TFrameWnd::kOpenWorksheetMark) {
        AppMessageDlg(QStringLiteral("You must complete this section before saving."), mtWarning, mbOKOnly);
        return false;
    }
    // A screen that refuses to be left stops the save before the box appears.
    if (ScreenShown && !frame_->CanLeaveScreen())
        return false;
    QToolTip::hideText();
    if (ScreenShown) {
        // The shown screen's answers go to the fields, and an open worksheet into the store,
        // before the box, so the written file holds what is on screen.
        frame_->SaveScreenToFields();
        if (frame_->WorksheetOpen())
            frame_->StoreWorksheet();
    }
    TfrmSaveBox box(this);
    // The folder list starts at the current folder; there is no drive box.
    if (box.DriveComboBox2)
        box.DriveComboBox2->hide();
    box.setFixedWidth(485);
    // Only the file name part is offered, without its folder.
    box.SetFileName(QFileInfo(CurrentReturnFileName).fileName());
    box.SetSaveMode();
    if (!ExecSaveBox(box))
        return false;
    // The chosen name is kept even if the write below fails; DataChanged then stays set.
    CurrentReturnFileName = box.FileName();
    if (!SaveReturnFile(CurrentReturnFileName))
        return false;
    DataChanged = false;
    UpdateCaption();
    return true;
}

bool TMainForm::FormCloseQuery(QObject *)
{
    // The window refuses to close whenever a screen is shown, whatever the sender.
    if (ScreenShown) {
        AppMessageDlg(QStringLiteral("You must complete this section before saving."), mtWarning, mbOKOnly);
        return false;
    }
    return true;
}

void TMainForm::FormClose(QObject *sender)
{
    // Only this window or the frame's Cancel button counts as closing the module; any other sender
    // means the interview goes on.
    const bool closing = sender == this || (frame_ && sender == frame_->BtnCancel);
    // Posted, so the program acts on it after this returns; the window is hidden, not deleted.
    PostWindowMessage(HostFrame, closing ? WM_MODULECLOSE : WM_MODULEBACK);
    hide();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // During teardown (Released) or when already hidden, the close is accepted without asking and
    // without posting another message.
    if (Released || !isVisible()) {
        event->accept();
        return;
    }
    if (!FormCloseQuery(this)) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose(this);
}

void TMainForm::CalculBtnClick()
{
    // The button stays disabled while the calculator is looked for and started. Pending events are
    // processed before it is re-enabled, so clicks queued meanwhile reach a disabled button.
    CalculBtn->setEnabled(false);
    const QString calculator = FindCalculator(CalculatorSearchPath);
    // Shown when no calculator is found, there is no starter, or the start failed.
    if (calculator.isEmpty() || !StartProgram || !StartProgram(calculator))
        AppMessageDlg(QStringLiteral("Can't find ..."), mtInformation, mbOKOnly);
    QCoreApplication::processEvents();
    CalculBtn->setEnabled(true);
}

void TMainForm::NotesClick()
{
    TNotesForm *notes = findChild<TNotesForm *>(QString(), Qt::FindDirectChildrenOnly);
    // A Notes form is reused only while Tag is nonzero and the form is still a direct child;
    // otherwise a new one is made and Tag becomes 1.
    if (NotesBtn->property("Tag").toInt() == 0 || !notes) {
        notes = new TNotesForm(this);
        notes->setObjectName(QStringLiteral("NotesForm"));
        NotesBtn->setProperty("Tag", 1);
    }
    notes->show();
    notes->raise();
    // Centres the notes over the main window.
    notes->move(geometry().center() - notes->rect().center());
}

// Context "0" is the help's table of contents.
void TMainForm::HelpBtnClick() { ShowHelp(QStringLiteral("0"), ModuleConfig().helpKind); }

bool TMainForm::FormHelp(int context)
{
    // An empty help file is refilled only when the module's configuration asks for it; the help is
    // shown either way.
    if (ApplicationHelpFile.isEmpty() && ModuleConfig().refillEmptyHelpFile)
        ApplicationHelpFile = HelpFileName(ModuleConfig().helpSection);
    // The help viewer stands in for the help engine: it shows the module's
    // help section at the context.
    ShowHelp(QString::number(context), ModuleConfig().helpKind);
    return true;
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        const TChildForm *screen = frame_->CurrentScreen();
        // F1 uses the current screen's help context, or 0 when no screen is shown.
        FormHelp(screen ? screen->HelpContext : 0);
        return;
    }
    if (VisionImpairedMode) {
        // F9 is taken only in the vision-impaired mode; otherwise it goes on to the base handler.
        if (event->key() == Qt::Key_F9) {
            ShowVisionImpairedHelp();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace dulo::shell
