#include "online/UpdateManager.h"

#include "platform/MessageDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dulo {

QString DefaultUpdateFolder()
{
    QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (downloads.isEmpty())
        downloads = QDir::homePath();
    return QDir(downloads).filePath(QStringLiteral("dulo2008-updates"));
}

TUpdateManager::TUpdateManager() : downloader_(std::make_unique<TWebUpdate_Custom>())
{
    TWebUpdate_Custom &d = *downloader_;
    d.OnFileProgress = [this](const QString &file, qint64 pos, qint64 size) {
        if (ForwardProgress && OnProgress)
            OnProgress(file, pos, size);
    };
    d.OnStatus = [this](const QString &text, int statusCode, int errCode) {
        if (StatusList)
            StatusList->append(text);
        if (OnStatus)
            OnStatus(text, statusCode, errCode);
    };
    d.OnSelectFiles = [this](TInternetUpdateControlFileHandler &handler) { SelectFiles(handler); };
    d.OnUpdateComplete = [this] { UpdateComplete(); };
    d.OnProgressCancel = [this](bool &cancel) { cancel = CancelRequested; };
    d.CancelRequested = [this] { return CancelRequested; };
    d.OnStartDownloadFile = [this] {
        if (OnDownloadStarted)
            OnDownloadStarted();
    };
    d.UpdateConnect = wucConnectPromptHangup;
    d.UpdateType = httpUpdate;
    d.UpdateUpdate = wuuSilent;
    ReadProxySettings();
    DownloadFolder = DefaultUpdateFolder();
}

TUpdateManager::~TUpdateManager() = default;

void TUpdateManager::SetSiteAddress(const QString &site)
{
    SiteAddress = site;
    downloader_->SiteAddressURL = site;
}

void TUpdateManager::SetControlFileName(const QString &name)
{
    ControlFileName = name;
    downloader_->URL = SiteAddress + QLatin1Char('/') + name;
}

void TUpdateManager::SetControlFileURL(const QString &url) { downloader_->URL = url; }
void TUpdateManager::SetThreaded(bool threaded) { downloader_->Threaded = threaded; }

void TUpdateManager::ReadProxySettings()
{
    downloader_->Proxy.clear();
    downloader_->ProxyUserID.clear();
    downloader_->ProxyPassword.clear();
}

void TUpdateManager::CheckForUpdates()
{
    Completed = false;
    struct DoneAnyway {
        TUpdateManager *m;
        ~DoneAnyway()
        {
            if (!m->Completed && m->OnDone)
                m->OnDone(0);
        }
    } done{this};
    // A folder of that name that another user made (or linked, or may write
    // to) is never used: the files go to a private folder beside it.
    const QString folder = PrivateUpdateFolder(DownloadFolder);
    if (folder.isEmpty())
        throw ECustomDownloadError(QStringLiteral("Download directory \"") + DownloadFolder +
                                   QStringLiteral("\" not found"));
    DownloadFolder = folder;
    downloader_->SetDownloadDir(DownloadFolder);
    downloader_->Run();
}

void TUpdateManager::SelectFiles(TInternetUpdateControlFileHandler &handler)
{
    // Only files of this program are ever fetched: an edition without an
    // application code takes the program's own.
    KeepApplicationEntries(handler, ApplicationCode.isEmpty() ? QStringLiteral("DULO") : ApplicationCode);
    DropUnneededEntries(handler);
    if (handler.Count() > 0) {
        if (!AskBeforeDownload)
            return;
        bool declined = false;
        if (OnUpdatesAvailable)
            OnUpdatesAvailable(declined);
        else if (!Silent)
            declined = PresentMessage({QStringLiteral("Updates are available for your system.\n"
                                                      "Do you wish to download them from the Quarbel?"),
                                       ApplicationTitleText(), BoxStyle::YesNo, BoxIcon::Question, mrYes}) == mrNo;
        if (declined) {
            InstallAllowed = false;
            RemoveAllEntries(handler);
        }
        return;
    }
    InstallAllowed = false;
    if (OnNoUpdates)
        OnNoUpdates();
    else if (!Silent)
        PresentMessage({QStringLiteral("No updates are available for your system"), ApplicationTitleText(),
                        BoxStyle::Ok, BoxIcon::Information, mrOk});
}

void TUpdateManager::GetDownloadedFiles(QStringList &list) const { list = downloader_->FilesDownloaded(); }

void TUpdateManager::UpdateComplete()
{
    QStringList files;
    GetDownloadedFiles(files);
    // A cancelled download installs nothing: the files kept so far stay in
    // the folder.
    bool proceed = !CancelRequested;
    if (proceed && !files.isEmpty() && OnBeforeInstall)
        OnBeforeInstall(proceed);
    int count = 0;
    if (proceed && !files.isEmpty()) {
        Install(files);
        count = int(files.size());
    }
    if (OnDone)
        OnDone(count);
    Completed = true;
}

void TUpdateManager::Install(const QStringList &list)
{
    if (list.isEmpty())
        return;
    QStringList names;
    for (const QString &file : list)
        names << FileNameOfURL(file);
    PresentMessage({QStringLiteral("The update has been downloaded to ") + QDir::toNativeSeparators(DownloadFolder) +
                        QStringLiteral(": ") + names.join(QStringLiteral(", ")) + QStringLiteral(".") +
                        QLatin1Char('\r') + QStringLiteral("Close ") + EditionPrefix +
                        QStringLiteral(", install the update, then start ") + EditionPrefix +
                        QStringLiteral(" again."),
                    ApplicationTitleText(), BoxStyle::Ok, BoxIcon::Information, mrOk});
}

}  // namespace dulo
