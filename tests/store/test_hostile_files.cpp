// Files that are not what the user saved: a saved return with bits changed
// anywhere is refused with a message that names its backup (never opened
// with changed amounts); a FIFO, a device or a huge file is refused before
// it is read; and a save into a folder where somebody else planted links or
// names writes no file outside it and reports what happened.
#include "platform/BoundedFile.h"
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using namespace dulo;

namespace {

const QString kHostileTfn = QStringLiteral("123456782");
const int32_t kHostileListField = 401;

std::string Joined(const QStringList &texts) { return texts.join(QLatin1Char('|')).toStdString(); }

QByteArray Bytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteHostile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class HostileFiles : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Smith.tax"));
        backup = dir.filePath(QStringLiteral("Smith.BAK"));
    }

    static void Answer(int version)
    {
        SetFieldStr(1, kHostileTfn);
        SetFieldVal(45, 5000 + version);
        SetFieldStr(6, QStringLiteral("Payer name %1").arg(version));
        SetFieldVal(86, 450.55L);
        SetFieldLst(401, QStringList(30, QStringLiteral("a grid row")));
    }

    // Opens `name` as the user would (the tax file number typed).
    static int Open(const QString &name)
    {
        TypedTaxFileNumber = kHostileTfn;
        ReturnLoaded = false;
        return OpenReturnFile(name);
    }

    QTemporaryDir dir;
    QString path;
    QString backup;
};

// A saved return (and its backup) with one bit changed at each place of the
// file: every one is refused with the damaged-file message naming the
// backup, and the return open in the store is left as it was.
TEST_F(HostileFiles, ChangedBitsAnywhereAreRefusedWithTheBackupNamed)
{
    Answer(1);
    ASSERT_TRUE(SaveReturnFile(path));
    Answer(2);
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray good = Bytes(path);
    const TFileFraming framing = ReadFileFraming(good);
    ASSERT_EQ(framing.version, kSealedFileFraming);
    const qsizetype streamStart = 9 + framing.salt.size();
    const qsizetype streamEnd = streamStart + framing.stream.size();
    ASSERT_EQ(streamEnd + 2 * kFileSealLength, good.size());

    struct Place {
        const char *name;
        qsizetype byte;
        int bit;
    };
    const Place places[] = {
        {"mark", 2, 0},
        {"version", 7, 1},
        {"salt length", 8, 3},
        {"salt", 12, 6},
        {"initial block", streamStart + 3, 0},
        {"plain header", streamStart + 8 + 20, 2},   // the year in the header
        {"body", streamStart + framing.stream.size() / 2, 5},
        {"body, an amount", streamStart + framing.stream.size() - 40, 0},
        {"last block count", streamEnd - 1, 0},
        {"last block", streamEnd - 5, 7},
        {"seal", streamEnd + 4, 4},
        {"digest", good.size() - 1, 0},
    };
    const QString message = DamagedFileMessage(path);
    EXPECT_TRUE(message.contains(QStringLiteral("is damaged")));
    EXPECT_TRUE(message.contains(backup));
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        QByteArray bad = good;
        bad[p.byte] = char(bad[p.byte] ^ (1 << p.bit));
        WriteHostile(path, bad);
        ClearAllFields();
        SetFieldStr(6, QStringLiteral("still open"));
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(path), kReturnFileAborted);
        EXPECT_EQ(Joined(dialogs.texts()), Joined({message}));
        EXPECT_EQ(GetFieldStr(6), QStringLiteral("still open"));
        EXPECT_FALSE(ReturnLoaded);
        EXPECT_TRUE(CurrentReturnFileName.isEmpty());
    }
    // Changed on purpose, with the digest made again: the keyed seal fails.
    {
        QByteArray bad = good.left(good.size() - kFileSealLength);
        bad[streamStart + 24] = char(bad[streamStart + 24] ^ 1);
        bad += QCryptographicHash::hash(bad, QCryptographicHash::Sha256);
        WriteHostile(path, bad);
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(path), kReturnFileAborted);
        EXPECT_EQ(Joined(dialogs.texts()), Joined({message}));
    }
    // A sweep over the whole file, one bit in every 29: not one opens.
    int opened = 0;
    for (qsizetype bit = 0; bit < good.size() * 8; bit += 29) {
        QByteArray bad = good;
        bad[bit / 8] = char(bad[bit / 8] ^ (1 << (bit % 8)));
        WriteHostile(path, bad);
        test::ScriptedDialogs dialogs;
        opened += Open(path) == kReturnFileRead;
    }
    EXPECT_EQ(opened, 0);
    // Cut short anywhere, the same.
    for (qsizetype keep : {qsizetype(5), qsizetype(40), good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(keep);
        WriteHostile(path, good.left(keep));
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(path), kReturnFileAborted);
        EXPECT_EQ(Joined(dialogs.texts()), Joined({message}));
    }

    // The backup named in the message opens, with the earlier answers.
    test::ScriptedDialogs dialogs;
    ASSERT_EQ(Open(backup), kReturnFileRead);
    EXPECT_EQ(GetFieldVal(45, false), 5001);
    EXPECT_EQ(GetFieldVal(86, false), 450.55L);
    // The good file opens; another tax file number is still told as that.
    WriteHostile(path, good);
    ASSERT_EQ(Open(path), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Payer name 2"));
    TypedTaxFileNumber = QStringLiteral("876543210");
    ReturnLoaded = false;
    EXPECT_EQ(OpenReturnFile(path), kNotThisReturnType);
    EXPECT_EQ(dialogs.texts().value(0), QStringLiteral("Unable to open file - ") + path);
    // Without a backup the message says so.
    ASSERT_TRUE(QFile::remove(backup));
    EXPECT_TRUE(DamagedFileMessage(path).contains(QStringLiteral("no backup")));
}

