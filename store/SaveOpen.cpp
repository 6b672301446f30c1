#include "store/SaveOpen.h"

#include "store/ReviewManager.h"
#include "platform/BoundedFile.h"
#include "platform/Cp1252.h"
#include "platform/MessageDialogs.h"
#include "platform/Settings.h"
#include "platform/VersionBlock.h"
#include "store/AgeAndUtility.h"
#include "store/Cipher.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/TextVariables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dulo {

QString CurrentPassPhrase;
int ReturnFileWriterYear = 2008;
bool ClearSTSReviewOnOpen = true;
std::function<void()> UpdateMainCaption;
std::function<int(SaveStep)> SaveStepFault;

namespace {

// ---- the key of the open file ----------------------------------------------

// The key of the return file that is open (or was saved) now, with what it
// was derived from. Keys of other files and of mistyped tax file numbers are
// never kept: each costs a fresh derivation.
struct KeptKey {
    QString fileName;
    QString passPhrase;
    int version = 0;
    QByteArray salt;
    QByteArray key;
};
KeptKey keptKey;
int keyDerivations = 0;

QByteArray DeriveCounted(const QString &passPhrase, const QByteArray &salt)
{
    ++keyDerivations;
    return DeriveFileKey(passPhrase, salt);
}

void ForgetKey() { keptKey = KeptKey(); }

// ---- writing files -----------------------------------------------------------

[[noreturn]] void FailStep(const char *what, const QString &name, int error)
{
    throw std::runtime_error(QStringLiteral("%1 \"%2\". %3")
                                 .arg(QLatin1String(what), name, QString::fromLocal8Bit(std::strerror(error)))
                                 .toStdString());
}

int Fault(SaveStep step) { return SaveStepFault ? SaveStepFault(step) : 0; }

// A random temporary name beside `path`: "<path>.<16 hex digits>.new". The
// name cannot be guessed, and each is created exclusively (O_EXCL), so
// nobody else who can write the folder can make a save fail or write
// through it by creating the name first.
QString RandomSiblingName(const QString &path)
{
    // The kernel's generator, asked directly: it is as unpredictable as the
    // library's and costs one call instead of a generator round.
    unsigned char r[8];
    if (::getrandom(r, sizeof r, 0) != ssize_t(sizeof r) && RAND_bytes(r, sizeof r) != 1)
        throw std::runtime_error("no random name available");
    return path + QLatin1Char('.') + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(r), 8).toHex()) +
           QStringLiteral(".new");
}

// Whether `entry` is a name RandomSiblingName gives for a file named
// `baseName`: the name, a dot, 16 lower-case hex digits and ".new".
bool IsSiblingNameOf(std::string_view entry, std::string_view baseName)
{
    constexpr std::string_view tail = ".new";
    if (entry.size() != baseName.size() + 1 + 16 + tail.size() || !entry.starts_with(baseName) ||
        !entry.ends_with(tail) || entry[baseName.size()] != '.')
        return false;
    for (const char c : entry.substr(baseName.size() + 1, 16))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Writes `data` to a new file beside `beside` under a random name, created
// with `mode`, and makes sure all of it is on disk; gives the name.
// `shownName` is the name used in messages. On failure nothing is left.
QString WriteNewSibling(const QString &beside, const QString &shownName, const QByteArray &data, mode_t mode)
{
    int error = Fault(SaveStep::Open);
    int fd = -1;
    QString path;
    for (int attempt = 0; !error && fd < 0 && attempt < 16; ++attempt) {
        path = RandomSiblingName(beside);
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST)
            error = errno;
    }
    if (fd < 0)
        FailStep("Cannot create file", shownName, error ? error : EEXIST);
    const QByteArray local = QFile::encodeName(path);
    auto fail = [&](const char *what, int e) {
        ::close(fd);
        ::unlink(local.constData());
        FailStep(what, shownName, e);
    };
    if (::fchmod(fd, mode) != 0)   // the umask does not narrow or widen it
        fail("Cannot create file", errno);
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        error = Fault(SaveStep::Write);
        const ssize_t n = error ? -1 : ::write(fd, p, size_t(left));
        if (n < 0 && !error && errno == EINTR)
            continue;
        if (n <= 0)
            fail("Cannot write file", error ? error : n == 0 ? ENOSPC : errno);
        p += n;
        left -= n;
    }
    error = Fault(SaveStep::Flush);
    if (error || ::fsync(fd) != 0)
        fail("Cannot write file", error ? error : errno);
    struct stat st {};
    error = Fault(SaveStep::SizeCheck);
    if (error || ::fstat(fd, &st) != 0 || st.st_size != data.size())
        fail("Cannot write file", error ? error : EIO);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(local.constData());
        FailStep("Cannot write file", shownName, e);
    }
    return path;
}

