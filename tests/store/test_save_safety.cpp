// Saving never costs the user the return: a save that fails at any step
// leaves the return and its backup as they were, a save that is killed
// leaves a return that opens, files are private to their owner, and each
// file's key has its own salt.
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/SaveOpen.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <cstdio>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace dulo;

namespace {

const QString kSafetyTfn = QStringLiteral("123 456 782");

class SaveSafety : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Smith.tax"));
        backup = dir.filePath(QStringLiteral("Smith.BAK"));
    }
    void TearDown() override
    {
        SaveStepFault = nullptr;
        test::StoreTest::TearDown();
    }

    static void Version(int n)
    {
        SetFieldStr(1, kSafetyTfn);
        SetFieldVal(45, n);
        SetFieldStr(6, QStringLiteral("version %1").arg(n));
        SetFieldLst(401, QStringList(40, QStringLiteral("a row of a grid %1").arg(n)));
    }

    static QByteArray Bytes(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static int ModeOf(const QString &name)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }

    // Opens `name` and gives the version it holds (-1 when it does not open
    // or is not one of the saved versions).
    static int OpenedVersion(const QString &name)
    {
        test::ScriptedDialogs quiet;
        TypedTaxFileNumber = kSafetyTfn;
        ReturnLoaded = false;
        const int code = OpenReturnFile(name);
        if (code != kReturnFileRead) {
            ADD_FAILURE() << "open " << code << " " << quiet.texts().join(QLatin1Char('|')).toStdString();
            return -1;
        }
        const int n = int(GetFieldVal(45, false));
        if (GetFieldStr(6) != QStringLiteral("version %1").arg(n) ||
            *GetFieldLst(401) != QStringList(40, QStringLiteral("a row of a grid %1").arg(n)))
            return -1;
        return n;
    }

    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    QString path;
    QString backup;
};