// Files written before the seal existed still open: the unsealed frame, and
// a damaged one is told as damaged in the same words.
TEST_F(HostileFiles, UnsealedFramesStillOpenAndTheirDamageIsNamed)
{
    Answer(3);
    ReturnFileWriterYear = 2008;
    SetFieldStr(2281, QStringLiteral("dulo"));
    SetFieldStr(2036, QStringLiteral("1.0.0.0"));   // a program from before the seal
    const QByteArray plain = TDuloFile::BuildPlainData();
    const QByteArray salt = NewFileSalt();
    const QByteArray key = DeriveFileKey(kHostileTfn, salt);
    WriteHostile(path, FrameFile(salt, TripleDESCBC(plain, key, true)));
    ClearAllFields();
    {
        test::ScriptedDialogs dialogs;
        ASSERT_EQ(Open(path), kReturnFileRead);
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(GetFieldVal(45, false), 5003);
    }
    WriteHostile(path, FrameFile(salt, TripleDESCBC(plain.left(plain.size() - 3), key, true)));
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(Open(path), kInvalidFieldRecord);
    EXPECT_EQ(Joined(dialogs.texts()), Joined({DamagedFileMessage(path)}));
}

// A sealed file can never be read as unsealed: its seal cut off (framing 3
// told as 2, the last 64 bytes gone), with or without changed bits, and two
// saved versions of one file pieced together are all refused as damaged.
// An unsealed file opens only when it names a writer from before the seal.
TEST_F(HostileFiles, AStrippedSealOrASpliceIsRefused)
{
    Answer(1);
    ASSERT_TRUE(SaveReturnFile(path));
    Answer(2);
    SetFieldVal(86, 1200);
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray second = Bytes(path);
    const QByteArray first = Bytes(backup);
    const TFileFraming framing = ReadFileFraming(second);
    ASSERT_EQ(framing.salt, ReadFileFraming(first).salt);   // saved again: one key for both
    const qsizetype streamStart = 9 + framing.salt.size();

    auto strip = [](QByteArray file) {
        file[7] = char(kFileFraming);
        file.chop(2 * kFileSealLength);
        return file;
    };
    const QByteArray stripped = strip(second);
    QByteArray flipped = stripped;
    flipped[stripped.size() - 40] = char(flipped[stripped.size() - 40] ^ 1);
    // The start of the first version's stream, the rest of the second's.
    const qsizetype cut = streamStart + 8 * ((framing.stream.size() / 2) / 8);
    const QByteArray spliced = strip(first).left(cut) + stripped.mid(cut);
    QByteArray sealedSplice = first.left(cut) + second.mid(cut, second.size() - cut - kFileSealLength);
    sealedSplice += QCryptographicHash::hash(sealedSplice, QCryptographicHash::Sha256);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"seal cut off", stripped},
        {"seal cut off, a bit changed", flipped},
        {"two versions pieced together, unsealed", spliced},
        {"two versions pieced together, digest made again", sealedSplice},
    };
    const QString message = DamagedFileMessage(path);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteHostile(path, c.bytes);
        ClearAllFields();
        SetFieldStr(6, QStringLiteral("still open"));
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(path), kReturnFileAborted);
        EXPECT_EQ(Joined(dialogs.texts()), Joined({message}));
        EXPECT_EQ(GetFieldStr(6), QStringLiteral("still open"));
        EXPECT_FALSE(ReturnLoaded);
    }

    // The same content unsealed opens only when its writer came before the
    // seal; a writer that is missing or not a version is not before it.
    const QByteArray salt = NewFileSalt();
    const QByteArray key = DeriveFileKey(kHostileTfn, salt);
    const struct {
        const char *writer;
        bool opens;
    } writers[] = {{"1.0.0.0", true}, {"0.9", true}, {"1.0.0.1", false}, {"1.0.1", false},
                   {"2.0.0.0", false}, {"", false},   {"1.0.0.0x", false}, {"1.0.0.0.0", false}};
    for (const auto &w : writers) {
        SCOPED_TRACE(w.writer);
        Answer(4);
        SetFieldStr(2281, QStringLiteral("dulo"));
        SetFieldStr(2036, QString::fromLatin1(w.writer));
        WriteHostile(path, FrameFile(salt, TripleDESCBC(TDuloFile::BuildPlainData(), key, true)));
        ClearAllFields();
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(path), w.opens ? kReturnFileRead : kReturnFileAborted);
        EXPECT_EQ(Joined(dialogs.texts()), w.opens ? std::string() : Joined({message}));
        EXPECT_EQ(GetFieldVal(45, false), w.opens ? 5004 : 0);
    }
}