// A folder kept open from its flush to the leftovers scan.
class OpenFolder {
public:
    explicit OpenFolder(int fd) : fd_(fd) {}
    ~OpenFolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Removes what interrupted saves of `path` and its backup left in their
// folder, open as `open` (closed here): only regular files of this user
// under the random names above. The names are compared as the bytes the
// folder holds, and each file is checked and removed relative to the open
// folder, so a folder renamed meanwhile cannot redirect the removal.
void RemoveLeftovers(OpenFolder &open, const QString &path, const QString &backup)
{
    const int folder = open.release();
    if (folder < 0)
        return;
    DIR *entries = ::fdopendir(folder);
    if (!entries) {
        ::close(folder);
        return;
    }
    const QByteArray base = QFile::encodeName(QFileInfo(path).fileName());
    const QByteArray backupBase = QFile::encodeName(QFileInfo(backup).fileName());
    const uid_t self = ::geteuid();
    while (const dirent *e = ::readdir(entries)) {
        const std::string_view name(e->d_name);
        if (e->d_type == DT_DIR ||
            (!IsSiblingNameOf(name, std::string_view(base.constData(), size_t(base.size()))) &&
             !IsSiblingNameOf(name, std::string_view(backupBase.constData(), size_t(backupBase.size())))))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(entries), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == self)
            ::unlinkat(::dirfd(entries), e->d_name, 0);
    }
    ::closedir(entries);
}

// The file a save under `fileName` replaces: the name itself, or where a
// link under that name leads when this user made the link. A link somebody
// else made (in a folder others can write) is never followed: the save
// would replace a file the user never chose. `found` is what is under the
// name given, and `exists` whether there is anything.
QString SaveTarget(const QString &fileName, struct stat &found, bool &exists)
{
    QString name = fileName;
    for (int depth = 0; depth < 16; ++depth) {
        const QByteArray local = QFile::encodeName(name);
        struct stat &st = found;
        exists = ::lstat(local.constData(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode))
            return name;
        if (st.st_uid != ::geteuid())
            throw EUnusableFile(QStringLiteral("The return was not saved: \"%1\" is a link that another user made, "
                                               "and saving through it would replace a file elsewhere. Save the "
                                               "return under another name.")
                                    .arg(fileName));
        char target[4096];
        const ssize_t n = ::readlink(local.constData(), target, sizeof target - 1);
        if (n <= 0)
            FailStep("Cannot create file", fileName, n < 0 ? errno : EINVAL);
        const QString next = QFile::decodeName(QByteArray(target, int(n)));
        name = QDir::isAbsolutePath(next) ? next : QFileInfo(name).path() + QLatin1Char('/') + next;
    }
    FailStep("Cannot create file", fileName, ELOOP);
}

// Makes a rename in `folder` durable (best effort: some file systems
// refuse). Gives the folder, open for reading, or -1.
int SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        ::fsync(fd);
    return fd;
}

QString BackupName(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".BAK");
}


constexpr int kHeaderLength = 55;

