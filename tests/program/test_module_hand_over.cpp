// The hand-over of module pages, driven through the program's own main
// window and frame against small test libraries placed in the module folder:
// finding and checking the file, the call, the return, the read-back and the
// failures around them.
#include "tests/program/ProgramFixture.h"

#include "framework/Textlbl.h"
#include "platform/VersionBlock.h"
#include "store/LodgedLock.h"
#include "store/SaveOpen.h"

#include <QFile>
#include <QFileDevice>
#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

namespace dulo {
namespace {

const char *const kScriptedCGT = "dulo_test_scripted_cgt.so";
const char *const kScriptedFTB = "dulo_test_scripted_ftb.so";

// A plain text field that no calculation touches.
constexpr int kMark = 2040;

QString OtherVersion() { return QStringLiteral("2007.1.0.0"); }

class ModuleHandOverTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The script and the records are properties of qApp, which outlives each test, so entries
        // left by an earlier test are cleared before this one writes anything.
        ClearScript();
        returnFile_ = FilePath(QStringLiteral("return.tax"));
        SetFieldStr(1, QStringLiteral("123456782"));
        SetFieldStr(kMark, QStringLiteral("PROGRAM"));
        CurrentReturnFileName = returnFile_;
        TypedTaxFileNumber = QStringLiteral("123456782");
        // Every test starts from this saved return: the tax file number in field 1 and "PROGRAM"
        // in kMark. A later read-back can be told apart by kMark's value (PROGRAM, CHANGED,
        // MODULE). A fatal failure here ends the set-up, and gtest then does not run the test
        // body.
        ASSERT_TRUE(SaveReturnFile(returnFile_));
    }

    void TearDown() override
    {
        // Both modules are freed whatever the test did. Otherwise a library left loaded after a
        // failed assertion would stay mapped and upset the next test's Mapped checks, which read
        // this same process's maps.
        FreeModuleLibrary(mkCGT);
        FreeModuleLibrary(mkFTB);
        ClearScript();
        ProgramTest::TearDown();
    }

    // Places a copy of a built test library in the module folder under
    // `name`, with a version block of `version` appended (none when null).
    void Place(const char *library, const QString &name, const QString &version = CompiledFileVersion())
    {
        // DULO_TEST_MODULE_DIR is a string literal joined at compile time with "/", so the built
        // library is read from the build's module directory, not from the module folder the
        // program searches.
        QFile built(QStringLiteral(DULO_TEST_MODULE_DIR "/") + QLatin1String(library));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << built.fileName().toStdString();
        QByteArray bytes = built.readAll();
        // Only a null QString skips the block: passing QString() gives a file with no version
        // block at all. An empty but non-null string would still append a block, with an empty
        // version.
        if (!version.isNull())
            bytes += BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), version}});
        // The copy goes under the name the program looks for. The same library can therefore stand
        // in for either module, or carry the wrong exports for the name it has.
        WriteFile(ModulePath(name), bytes);
    }
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // Truncate makes a shorter write replace a longer earlier file entirely. In a static void
        // helper, ASSERT only returns from the helper, and the caller goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty bytes, so a comparison with an empty
        // QByteArray doubles as "no file was written".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Whether the module file at `path`, or the private copy the program
    // loads of it (named after the file), is mapped into this process.
    static bool Mapped(const QString &path)
    {
        const QByteArray maps = ReadFile(QStringLiteral("/proc/self/maps"));
        return maps.contains(path.toUtf8()) ||
               maps.contains("/memfd:" + QFileInfo(path).fileName().toUtf8() + " (deleted)");
    }

    // The test libraries' script and records: properties of the application.
    static void Script(const char *name, const QVariant &value)
    {
        // Entries are named "duloTestModule.<name>". The test writes script entries such as
        // failedIndex, fileBytes and releaseResult; the libraries, running inside this process,
        // read them and write records such as runs, export and page.
        qApp->setProperty((QByteArray("duloTestModule.") + name).constData(), value);
    }
    static QVariant Recorded(const char *name) { return qApp->property((QByteArray("duloTestModule.") + name).constData()); }
    static void ClearScript()
    {
        // Setting a dynamic property to an invalid QVariant removes it. Afterwards
        // Recorded("runs").isValid() is false until a library runs again, and the tests read that
        // as "the module was never called".
        for (const QByteArray &name : qApp->dynamicPropertyNames())
            if (name.startsWith("duloTestModule."))
                qApp->setProperty(name.constData(), QVariant());
    }

    // The module's saved return as its release leaves it in the file.
    QByteArray ModuleSavedFile(const TInterviewPosition &position, const QList<int32_t> &history)
    {
        // The position, history and kMark are set only long enough to save a scratch file, then
        // put back. The returned bytes are what a test scripts as "fileBytes", the file the module
        // leaves behind on its release.
        const TInterviewPosition keptPosition = InterviewPosition;
        const QList<int32_t> keptHistory = InterviewHistory;
        const QString kept = GetFieldStr(kMark);
        InterviewPosition = position;
        InterviewHistory = history;
        SetFieldStr(kMark, QStringLiteral("MODULE"));
        const QString scratch = FilePath(QStringLiteral("module-saved.tax"));
        EXPECT_TRUE(SaveReturnFile(scratch));
        InterviewPosition = keptPosition;
        InterviewHistory = keptHistory;
        SetFieldStr(kMark, kept);
        // Set back to returnFile_ so the hand-over that follows passes and reads the test's return
        // rather than the scratch file, whatever the save did to the current name.
        CurrentReturnFileName = returnFile_;
        return ReadFile(scratch);
    }

    // Showing a module's page is what starts the hand-over, so entering a module is just Show.
    void Enter(int page) { Show(page); }
    void End(int message)
    {
        // The end message is posted to the frame, as a module would post it. It is then delivered
        // at once, and after it any WM_SHOWSCREEN queued for the frame, so the screen shown is
        // settled when End returns.
        PostWindowMessage(frame_, message);
        QCoreApplication::sendPostedEvents(frame_, MessageEventType(message));
        QCoreApplication::sendPostedEvents(frame_, MessageEventType(WM_SHOWSCREEN));
    }
    // During a run both the main window and the frame are hidden, so both being visible means the
    // program is back.
    bool WindowsVisible() const { return window_->isVisible() && frame_->isVisible(); }
    bool ShowsClass(const char *name) const
    {
        // A screen matches on its object name or on a class name ending in `name`, which also
        // covers a namespaced class such as dulo::TQCGT_01.
        TChildForm *screen = frame_->CurrentScreen();
        return screen && (screen->objectName() == QLatin1String(name) ||
                          QByteArray(screen->metaObject()->className()).endsWith(name));
    }

    QString returnFile_;
};