// An empty file or one damaged at its start is told as damaged with its
// backup named (not "Invalid file format", not a wrong tax file number),
// and a backup that is damaged as well is not promised to hold the return.
TEST_F(HostileFiles, AFileDamagedAtItsStartIsToldAsDamaged)
{
    Answer(1);
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray good = Bytes(path);
    QByteArray zeroedStart = good;
    zeroedStart.replace(0, 16, QByteArray(16, '\0'));
    QByteArray randomBytes(good.size(), '\0');
    for (qsizetype i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = char((i * 2654435761u) >> 13);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"first bytes zeroed", zeroedStart},
        {"random bytes", randomBytes},
        {"a text file", QByteArray("Dear taxpayer,\nthis is a letter and no return at all.\n").repeated(8)},
        {"zeros", QByteArray(4096, '\0')},
        {"a few bytes", QByteArray("\x01\x02\x03", 3)},
    };
    const QString message = DamagedFileMessage(path);
    EXPECT_TRUE(message.contains(QStringLiteral("choose Open, pick \"Smith.BAK\"")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteHostile(path, c.bytes);
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(path), kReturnFileAborted);
        EXPECT_EQ(Joined(dialogs.texts()), Joined({message}));
    }

    // The backup damaged too: no promise that it holds the return.
    WriteHostile(backup, zeroedStart);
    const QString both = DamagedFileMessage(path);
    EXPECT_TRUE(both.contains(QStringLiteral("is damaged too"))) << both.toStdString();
    EXPECT_FALSE(both.contains(QStringLiteral("should hold")));
    WriteHostile(backup, QByteArray());
    EXPECT_EQ(DamagedFileMessage(path), both);
    EXPECT_TRUE(DamagedFileMessage(backup).contains(QStringLiteral("It is itself a backup")));
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(Open(path), kReturnFileAborted);
    EXPECT_EQ(Joined(dialogs.texts()), Joined({both}));
}