QString DigitsOf(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

QString RunningProgramPath()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

// The running program's version is the one compiled into it: reading it
// back through the program's file on every save would cost a path
// resolution and the parse of its version block for the same text.
QString RunningProgramVersion() { return CompiledFileVersion(); }

void ShowError(const QString &text)
{
    MessageRequest r;
    r.text = text;
    r.caption = ApplicationTitleText();
    r.icon = BoxIcon::Error;
    PresentMessage(r);
}

// ---- writing ---------------------------------------------------------------

// Builds the plain data in one buffer that grows by doubling: each record
// part is copied straight to its place, and texts are converted into the
// buffer, never through a byte array of their own.
class Writer {
public:
    explicit Writer(qsizetype capacity) : out_(capacity, Qt::Uninitialized) {}
    void bytes(const void *p, qsizetype n) { std::memcpy(room(n), p, size_t(n)); }
    void u8(uint8_t v) { *room(1) = static_cast<char>(v); }
    void i32(int32_t v) { PutI32(room(4), v); }
    void u16(uint16_t v)
    {
        char *d = room(2);
        d[0] = char(v & 0xff);
        d[1] = char((v >> 8) & 0xff);
    }
    void chars(QStringView text) { WriteCp1252(text, room(text.size())); }
    void shortText(const QString &text)
    {
        const QStringView kept = QStringView(text).left(255);
        u8(static_cast<uint8_t>(kept.size()));
        chars(kept);
    }
    // The lines, each ended by CR LF, after their length (counting three
    // closing zeros) and before the zeros.
    void listText(const QStringList &list)
    {
        const qsizetype lengthAt = length_;
        room(4);
        for (const QString &line : list) {
            chars(line);
            bytes("\r\n", 2);
        }
        PutI32(out_.data() + lengthAt, static_cast<int32_t>(length_ - lengthAt - 4 + 3));
        bytes("\0\0\0", 3);
    }
    QByteArray take()
    {
        out_.truncate(length_);
        return std::move(out_);
    }

private:
    static void PutI32(char *d, int32_t v)
    {
        const uint32_t u = static_cast<uint32_t>(v);
        d[0] = char(u & 0xff);
        d[1] = char((u >> 8) & 0xff);
        d[2] = char((u >> 16) & 0xff);
        d[3] = char((u >> 24) & 0xff);
    }
    // `n` bytes at the end, made room for.
    char *room(qsizetype n)
    {
        if (length_ + n > out_.size())
            out_.resize(qMax(out_.size() * 2, length_ + n));
        char *d = out_.data() + length_;
        length_ += n;
        return d;
    }

    QByteArray out_;
    qsizetype length_ = 0;
};

void WriteWorksheetEntry(Writer &w, const TWorksheetRecord &rec)
{
    const TFieldCell &c = rec.cell;
    w.u16(rec.worksheet);
    w.i32(rec.field);
    w.u8(c.type);
    w.u8(c.spare);
    if (c.type == dtString || c.type == dtList) {
        static const uint8_t zeros[10] = {};
        w.bytes(zeros, 10);
    } else {
        w.bytes(c.value.data(), 10);
    }
    if (c.type == dtString) {
        w.shortText(c.heapText ? *c.heapText : QString());
    } else if (c.type == dtList) {
        if (c.list && !c.list->isEmpty())
            w.listText(*c.list);
        else
            w.i32(0);
    } else if (c.type == dtCheckBox && c.value[0] != 0) {
        w.bytes(c.value.data(), 10);
    }
}

void WriteFieldRecord(Writer &w, int n, const TFieldCell &c)
{
    auto head = [&] {
        w.i32(n);
        w.u8(c.type);
    };
    switch (c.type) {
    case dtNumeric:
        head();
        w.bytes(c.value.data(), 10);
        break;
    case dtCurrency:
    case dtCurrencyCnt:
        if (c.extended() != 0) {
            head();
            w.bytes(c.value.data(), 10);
        }
        break;
    case dtString:
        if (c.heapText) {
            head();
            w.shortText(*c.heapText);
        }
        break;
    case dtSmallStr:
        if (c.value[0] != 0) {
            head();
            const int len = c.value[0] > 9 ? 9 : c.value[0];
            w.u8(static_cast<uint8_t>(len));
            w.bytes(c.value.data() + 1, len);
        }
        break;
    case dtCheckBox:
        if (c.value[0] != 0) {
            head();
            w.bytes(c.value.data(), 10);
        }
        break;
    case dtList:
        if (c.list && !c.list->isEmpty()) {
            head();
            w.listText(*c.list);
        }
        break;
    case dtWorksheet:
        if (c.worksheets) {
            int32_t count = 0;
            for (const auto &r : *c.worksheets)
                if (r)
                    ++count;
            if (count > 0) {
                head();
                w.i32(count);
                for (const auto &r : *c.worksheets)
                    if (r)
                        WriteWorksheetEntry(w, *r);
            }
        }
        break;
    default:
        break;
    }
}

// ---- reading ---------------------------------------------------------------

// A cursor over the plain data that never reads past its end: every count
// and length from the file is checked against the bytes left.
class Reader {
public:
    explicit Reader(const QByteArray &data) : p_(reinterpret_cast<const uint8_t *>(data.constData())), left_(data.size()) {}
    qsizetype left() const { return left_; }
    bool take(void *dst, qsizetype n)
    {
        if (n < 0 || n > left_)
            return false;
        std::memcpy(dst, p_, static_cast<size_t>(n));
        p_ += n;
        left_ -= n;
        return true;
    }
    bool skip(qsizetype n)
    {
        if (n < 0 || n > left_)
            return false;
        p_ += n;
        left_ -= n;
        return true;
    }
    bool u8(uint8_t &v) { return take(&v, 1); }
    bool u16(uint16_t &v)
    {
        uint8_t b[2];
        if (!take(b, 2))
            return false;
        v = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool i32(int32_t &v)
    {
        uint8_t b[4];
        if (!take(b, 4))
            return false;
        v = static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
        return true;
    }
    bool shortText(QString &text)
    {
        uint8_t len = 0;
        if (!u8(len) || len > left_)
            return false;
        text = FromCp1252(reinterpret_cast<const char *>(p_), len);
        p_ += len;
        left_ -= len;
        return true;
    }
    // int32 length, then that many bytes whose text ends at the first zero.
    bool listText(int32_t len, QStringList &lines)
    {
        if (len < 0 || len > left_)
            return false;
        const char *s = reinterpret_cast<const char *>(p_);
        const char *zero = static_cast<const char *>(std::memchr(s, 0, static_cast<size_t>(len)));
        const qsizetype textLen = zero ? zero - s : len;
        lines = SplitListText(s, textLen);
        p_ += len;
        left_ -= len;
        return true;
    }

    // A string list's text: lines end at CR LF, CR or LF; a final line end
    // adds no empty line. The lines are counted first and each converted on
    // its own, so the list is the only large thing made: a text of many
    // short lines costs the list and nothing in proportion besides.
    static QStringList SplitListText(const char *text, qsizetype n)
    {
        auto forEachLine = [text, n](auto &&line) {
            qsizetype start = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const char c = text[i];
                if (c == '\r' || c == '\n') {
                    line(start, i - start);
                    if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                        ++i;
                    start = i + 1;
                }
            }
            if (start < n)
                line(start, n - start);
        };
        qsizetype count = 0;
        forEachLine([&count](qsizetype, qsizetype) { ++count; });
        QStringList lines;
        lines.reserve(count);
        forEachLine([&](qsizetype start, qsizetype length) {
            lines.append(length > 0 ? FromCp1252(text + start, length) : QString());
        });
        return lines;
    }

private:
    const uint8_t *p_;
    qsizetype left_;
};

bool ReadWorksheetEntry(Reader &r, TWorksheetRecord &rec)
{
    uint8_t type = 0;
    if (!r.u16(rec.worksheet) || !r.i32(rec.field) || !r.u8(type) || !r.u8(rec.cell.spare) || !r.take(rec.cell.value.data(), 10))
        return false;
    rec.cell.type = static_cast<TDataType>(type);
    switch (rec.cell.type) {
    case dtString: {
        rec.cell.zeroValue();
        QString text;
        if (!r.shortText(text))
            return false;
        rec.cell.heapText = std::make_unique<QString>(text);
        return true;
    }
    case dtList: {
        rec.cell.zeroValue();
        int32_t len = 0;
        if (!r.i32(len))
            return false;
        auto list = std::make_unique<QStringList>();
        if (len > 0 && !r.listText(len, *list))
            return false;
        if (len < 0)
            return false;
        rec.cell.list = std::move(list);
        return true;
    }
    case dtCheckBox:
        if (rec.cell.value[0] != 0)
            return r.take(rec.cell.value.data(), 10);
        return true;
    case dtSmallStr:
        if (rec.cell.value[0] > 9)
            rec.cell.value[0] = 9;
        return true;
    default:
        return true;
    }
}

// Reads one field record's value part into the cell; false when the record
// is cut short or its counts do not fit the bytes left.
bool ReadFieldValue(Reader &r, TFieldCell &cell)
{
    switch (cell.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
    case dtCheckBox:
        return r.take(cell.value.data(), 10);
    case dtSmallStr: {
        uint8_t len = 0;
        if (!r.u8(len))
            return false;
        uint8_t buf[255];
        if (!r.take(buf, len))
            return false;
        const uint8_t kept = len > 9 ? 9 : len;
        cell.value.fill(0);
        cell.value[0] = kept;
        std::memcpy(cell.value.data() + 1, buf, kept);
        return true;
    }
    case dtString: {
        QString text;
        if (!r.shortText(text))
            return false;
        cell.heapText = std::make_unique<QString>(text);
        return true;
    }
    case dtList: {
        int32_t len = 0;
        auto list = std::make_unique<QStringList>();
        if (!r.i32(len) || !r.listText(len, *list))
            return false;
        cell.list = std::move(list);
        return true;
    }
    case dtWorksheet: {
        int32_t count = 0;
        if (!r.i32(count) || count < 0 || count > r.left() / 18)
            return false;
        auto list = std::make_unique<TWorksheetList>();
        list->reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            auto rec = std::make_unique<TWorksheetRecord>();
            if (!ReadWorksheetEntry(r, *rec)) {
                cell.worksheets = std::move(list);
                return false;
            }
            list->push_back(std::move(rec));
        }
        cell.worksheets = std::move(list);
        return true;
    }
    default:
        return true;   // dtNone and unknown codes carry no value part
    }
}