TEST_F(ModuleHandOverTest, WithoutALoadableFileTheModuleMissingPage)
{
    QFile built(QStringLiteral(DULO_TEST_MODULE_DIR "/") + QLatin1String(kScriptedCGT));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray library = built.readAll();
    const QByteArray block =
        BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), CompiledFileVersion()}});
    // Each patch overwrites bytes in place on a fresh copy of library plus block, so the length
    // never changes. Only the bytes at `offset` differ from the intact library.
    auto patched = [&](int offset, QByteArray bytes) {
        QByteArray copy = library + block;
        copy.replace(offset, bytes.size(), bytes);
        return copy;
    };
    struct Case { const char *what; int page; const char *file; QByteArray bytes; int shown; int status; };
    const Case cases[] = {
        {"no file", 2050, nullptr, {}, 2000, 3},
        {"no file", 7850, nullptr, {}, 7800, 0},
        // Damaged files, each with a matching version block where it has
        // room for one: the page says the file is damaged.
        {"text", 2050, "duloCGT2008.so", "not a library" + block, 2000, kModuleStatusCGTDamaged},
        {"text", 7850, "duloFTB.so", "not a library" + block, 7800, kModuleStatusFTBDamaged},
        {"empty", 2050, "duloCGT2008.so", QByteArray(), 2000, kModuleStatusCGTDamaged},
        {"cut short", 2050, "duloCGT2008.so", library.left(library.size() * 3 / 5) + block, 2000,
         kModuleStatusCGTDamaged},
        {"cut to its header", 7850, "duloFTB2008.so", library.left(64), 7800, kModuleStatusFTBDamaged},
        {"another machine", 2050, "duloCGT2008.so", patched(18, QByteArray("\xb7\x00", 2)), 2000,
         kModuleStatusCGTDamaged},
        {"32-bit", 2050, "duloCGT2008.so", patched(4, QByteArray("\x01", 1)), 2000, kModuleStatusCGTDamaged},
    };
    for (const Case &c : cases) {
        // The module folder is emptied and made again for each case, so a case sees only its own
        // file, or none.
        QDir(ModulePath(QString())).removeRecursively();
        QDir().mkpath(ModulePath(QString()));
        if (c.file) {
            WriteFile(ModulePath(QLatin1String(c.file)), c.bytes);
            // The intact-file check is asked directly first, then through the page, so the damaged
            // status cannot come from some other failure.
            EXPECT_FALSE(ModuleFileIntact(ModulePath(QLatin1String(c.file)))) << c.what;
        }
        Enter(c.page);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(GetFieldVal(1070), c.status) << c.what;
        // Nothing is loaded and no run is recorded, so each check happens before any load.
        EXPECT_FALSE(ModuleLoaded(mkCGT) || ModuleLoaded(mkFTB)) << c.what;
        EXPECT_FALSE(Recorded("runs").isValid()) << c.what;
        EXPECT_TRUE(WindowsVisible()) << c.what;
        if (c.status == kModuleStatusCGTDamaged || c.status == kModuleStatusFTBDamaged) {
            const TTextLbl *text = frame_->CurrentScreen()->findChild<TTextLbl *>(QStringLiteral("TextLbl1"));
            ASSERT_TRUE(text);
            EXPECT_TRUE(text->plainText().contains(QLatin1String("is damaged"))) << c.what << text->plainText().toStdString();
        }
    }
    // The whole library is intact.
    EXPECT_TRUE(ModuleFileIntact(QStringLiteral(DULO_TEST_MODULE_DIR "/") + QLatin1String(kScriptedCGT)));
}