// The resident size of this process now and at its peak since the last
// HostilePeakReset, in bytes (-1 where the system does not tell).
qint64 HostileStatusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool HostilePeakReset()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
}

// A sealed return of millions of empty grid lines: reading it costs memory
// in proportion to the file, a small constant factor of it, also when the
// grid is widened as for a file of an earlier layout (no writer named).
TEST_F(HostileFiles, ReadingCostsMemoryInProportionToTheFile)
{
    const qsizetype lines = 6 * 1024 * 1024;
    for (const char *writer : {DULO_FILE_VERSION, ""}) {
        SCOPED_TRACE(writer);
        Answer(1);
        ClearField(kHostileListField);
        SetFieldStr(2281, QStringLiteral("dulo"));
        SetFieldStr(2036, QString::fromLatin1(writer));
        {
            QByteArray plain = TDuloFile::BuildPlainData();
            const int32_t len = int32_t(lines);
            plain += QByteArray::fromRawData(reinterpret_cast<const char *>(&kHostileListField), 4);
            plain += char(dtList);
            plain += QByteArray::fromRawData(reinterpret_cast<const char *>(&len), 4);
            plain += QByteArray(lines, '\n');
            const QByteArray salt = NewFileSalt();
            const QByteArray key = DeriveFileKey(kHostileTfn, salt);
            WriteHostile(path, SealFile(salt, TripleDESCBC(plain, key, true), key));
        }
        const qint64 size = QFileInfo(path).size();
        ClearAllFields();
        if (!HostilePeakReset() || HostileStatusBytes("VmHWM:") < 0)
            GTEST_SKIP() << "the peak resident size cannot be measured here";
        const qint64 before = HostileStatusBytes("VmRSS:");
        {
            test::ScriptedDialogs dialogs;
            ASSERT_EQ(Open(path), kReturnFileRead) << Joined(dialogs.texts());
        }
        const qint64 grown = HostileStatusBytes("VmHWM:") - before;
        ASSERT_NE(GetFieldLst(kHostileListField), nullptr);
        // Five cells a row, widened to six.
        EXPECT_EQ(GetFieldLst(kHostileListField)->size(), *writer ? lines : lines / 5 * 6 + lines % 5);
        RecordProperty(*writer ? "bytes_per_file_byte" : "bytes_per_file_byte_widened",
                       QString::number(double(grown) / double(size)).toStdString());
        // An empty line is one byte of the file and a list entry of 24.
        EXPECT_LE(grown, (*writer ? 30 : 34) * size) << grown / double(size) << " bytes per byte of the file";
        ClearAllFields();
    }
}