// The program version that a plain return names as its writer (field
// 2036), read without touching the store; empty when it names none or its
// records cannot be read that far.
QString WriterVersionOf(const QByteArray &plain)
{
    Reader r(plain);
    int32_t section = 0, screen = 0, historyCount = 0;
    if (!r.skip(kHeaderLength) || !r.i32(section) || !r.i32(screen) || !r.i32(historyCount) || historyCount < 0 ||
        !r.skip(qsizetype(historyCount) * 4))
        return {};
    TFieldCell scratch;
    while (r.left() >= 4) {
        int32_t n = 0;
        uint8_t type = 0;
        r.i32(n);
        if (!FieldCell(n) || !r.u8(type))
            return {};
        scratch.freeContent();
        scratch.zeroValue();
        scratch.type = static_cast<TDataType>(type);
        if (!ReadFieldValue(r, scratch))
            return {};
        if (n == 2036)
            return CellDisplayText(scratch);
    }
    return {};
}

// The program version that first sealed the files it saved. Every earlier
// one wrote the unsealed frame; this one and every later one seal, so an
// unsealed frame that names one of them as its writer had its seal cut off.
constexpr int kFirstSealingWriter[] = {1, 0, 0, 1};

// True when `version` ("1.0.0.0") names a program from before the seal.
bool WrittenBeforeTheSeal(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (version.isEmpty() || parts.size() > 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = true;
        const int part = i < parts.size() ? parts[i].toInt(&ok) : 0;
        if (!ok || part < 0)
            return false;
        if (part != kFirstSealingWriter[i])
            return part < kFirstSealingWriter[i];
    }
    return false;
}

// The failure state of every read that did not succeed.
void EnterFailedOpenState()
{
    ForgetKey();
    CurrentPassPhrase.clear();
    CurrentReturnFileName.clear();
    ReturnLoaded = false;
    InterviewPosition.section = 0;
    InterviewPosition.screen = 0;
}

// Inserts an empty cell at column `col` (after the last when `col` is
// `width` or more) of every whole row of `width` cells; cells after the last
// whole row stay after it. Done in place, from the end: no second list.
void InsertColumn(QStringList &list, int width, int col)
{
    const qsizetype oldSize = list.size();
    const qsizetype rows = oldSize / width;
    const int gap = col < width ? col : width;
    list.resize(oldSize + rows);
    for (qsizetype i = oldSize - 1; i >= rows * width; --i)
        list[i + rows].swap(list[i]);
    for (qsizetype r = rows - 1; r >= 0; --r) {
        const qsizetype from = r * width;
        const qsizetype to = r * (width + 1);
        for (int c = width - 1; c >= 0; --c)
            list[to + (c < gap ? c : c + 1)].swap(list[from + c]);
        list[to + gap] = QString();
    }
}

}  // namespace

QString HelpDeskPhone()
{
    const QVariant v = ReadRegistryValue(RegistryRoot::LocalMachine, ClientSettingsKeyPath(), QStringLiteral("HelpDeskPhone"));
    return v.isValid() && !v.toString().isEmpty() ? v.toString() : QStringLiteral("1300 385 608");
}

