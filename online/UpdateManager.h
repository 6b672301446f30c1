#pragma once
// The automatic update's manager: configures the downloader, selects the
// entries this installation needs, asks its owner before downloading and
// hands the outcome to the owner (the update screen) through callbacks.
// Downloaded files are left in the download folder for the user to install:
// nothing is run, installed or replaced.
#include "online/WebUpdate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace dulo {

// The download folder does not exist and cannot be made.
class ECustomDownloadError : public std::runtime_error {
public:
    explicit ECustomDownloadError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The folder updates are saved in: the user's download folder, sub-folder
// "dulo2008-updates" (when it is private: TUpdateManager::CheckForUpdates).
QString DefaultUpdateFolder();

class TUpdateManager {
public:
    TUpdateManager();
    ~TUpdateManager();
    TUpdateManager(const TUpdateManager &) = delete;
    TUpdateManager &operator=(const TUpdateManager &) = delete;

    TWebUpdate_Custom &Downloader() { return *downloader_; }

    void SetSiteAddress(const QString &site);
    void SetControlFileName(const QString &name);
    void SetControlFileURL(const QString &url);
    void SetThreaded(bool threaded);
    // No settings file is given to the manager: the proxy of the transport's
    // own settings serves the downloads, these stay empty.
    void ReadProxySettings();

    // One check. The files go into DownloadFolder when it is the user's own
    // private folder or can be made so (mode 0700); otherwise into a fresh
    // private folder beside it, which DownloadFolder then names (see
    // PrivateUpdateFolder). Raises ECustomDownloadError when neither can be
    // had; the done callback has run in any case.
    void CheckForUpdates();
    void Cancel() { CancelRequested = true; }
    void GetDownloadedFiles(QStringList &list) const;
    // Tells the user where the files are and how to install them.
    void Install(const QStringList &list);

    QString SiteAddress;
    QString ControlFileName = QStringLiteral("duloupdate.txt");
    QString DownloadFolder;
    QString EditionPrefix;
    QString ApplicationCode;
    QStringList *StatusList = nullptr;
    bool AskBeforeDownload = false;
    bool Silent = false;
    bool ForwardProgress = true;
    bool InstallAllowed = true;
    bool CancelRequested = false;
    bool Completed = false;

    std::function<void(const QString &file, qint64 pos, qint64 size)> OnProgress;
    std::function<void(const QString &text, int statusCode, int errCode)> OnStatus;
    std::function<void(int count)> OnDone;
    std::function<void(bool &proceed)> OnBeforeInstall;
    std::function<void(bool &declined)> OnUpdatesAvailable;
    std::function<void()> OnNoUpdates;
    std::function<void()> OnDownloadStarted;

private:
    void SelectFiles(TInternetUpdateControlFileHandler &handler);
    void UpdateComplete();

    std::unique_ptr<TWebUpdate_Custom> downloader_;
};

}  // namespace dulo
