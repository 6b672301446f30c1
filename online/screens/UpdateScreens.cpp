#include "online/screens/UpdateScreens.h"

#include "online/base/ServiceSettings.h"

#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "framework/base/DuloRegistry.h"
#include "online/DuloCommunicator.h"
#include "online/UpdateManager.h"
#include "online/base/ServiceSettings.h"
#include "program/FrameWnd.h"
#include "program/ModuleHandOver.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace dulo {

namespace {

// The edition of this build: the standard program.
constexpr int kReturnKind = 1;
constexpr int kHelpContext = 85;

const QEvent::Type kUpdateMessage = MessageEventType(1034);

class TUpdateMessageEvent : public QEvent {
public:
    TUpdateMessageEvent(int what, int count) : QEvent(kUpdateMessage), what(what), count(count) {}
    int what, count;
};

void ShowPosition(int section, int screen)
{
    InterviewPosition = {section, screen};
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

QString ThousandsKB(qint64 bytes)
{
    // "#,###": no digit at all for 0.
    const qint64 kb = bytes / 1024;
    return kb == 0 ? QString() : QLocale(QLocale::English).toString(kb);
}

QList<TProgramFile> ProgramOwnFiles()
{
    QList<TProgramFile> files{{QStringLiteral("DULO="), RequestProgramFile()}};
    for (const char *code : {"CGT", "FTB"}) {
        QString path = ModuleLibraryPath(QLatin1String(code));
        if (path.isEmpty())
            path = QDir(ModuleFolder()).filePath(QStringLiteral("dulo%1%2.so").arg(QLatin1String(code), "2008"));
        files.append({QLatin1String(code) + QLatin1Char('='), path});
    }
    return files;
}

}  // namespace

TUpdateEdition UpdateEditionOf(int returnKind)
{
    switch (returnKind) {
    case 1: return {QStringLiteral("DULO2008_all"), QStringLiteral("DULO")};
    case 11: return {QStringLiteral("DULO2008_babybonus"), QStringLiteral("WUFE")};
    default: return {QStringLiteral("dulo2008_"), QString()};
    }
}

QString UpdateSiteAddress()
{
    return QStringLiteral("https://") + UpdateHost() + QStringLiteral("/content/downloads/dulo2008");
}

// ---- 50 --------------------------------------------------------------------------------

TWebDownload_50::TWebDownload_50(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TWebDownload_50"));
    setWindowTitle(QStringLiteral("Updates to Dulo"));
    HelpContext = kHelpContext;
    Declare({decl::TextLbl("tlbDisplayUpdates", {10, 10, 600, 90},
                           "<s1><X10;L10><T1>Checking for updates<.>\n"
                           "The program will now check the Quarbel website for any updates and report back if any "
                           "are found.\n"
                           "\n"
                           "<s2><X10;L10><T1>Update for Dulo<.>\n"
                           "An update is available for your system.  Do you wish to download it from the QLV?\n"
                           "\n"
                           "<s3><X10;L10><T1>No updates for Dulo<.>\n"
                           "No new updates have been found for Dulo.  Click the <T1>NEXT button<.> to continue.\n"
                           "\n"
                           "<s4><X10;L10><T1>Downloading updates for Dulo<.>\n"
                           "\n"
                           "<s5><X10;L10><T1>Error Checking for updates<.>\n"
                           "<V1>"),
             decl::Label("lblWebUpdates", {10, 110, 600, 17}, QStringLiteral("File download progress")).Hidden(),
             decl::Label("lblDownloadtime", {10, 155, 600, 17}, QStringLiteral("Estimated time to download")).Hidden(),
             decl::Button("btnCancelDownload", {10, 180, 130, 25}, QStringLiteral("&Cancel download")).Hidden()});
    tlbDisplayUpdates_ = Find<TTextLbl>(QStringLiteral("tlbDisplayUpdates"));
    tlbDisplayUpdates_->OnScreenTag = [this](TTextLbl *, int id, QString &tag) {
        if (id == 1)
            tag = errorText_;
    };
    lblWebUpdates_ = Find<QLabel>(QStringLiteral("lblWebUpdates"));
    lblDownloadtime_ = Find<QLabel>(QStringLiteral("lblDownloadtime"));
    btnCancelDownload_ = Find<QPushButton>(QStringLiteral("btnCancelDownload"));
    connect(btnCancelDownload_, &QPushButton::clicked, this, [this] {
        if (manager_)
            manager_->Cancel();
    });
    prgWebUpdates_ = new QProgressBar(this);
    prgWebUpdates_->setObjectName(QStringLiteral("prgWebUpdates"));
    prgWebUpdates_->setGeometry(10, 130, 600, 18);
    prgWebUpdates_->setRange(0, 100);
    prgWebUpdates_->setTextVisible(false);
    memoStatus_ = new QPlainTextEdit(this);
    memoStatus_->setObjectName(QStringLiteral("memoStatus"));
    memoStatus_->setGeometry(10, 215, 600, 150);
    memoStatus_->setReadOnly(true);
    memoStatus_->hide();
}

TWebDownload_50::~TWebDownload_50() = default;

void TWebDownload_50::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (FrameWnd)
        FrameWnd->BtnIntHelp->hide();
    FormShow();
}