QByteArray ReturnFileKey(const QString &passPhrase, int length)
{
    return DeriveFileKey(passPhrase, EarlierFileSalt(), length);
}

int ReturnFileKeyDerivations() { return keyDerivations; }

QString ReturnFileHeader(int year)
{
    return QStringLiteral("Electronic Pellbok'") + QString::asprintf("%.4d", year) +
           QStringLiteral(" for Quarbel National Registrar ");
}

bool SameProgramAsFile()
{
    return ApplicationCodeOf(QFileInfo(RunningProgramPath()).fileName()) == ApplicationCodeOf(GetFieldStr(2281));
}

void UpgradeTableField(int field)
{
    if (FieldIsEmpty(field))
        return;
    QStringList *list = GetFieldLst(field);
    if (!list)
        return;
    auto setInRows = [list](int width, bool onlyFilledRows, int col1, const QString &v1, int col2, const QString &v2) {
        const qsizetype rows = list->size() / width;
        for (qsizetype r = 0; r < rows; ++r) {
            if (onlyFilledRows && (*list)[r * width].isEmpty())
                continue;
            (*list)[r * width + col1] = v1;
            if (col2 >= 0)
                (*list)[r * width + col2] = v2;
        }
    };
    switch (field) {
    case 401:
        InsertColumn(*list, 5, 4);
        setInRows(6, false, 5, QStringLiteral("N"), -1, QString());
        break;
    case 447:
        InsertColumn(*list, 4, 4);
        setInRows(5, true, 3, QStringLiteral("N"), 4, QStringLiteral("3"));
        break;
    case 403:
    case 404:
    case 405:
    case 408: {
        const int width = field == 403 ? 2 : field == 404 ? 8 : field == 405 ? 3 : 10;
        InsertColumn(*list, width, width);
        InsertColumn(*list, width + 1, width + 1);
        setInRows(width + 2, true, width, QStringLiteral("N"), width + 1, QStringLiteral("3"));
        break;
    }
    default:
        break;
    }
}

// ---- TDuloFile -------------------------------------------------------------

TDuloFile::TDuloFile(const QString &fileName) : fileName_(fileName) {}

void TDuloFile::StoreReviewState()
{
    auto listOf = [](int field) {
        QStringList *l = GetFieldLst(field);
        if (!l) {
            SetFieldLst(field, new QStringList);
            l = GetFieldLst(field);
        }
        if (l)
            l->clear();
        return l;
    };
    if (QStringList *review = listOf(2031))
        TReviewManager::GetReviewList(*review);
    if (QStringList *lookups = listOf(2049))
        TReviewManager::GetLookupRegistrations(*lookups);
    if (!LodgedMarkerSet() && FieldHasData(1479) && FieldHasData(1478) && FieldHasData(1490))
        SetLodgedMarker();
}

namespace {

// Readies the backup of `fileName` as it is now under a random temporary
// name: a hard link, or a copy where the file system has none. Gives the
// name, empty when there is no file to back up.
QString PrepareBackup(const QString &fileName)
{
    const QByteArray file = QFile::encodeName(fileName);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) {
        if (errno == ENOENT)
            return {};
        FailStep("Cannot open file", fileName, errno);
    }
    const QString backup = BackupName(fileName);
    const int error = Fault(SaveStep::Backup);
    if (error)
        FailStep("Cannot create file", backup, error);
    // Only a file of the user's own is linked: a link to another user's
    // file is theirs to read and write, and in a shared folder the user
    // could not even remove it again.
    const bool own = st.st_uid == ::geteuid();
    for (int attempt = 0; own && attempt < 16; ++attempt) {
        const QString temporary = RandomSiblingName(backup);
        if (::link(file.constData(), QFile::encodeName(temporary).constData()) == 0)
            return temporary;
        if (errno != EEXIST)
            break;
    }
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly))
        FailStep("Cannot open file", fileName, errno ? errno : EIO);
    const QByteArray bytes = source.read(st.st_size + 1);
    if (bytes.size() != st.st_size)
        FailStep("Cannot open file", fileName, EIO);
    return WriteNewSibling(backup, backup, bytes, own ? (st.st_mode & 07777) : mode_t(0600));
}

void DropBackup(const QString &temporary)
{
    if (!temporary.isEmpty())
        ::unlink(QFile::encodeName(temporary).constData());
}

// Renames the readied backup over the earlier one; 0 or the errno.
int PlaceBackup(const QString &temporary, const QString &fileName)
{
    if (temporary.isEmpty())
        return 0;
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(BackupName(fileName)).constData()) != 0) {
        const int e = errno;
        DropBackup(temporary);
        return e;
    }
    return 0;
}

}  // namespace

bool IsBackupFileName(const QString &fileName)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("BAK"), Qt::CaseInsensitive) == 0;
}

namespace {

// Whether the backup's frame is whole, as far as can be told without its
// key: a sealed backup's digest holds; an unsealed one is at least a frame.
bool BackupLooksWhole(const QString &backup)
{
    const TBoundedRead read = ReadBoundedFile(backup, kMaxReturnFileSize);
    if (!read.ok())
        return false;
    try {
        return ReadFileFraming(read.bytes).stream.size() >= 16;
    } catch (const ECipherException &) {
        return false;
    }
}

}  // namespace

