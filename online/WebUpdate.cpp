#include "online/WebUpdate.h"

#include "online/DuloHTTP.h"
#include "online/base/ServiceSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dulo {

QString TempFolder()
{
    QString folder = QDir::tempPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString FileNameOfURL(const QString &url)
{
    QString name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    return name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool CheckDownloadedSize(const QString &folder, const QString &name, qint64 size)
{
    const QFileInfo info(QDir(folder).filePath(name));
    return info.isFile() && info.size() == size;
}

int OpenPrivateFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString PrivateUpdateFolder(const QString &wanted)
{
    // The download folder the update folder goes in is the user's own place.
    QDir().mkpath(QFileInfo(wanted).absolutePath());
    const QByteArray path = QFile::encodeName(wanted);
    // mkdir makes nothing where a link (even a dangling one) lies.
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
        const int fd = OpenPrivateFolder(wanted);
        if (fd >= 0) {
            ::close(fd);
            return wanted;
        }
    }
    QByteArray fresh = path + "-XXXXXX";
    if (::mkdtemp(fresh.data()))
        return QFile::decodeName(fresh);
    return {};
}

namespace {

// A download as it comes, under a temporary name in the private folder:
// made new (never an existing file or a link), 0600, and given its own name
// only once it is complete and checked.
class TExclusiveDownloadFile {
public:
    explicit TExclusiveDownloadFile(const QString &folder, const QString &name)
        : name_(QFile::encodeName(name)), folder_(OpenPrivateFolder(folder))
    {
        if (folder_ < 0)
            return;
        for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
            temp_ = "." + name_ + "." + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + ".part";
            fd_ = ::openat(folder_, temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
    }
    ~TExclusiveDownloadFile()
    {
        Discard();
        if (folder_ >= 0)
            ::close(folder_);
    }
    TExclusiveDownloadFile(const TExclusiveDownloadFile &) = delete;
    TExclusiveDownloadFile &operator=(const TExclusiveDownloadFile &) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (fd_ >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return fd_ >= 0;
    }
    // Written out, then put in place under its own name (a rename replaces
    // whatever lies there, a link included, and follows none).
    bool Commit()
    {
        if (fd_ < 0)
            return false;
        const bool written = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!written || !closed || ::renameat(folder_, temp_.constData(), folder_, name_.constData()) != 0) {
            ::unlinkat(folder_, temp_.constData(), 0);
            return false;
        }
        temp_.clear();
        return true;
    }
    void Discard()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (!temp_.isEmpty() && folder_ >= 0)
            ::unlinkat(folder_, temp_.constData(), 0);
        temp_.clear();
    }

private:
    QByteArray name_;
    QByteArray temp_;
    int folder_ = -1;
    int fd_ = -1;
};

}  // namespace

TWebUpdate_Custom::TWebUpdate_Custom() = default;
TWebUpdate_Custom::~TWebUpdate_Custom() = default;

void TWebUpdate_Custom::ExpandFolder(const QString &keyword, QString &folder)
{
    const QString k = keyword.toUpper();
    // There is no system folder of the kind "WIN" names: it expands to
    // nothing and stays as written.
    if (k == QLatin1String("APP"))
        folder = QDir::currentPath();
    else if (k == QLatin1String("TMP"))
        folder = QDir::tempPath();
    else
        folder.clear();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
}

void TWebUpdate_Custom::SetDownloadDir(const QString &folder)
{
    downloadDir_ = folder;
    if (!downloadDir_.endsWith(QLatin1Char('/')))
        downloadDir_ += QLatin1Char('/');
}

void TWebUpdate_Custom::Status(const QString &text, int statusCode, int errCode)
{
    if (OnStatus)
        OnStatus(text, statusCode, errCode);
}

QString TWebUpdate_Custom::ExpandedURL()
{
    static const QRegularExpression keyword(QStringLiteral("\\{([^{}]*)\\}"));
    QString url = URL;
    qsizetype from = 0;
    QRegularExpressionMatch m;
    while ((m = keyword.match(url, from)).hasMatch()) {
        QString folder;
        ExpandFolder(m.captured(1), folder);
        if (folder.isEmpty()) {
            from = m.capturedEnd();
            continue;
        }
        url.replace(m.capturedStart(), m.capturedLength(), folder);
        from = m.capturedStart() + folder.size();
    }
    return url;
}

TWebUpdate_Custom::TFetch TWebUpdate_Custom::FetchControlFile(const QString &address, QByteArray &bytes)
{
    Status(QStringLiteral("Download : ") + address, 3);
    try {
        TDuloHTTP http;
        http.ReplyCap = kUpdateControlCap;
        http.CancelRequested = CancelRequested;
        bytes = http.Get(address);
        return TFetch::Kept;
    } catch (const ETransportError &e) {
        return e.kind() == TTransferFailure::Cancelled ? TFetch::Cancelled : TFetch::Failed;
    } catch (const std::exception &) {
        return TFetch::Failed;
    }
}