void TWebDownload_50::FormShow()
{
    AnswerHandler = [this](QObject *) { Leave(); };
    tlbDisplayUpdates_->SetCurrentSection(1);
    memoStatus_->hide();
    prgWebUpdates_->hide();
    btnCancelDownload_->hide();
    memoStatus_->clear();
    statusList_.clear();
    if (!manager_)
        manager_ = std::make_unique<TUpdateManager>();
    manager_->StatusList = &statusList_;
    error_ = false;
    errorText_.clear();
    PostUpdateMessage(0, 0);
}

void TWebDownload_50::PostUpdateMessage(int what, int count)
{
    QCoreApplication::postEvent(this, new TUpdateMessageEvent(what, count));
}

bool TWebDownload_50::event(QEvent *event)
{
    if (event->type() == kUpdateMessage) {
        const auto *m = static_cast<TUpdateMessageEvent *>(event);
        UpdateMessage(m->what, m->count);
        return true;
    }
    return TChildForm::event(event);
}

void TWebDownload_50::UpdateMessage(int what, int count)
{
    if (what == 0)
        StartCheck();
    else if (what == 1)
        CheckFinished(count);
}

void TWebDownload_50::closeEvent(QCloseEvent *event)
{
    if (manager_) {
        event->ignore();
        MessageDlg(QStringLiteral("An internet connection with the Quarbel still exists.\r"
                                  "This connection must be closed before leaving the screen."),
                   mtWarning, mbOKOnly, 0);
        return;
    }
    TChildForm::closeEvent(event);
}