QString DamagedFileMessage(const QString &fileName)
{
    QString text = QStringLiteral("The file \"%1\" is damaged: part of it is no longer as it was saved, so it "
                                  "cannot be opened.")
                       .arg(fileName);
    const QString backup = BackupName(fileName);
    if (IsBackupFileName(fileName) || QFileInfo(backup) == QFileInfo(fileName))
        text += QStringLiteral("\r\rIt is itself a backup: there is no earlier copy of the return to open instead.");
    else if (!QFileInfo::exists(backup))
        text += QStringLiteral("\r\rThere is no backup of it (\"%1\") to open instead.").arg(backup);
    else if (!BackupLooksWhole(backup))
        text += QStringLiteral("\r\rIts backup \"%1\" is damaged too, so the return cannot be opened from it either.")
                    .arg(backup);
    else
        text += QStringLiteral("\r\rIts backup \"%1\" should hold the return as it was at the save before. To "
                               "use it, choose Open, pick \"%2\", and then save the return under a name ending "
                               "in \".tax\".")
                    .arg(backup, QFileInfo(backup).fileName());
    return text;
}

void TDuloFile::MakeBackup()
{
    // At every instant a backup exists once one has existed: the new one is
    // made under a temporary name and renamed over the earlier one.
    const QString temporary = PrepareBackup(fileName_);
    if (const int e = PlaceBackup(temporary, fileName_))
        FailStep("Cannot create file", BackupName(fileName_), e);
}

QByteArray TDuloFile::BuildPlainData()
{
    Writer w(64 * 1024);
    w.chars(ReturnFileHeader(ReturnFileWriterYear));
    int32_t section = InterviewPosition.section;
    int32_t screen = InterviewPosition.screen;
    if (section == 3 && (screen == 11 || screen == 12))
        screen = 10;
    w.i32(section);
    w.i32(screen);
    w.i32(static_cast<int32_t>(InterviewHistory.size()));
    for (int32_t page : InterviewHistory)
        w.i32(page);
    // The lodgment password (field 1482) stays in memory only: the file's
    // key derives from the tax file number, so anyone holding the file
    // could read it. Every road that needs it asks for it again.
    for (int n = 1; n <= kFieldCount; ++n)
        if (const TFieldCell *c = FieldCell(n); c && n != 1482)
            WriteFieldRecord(w, n, *c);
    return w.take();
}

void TDuloFile::EncryptAndStore(const QString &passPhrase)
{
    warning_.clear();
    // Saving under a backup's name would make the file its own backup: the
    // save's last step would put the earlier file back over the new one.
    if (IsBackupFileName(fileName_))
        throw EUnusableFile(QStringLiteral("The return was not saved: \"%1\" is the name of a backup. Save the "
                                           "return under a name ending in \".tax\".")
                                .arg(fileName_));
    // The file keeps its salt (and the key kept for it) while it is saved
    // again under the same name and pass phrase; any other save gets a new
    // salt, so no two files share one.
    KeptKey keying;
    if (keptKey.version == kSealedFileFraming && keptKey.fileName == fileName_ && keptKey.passPhrase == passPhrase) {
        keying = keptKey;
    } else {
        keying.fileName = fileName_;
        keying.passPhrase = passPhrase;
        keying.version = kSealedFileFraming;
        keying.salt = NewFileSalt();
        keying.key = DeriveCounted(passPhrase, keying.salt);
    }
    const QByteArray data = SealFile(keying.salt, TripleDESCBC(plain_, keying.key, true), keying.key);
    // A file past the open cap could never be read back: refuse it before
    // anything on disk changes, so the return and its backup stay readable.
    if (data.size() > kMaxReturnFileSize)
        throw EUnusableFile(QStringLiteral("The return was not saved: it would make a file of %1 MB, more than the "
                                           "%2 MB a return file may have to be opened again. Remove some of its "
                                           "worksheets or rows and save again.")
                                .arg(QString::number(double(data.size()) / (1024.0 * 1024.0), 'f', 1),
                                     QString::number(double(kMaxReturnFileSize) / (1024.0 * 1024.0), 'f', 1)));

    // A link the user made is saved through: the file it names is the one
    // replaced. Anybody else's link is refused (SaveTarget).
    struct stat st {};
    bool exists = false;
    const QString target = SaveTarget(fileName_, st, exists);
    const QByteArray local = QFile::encodeName(target);
    // The mode of a file the user owns is kept. Anybody else's file (planted
    // under the chosen name) gives its mode to nothing: the return and its
    // backup become the user's own files that only the user can read.
    const bool othersFile = exists && st.st_uid != ::geteuid();
    const mode_t mode = exists && !othersFile ? (st.st_mode & 07777) : mode_t(0600);

    // The new file is written whole beside the return and the backup readied
    // before either replaces anything; a failure until the new file takes
    // the return's name leaves the return and its backup as they were.
    const QString temporary = WriteNewSibling(target, fileName_, data, mode);
    const QByteArray localTemporary = QFile::encodeName(temporary);
    QString backupTemporary;
    try {
        backupTemporary = PrepareBackup(target);
    } catch (...) {
        ::unlink(localTemporary.constData());
        throw;
    }
    int error = Fault(SaveStep::Commit);
    if (error || ::rename(localTemporary.constData(), local.constData()) != 0) {
        error = error ? error : errno;
        ::unlink(localTemporary.constData());
        DropBackup(backupTemporary);
        FailStep("Cannot write file", fileName_, error);
    }
    // From here the return is saved: what follows can only cost the backup,
    // which is reported as that and not as a failed save.
    OpenFolder folder(SyncFolder(QFileInfo(target).path()));
    keptKey = keying;
    if (othersFile)
        warning_ = QStringLiteral("The return was saved. The file \"%1\" that it replaced belonged to another "
                                  "user; the return is now in a file of your own that only you can read and write.")
                       .arg(fileName_);
    if (const int e = PlaceBackup(backupTemporary, target)) {
        if (!warning_.isEmpty())
            warning_ += QStringLiteral("\r\r");
        warning_ += QStringLiteral("The return was saved, but its backup \"%1\" could not be made. %2")
                        .arg(BackupName(target), QString::fromLocal8Bit(std::strerror(e)));
    }
    RemoveLeftovers(folder, target, BackupName(target));
}