void TWebUpdate_Custom::Run()
{
    filesDownloaded_.clear();
    Status(QStringLiteral("Checking for Internet connection"), 3);
    Status(QStringLiteral("Found open Internet connection"), 3);
    isUpdating_ = true;
    bool transportReady = true;
    try {
        TDuloHTTP check;  // reads the proxy and the trusted roots
    } catch (const std::exception &) {
        transportReady = false;
    }
    if (!transportReady) {
        Status(QStringLiteral("Cannot open Internet connection"), 1);
    } else {
        const QString url = ExpandedURL();
        QByteArray control;
        const TFetch fetched = FetchControlFile(url, control);
        if (fetched == TFetch::Cancelled) {
            Status(QStringLiteral("Update check cancelled"), 3);
        } else if (fetched != TFetch::Kept) {
            Status(QStringLiteral("Update control file not found at ") + url, 2);
        } else {
            Status(QStringLiteral("Update control file found"), 3);
            ProcessControlFile(control);
            Status(QStringLiteral("Finished processing update control file"), 3);
        }
    }
    Status(QStringLiteral("Closed Internet connection"), 3);
    isUpdating_ = false;
    if (OnUpdateComplete)
        OnUpdateComplete();
}

namespace {

bool UsableLocalName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QChar(0));
}

bool WellFormedChecksum(const QString &checksum)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hex.match(checksum).hasMatch();
}

}  // namespace

TWebUpdate_Custom::TFetch TWebUpdate_Custom::DownloadFile(const QString &address, const QString &folder,
                                                          const TUpdateControlEntry &entry)
{
    const QString name = FileNameOfURL(address);
    if (entry.FileSize < 0 || entry.FileSize > kUpdateFileCap)
        return TFetch::Failed;
    if (OnStartDownloadFile)
        OnStartDownloadFile();
    Status(QStringLiteral("Download : ") + address, 3);
    // Written under a temporary name as it comes, never more than the
    // listed size; it takes its own name only once its size and checksum
    // are right, and never with an execute bit.
    TExclusiveDownloadFile file(folder, name);
    if (!file.IsOpen())
        return TFetch::Failed;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    TFetch outcome = TFetch::Kept;
    try {
        TDuloHTTP http;
        // One byte beyond the listed size is enough to know it is wrong.
        http.ReplyCap = entry.FileSize;
        http.WholeLimitMs = int(std::min<qint64>(std::numeric_limits<int>::max(),
                                                 qint64(ReadTimeoutMs()) + entry.FileSize / 16));
        http.CancelRequested = CancelRequested;
        http.WaitInputWidget = CancelControl;
        http.OnData = [&](const QByteArray &chunk) {
            hash.addData(chunk);
            size += chunk.size();
            return file.Write(chunk);
        };
        http.OnProgress = [&](qint64 received, qint64) {
            if (OnFileProgress)
                OnFileProgress(name, received, entry.FileSize);
        };
        http.Get(address);
    } catch (const ETransportError &e) {
        outcome = e.kind() == TTransferFailure::Cancelled  ? TFetch::Cancelled
                  : e.kind() == TTransferFailure::TooLarge ? TFetch::WrongSize
                                                           : TFetch::Failed;
    } catch (const std::exception &) {
        outcome = TFetch::Failed;
    }
    if (outcome == TFetch::Kept && size != entry.FileSize)
        outcome = TFetch::WrongSize;
    if (outcome == TFetch::Kept && hash.result().toHex() != entry.Checksum.toLatin1().toLower())
        outcome = TFetch::WrongChecksum;
    if (outcome != TFetch::Kept) {
        file.Discard();
        return outcome;
    }
    if (!file.Commit())
        return TFetch::Failed;
    if (OnFileProgress)
        OnFileProgress(name, size, size);
    bool cancel = false;
    if (OnProgressCancel)
        OnProgressCancel(cancel);
    return TFetch::Kept;
}

void TWebUpdate_Custom::ProcessControlFile(const QByteArray &controlFile)
{
    TInternetUpdateControlFileHandler handler;
    handler.SetProgramFiles(ProgramFiles);
    handler.LoadFromBytes(controlFile);
    if (OnSelectFiles)
        OnSelectFiles(handler);
    if (handler.Count() == 0)
        return;
    Status(QStringLiteral("Download updates"), 3);
    int i = 0;
    while (i < handler.Count()) {
        const TUpdateControlEntry entry = handler.Entry(i);
        const QString name = FileNameOfURL(entry.DownloadFile);
        if (!UsableLocalName(name) || !WellFormedChecksum(entry.Checksum)) {
            Status(QStringLiteral("Cannot download update file ") + name, 2);
            ++i;
            continue;
        }
        switch (DownloadFile(SiteAddressURL + QLatin1Char('/') + entry.DownloadFile, downloadDir_, entry)) {
        case TFetch::Kept:
            Status(QStringLiteral("Download complete ") + name, 3);
            filesDownloaded_ << entry.DownloadFile;
            ++i;
            break;
        case TFetch::WrongSize:
            Status(QStringLiteral("Downloaded file ") + name + QStringLiteral(" not correct size so deleted"), 10);
            handler.DeleteEntry(i);
            break;
        case TFetch::WrongChecksum:
            Status(QStringLiteral("Downloaded file ") + name + QStringLiteral(" failed its check so deleted"), 10);
            handler.DeleteEntry(i);
            break;
        case TFetch::Failed:
            Status(QStringLiteral("Cannot download update file ") + name, 2);
            ++i;
            break;
        case TFetch::Cancelled:
            // Nothing further is fetched; what was kept stays in the folder.
            Status(QStringLiteral("Download cancelled"), 3);
            return;
        }
        if (Cancelling()) {
            Status(QStringLiteral("Download cancelled"), 3);
            return;
        }
    }
}

}  // namespace dulo