TEST_F(ModuleHandOverTest, AnotherVersionShowsTheWrongVersionPageAndLoadsNothing)
{
    struct Case { int page; const char *library; const char *name; int shown; int status; };
    const Case cases[] = {
        {2050, kScriptedCGT, "duloCGT2008.so", 2099, 2},
        {7850, kScriptedFTB, "duloFTB.so", 7869, 1},
    };
    for (const Case &c : cases) {
        // The file itself is whole but carries another version, so the page and the status come
        // from the version check alone.
        Place(c.library, QLatin1String(c.name), OtherVersion());
        Enter(c.page);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(GetFieldVal(1070), c.status);
        // The version is read from the file without mapping it into the process.
        EXPECT_FALSE(Mapped(ModulePath(QLatin1String(c.name))));
        EXPECT_FALSE(Recorded("runs").isValid());
        EXPECT_TRUE(WindowsVisible());
    }
    // No file without a version block passes either.
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"), QString());
    Enter(2060);
    EXPECT_EQ(Shown(), 2099);
}

TEST_F(ModuleHandOverTest, TheYearFileIsTheOneCheckedAndLoaded)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    // The same library also sits under the plain name, so a Mapped check tells which of the two
    // names was loaded.
    Place(kScriptedCGT, QStringLiteral("duloCGT.so"));
    Enter(2050);
    EXPECT_TRUE(Mapped(ModulePath(QStringLiteral("duloCGT2008.so"))));
    EXPECT_FALSE(Mapped(ModulePath(QStringLiteral("duloCGT.so"))));
    // Exactly one run: only the year-named file was called.
    EXPECT_EQ(Recorded("runs").toInt(), 1);
    End(WM_MODULEBACK);

    // The version is read from the file that would be loaded, not from the
    // matching one beside it.
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"), OtherVersion());
    Enter(2050);
    EXPECT_EQ(Shown(), 2099);
    EXPECT_FALSE(Mapped(ModulePath(QStringLiteral("duloCGT2008.so"))));
    EXPECT_FALSE(Mapped(ModulePath(QStringLiteral("duloCGT.so"))));
}

TEST_F(ModuleHandOverTest, AMissingRunExportShowsTheLoadersMessageAndUnloads)
{
    // The FTB library lacks RunCGTModule, so the file passes its checks but the lookup of the CGT
    // export fails after loading.
    Place(kScriptedFTB, QStringLiteral("duloCGT2008.so"));   // exports RunFTBModule only
    Enter(2050);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    // The message names the missing export, and the library is unloaded again, so nothing stays
    // mapped.
    EXPECT_TRUE(dialogs_.shown().back().text.contains(QLatin1String("RunCGTModule")))
        << dialogs_.shown().back().text.toStdString();
    EXPECT_TRUE(WindowsVisible());
    EXPECT_FALSE(ModuleLoaded(mkCGT));
    EXPECT_FALSE(Mapped(ModulePath(QStringLiteral("duloCGT2008.so"))));
    EXPECT_FALSE(Recorded("runs").isValid());
}

TEST_F(ModuleHandOverTest, TheCallSavesHidesTheWindowsAndPassesTheTwelveArguments)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    // The window is moved first so its geometry is known; the module receives it as left, top,
    // width and height.
    window_->move(40, 30);
    const QRect bounds = window_->geometry();
    // The return is changed but unsaved. After the call DataChanged is false, and the later
    // read-back brings CHANGED back, which shows the save happened before the call.
    SetFieldStr(kMark, QStringLiteral("CHANGED"));
    DataChanged = true;
    Enter(2050);

    ASSERT_EQ(Recorded("runs").toInt(), 1);
    EXPECT_EQ(Recorded("export").toByteArray(), "RunCGTModule");
    // Pointers are recorded as integers, so the application and the frame (seen as a QObject) are
    // compared by address.
    EXPECT_EQ(Recorded("application").toLongLong(), reinterpret_cast<qlonglong>(qApp));
    EXPECT_EQ(Recorded("hostFrame").toLongLong(), reinterpret_cast<qlonglong>(static_cast<QObject *>(frame_)));
    EXPECT_EQ(Recorded("file").toByteArray(), returnFile_.toUtf8());
    EXPECT_EQ(Recorded("tfn").toByteArray(), "123456782");
    // The command line is the arguments joined by spaces in Latin-1, cut to 255 bytes.
    EXPECT_EQ(Recorded("cmdLine").toByteArray(), QCoreApplication::arguments().join(QLatin1Char(' ')).toLatin1().left(255));
    EXPECT_EQ(Recorded("page").toInt(), 2050);
    EXPECT_EQ(QRect(Recorded("left").toInt(), Recorded("top").toInt(), Recorded("width").toInt(), Recorded("height").toInt()),
              bounds);
    EXPECT_EQ(Recorded("maximised").toUInt(), 0u);
    EXPECT_EQ(Recorded("minimised").toUInt(), 0u);

    // Saved before the call, the program's windows hidden, the placeholder
    // shown and the running flag set for the help.
    EXPECT_FALSE(DataChanged);
    EXPECT_NE(ReadFile(returnFile_), QByteArray());
    EXPECT_EQ(TypedTaxFileNumber, "123456782");
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(frame_->isVisible());
    EXPECT_TRUE(frame_->CGTModuleRunning);
    EXPECT_TRUE(ShowsClass("TQCGT_01"));
    EXPECT_EQ(Shown(), 2050);

    // The module's end message goes to the frame (argument 2): the program
    // comes back and has read the file the module left (its own saved
    // store, since this module writes nothing).
    SetFieldStr(kMark, QStringLiteral("STALE"));
    End(WM_MODULEBACK);
    EXPECT_TRUE(WindowsVisible());
    EXPECT_EQ(GetFieldStr(kMark), "CHANGED");
}