void TWebDownload_50::Leave()
{
    if (manager_) {
        manager_->Cancel();
        return;
    }
    InterviewPosition.section = 0;
    if (InterviewPosition.screen == 50)
        InterviewPosition.screen = 53;
    DataChanged = false;
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void TWebDownload_50::StartCheck()
{
    const QString site = UpdateSiteAddress();
    const QString controlFile = QStringLiteral("duloupdate.txt");
    if (!manager_)
        manager_ = std::make_unique<TUpdateManager>();
    TUpdateManager &m = *manager_;
    m.SetSiteAddress(site);
    m.SetControlFileName(controlFile);
    const TUpdateEdition edition = UpdateEditionOf(kReturnKind);
    m.EditionPrefix = edition.prefix;
    m.ApplicationCode = edition.applicationCode;
    m.SetControlFileURL(site + QLatin1Char('/') + controlFile);
    m.OnDone = [this](int count) { PostUpdateMessage(1, count); };
    m.OnBeforeInstall = [this](bool &proceed) { proceed = manager_->InstallAllowed; };
    m.OnNoUpdates = [this] {
        MessageDlg(QStringLiteral("There are no updates available for your system."), mtWarning, mbOKOnly, 0);
        InterviewPosition.screen = 0;
    };
    m.OnUpdatesAvailable = [this](bool &declined) { UpdatesAvailable(declined); };
    m.OnStatus = [this](const QString &text, int statusCode, int) { StatusChanged(text, statusCode); };
    m.OnProgress = [this](const QString &file, qint64 pos, qint64 size) { ShowProgress(file, pos, size); };
    m.OnDownloadStarted = [this] { StartTime = QTime::currentTime(); };
    m.SetThreaded(false);
    m.Downloader().ProgramFiles = ProgramOwnFiles();
    m.AskBeforeDownload = true;
    m.Silent = false;
    m.ForwardProgress = false;
    try {
        m.CheckForUpdates();
    } catch (const ECustomDownloadError &e) {
        error_ = true;
        errorText_ = e.message();
    }
}

void TWebDownload_50::UpdatesAvailable(bool &declined)
{
    const int last = InterviewHistory.isEmpty() ? -1 : InterviewHistory.back();
    if (last == 51 || last == 1) {
        if (MessageDlg(QStringLiteral("Updates are available for your system.\r"
                                      "Do you wish to download them from the Quarbel?"),
                       mtConfirmation, mbYesNo, 0) == mrNo) {
            declined = true;
            DataChanged = false;
            ShowPosition(0, 53);
            return;
        }
    }
    manager_->ForwardProgress = true;
    // While the files download, the Cancel button takes the user's input.
    manager_->Downloader().CancelControl = btnCancelDownload_;
    memoStatus_->show();
    prgWebUpdates_->show();
    tlbDisplayUpdates_->SetCurrentSection(4);
    btnCancelDownload_->show();
    lblDownloadtime_->show();
}

void TWebDownload_50::StatusChanged(const QString &text, int statusCode)
{
    memoStatus_->appendPlainText(text);
    if (statusCode == 1 || statusCode == 2 || (statusCode == 10 && !(manager_ && manager_->CancelRequested))) {
        error_ = true;
        errorText_ = text;
    }
}

double TWebDownload_50::TotalTimeEstimate(qint64 pos, qint64 size) const
{
    if (pos <= 0)
        return 0;
    const double elapsed = StartTime.isValid() ? StartTime.msecsTo(QTime::currentTime()) / 1000.0 : 0;
    return double(size) / double(pos) * elapsed;
}

QString TWebDownload_50::TimeLeftText(qint64 pos, qint64 size) const
{
    const double total = TotalTimeEstimate(pos, size);
    const double remaining = size <= 0 ? 0 : std::fabs(double(size - pos)) / double(size) * total;
    const auto split = [](double seconds, int &h, int &m, int &s) {
        const qint64 whole = qint64(seconds);
        h = int(whole / 3600);
        m = int(whole / 60 % 60);
        s = int(whole % 60);
    };
    int th, tm, ts, rh, rm, rs;
    split(total, th, tm, ts);
    split(remaining, rh, rm, rs);
    QString text;
    if (th != 0)
        text += QString::number(rh) + QStringLiteral(" hour ");
    if (th != 0 || tm != 0)
        text += QString::number(rm) + QStringLiteral(" min ");
    if (th != 0 || tm != 0 || ts != 0)
        text += QString::number(rs) + QStringLiteral(" sec");
    return text;
}

void TWebDownload_50::ShowProgress(const QString &fileName, qint64 pos, qint64 size)
{
    const int percent = size <= 0 ? 0 : int(std::nearbyint(double(pos) / double(size) * 100.0));
    prgWebUpdates_->setValue(percent);
    lblWebUpdates_->show();
    lblWebUpdates_->setText(QStringLiteral("Downloading file : ") + QFileInfo(fileName).fileName() +
                            QStringLiteral(" ( ") + QString::number(percent) + QStringLiteral("% )"));
    lblDownloadtime_->setText(QStringLiteral("Estimated time left ") + TimeLeftText(pos, size) + QStringLiteral(" ( ") +
                              ThousandsKB(pos) + QStringLiteral("KB of ") + ThousandsKB(size) + QStringLiteral("KB )"));
}

void TWebDownload_50::CheckFinished(int count)
{
    prgWebUpdates_->setValue(0);
    lblWebUpdates_->show();
    lblWebUpdates_->setText(QStringLiteral("File download progress"));
    lblDownloadtime_->setText(QStringLiteral("Estimated time to download"));
    manager_.reset();
    if (count > 0) {
        // The program ends through the main window's close, which offers a
        // changed return for saving first.
        if (FrameWnd)
            PostWindowMessage(FrameWnd->window(), WM_CLOSEREQUEST);
        return;
    }
    if (error_) {
        MessageDlg(QStringLiteral("Error checking web updates: \r") + errorText_, mtError, mbOKOnly, 0);
        InterviewPosition = {0, 0};
    }
    Leave();
}

// ---- 51 to 53 --------------------------------------------------------------------------

TUpdateQuestionPage::TUpdateQuestionPage(QWidget *parent, const QString &name, bool recorded)
    : TChildForm(parent), recorded_(recorded)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Updates to Dulo"));
    HelpContext = kHelpContext;
    ShowNextButton = true;
    ShowCloseButton = true;
    ShowPrevButton = VisionImpairedMode;
}

void TUpdateQuestionPage::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (FrameWnd) {
        FrameWnd->BtnIntHelp->show();
        if (!recorded_)
            FrameWnd->AddToHistory = false;
        if (VisionImpairedMode) {
            FrameWnd->BtnPrev->setEnabled(true);
            FrameWnd->BtnPrev->show();
        }
    }
    AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