void TDuloFile::Save()
{
    SetFieldStr(2281, ApplicationCodeOf(QFileInfo(RunningProgramPath()).fileName()));
    SetFieldStr(2036, RunningProgramVersion());
    StoreReviewState();
    if (fileName_.isEmpty())
        return;
    SetFieldStr(1300, QStringLiteral("EI"));
    CurrentPassPhrase = DigitsOf(GetFieldStr(1));
    SetFieldInt(960, 60012);
    plain_ = BuildPlainData();
    EncryptAndStore(CurrentPassPhrase);
}

int TDuloFile::ReadPlainData(const QByteArray &plain, const QString &fileName)
{
    Reader r(plain);
    ClearAllFields();
    ClearHistory();
    // Header already checked by the caller.
    r.skip(kHeaderLength);
    int32_t section = 0, screen = 0, historyCount = 0;
    bool historyWhole = r.i32(section) && r.i32(screen) && r.i32(historyCount);
    InterviewPosition.section = section;
    InterviewPosition.screen = screen;
    for (int32_t i = 0; historyWhole && i < historyCount; ++i) {
        int32_t page = 0;
        if (!r.i32(page)) {
            historyWhole = false;
            break;
        }
        InterviewHistory.append(page);
    }
    if (section == 0 && screen == 50 && !InterviewHistory.isEmpty()) {
        InterviewPosition.section = InterviewHistory.last() / 100;
        InterviewPosition.screen = InterviewHistory.last() % 100;
    }
    int code = kReturnFileRead;
    bool damaged = false;
    while (historyWhole && r.left() >= 4) {
        int32_t n = 0;
        r.i32(n);
        TFieldCell *cell = FieldCell(n);
        uint8_t type = 0;
        if (!cell || !r.u8(type)) {
            code = kInvalidFieldRecord;
            damaged = true;
            break;
        }
        cell->freeContent();
        cell->zeroValue();
        cell->type = static_cast<TDataType>(type);
        if (!ReadFieldValue(r, *cell)) {
            ClearCell(*cell);
            code = kInvalidFieldRecord;
            damaged = true;
            break;
        }
        ReturnLoaded = true;
    }

    if (GetFieldText(2036).isEmpty())
        for (int f : {401, 403, 404, 405, 408, 447})
            UpgradeTableField(f);

    // A record that cannot be read: the file was cut short or changed. That
    // is what the user is told, and nothing else: the records after the
    // damage (the writer's name among them) are missing, so the file must
    // not be blamed on another program. The roll-over reads quietly and
    // says so itself, naming the user's file.
    if (damaged) {
        if (!RollOverMode)
            ShowError(DamagedFileMessage(fileName));
        EnterFailedOpenState();
        return code;
    }

    if (RollOverMode || SameProgramAsFile()) {
        if (UpdateMainCaption)
            UpdateMainCaption();
        if (const QStringList *regs = GetFieldLst(2049))
            TReviewManager::SetRegistrations(*regs);
        TReviewManager::SetReviewList(GetFieldLst(2031));
        if (ClearSTSReviewOnOpen)
            TReviewManager::ClearReview(QStringLiteral("TQSTS_01a"));
    } else {
        const QString t1 = ApplicationTitle(GetFieldStr(2281));
        const QString t2 = ApplicationTitle(ApplicationCodeOf(QFileInfo(RunningProgramPath()).fileName()));
        ShowError(QStringLiteral("Unable to open file - ") + fileName + QStringLiteral("\r\r") +
                  QStringLiteral("The file was created using ") + t1 + QStringLiteral(" and cannot be opened in ") + t2 +
                  QStringLiteral(".") + QStringLiteral("\r\n") + QStringLiteral("Try opening the file in ") + t1 +
                  QStringLiteral("."));
        code = kOtherProgram;
    }
    if (code != kReturnFileRead)
        EnterFailedOpenState();
    return code;
}