// A file whose size says less than it holds (as the kernel's own files do,
// and a file still being written): read whole while it stays within the
// cap, and refused as too large once it passes it.
TEST_F(HostileFiles, FilesHoldingMoreThanTheirSizeSaysAreReadWholeOrRefused)
{
    const QString growing = QStringLiteral("/proc/self/cmdline");
    QFile file(growing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_GT(whole.size(), 4);
    ASSERT_EQ(QFileInfo(growing).size(), 0);
    const TBoundedRead read = ReadBoundedFile(growing, kMaxReturnFileSize);
    EXPECT_EQ(read.refusal, TFileRefusal::None);
    EXPECT_EQ(read.bytes, whole);
    for (const qint64 cap : {qint64(0), qint64(3), qint64(whole.size() - 1)}) {
        const TBoundedRead capped = ReadBoundedFile(growing, cap);
        EXPECT_EQ(capped.refusal, TFileRefusal::TooLarge) << cap;
        EXPECT_TRUE(capped.bytes.isEmpty()) << cap;
    }
    EXPECT_EQ(ReadBoundedFile(growing, whole.size()).bytes, whole);

    // Read piece by piece, the same: whole within the cap, refused at the
    // byte past it, never reading further.
    for (const qint64 cap : {qint64(whole.size()), qint64(3), qint64(whole.size() - 1)}) {
        SCOPED_TRACE(cap);
        TBoundedFileReader reader(growing, cap);
        ASSERT_EQ(reader.Refusal(), TFileRefusal::None);
        QByteArray got;
        char piece[2];
        qint64 n = 0;
        while ((n = reader.Read(piece, sizeof piece)) > 0)
            got.append(piece, n);
        if (cap == whole.size()) {
            EXPECT_EQ(n, 0);
            EXPECT_EQ(got, whole);
        } else {
            EXPECT_EQ(n, -1);
            EXPECT_EQ(reader.Refusal(), TFileRefusal::TooLarge);
            EXPECT_EQ(reader.BytesRead(), cap + 1);
        }
    }
}

// What is not a regular file, or far larger than any return, is refused
// before it is read (a FIFO would block the program for good, /dev/zero
// never ends, a huge file took minutes and gigabytes).
TEST_F(HostileFiles, SpecialAndHugeFilesAreRefusedBeforeReading)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo.tax"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << std::strerror(errno);
    const QString zero = dir.filePath(QStringLiteral("zero.tax"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString folder = dir.filePath(QStringLiteral("folder.tax"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString huge = dir.filePath(QStringLiteral("huge.tax"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30));   // sparse: no disk used
    }
    const QString justUnder = dir.filePath(QStringLiteral("under.tax"));
    WriteHostile(justUnder, QByteArray(int(kMaxReturnFileSize), 'x'));

    struct Case {
        QString file;
        TFileRefusal refusal;
    };
    const Case cases[] = {
        {fifo, TFileRefusal::NotRegular},
        {zero, TFileRefusal::NotRegular},
        {folder, TFileRefusal::NotRegular},
        {huge, TFileRefusal::TooLarge},
        {justUnder, TFileRefusal::None},
        {dir.filePath(QStringLiteral("missing.tax")), TFileRefusal::Unreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const TBoundedRead read = ReadBoundedFile(c.file, kMaxReturnFileSize);
        EXPECT_EQ(read.refusal, c.refusal);
        EXPECT_LE(read.bytes.size(), kMaxReturnFileSize);
        if (c.refusal != TFileRefusal::NotRegular && c.refusal != TFileRefusal::TooLarge)
            continue;
        SetFieldStr(6, QStringLiteral("still open"));
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(Open(c.file), kReturnFileAborted);
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(dialogs.texts()[0], BoundedReadRefusalText(c.file, read, kMaxReturnFileSize));
        EXPECT_TRUE(dialogs.texts()[0].contains(c.refusal == TFileRefusal::TooLarge ? QStringLiteral("16 MB")
                                                                                     : QStringLiteral("special file")));
        EXPECT_EQ(GetFieldStr(6), QStringLiteral("still open"));
    }
}

// A return that would make a file past the open cap is never written: the
// saved file and its backup stay as they were, and both still open.
TEST_F(HostileFiles, AReturnPastTheOpenCapIsNotSaved)
{
    Answer(1);
    ASSERT_TRUE(SaveReturnFile(path));
    Answer(2);
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray saved = Bytes(path);
    const QByteArray savedBackup = Bytes(backup);
    ASSERT_FALSE(savedBackup.isEmpty());

    // About 17 MB of grid text: each row differs, as imported rows do.
    QStringList rows;
    for (int i = 0; i < 17 * 1024; ++i)
        rows << QStringLiteral("%1 ").arg(i).leftJustified(1024, QLatin1Char('x'));
    SetFieldLst(kHostileListField, rows);
    {
        test::ScriptedDialogs dialogs;
        EXPECT_FALSE(SaveReturnFile(path));
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("was not saved"))) << Joined(dialogs.texts());
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("16.0 MB"))) << Joined(dialogs.texts());
    }
    EXPECT_EQ(Bytes(path), saved);
    EXPECT_EQ(Bytes(backup), savedBackup);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    ASSERT_EQ(Open(path), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Payer name 2"));
    ASSERT_EQ(Open(backup), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Payer name 1"));
}

// ---- saving into a folder others can write ------------------------------------

class SharedFolderSave : public HostileFiles {
protected:
    void SetUp() override
    {
        HostileFiles::SetUp();
        ASSERT_TRUE(elsewhere.isValid());
        victim = elsewhere.filePath(QStringLiteral("important.txt"));
        WriteHostile(victim, "the user's other file");
        Answer(1);
    }

    // Makes `name` belong to another user; false where this test may not.
    static bool GiveAway(const QString &name)
    {
        return ::lchown(QFile::encodeName(name).constData(), 65534, 65534) == 0;
    }

    QStringList Entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir elsewhere;
    QString victim;
};

TEST_F(SharedFolderSave, PlantedLinksAndNames)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of another user needs root";

    // Somebody else's link under the name the user saves to: refused, and
    // nothing outside the folder is written.
    ASSERT_TRUE(QFile::link(victim, path));
    ASSERT_TRUE(GiveAway(path));
    {
        test::ScriptedDialogs dialogs;
        EXPECT_FALSE(SaveReturnFile(path));
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("link that another user made")));
        EXPECT_EQ(Bytes(victim), QByteArray("the user's other file"));
        EXPECT_EQ(Entries(elsewhere.path()), QStringList{QStringLiteral("important.txt")});
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
    ASSERT_TRUE(QFile::remove(path));

    // The user's own link is saved through, as before.
    const QString own = dir.filePath(QStringLiteral("Own.tax"));
    const QString ownTarget = elsewhere.filePath(QStringLiteral("Own.tax"));
    ASSERT_TRUE(QFile::link(ownTarget, own));
    {
        test::ScriptedDialogs dialogs;
        EXPECT_TRUE(SaveReturnFile(own));
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_TRUE(QFileInfo(own).isSymLink());
        EXPECT_EQ(ReadFileFraming(Bytes(ownTarget)).version, kSealedFileFraming);
    }

    // The old fixed temporary names, made first by somebody else (and a
    // link among them): the save neither fails nor writes through them.
    const QString newName = path + QStringLiteral(".new");
    const QString backupNew = backup + QStringLiteral(".new");
    WriteHostile(newName, "theirs");
    ASSERT_TRUE(GiveAway(newName));
    ASSERT_TRUE(QFile::link(victim, backupNew));
    ASSERT_TRUE(GiveAway(backupNew));
    {
        test::ScriptedDialogs dialogs;
        EXPECT_TRUE(SaveReturnFile(path));
        EXPECT_TRUE(SaveReturnFile(path));   // the second save makes the backup
        EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Bytes(newName), QByteArray("theirs"));
    EXPECT_EQ(Bytes(victim), QByteArray("the user's other file"));
    EXPECT_TRUE(QFileInfo::exists(backup));
    // Nothing of the saves is left behind: only the return, its backup, the
    // planted names and the user's link.
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("Own.tax"), QStringLiteral("Smith.BAK"),
                                                QStringLiteral("Smith.BAK.new"), QStringLiteral("Smith.tax"),
                                                QStringLiteral("Smith.tax.new")}));
    {
        test::ScriptedDialogs dialogs;
        ASSERT_EQ(Open(path), kReturnFileRead);
        ASSERT_EQ(Open(backup), kReturnFileRead);
    }
}