TEST_F(ModuleHandOverTest, APathTooLongForTheCallStopsTheStartBeforeLoading)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    for (int length : {255, 256}) {
        ClearScript();
        dialogs_.clear();
        const QString folder = dir_.path() + QLatin1Char('/');
        // The name is padded with 'r' until the UTF-8 path is exactly `length` bytes, counting the
        // 4 of ".tax". For example, a 40-byte folder gets 211 r's for a 255-byte path.
        const QString path = folder + QString(length - folder.toUtf8().size() - 4, QLatin1Char('r')) + QStringLiteral(".tax");
        ASSERT_EQ(path.toUtf8().size(), length);
        CurrentReturnFileName = path;
        Enter(2050);
        // At 255 bytes the path is passed whole. At 256 the start stops before loading, with a
        // message naming the path.
        if (length == 255) {
            EXPECT_EQ(Recorded("file").toByteArray(), path.toUtf8());
            End(WM_MODULEBACK);
            continue;
        }
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_TRUE(dialogs_.shown().back().text.contains(path));
        EXPECT_FALSE(Recorded("runs").isValid());
        EXPECT_FALSE(ModuleLoaded(mkCGT));
        EXPECT_FALSE(Mapped(ModulePath(QStringLiteral("duloCGT2008.so"))));
        EXPECT_TRUE(WindowsVisible());
    }
}

TEST_F(ModuleHandOverTest, TheFamilyModuleShowsItsPlaceholderAndGetsTheRequestedPage)
{
    Place(kScriptedFTB, QStringLiteral("duloFTB2008.so"));
    struct Case { bool claimedThroughFAO; int shown; const char *placeholder; };
    for (const Case &c : {Case{true, 7899, "TQFTBCLAIMEDFAO"}, Case{false, 7802, "TQFTB_26"}}) {
        // Field 2342 decides where the family module starts: checked gives 7899 with
        // TQFTBCLAIMEDFAO, unchecked gives 7802 with TQFTB_26.
        if (c.claimedThroughFAO)
            SetFieldChecked(2342);
        else
            SetFieldUnchecked(2342);
        Enter(7850);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_TRUE(ShowsClass(c.placeholder));
        EXPECT_EQ(Recorded("page").toInt(), 7850);
        EXPECT_EQ(Recorded("export").toByteArray(), "RunFTBModule");
        EXPECT_TRUE(frame_->FTBModuleRunning);
        // Each round ends with a scripted answer, so the module is released and the next round
        // starts from the program's interview.
        Script("failedIndex", 7801);
        End(WM_MODULEBACK);
    }
}

TEST_F(ModuleHandOverTest, WhereTheInterviewResumes)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    Place(kScriptedFTB, QStringLiteral("duloFTB2008.so"));
    // The module's file holds position (40, 1): kept only for the family
    // module's 7802.
    struct Case { int entered; int failedIndex; int shown; };
    // Each entry gives the module entered, the failedIndex it answers with, and the page expected
    // on return. CGT answers of 2120, 2202 and 2203 resume there, while 2110, 0 and 2001 go to
    // 2201.
    const Case cases[] = {
        {2050, 2120, 2120}, {2050, 2202, 2202}, {2050, 2203, 2203},
        {2050, 2110, 2201}, {2050, 0, 2201},   {2050, 2001, 2201},
        {7850, 7801, 7801}, {7850, 7899, 7899}, {7850, 7802, 4001},
        {7850, 7875, 7901}, {7850, 0, 7901},
    };
    const QList<int32_t> before{51, 401, 2001};
    for (const Case &c : cases) {
        InterviewHistory = before;
        Enter(c.entered);
        ASSERT_EQ(Recorded("page").toInt(), c.entered);
        Script("failedIndex", c.failedIndex);
        // The module's file holds the program's history with its own pages (the entered page,
        // 7805, 2060) appended, so the trimming of the history can be checked.
        Script("fileBytes", ModuleSavedFile({40, 1}, before + QList<int32_t>{c.entered, 7805, 2060}));
        End(WM_MODULEBACK);
        EXPECT_EQ(Shown(), c.shown) << c.entered << " answered " << c.failedIndex;
        EXPECT_EQ(GetFieldStr(kMark), "MODULE");
        // The module's pages are dropped from the end of the history.
        EXPECT_EQ(InterviewHistory.mid(0, 3), before) << c.failedIndex;
        // Of the history, at most one page after the first three survives.
        EXPECT_LE(InterviewHistory.size(), 4);
        EXPECT_TRUE(WindowsVisible());
        // The resumed position is saved.
        const QByteArray saved = ReadFile(returnFile_);
        // The resumed position is written back, so the return file no longer equals the bytes the
        // module left.
        EXPECT_NE(saved, Recorded("fileBytes").toByteArray());
    }
}

