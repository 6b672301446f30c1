#pragma once
// The downloader of the automatic update: fetches the update control file
// from the update site over https, lets its owner select the entries, and
// fetches each selected file into the download folder. A file is kept only
// when its size and SHA-256 are those the control file gives; nothing
// downloaded is ever run, installed or made executable.
#include "online/base/UpdateControlFile.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>

#include <functional>

namespace dulo {

enum TWebUpdateType { httpUpdate };
enum TWebUpdateConnect { wucConnectPromptHangup };
enum TWebUpdateUpdate { wuuSilent };

class TWebUpdate_Custom {
public:
    TWebUpdate_Custom();
    virtual ~TWebUpdate_Custom();
    TWebUpdate_Custom(const TWebUpdate_Custom &) = delete;
    TWebUpdate_Custom &operator=(const TWebUpdate_Custom &) = delete;

    // "WIN", "APP" and "TMP" give a folder without a trailing delimiter;
    // other keywords an empty text.
    virtual void ExpandFolder(const QString &keyword, QString &folder);

    // The address of the control file, and of the site the files lie on.
    QString URL;
    QString SiteAddressURL;
    // Setting the download folder appends a trailing delimiter.
    void SetDownloadDir(const QString &folder);
    const QString &DownloadDir() const { return downloadDir_; }

    TWebUpdateType UpdateType = httpUpdate;
    TWebUpdateConnect UpdateConnect = wucConnectPromptHangup;
    TWebUpdateUpdate UpdateUpdate = wuuSilent;
    QString Proxy, ProxyUserID, ProxyPassword;
    bool Threaded = false;
    // The program's own files, whose installed versions the selection reads.
    QList<TProgramFile> ProgramFiles;

    bool IsUpdating() const { return isUpdating_; }
    // The download file names (the control file's seventh field) of every
    // file kept, in download order.
    const QStringList &FilesDownloaded() const { return filesDownloaded_; }

    std::function<void(const QString &statusStr, int statusCode, int errCode)> OnStatus;
    std::function<void(TInternetUpdateControlFileHandler &filesToDownload)> OnSelectFiles;
    std::function<void(const QString &fileName, qint64 pos, qint64 size)> OnFileProgress;
    std::function<void(bool &cancel)> OnProgressCancel;
    std::function<void()> OnStartDownloadFile;
    std::function<void()> OnUpdateComplete;
    // Asked during every transfer: true ends it as cancelled, and no further
    // file is fetched.
    std::function<bool()> CancelRequested;
    // The owner's cancel control: while a file downloads, user input reaches
    // only it (the owner shows the progress); empty, each wait shows the
    // transport's own progress window.
    QPointer<QWidget> CancelControl;

    // One run: connection, control file, selection, downloads.
    void Run();
    // Fetches one update file into `folder`, checked against the entry's size
    // and checksum before it takes its name.
    enum class TFetch { Kept, Failed, WrongSize, WrongChecksum, Cancelled };
    TFetch DownloadFile(const QString &address, const QString &folder, const TUpdateControlEntry &entry);
    // Selects and downloads the update files the control file lists.
    void ProcessControlFile(const QByteArray &controlFile);
    void Status(const QString &text, int statusCode, int errCode = 0);
    // No dial-up exists here: the system's network is taken as connected.
    bool IsConnected() const { return true; }

private:
    TFetch FetchControlFile(const QString &address, QByteArray &bytes);
    bool Cancelling() const { return CancelRequested && CancelRequested(); }
    QString ExpandedURL();

    QString downloadDir_;
    bool isUpdating_ = false;
    QStringList filesDownloaded_;
};

// The system's temporary folder with a trailing delimiter.
QString TempFolder();
// The address without everything up to its last "/", then its last "\".
QString FileNameOfURL(const QString &url);
// True when `folder` holds a file `name` of exactly `size` bytes.
bool CheckDownloadedSize(const QString &folder, const QString &name, qint64 size);

// Downloads go only into a folder of the user's own: the folder itself, not
// a link, owned by the user and writable by nobody else. Opens `folder` so
// (a descriptor to close), or gives -1 when it is not such a folder.
int OpenPrivateFolder(const QString &folder);
// The folder to download into: `wanted` when it is private (above) or can be
// made so (mode 0700); otherwise (another user made it, or made it a link,
// or may write to it) a fresh private folder beside it, "<wanted>-XXXXXX".
// Empty when neither can be had.
QString PrivateUpdateFolder(const QString &wanted);

}  // namespace dulo