// A save over a file that another user planted under the name: the new
// return and its backup are the user's own with mode 0600 (never the
// planted file's 0666), the user is told, and no hard link to the planted
// file is ever made (in a shared folder a refused save could not remove it).
TEST_F(SharedFolderSave, AFileOfAnotherUserGivesItsModeToNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of another user needs root";
    WriteHostile(path, "planted by another user");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_TRUE(GiveAway(path));
    auto links = [this] {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_nlink) : -1;
    };

    // Refused at its last step: nothing but the planted file is left, and
    // it was never linked.
    int linksAtCommit = 0;
    SaveStepFault = [&](SaveStep step) {
        if (step != SaveStep::Commit)
            return 0;
        linksAtCommit = links();
        return EPERM;
    };
    {
        test::ScriptedDialogs dialogs;
        EXPECT_FALSE(SaveReturnFile(path));
    }
    SaveStepFault = nullptr;
    EXPECT_EQ(linksAtCommit, 1);
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("Smith.tax")});
    EXPECT_EQ(Bytes(path), QByteArray("planted by another user"));

    test::ScriptedDialogs dialogs;
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("belonged to another user"))) << Joined(dialogs.texts());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    ASSERT_EQ(::stat(QFile::encodeName(backup).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(Bytes(backup), QByteArray("planted by another user"));
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("Smith.BAK"), QStringLiteral("Smith.tax")}));
    ASSERT_EQ(Open(path), kReturnFileRead);
}