TEST_F(ModuleHandOverTest, ClosingTheModuleKeepsTheHistoryAndClosesTheProgram)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    const QList<int32_t> history{51, 401, 2001, 2050, 2060};
    Enter(2050);
    Script("failedIndex", 2203);
    // Unlike WM_MODULEBACK, the close keeps all five pages of the module's history.
    Script("fileBytes", ModuleSavedFile({20, 60}, history));
    QSignalSpy closed(window_.get(), &TMainForm::Closed);
    // The answer given to the question asked as the program closes.
    dialogs_.answer(mrNo);
    End(WM_MODULECLOSE);
    EXPECT_EQ(InterviewHistory.mid(0, 5), history);
    EXPECT_EQ(Shown(), 2203);
    // The close request is posted to the main window; delivering it is what raises Closed.
    QCoreApplication::sendPostedEvents(window_.get(), MessageEventType(WM_CLOSEREQUEST));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(ModuleHandOverTest, AFailedReleaseStillUnloadsReadsBackAndShowsTheProgram)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    Enter(2050);
    // The release reports failure: the "DLL Error" box is shown, yet unloading, the read-back
    // (kMark becomes MODULE) and the return to 2201 still happen.
    Script("releaseResult", 0);
    Script("fileBytes", ModuleSavedFile({20, 60}, {51}));
    End(WM_MODULEBACK);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown().back().text, "DLL Error");
    EXPECT_TRUE(WindowsVisible());
    EXPECT_FALSE(ModuleLoaded(mkCGT));
    EXPECT_FALSE(Mapped(ModulePath(QStringLiteral("duloCGT2008.so"))));
    EXPECT_EQ(GetFieldStr(kMark), "MODULE");
    EXPECT_EQ(Shown(), 2201);
}

TEST_F(ModuleHandOverTest, AFailedReadBackSavesNothing)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    Enter(2050);
    const QByteArray damaged("damaged return file");
    // Bytes that no reader can load as a return are left in the return file.
    Script("fileBytes", damaged);
    End(WM_MODULEBACK);
    ASSERT_GE(dialogs_.shown().size(), 2u);
    // After the reader's message, where the return as it was is kept.
    const QString backup = FilePath(QStringLiteral("return.BAK"));
    // The last message names the backup where the return as it was is kept, in the platform's
    // separators.
    EXPECT_TRUE(dialogs_.shown().back().text.contains(QDir::toNativeSeparators(backup)))
        << dialogs_.shown().back().text.toStdString();
    EXPECT_TRUE(QFileInfo(backup).isFile());
    EXPECT_TRUE(WindowsVisible());
    EXPECT_EQ(ReadFile(returnFile_), damaged);
    // Six ticks, more than the five after which a changed return is autosaved, still leave the
    // damaged file as it was.
    for (int tick = 0; tick < 6; ++tick)
        window_->TimerTick();
    EXPECT_EQ(ReadFile(returnFile_), damaged);
}

TEST_F(ModuleHandOverTest, ALodgedReturnIsNotWrittenByTheHandOver)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    // Fields 1478, 1479 and 1490 together with the marker make the return lodged, and it is saved
    // in that state.
    for (int n : {1478, 1479, 1490})
        SetFieldStr(n, QStringLiteral("lodged"));
    SetLodgedMarker();
    ASSERT_TRUE(FileIsLodged());
    ASSERT_TRUE(SaveReturnFile(returnFile_));
    const QByteArray lodged = ReadFile(returnFile_);
    SetFieldStr(kMark, QStringLiteral("CHANGED"));
    Enter(2050);
    EXPECT_EQ(Recorded("runs").toInt(), 1);
    EXPECT_EQ(ReadFile(returnFile_), lodged);
    End(WM_MODULEBACK);
    EXPECT_EQ(Recorded("releases").toInt(), 1);
    EXPECT_TRUE(FileIsLodged());
    // The read-back still happens: kMark returns to the saved PROGRAM, and the unsaved CHANGED is
    // lost.
    EXPECT_EQ(GetFieldStr(kMark), "PROGRAM");   // read back
    EXPECT_EQ(ReadFile(returnFile_), lodged);
}

TEST_F(ModuleHandOverTest, AnEndMessageWithoutARunningModuleIsIgnored)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    // The library posts WM_MODULEBACK itself during the call, so the program's end runs once, from
    // the module's own message.
    Script("endMessage", int(WM_MODULEBACK));   // the module posts its own end
    Enter(2050);
    QCoreApplication::sendPostedEvents(frame_, MessageEventType(WM_MODULEBACK));
    QCoreApplication::sendPostedEvents(frame_, MessageEventType(WM_SHOWSCREEN));
    ASSERT_EQ(Recorded("releases").toInt(), 1);
    ASSERT_EQ(Shown(), 2201);
    const QList<int32_t> history = InterviewHistory;
    const QByteArray file = ReadFile(returnFile_);
    SetFieldStr(kMark, QStringLiteral("UNSAVED"));
    // With no module running, further end messages of either kind are ignored. There is no
    // release, no read-back over UNSAVED, no save and no box.
    End(WM_MODULEBACK);
    End(WM_MODULECLOSE);
    EXPECT_EQ(Recorded("releases").toInt(), 1);
    EXPECT_EQ(Shown(), 2201);
    EXPECT_EQ(InterviewHistory, history);
    EXPECT_EQ(GetFieldStr(kMark), "UNSAVED");
    EXPECT_EQ(ReadFile(returnFile_), file);
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_TRUE(WindowsVisible());
}