TAutoUpdate::TAutoUpdate(QWidget *parent) : TUpdateQuestionPage(parent, QStringLiteral("TAutoUpdate"), true)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "Make sure you have the latest version of Dulo.\n"
                           "\n"
                           "There may be updates available if you installed Dulo 2008 prior to today.\n"
                           "\n"
                           "Updates to Dulo 2008 may be as a result of:\n"
                           "<X10>\u2022<X20>legislative changes outlined in the Budget, or\n"
                           "<X10>\u2022<X20>changes to the Quarbel system.\n"
                           "\n"
                           "<X0>To check that you have the latest version of Dulo 2008, click <T1>Check for updates<.>."),
             decl::TextLbl("attentionTextLbl", {10, 220, 600, 80},
                           "If updates are available, you will need to download and install them before you can:\n"
                           "<X20>\u2022<X30>verify your identity\n"
                           "<X20>\u2022<X30>pre-fill, or\n"
                           "<X20>\u2022<X30>lodge online.")
                 .As(tlkAttention),
             decl::Button("btnUpdate", {10, 310, 150, 25}, QStringLiteral("Check for &updates"))});
    connect(Find<QPushButton>(QStringLiteral("btnUpdate")), &QPushButton::clicked, this, [this] { btnUpdateClick(); });
}

void TAutoUpdate::btnUpdateClick() { GoToPage(50); }

void TAutoUpdate::NextClick(QObject *sender)
{
    if (FrameWnd && sender == FrameWnd->BtnNext)
        GoToPage(0);
}

TfrmProceedWithPatching::TfrmProceedWithPatching(QWidget *parent)
    : TUpdateQuestionPage(parent, QStringLiteral("TfrmProceedWithPatching"), false)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 130},
                           "Updates to Dulo <@TaxYear> are available.\n"
                           "\n"
                           "Dulo has detected that there has been an update since you installed Dulo <@TaxYear>.\n"
                           "\n"
                           "Updates to Dulo <@TaxYear> may be as a result of:\n"
                           "<X10>\u2022<X20>legislative changes outlined in the Budget, or\n"
                           "<X10>\u2022<X20>changes to the Quarbel system."),
             decl::TextLbl("attentionTextLbl", {10, 150, 600, 80},
                           "You will need to download and install the update before you can:\n"
                           "<X20>\u2022<X30>verify your identity\n"
                           "<X20>\u2022<X30>pre-fill, or\n"
                           "<X20>\u2022<X30>lodge online.")
                 .As(tlkAttention),
             decl::TextLbl("TextLbl2", {10, 240, 600, 20}, "To download the updates, click <T1>Next.<.>")});
}

void TfrmProceedWithPatching::NextClick(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    const QString message = GetFieldStr(2297).trimmed();
    if (!message.isEmpty()) {
        MessageDlg(GetFieldStr(2297), mtInformation, Btn(mbOK) | Btn(mbHelp), kHelpContext);
        ClearField(2297);
    }
    GoToPage(50);
}

TfrmCommunicationError::TfrmCommunicationError(QWidget *parent)
    : TUpdateQuestionPage(parent, QStringLiteral("TfrmCommunicationError"), false)
{
    ShowPrevButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 220},
                           "Updates to Dulo <@TaxYear> are available.\n"
                           "\n"
                           "Dulo has detected that there has been an update to Dulo <@TaxYear> and you have not "
                           "downloaded and\n"
                           "installed the update.\n"
                           "\n"
                           "You will not be able to verify your identity, pre-fill or lodge online until you have "
                           "downloaded and \n"
                           "installed the update to Dulo <@TaxYear>.\n"
                           "\n"
                           "If you do not want to download the update to Dulo <@TaxYear> now, click <T1>Next<.>.\n"
                           "\n"
                           "If you do want to download the update to Dulo <@TaxYear> now, click <T1>Previous<.>. "
                           "Dulo will check and download \n"
                           "the update to Dulo <@TaxYear>.")});
}

void TfrmCommunicationError::NextClick(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    int page = InterviewHistory.size() < 2 ? 0 : InterviewHistory.at(InterviewHistory.size() - 2);
    if (page == 51)
        page = 0;
    ShowPosition(page / 100, page % 100);
}

void RegisterUpdateScreens()
{
    RegisterScreen<TWebDownload_50>(QStringLiteral("TWebDownload_50"));
    RegisterScreen<TAutoUpdate>(QStringLiteral("TAutoUpdate"));
    RegisterScreen<TfrmProceedWithPatching>(QStringLiteral("TfrmProceedWithPatching"));
    RegisterScreen<TfrmCommunicationError>(QStringLiteral("TfrmCommunicationError"));
}

}  // namespace dulo