int TDuloFile::Load()
{
    const QString pass = (!ReturnLoaded || !TypedTaxFileNumber.isEmpty()) ? TypedTaxFileNumber : GetFieldStr(1);
    CurrentPassPhrase = DigitsOf(pass);

    const TBoundedRead read = ReadBoundedFile(fileName_, kMaxReturnFileSize);
    if (read.refusal == TFileRefusal::Unreadable)
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(fileName_, QString::fromLocal8Bit(std::strerror(read.error)))
                                     .toStdString());
    if (!read.ok())
        throw EUnusableFile(BoundedReadRefusalText(fileName_, read, kMaxReturnFileSize));
    const QByteArray &bytes = read.bytes;
    ReturnLoaded = false;
    CurrentReturnFileName = fileName_;

    TFileFraming framing;
    try {
        framing = ReadFileFraming(bytes);
    } catch (const EDamagedFraming &) {
        throw EUnusableFile(DamagedFileMessage(fileName_));
    }
    KeptKey keying;
    if (keptKey.fileName == fileName_ && keptKey.passPhrase == CurrentPassPhrase && keptKey.version == framing.version &&
        keptKey.salt == framing.salt) {
        keying = keptKey;
    } else {
        keying.fileName = fileName_;
        keying.passPhrase = CurrentPassPhrase;
        keying.version = framing.version;
        keying.salt = framing.salt;
        keying.key = DeriveCounted(CurrentPassPhrase, framing.salt);
    }
    ForgetKey();
    try {
        if (!FileSealHolds(framing, keying.key)) {
            // Either another tax file number (its key fails the seal, and the
            // header does not decipher: the reader says so as for any wrong
            // number) or the file was changed after it was saved.
            const QByteArray plain = TripleDESCBC(framing.stream, keying.key, false);
            if (plain.startsWith(QByteArrayLiteral("Electronic")))
                throw EUnusableFile(DamagedFileMessage(fileName_));
        }
        if (framing.version == kFileFraming) {
            // Only a program from before the seal wrote the unsealed frame.
            // A file that names a later writer was sealed and had its seal
            // cut off (or is pieced together from sealed files): refused
            // as damaged, whatever it holds.
            const QByteArray plain = TripleDESCBC(framing.stream, keying.key, false);
            if (plain.startsWith(QByteArrayLiteral("Electronic")) && !WrittenBeforeTheSeal(WriterVersionOf(plain)))
                throw EUnusableFile(DamagedFileMessage(fileName_));
        }
        const int code = ReadEnciphered(framing.stream, keying.key);
        if (code == kReturnFileRead)
            keptKey = keying;
        return code;
    } catch (const EDamagedFraming &) {
        throw EUnusableFile(DamagedFileMessage(fileName_));
    } catch (const ECipherException &) {
        // A frame whose stream is too short for even its two blocks.
        throw EUnusableFile(DamagedFileMessage(fileName_));
    }
}

int TDuloFile::ReadEnciphered(const QByteArray &enciphered, const QByteArray &key)
{
    plain_ = TripleDESCBC(enciphered, key, false);
    const int expectedYear = RollOverMode ? 2007 : 2008;
    const QString expected = ReturnFileHeader(expectedYear);
    const QString header = FromCp1252(plain_.left(kHeaderLength));
    if (header != expected) {
        auto otherYear = [&](const QString &h) {
            return h.left(10) == QLatin1String("Electronic") && h.mid(19, 4) != expected.mid(19, 4);
        };
        int code = kNotThisReturnType;
        if (otherYear(header)) {
            code = kOtherYear;
        } else {
            QByteArray earlier;
            try {
                // The earlier layout's 16-byte key is the start of the same
                // derivation.
                earlier = TripleDESECBDecipherEarlier(enciphered, key.left(16));
            } catch (const ECipherException &) {
            }
            if (otherYear(FromCp1252(earlier.left(kHeaderLength))))
                code = kOtherYear;
        }
        if (!RollOverMode)
            ShowError(QStringLiteral("Unable to open file - ") + fileName_);
        EnterFailedOpenState();
        return code;
    }
    return ReadPlainData(plain_, fileName_);
}

bool TDuloFile::ShowOpenError(int code)
{
    if (code == kReturnFileRead)
        return false;
    if (code == kReturnFileAborted)
        return true;   // its message has been shown already
    if (code == kNotThisReturnType)
        ShowError(QStringLiteral("The data file you are opening is not for this return type. Error code ") +
                  QString::number(code) + QStringLiteral("."));
    else
        ShowError(QStringLiteral("An error has occurred while opening this file.\rContact the Dulo help desk on ") +
                  HelpDeskPhone() + QStringLiteral(" and quote error code ") + QString::number(code) + QStringLiteral("."));
    return true;
}

// ---- wrappers ----------------------------------------------------------------

namespace {
void ShowSaveError(const std::exception &e)
{
    MessageRequest r;
    r.text = QStringLiteral("Error saving data: %1").arg(QString::fromLocal8Bit(e.what()));
    r.caption = ApplicationTitleText();
    PresentMessage(r);
}
}  // namespace

bool SaveReturnFile(const QString &fileName)
{
    try {
        TDuloFile file(fileName);
        file.Save();
        if (!file.Warning().isEmpty()) {
            MessageRequest r;
            r.text = file.Warning();
            r.caption = ApplicationTitleText();
            r.icon = BoxIcon::Warning;
            PresentMessage(r);
        }
        return true;
    } catch (const EUnusableFile &e) {
        ShowError(QString::fromStdString(e.what()));
        return false;
    } catch (const std::exception &e) {
        ShowSaveError(e);
        return false;
    }
}

int OpenReturnFile(const QString &fileName)
{
    try {
        TDuloFile file(fileName);
        return file.Load();
    } catch (const EUnusableFile &e) {
        EnterFailedOpenState();
        ShowError(QString::fromStdString(e.what()));
        return kReturnFileAborted;
    } catch (const std::exception &e) {
        EnterFailedOpenState();
        ShowSaveError(e);
        return kReturnFileAborted;
    }
}

}  // namespace dulo