TEST_F(ModuleHandOverTest, EnteringAndLeavingTwentyTimes)
{
    Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
    const QString path = ModulePath(QStringLiteral("duloCGT2008.so"));
    // The script is not cleared between rounds, so the recorded runs count up to the round's
    // number.
    for (int round = 1; round <= 20; ++round) {
        Enter(2050);
        // Mapped on each entry and unmapped on each return, so every round loads and frees the
        // library.
        ASSERT_TRUE(Mapped(path)) << round;
        ASSERT_FALSE(window_->isVisible());
        End(WM_MODULEBACK);
        ASSERT_FALSE(Mapped(path)) << round;
        ASSERT_EQ(Recorded("runs").toInt(), round);
        ASSERT_TRUE(WindowsVisible());
        ASSERT_EQ(Shown(), 2201);
    }
    // The program's own interview still runs.
    Show(401);
    // After the rounds the program's own navigation still moves from 401 to 501.
    Click(frame_->BtnNext);
    EXPECT_EQ(Shown(), 501);
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(ModuleHandOverTest, AModuleFileAnotherUserCouldChangeIsNotLoaded)
{
    // Giving a file to another user with chown needs root, so the test is skipped for other users.
    if (geteuid() != 0)
        GTEST_SKIP() << "making a file another user's needs root";
    // A user id other than root's, given to the files and folders that belong to another user.
    constexpr uid_t kOtherUser = 65534;
    const QString built = QStringLiteral(DULO_TEST_MODULE_DIR "/") + QLatin1String(kScriptedCGT);
    const QByteArray library =
        ReadFile(built) + BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), CompiledFileVersion()}});
    ASSERT_FALSE(library.isEmpty());
    ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("places"))));
    // The canonical path resolves any links in the temporary folder's path, so the paths the page
    // names can be compared as text.
    const QString root = QFileInfo(FilePath(QStringLiteral("places"))).canonicalFilePath();
    // Each case lays out files and folders below `root` through a few
    // steps, then sets the module folder and says what the page names.
    struct Step { const char *path; enum { Folder, File, Link } what; int mode; bool otherUser; const char *target; };
    struct Case {
        const char *what;
        QList<Step> steps;
        const char *moduleFolder;
        const char *reason;   // null: the module is loaded
        const char *named;    // the path the reason names, below root
    };
    using S = Step;
    const Case cases[] = {
        {"the file another user's", {{"m", S::Folder, 0755}, {"m/duloCGT2008.so", S::File, 0755, true}}, "m",
         "belongs to another user", "m/duloCGT2008.so"},
        {"the file writable by all", {{"m", S::Folder, 0755}, {"m/duloCGT2008.so", S::File, 0666}}, "m",
         "can be changed by other users", "m/duloCGT2008.so"},
        {"the file writable by its group", {{"m", S::Folder, 0755}, {"m/duloCGT2008.so", S::File, 0775}}, "m",
         "can be changed by other users", "m/duloCGT2008.so"},
        {"its folder writable by all", {{"m", S::Folder, 0777}, {"m/duloCGT2008.so", S::File, 0755}}, "m",
         "which holds the module file, can be changed", "m"},
        {"its folder sticky and writable by all", {{"m", S::Folder, 01777}, {"m/duloCGT2008.so", S::File, 0755}},
         "m", "which holds the module file, can be changed", "m"},
        // A name that looks like a tag is shown as it is.
        {"its folder named like a tag", {{"m<T1>", S::Folder, 0777}, {"m<T1>/duloCGT2008.so", S::File, 0755}},
         "m<T1>", "which holds the module file, can be changed", "m<T1>"},
        {"its folder another user's", {{"m", S::Folder, 0755, true}, {"m/duloCGT2008.so", S::File, 0755}}, "m",
         "which holds the module file, belongs to another user", "m"},
        {"a folder above writable by its group",
         {{"up", S::Folder, 0775}, {"up/m", S::Folder, 0755}, {"up/m/duloCGT2008.so", S::File, 0755}}, "up/m",
         "above the module file, can be changed", "up"},
        {"a folder above another user's",
         {{"up", S::Folder, 0755, true}, {"up/m", S::Folder, 0755}, {"up/m/duloCGT2008.so", S::File, 0755}}, "up/m",
         "above the module file, belongs to another user", "up"},
        {"a link to another user's file",
         {{"m", S::Folder, 0755}, {"theirs", S::Folder, 0755}, {"theirs/x.so", S::File, 0755, true},
          {"m/duloCGT2008.so", S::Link, 0, false, "../theirs/x.so"}},
         "m", "belongs to another user", "theirs/x.so"},
        {"a link into a folder writable by all",
         {{"m", S::Folder, 0755}, {"open", S::Folder, 0777}, {"open/x.so", S::File, 0755},
          {"m/duloCGT2008.so", S::Link, 0, false, "../open/x.so"}},
         "m", "which holds the module file, can be changed", "open"},
        {"a link in a folder writable by all",
         {{"m", S::Folder, 0777}, {"mine", S::Folder, 0755}, {"mine/x.so", S::File, 0755},
          {"m/duloCGT2008.so", S::Link, 0, false, "../mine/x.so"}},
         "m", "which holds the module file, can be changed", "m"},
        // Loaded: a sticky folder above, and a link to a safe file of the user.
        {"a sticky folder above",
         {{"up", S::Folder, 01777}, {"up/m", S::Folder, 0755}, {"up/m/duloCGT2008.so", S::File, 0700}}, "up/m",
         nullptr, nullptr},
        {"a link to the user's own file",
         {{"m", S::Folder, 0755}, {"mine", S::Folder, 0700}, {"mine/x.so", S::File, 0755},
          {"m/duloCGT2008.so", S::Link, 0, false, "../mine/x.so"}},
         "m", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        ClearScript();
        QDir(root).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root));
        for (const Step &step : c.steps) {
            // encodeName gives the bytes the system calls below expect.
            const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + QLatin1String(step.path));
            if (step.what == Step::Folder)
                ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(path)));
            else if (step.what == Step::File)
                WriteFile(QString::fromUtf8(path), library);
            else
                ASSERT_EQ(::symlink(step.target, path.constData()), 0);
            // chmod follows a link to its target, so links are left alone and only folders and
            // files get their modes.
            if (step.what != Step::Link)
                ASSERT_EQ(::chmod(path.constData(), mode_t(step.mode)), 0) << c.what;
            if (step.otherUser)
                ASSERT_EQ(::chown(path.constData(), kOtherUser, kOtherUser), 0) << c.what;
        }
        // Each case points the module folder at its own folder below root, and only then is the
        // page entered.
        SetModuleFolder(root + QLatin1Char('/') + QLatin1String(c.moduleFolder));
        Enter(2050);
        if (!c.reason) {
            EXPECT_EQ(Recorded("runs").toInt(), 1) << c.what;
            EXPECT_TRUE(ModuleLoaded(mkCGT)) << c.what;
            End(WM_MODULEBACK);
            continue;
        }
        EXPECT_EQ(Shown(), 2000) << c.what;
        EXPECT_EQ(GetFieldVal(1070), kModuleStatusCGTRefused) << c.what;
        EXPECT_FALSE(ModuleLoaded(mkCGT)) << c.what;
        EXPECT_FALSE(Recorded("runs").isValid()) << c.what;
        EXPECT_TRUE(WindowsVisible()) << c.what;
        // The page says why, naming the file or folder.
        const TTextLbl *text = frame_->CurrentScreen()->findChild<TTextLbl *>(QStringLiteral("TextLbl1"));
        ASSERT_TRUE(text);
        // simplified() folds the label's wrapped lines into single spaces, so phrases split across
        // lines still match.
        const QString shown = text->plainText().simplified();
        EXPECT_TRUE(shown.contains(QLatin1String("Unsafe CGT module"))) << c.what;
        EXPECT_TRUE(shown.contains(QLatin1String(c.reason))) << c.what << ": " << shown.toStdString();
        const QString named = QDir::toNativeSeparators(root + QLatin1Char('/') + QLatin1String(c.named));
        // The name must be followed by a space or a comma. A folder such as root/m then doesn't
        // match a longer path that starts with it, like root/m/duloCGT2008.so.
        EXPECT_TRUE(shown.contains(named + QLatin1Char(' ')) || shown.contains(named + QLatin1Char(',')))
            << c.what << ": " << shown.toStdString();
    }

    // The family module's page says it the same way.
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/m"));
    WriteFile(root + QStringLiteral("/m/duloFTB2008.so"), ReadFile(QStringLiteral(DULO_TEST_MODULE_DIR "/") +
                                                                    QLatin1String(kScriptedFTB)));
    // Mode 0757 lets other users write to the FTB module's folder.
    ASSERT_EQ(::chmod(QFile::encodeName(root + QStringLiteral("/m")).constData(), 0757), 0);
    SetModuleFolder(root + QStringLiteral("/m"));
    Enter(7850);
    EXPECT_EQ(Shown(), 7800);
    EXPECT_EQ(GetFieldVal(1070), kModuleStatusFTBRefused);
    EXPECT_FALSE(ModuleLoaded(mkFTB));
    const TTextLbl *text = frame_->CurrentScreen()->findChild<TTextLbl *>(QStringLiteral("TextLbl1"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->plainText().contains(QLatin1String("Unsafe FTB module")));
    EXPECT_TRUE(text->plainText().simplified().contains(QLatin1String("which holds the module file, can be changed")))
        << text->plainText().toStdString();
}