// A backup that cannot be made once the return is saved: the save is
// reported as done, with a warning about the backup, never as failed.
TEST_F(SharedFolderSave, ABackupThatCannotBeMadeIsReportedAsThat)
{
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_TRUE(QDir().mkpath(backup + QStringLiteral("/in the way")));   // a folder under the backup's name
    Answer(2);
    test::ScriptedDialogs dialogs;
    EXPECT_TRUE(SaveReturnFile(path));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("The return was saved, but its backup \"") + backup));
    EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::Warning);
    ASSERT_EQ(Open(path), kReturnFileRead);
    EXPECT_EQ(GetFieldVal(45, false), 5002);
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("Smith.BAK"), QStringLiteral("Smith.tax")}));
}

// What interrupted saves left is swept at the next save: only the user's
// own regular files under the temporary names of this return and its
// backup. Somebody else's file, a link (whose target stays untouched), a
// folder, and names that merely look alike are left where they are.
TEST_F(SharedFolderSave, TheSweepTakesOnlyTheUsersOwnLeftovers)
{
    ASSERT_TRUE(SaveReturnFile(path));
    auto plant = [this](const char *name) {
        const QString file = dir.filePath(QLatin1String(name));
        WriteHostile(file, "left");
        return file;
    };
    plant("Smith.tax.0123456789abcdef.new");
    plant("Smith.BAK.fedcba9876543210.new");
    const QStringList kept = {
        QStringLiteral("Smith.tax.0123456789ABCDEF.new"), QStringLiteral("Smith.tax.0123456789abcde.new"),
        QStringLiteral("Smith.tax.0123456789abcdef0.new"), QStringLiteral("Smith.tax.0123456789abcdef.new~"),
        QStringLiteral("Smith.tax-0123456789abcdef.new"), QStringLiteral("XSmith.tax.0123456789abcdef.new"),
        QStringLiteral("Smith.ta.0123456789abcdef.new"), QStringLiteral("Smith.tax.0123456789abcdef.NEW"),
        QStringLiteral("Smith.tax.0123456789abcdeg.new"), QStringLiteral("Smith.tax.1111111111111111.new"),
        QStringLiteral("Smith.tax.2222222222222222.new")};
    for (int i = 0; i < 9; ++i)
        plant(kept[i].toLatin1().constData());
    ASSERT_TRUE(QFile::link(victim, dir.filePath(kept[9])));
    ASSERT_TRUE(QDir(dir.path()).mkdir(kept[10]));
    QStringList expected = kept;
    if (::geteuid() == 0) {
        const QString theirs = plant("Smith.BAK.00000000000000aa.new");
        ASSERT_TRUE(GiveAway(theirs));
        expected << QFileInfo(theirs).fileName();
    }
    expected << QStringLiteral("Smith.BAK") << QStringLiteral("Smith.tax");
    expected.sort();

    Answer(2);
    test::ScriptedDialogs dialogs;
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_TRUE(dialogs.shown().empty()) << Joined(dialogs.texts());
    EXPECT_EQ(Entries(dir.path()), expected);
    EXPECT_EQ(Bytes(victim), QByteArray("the user's other file"));
    ASSERT_EQ(Open(path), kReturnFileRead);
    EXPECT_EQ(GetFieldVal(45, false), 5002);
}

}  // namespace