TEST_F(SaveSafety, AFailureAtAnyStepKeepsTheReturnAndItsBackup)
{
    const SaveStep steps[] = {SaveStep::Open, SaveStep::Write, SaveStep::Flush, SaveStep::SizeCheck,
                              SaveStep::Backup, SaveStep::Commit};
    Version(1);
    ASSERT_TRUE(SaveReturnFile(path));
    Version(2);
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray file = Bytes(path);
    const QByteArray bak = Bytes(backup);
    for (SaveStep step : steps) {
        SCOPED_TRACE(int(step));
        test::ScriptedDialogs dialogs;
        SaveStepFault = [step](SaveStep s) { return s == step ? ENOSPC : 0; };
        Version(3);
        EXPECT_FALSE(SaveReturnFile(path));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Error saving data: ")));
        EXPECT_TRUE(dialogs.texts()[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        EXPECT_EQ(Bytes(path), file);
        EXPECT_EQ(Bytes(backup), bak);
        EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Smith.BAK"), QStringLiteral("Smith.tax")}));
    }
    SaveStepFault = nullptr;
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(Bytes(backup), file);
    EXPECT_EQ(OpenedVersion(path), 3);
    EXPECT_EQ(OpenedVersion(backup), 2);
}

TEST_F(SaveSafety, FullSmallFileSystem)
{
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};

    path = mountPoint + QStringLiteral("/Smith.tax");
    backup = mountPoint + QStringLiteral("/Smith.BAK");
    Version(1);
    ASSERT_TRUE(SaveReturnFile(path));
    Version(2);
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray file = Bytes(path);
    const QByteArray bak = Bytes(backup);

    // Fill what is left.
    const QString fillerName = mountPoint + QStringLiteral("/filler");
    {
        QFile filler(fillerName);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    test::ScriptedDialogs dialogs;
    Version(3);
    EXPECT_FALSE(SaveReturnFile(path));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Error saving data: ")));
    EXPECT_EQ(Bytes(path), file);
    EXPECT_EQ(Bytes(backup), bak);
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Smith.BAK"), QStringLiteral("Smith.tax"), QStringLiteral("filler")}));

    ASSERT_TRUE(QFile::remove(fillerName));
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(OpenedVersion(path), 3);
    EXPECT_EQ(Bytes(backup), file);
}

TEST_F(SaveSafety, NewFilesArePrivateAndAnExistingFileKeepsItsMode)
{
    Version(1);
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(ModeOf(path), 0600);
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(ModeOf(backup), 0600);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(ModeOf(path), 0640);
    EXPECT_EQ(ModeOf(backup), 0640);
}

TEST_F(SaveSafety, EachFileHasItsOwnSalt)
{
    Version(1);
    const QString other = dir.filePath(QStringLiteral("Copy.tax"));
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_TRUE(SaveReturnFile(other));
    const TFileFraming a = ReadFileFraming(Bytes(path));
    const TFileFraming b = ReadFileFraming(Bytes(other));
    EXPECT_EQ(a.version, kSealedFileFraming);
    EXPECT_EQ(b.version, kSealedFileFraming);
    EXPECT_EQ(a.salt.size(), 16);
    EXPECT_NE(a.salt, b.salt);
    EXPECT_EQ(OpenedVersion(path), 1);
    EXPECT_EQ(OpenedVersion(other), 1);
}

TEST_F(SaveSafety, FilesInTheEarlierFramingStillOpen)
{
    // Written by the program before files carried their own salt.
    const QString fixture = QStringLiteral(DULO_TEST_SOURCE_DIR "/store/data/return_earlier_framing.tax");
    ASSERT_TRUE(QFile::copy(fixture, path));
    ASSERT_EQ(ReadFileFraming(Bytes(path)).version, kEarlierFileFraming);
    test::ScriptedDialogs dialogs;
    TypedTaxFileNumber = kSafetyTfn;
    ReturnLoaded = false;
    ASSERT_EQ(OpenReturnFile(path), kReturnFileRead);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(GetFieldVal(45, false), 1234.56L);
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Earlier framing"));
    EXPECT_EQ(*GetFieldLst(401), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(InterviewPosition.pageIndex(), 503);

    // Saved again, it gets a salt of its own; the backup is the earlier file.
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(ReadFileFraming(Bytes(path)).version, kSealedFileFraming);
    EXPECT_EQ(Bytes(backup), Bytes(fixture));
    ClearAllFields();
    TypedTaxFileNumber = kSafetyTfn;
    ReturnLoaded = false;
    ASSERT_EQ(OpenReturnFile(path), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Earlier framing"));
}

TEST_F(SaveSafety, OnlyTheOpenFilesKeyIsKept)
{
    Version(1);
    int derived = ReturnFileKeyDerivations();
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(ReturnFileKeyDerivations(), derived += 1);
    ASSERT_TRUE(SaveReturnFile(path));   // the same file again: its key is kept
    EXPECT_EQ(OpenedVersion(path), 1);
    EXPECT_EQ(ReturnFileKeyDerivations(), derived);

    // A mistyped tax file number is derived every time and never kept.
    test::ScriptedDialogs dialogs;
    for (int i = 0; i < 2; ++i) {
        TypedTaxFileNumber = QStringLiteral("876 543 210");
        ReturnLoaded = false;
        EXPECT_EQ(OpenReturnFile(path), kNotThisReturnType);
        EXPECT_EQ(ReturnFileKeyDerivations(), derived += 1);
    }
    // The failed open closed the file: its key is derived again, then kept.
    EXPECT_EQ(OpenedVersion(path), 1);
    EXPECT_EQ(ReturnFileKeyDerivations(), derived += 1);
    EXPECT_EQ(OpenedVersion(path), 1);
    EXPECT_EQ(ReturnFileKeyDerivations(), derived);
    // Opening another file replaces the kept key.
    ASSERT_TRUE(SaveReturnFile(dir.filePath(QStringLiteral("Other.tax"))));
    EXPECT_EQ(ReturnFileKeyDerivations(), derived += 1);
    EXPECT_EQ(OpenedVersion(path), 1);
    EXPECT_EQ(ReturnFileKeyDerivations(), derived += 1);
}

// Run as a separate process by the test below: saves versions 1, 2, 3 ...
// of the return named by DULO_SAVE_LOOP_FILE for ever, reporting each. With
// DULO_SAVE_LOOP_KILL_AT set it kills itself at that step of the save after
// the reported one.
TEST_F(SaveSafety, DISABLED_SaveInALoop)
{
    const QString name = qEnvironmentVariable("DULO_SAVE_LOOP_FILE");
    ASSERT_FALSE(name.isEmpty());
    const int start = qEnvironmentVariableIntValue("DULO_SAVE_LOOP_FIRST");
    bool ok = false;
    const int killAt = qEnvironmentVariableIntValue("DULO_SAVE_LOOP_KILL_AT", &ok);
    int saved = 0;
    if (ok)
        SaveStepFault = [&](SaveStep s) {
            if (saved > 0 && int(s) == killAt)
                std::raise(SIGKILL);
            return 0;
        };
    for (int n = start;; ++n) {
        Version(n);
        if (!SaveReturnFile(name))
            return;
        ++saved;
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

TEST_F(SaveSafety, KilledWhileSavingTheReturnStillOpens)
{
    constexpr int kRounds = 100;
    // Watched: nothing a killed helper leaves behind may stay in the
    // temporary folder.
    QTemporaryDir watchedTemp;
    ASSERT_TRUE(watchedTemp.isValid());
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(watchedTemp.path()));
    const auto restoreTemp = qScopeGuard([&] { hadTemp ? qputenv("TMPDIR", oldTemp) : qunsetenv("TMPDIR"); });
    // About 0.3 s a round on a quiet machine; the bound only stops a hung run.
    const QDeadlineTimer deadline(400000);
    QRandomGenerator random(20080630);
    int next = 1;
    bool backupExisted = false;
    int round = 0;
    for (; round < kRounds && !deadline.hasExpired(); ++round) {
        SCOPED_TRACE(round);
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DULO_SAVE_LOOP_FILE"), path);
        env.insert(QStringLiteral("DULO_SAVE_LOOP_FIRST"), QString::number(next));
        // A helper is killed before it removes its temporary folder: it
        // makes it inside this test's own, which goes with the test.
        env.insert(QStringLiteral("TMPDIR"), dir.path());
        // Every third round the helper kills itself at one of the steps;
        // otherwise it is killed from here at whatever point it has reached.
        if (round % 3 == 2)
            env.insert(QStringLiteral("DULO_SAVE_LOOP_KILL_AT"), QString::number(random.bounded(6)));
        helper.setProcessEnvironment(env);
        helper.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=SaveSafety.DISABLED_SaveInALoop"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(helper.waitForStarted());
        const int wanted = 1 + int(random.bounded(3));
        QByteArray output;
        int lines = 0;
        while (lines < wanted && helper.state() == QProcess::Running && !deadline.hasExpired()) {
            helper.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            output += helper.readAllStandardOutput();
            lines = int(output.count("saved "));
        }
        if (helper.state() == QProcess::Running)
            ::kill(pid_t(helper.processId()), SIGKILL);
        if (helper.state() != QProcess::NotRunning) {
            ASSERT_TRUE(helper.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime()))));
        }
        output += helper.readAllStandardOutput();
        const int lastSaved = next - 1 + int(output.count("saved "));
        ASSERT_GE(lastSaved, next) << output.constData();

        // The return holds the last reported version or the one being saved.
        const int opened = OpenedVersion(path);
        EXPECT_TRUE(opened == lastSaved || opened == lastSaved + 1) << opened << " after " << lastSaved;
        backupExisted = backupExisted || QFile::exists(backup);
        if (backupExisted) {
            const int kept = OpenedVersion(backup);
            EXPECT_TRUE(kept >= 1 && kept <= opened - 1) << kept << " beside " << opened;
        }
        next = lastSaved + 2;
    }
    EXPECT_EQ(round, kRounds) << "the rounds did not finish in time";
    EXPECT_TRUE(backupExisted);
    // The next save clears whatever an interrupted one left.
    Version(next);
    ASSERT_TRUE(SaveReturnFile(path));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Smith.BAK"), QStringLiteral("Smith.tax")}));
    const QStringList left = QDir(watchedTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

// Values no amount can hold, read from a crafted file, through the open, the
// display of every field, the recompute and the next save. Run under the
// sanitizer build, none of them may reach an undefined conversion.
TEST_F(SaveSafety, NonFiniteAndHugeAmountsFromAFile)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    struct Case {
        const char *name;
        long double value;
    } cases[] = {{"NaN", nan}, {"+Inf", inf}, {"-Inf", -inf}, {"+1e4000", 1e4000L}, {"-1e4000", -1e4000L}, {"1e18", 1e18L}};
    auto i32 = [](int32_t v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto record = [&](int field, TDataType type, long double v) {
        TFieldCell cell;
        cell.setExtended(v);
        return i32(field) + QByteArray(1, char(type)) + QByteArray(reinterpret_cast<const char *>(cell.value.data()), 10);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        QByteArray plain = ReturnFileHeader(2008).toLatin1() + i32(2) + i32(1) + i32(0);
        plain += i32(2281) + QByteArray(1, char(dtSmallStr)) + QByteArray(1, 4) + "dulo";
        plain += record(45, dtCurrency, c.value);
        plain += record(46, dtCurrencyCnt, c.value);
        for (int zoneDays : {488, 489, 490})
            plain += record(zoneDays, dtNumeric, c.value);
        plain += record(2036, dtCurrency, c.value);   // the writer's version, read on open
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TripleDESCBC(plain, ReturnFileKey(QStringLiteral("123456782")), true));
        f.close();

        TypedTaxFileNumber = kSafetyTfn;
        ReturnLoaded = false;
        ASSERT_EQ(OpenReturnFile(path), kReturnFileRead);
        for (int n = 1; n <= kFieldCount; ++n)
            (void)GetFieldText(n);
        (void)GetFieldInt(488);
        RecalculateReturnToFixedPoint();
        for (int n = 1; n <= kFieldCount; ++n)
            (void)GetFieldText(n);
        SetFieldStr(1, kSafetyTfn);
        EXPECT_TRUE(SaveReturnFile(path));
    }
    // The one conversion helper: NaN is 0, beyond the range its nearest end.
    EXPECT_EQ(ClampedInteger<int32_t>(nan), 0);
    EXPECT_EQ(ClampedInteger<int32_t>(inf), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ClampedInteger<int32_t>(-1e4000L), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(ClampedInteger<int64_t>(1e19L), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ClampedInteger<int32_t>(-12.9L), -12);
    EXPECT_EQ(FormatAmount(1e4000L, 2), QStringLiteral("92233720368547758.07"));
    EXPECT_EQ(FormatAmount(-inf, 0), QStringLiteral("-9223372036854775807"));
    EXPECT_EQ(FormatAmount(nan, 2), QStringLiteral("0.00"));
    EXPECT_EQ(FormatAmount(1234.565L, 2), QStringLiteral("1234.57"));
}

}  // namespace