TEST_F(ModuleHandOverTest, ChangingTheModuleFileWhileTheModuleRunsChangesNothing)
{
    const QString path = ModulePath(QStringLiteral("duloCGT2008.so"));
    // Changed in place (the same file, so the same pages were its mapping):
    // cut to nothing, and overwritten with bytes that are no code at all.
    struct Case { const char *what; bool cut; };
    for (const Case &c : {Case{"cut to nothing", true}, Case{"overwritten", false}}) {
        ClearScript();
        Place(kScriptedCGT, QStringLiteral("duloCGT2008.so"));
        // The size is taken before the run so the overwrite later writes the same number of bytes.
        const qint64 size = QFileInfo(path).size();
        Enter(2050);
        ASSERT_EQ(Recorded("runs").toInt(), 1) << c.what;
        // The program runs a private copy, not the file itself.
        EXPECT_FALSE(ReadFile(QStringLiteral("/proc/self/maps")).contains(path.toUtf8())) << c.what;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << c.what;   // in place: no new file
            // Resized and rewritten through the same open file, so the same file is changed and no
            // new file takes its place.
            ASSERT_TRUE(file.resize(0));
            if (!c.cut)
                ASSERT_EQ(file.write(QByteArray(size, '\xcc')), size);
        }
        // The module's own code answers the end and the release.
        Script("failedIndex", 2120);
        // The release still succeeds and the answer 2120 is honoured, since the running code is
        // the copy's.
        End(WM_MODULEBACK);
        EXPECT_EQ(Recorded("releases").toInt(), 1) << c.what;
        EXPECT_EQ(Shown(), 2120) << c.what;
        EXPECT_TRUE(WindowsVisible()) << c.what;
        EXPECT_FALSE(ModuleLoaded(mkCGT)) << c.what;
        EXPECT_FALSE(Mapped(path)) << c.what;
        // Entered again, the changed file is what is checked.
        Enter(2050);
        // On the next entry the changed file is checked, found damaged, and never run: runs stays
        // at this case's 1.
        EXPECT_EQ(GetFieldVal(1070), kModuleStatusCGTDamaged) << c.what;
        EXPECT_EQ(Recorded("runs").toInt(), 1) << c.what;
    }
}

// Bytes this process has read from files so far (the kernel's count).
qint64 ModuleHandOverBytesRead()
{
    // rchar counts the bytes passed by every read call of this process, not only reads from files.
    // It returns -1 when the count can't be read.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A file far past any module's size is refused as damaged before it is
// read: no copy of it is made, however whole the library at its head. The
// files are sparse (a hole between the library and its version block), so
// they take no disk.
TEST_F(ModuleHandOverTest, AModuleFilePastTheSizeCapIsDamagedAndNeverRead)
{
    const QByteArray library = ReadFile(QStringLiteral(DULO_TEST_MODULE_DIR "/") + QLatin1String(kScriptedCGT));
    ASSERT_FALSE(library.isEmpty());
    const QByteArray block =
        BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), CompiledFileVersion()}});
    const QString path = ModulePath(QStringLiteral("duloCGT2008.so"));
    struct Case {
        const char *what;
        qint64 size;
        bool loads;
    };
    const Case cases[] = {
        {"at the cap", kModuleFileSizeCap, true},
        {"a byte past the cap", kModuleFileSizeCap + 1, false},
        {"two gigabytes", qint64(2) << 30, false},
    };
    for (const Case &c : cases) {
        ClearScript();
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.what;
            ASSERT_EQ(file.write(library), library.size()) << c.what;
            // Resizing past the library leaves a hole. The block is then written at its end, so
            // the file is exactly c.size bytes with the block last. For the second case that is
            // kModuleFileSizeCap + 1 bytes.
            ASSERT_TRUE(file.resize(c.size - block.size())) << c.what;
            ASSERT_TRUE(file.seek(c.size - block.size())) << c.what;
            ASSERT_EQ(file.write(block), block.size()) << c.what;
        }
        ASSERT_EQ(QFileInfo(path).size(), c.size) << c.what;
        const qint64 readBefore = ModuleHandOverBytesRead();
        ASSERT_GE(readBefore, 0);
        Enter(2050);
        if (c.loads) {
            EXPECT_EQ(Recorded("runs").toInt(), 1) << c.what;
            End(WM_MODULEBACK);
            continue;
        }
        // Reading less than half the cap while entering shows the file was not read or copied
        // whole. Other reads in between also count, so the bound is loose.
        EXPECT_LT(ModuleHandOverBytesRead() - readBefore, kModuleFileSizeCap / 2) << c.what;
        EXPECT_EQ(Shown(), 2000) << c.what;
        EXPECT_EQ(GetFieldVal(1070), kModuleStatusCGTDamaged) << c.what;
        EXPECT_FALSE(ModuleLoaded(mkCGT)) << c.what;
        EXPECT_FALSE(Recorded("runs").isValid()) << c.what;
        const TTextLbl *text = frame_->CurrentScreen()->findChild<TTextLbl *>(QStringLiteral("TextLbl1"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->plainText().contains(QLatin1String("is damaged"))) << c.what;
    }
}

}  // namespace
}  // namespace dulo
