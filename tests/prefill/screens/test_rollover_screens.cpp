/*
 * Drives the rollover and import screens of the program inside a temporary home folder. Each test
 * writes return files with WriteReturn, opens this year's return with OpenThisYear, fills the
 * candidate-file lists and shows a page by number. It then runs steps (buttons, typed text, queued
 * answers) and checks the page reached and the exact dialog texts. SetUp points HOME and
 * XDG_DATA_HOME at the temporary folder and swaps ChooseFileToOpen for a hook that hands out the
 * paths queued in picks, so browsing never opens a real file dialog. TearDown restores the hook,
 * ReturnFileWriterYear and the environment. Cases run in a loop share one fixture, so each
 * iteration reopens this year's return and clears the dialogs before showing its start page.
 */
#include "tests/screens/ScreenFlow.h"

#include "framework/MyGrids.h"
#include "platform/BoundedFile.h"
#include "prefill/base/DESWithMD5Decrypt.h"
#include "prefill/base/FileImporter.h"
#include "prefill/screens/GrentleImportScreens.h"
#include "prefill/screens/RolloverScreens.h"
#include "program/FrameWnd.h"
#include "store/FieldArrayHelpers.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "prefill/base/WorksheetRollForward.h"
#include "store/Worksheets.h"
#include "tests/support/BoxCloser.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QScopeGuard>

#include <cmath>
#include <new>

#include <sys/stat.h>

namespace dulo {
namespace {

// The number given to this year's return and, unless a case says otherwise, to the older files
// too; tests compare field 1 against it with the spaces removed.
const QString kTfn = QStringLiteral("123456782");

// The fixture's home folder is a fresh temporary directory, so last year's folder, the copies made
// on browsing and every saved return live under it and are gone after the test.
class RolloverScreens : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        // Stops the test before any environment variable is changed if the temporary folder could
        // not be made.
        ASSERT_TRUE(home.isValid());
        // The previous values are kept so TearDown can put them back.
        oldHome = qgetenv("HOME");
        oldData = qgetenv("XDG_DATA_HOME");
        // Both variables are redirected before the base SetUp runs; the Browse test later looks
        // for copied files under this .local/share folder.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
        test::ScreenFlowTest::SetUp();
        // Kept so TearDown can restore the chooser that was in place before the test.
        previousChooser = ChooseFileToOpen;
        // Each call takes the next queued path from picks, first queued first; once the queue is
        // empty it returns an empty QString.
        ChooseFileToOpen = [this](const QString &, const QString &, const QString &) {
            return picks.isEmpty() ? QString() : picks.takeFirst();
        };
    }
    void TearDown() override
    {
        // The chooser and writer year are restored before the base TearDown; 2008 is also the year
        // WriteReturn sets back after each save.
        ChooseFileToOpen = previousChooser;
        ReturnFileWriterYear = 2008;
        test::ScreenFlowTest::TearDown();
        // The environment is restored last, after the base TearDown has run.
        qputenv("HOME", oldHome);
        qputenv("XDG_DATA_HOME", oldData);
    }

    // A return saved under `path` for `year`, answered by `fill`.
    static void WriteReturn(const QString &path, int year, const QString &tfn, const std::function<void()> &fill)
    {
        // Starts from an empty store so nothing of the return open before ends up in the file;
        // field 1 takes the number before fill runs, so a fill that sets field 1 overrides it.
        ClearAllFields();
        SetFieldStr(1, tfn);
        fill();
        // Creates any missing parent folders of path, such as dulo2007 under home.
        QDir().mkpath(QFileInfo(path).path());
        // The writer year decides which year the saved file is marked with; it goes back to 2008
        // right after, so later saves are this year's. Under EXPECT_TRUE a failed save is reported
        // but the test goes on.
        ReturnFileWriterYear = year;
        EXPECT_TRUE(SaveReturnFile(path));
        ReturnFileWriterYear = 2008;
    }

    // Writes count worksheets of kind 4 numbered 1..count, each named prefix plus its number in
    // field 710; prefix "Old " and count 3 give "Old 1", "Old 2" and "Old 3". A nonzero
    // depreciationKind ticks field 741 and stores the kind in field 744, while zero leaves both
    // alone.
    static void AddRentals(int count, const QString &prefix, int depreciationKind = 0)
    {
        for (int i = 1; i <= count; ++i) {
            LoadWorksheet(4, i);
            SetFieldStr(710, prefix + QString::number(i));
            if (depreciationKind) {
                SetFieldChecked(741);
                SetFieldVal(744, depreciationKind);
            }
            SaveWorksheet(4, i);
        }
    }

    // This year's return, saved and open in the program.
    void OpenThisYear(const std::function<void()> &fill = [] {})
    {
        // Any screen still shown is discarded before WriteReturn clears and rewrites the store.
        frame_->DiscardScreen();
        current = FilePath(QStringLiteral("this.tax"));
        WriteReturn(current, 2008, kTfn, fill);
        // Marks the saved file as the loaded return, as though the user had opened it, and empties
        // any number typed on an earlier page.
        CurrentReturnFileName = current;
        ReturnLoaded = true;
        TypedTaxFileNumber.clear();
    }

    // Last year's program folder under the temporary home; the first test expects the rollover
    // search to find files written here.
    QString LastYearFolder() const { return home.filePath(QStringLiteral("dulo2007")); }
    // Gives an empty list when the field holds no list, so comparisons need no null check.
    static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir home;
    QByteArray oldHome, oldData;
    // Paths the replaced chooser hands out, first queued first.
    QStringList picks;
    // Path of this year's return as last written by OpenThisYear.
    QString current;
    decltype(ChooseFileToOpen) previousChooser;
};

// Last year's file holds three list pairs and three rental worksheets; this year's return already
// has two of each. After the roll-over field 449 holds the six old entries followed by the four
// current ones, ten in all, and the worksheets run to 5.
TEST_F(RolloverScreens, RollsOverLastYearsFileFoundInItsFolder)
{
    WriteReturn(LastYearFolder() + QStringLiteral("/smith.TAX"), 2007, kTfn, [] {
        SetFieldLst(449, QStringList{"r1", "1", "r2", "2", "r3", "3"});
        SetFieldStr(11, QStringLiteral("Smith"));
        AddRentals(3, QStringLiteral("Old "), 181);
    });
    OpenThisYear([] {
        SetFieldLst(449, QStringList{"t1", "10", "t2", "20"});
        AddRentals(2, QStringLiteral("New "));
    });
    Show(11);
    // Page 11 is the first rollover page, and the internet help button stays hidden on it.
    EXPECT_EQ(ShownClass(), "TRollover01");
    EXPECT_FALSE(frame_->BtnIntHelp->isVisible());
    // Each step is asserted, not expected, because later steps mean nothing after a failed one.
    ASSERT_EQ(Step("Yes"), "");
    // Yes on page 11 searched last year's folder and landed on page 13 with the one file it found
    // in field 1400.
    EXPECT_EQ(Shown(), 13);
    EXPECT_EQ(List(1400), QStringList{LastYearFolder() + "/smith.TAX"});
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(Shown(), 14);
    // No dialog may appear during the roll-over; if one did, its text is printed with the failure.
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join('|').toStdString();
    EXPECT_EQ(List(449).size(), 10);
    EXPECT_EQ(List(449).mid(6), (QStringList{"t1", "10", "t2", "20"}));
    EXPECT_EQ(HighestWorksheetNumber(4), 5);
    // Field 11 comes from last year's file, since this year's return never set it.
    EXPECT_EQ(GetFieldStr(11), QStringLiteral("Smith"));
    ASSERT_EQ(Step("Next"), "");
    // Next after the roll-over moves on to page 21, the first import page.
    EXPECT_EQ(Shown(), 21);
    EXPECT_EQ(ShownClass(), "TGrentle_01");

    // Deleting the last rolled-over property (Yes at both questions) clears
    // the review mark the roll-over left on it.
    const QString key = RolledOverPropertyKey;
    // The key ends with the name of the last worksheet rolled over, "Old 3".
    ASSERT_EQ(key, QStringLiteral("Q20|2403|Old 3"));
    ASSERT_TRUE(LookupRequiresSave(key));
    frame_->DiscardScreen();
    frame_->OpenWorksheetList(4);
    frame_->OpenWorksheet(4, 3);
    dialogs_.clear();
    // Two Yes answers are queued for the two questions the remove button asks; exactly two boxes
    // must appear, and afterwards the key no longer requires a save.
    dialogs_.answer(mrYes);
    dialogs_.answer(mrYes);
    frame_->btnRemoveClick();
    EXPECT_EQ(dialogs_.shown().size(), 2u);
    EXPECT_FALSE(LookupRequiresSave(key));
    frame_->CloseWorksheet();
}

// Each case sets field 1400 to its list, starts on its page, runs its steps separated by
// semicolons and checks the page reached and the exact dialog texts. other.tax in last year's
// folder carries another number, and old.tax is a 2006 file carrying this number.
TEST_F(RolloverScreens, Flows)
{
    WriteReturn(LastYearFolder() + QStringLiteral("/other.tax"), 2007, QStringLiteral("876543210"), [] {});
    const QString oldYear = home.filePath(QStringLiteral("old/old.tax"));
    WriteReturn(oldYear, 2006, kTfn, [] {});
    // lastYearFolder false removes last year's folder for that case only.
    struct TCase {
        const char *name;
        bool lastYearFolder;
        QStringList list;
        int start;
        QString steps;
        int reached;
        QStringList messages;
    };
    const QString other = LastYearFolder() + QStringLiteral("/other.tax");
    const TCase cases[] = {
        {"no folder of last year's program", false, {}, 11, "Yes", 12, {}},
        {"no", true, {}, 11, "No", 21, {}},
        {"another taxpayer's file", true, {other}, 13, "Yes", 15, {}},
        {"mismatch, number right", true, {other}, 13, "Yes; Yes", 16, {}},
        {"mismatch, number wrong", true, {other}, 13, "Yes; No", 17, {}},
        {"check your file: select", true, {other}, 16, "click btnBrowse", 13, {}},
        {"check your file: locate", true, {other}, 16, "click LocButton1", 12, {}},
        {"check your file: next", true, {other}, 16, "Next", 21, {}},
        {"another year", true, {oldYear}, 13, "Yes", 13, {"The file selected for rollover is not a valid 2007 tax file"}},
        {"nothing to select", true, {}, 13, "Yes", 13,
         {"You must select the tax file you wish to roll over from the list of files displayed."}},
        {"no on the list", true, {other}, 13, "No", 12, {}},
        {"cancel on the list", true, {other}, 13, "click btnRollOverCancel", 21, {}},
        {"cancel on not found", true, {}, 12, "click btnCancel", 21, {}},
        {"change the number", true, {other}, 17, "type edtTfn 876 543 210; Next", 13, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first case runs without the folder.
        if (!c.lastYearFolder)
            QDir(LastYearFolder()).removeRecursively();
        OpenThisYear();
        // Set after OpenThisYear, since WriteReturn clears every field.
        SetFieldLst(1400, c.list);
        dialogs_.clear();
        Show(c.start);
        // Steps are passed with the space after each semicolon still in place, as in " Yes".
        for (const QString &step : c.steps.split(';'))
            ASSERT_EQ(Step(step), "");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(dialogs_.texts(), c.messages);
        // Puts last year's folder and its file back for the cases that follow.
        if (!c.lastYearFolder)
            WriteReturn(other, 2007, QStringLiteral("876543210"), [] {});
    }
    // The last case typed 876 543 210 on page 17, and that number, spaces included, is what the
    // return holds afterwards.
    EXPECT_EQ(GetFieldStr(1), QStringLiteral("876 543 210"));
}

// A return with data in fields 27 and 2013 asks before its number is changed on page 17 or page
// 27. Answering No keeps the edit box and field 1 at the old number, and Next stays on the page.
TEST_F(RolloverScreens, ChangingTheNumberOfAReturnWithDownloadedDataCanBeRefused)
{
    OpenThisYear([] {
        SetFieldStr(27, QStringLiteral("01/01/1970"));
        SetFieldStr(2013, QStringLiteral("downloaded"));
    });
    for (int page : {17, 27}) {
        SCOPED_TRACE(page);
        dialogs_.clear();
        Show(page);
        ASSERT_EQ(Step("type edtTfn 876 543 210"), "");
        // Queues No for the single question that the following Next raises.
        ASSERT_EQ(Step("answer No"), "");
        ASSERT_EQ(Step("Next"), "");
        EXPECT_EQ(Shown(), page);
        EXPECT_EQ(dialogs_.shown().size(), 1u);
        // Spaces are removed before comparing, since the number may be shown grouped.
        EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtTfn"))->text().remove(' '), kTfn);
        EXPECT_EQ(GetFieldStr(1).remove(' '), kTfn);
    }
}

// Two files whose names differ only in letter case, picked one after the other, leave one entry in
// the list: the later copy, SMITH.TAX. Each browse gives one dialog text, two in all, and the
// first names Smith.tax as copied.
TEST_F(RolloverScreens, BrowsingTheSameNameTwiceLeavesOneEntry)
{
    OpenThisYear();
    const QString first = home.filePath(QStringLiteral("a/Smith.tax"));
    const QString second = home.filePath(QStringLiteral("b/SMITH.TAX"));
    WriteReturn(first, 2007, kTfn, [] {});
    WriteReturn(second, 2007, kTfn, [] {});
    // WriteReturn cleared the store while writing the older files, so this year's return is
    // written and opened again.
    OpenThisYear();
    picks = {first, second};
    Show(12);
    ASSERT_EQ(Step("click btnBrowse"), "");
    EXPECT_EQ(Shown(), 13);
    // No on the list goes back to page 12, where Browse can be used again.
    ASSERT_EQ(Step("No"), "");
    EXPECT_EQ(Shown(), 12);
    ASSERT_EQ(Step("click btnBrowse"), "");
    EXPECT_EQ(Shown(), 13);
    const QStringList list = List(1400);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(QFileInfo(list[0]).fileName(), QStringLiteral("SMITH.TAX"));
    EXPECT_TRUE(QFileInfo::exists(list[0]));
    EXPECT_EQ(dialogs_.texts().size(), 2);
    EXPECT_TRUE(dialogs_.texts().value(0).startsWith(QStringLiteral("Dulo has copied the file Smith.tax to ")));
}

// Browse checks the picked file before anything is copied: a FIFO is
// refused at once (never blocking), a file over the cap is not copied; what
// is copied lands in a folder of the user's alone, readable by the user alone.
TEST_F(RolloverScreens, BrowseChecksThePickedFileBeforeCopyingIt)
{
    OpenThisYear();
    QDir().mkpath(home.filePath(QStringLiteral("picked")));
    const QString fifo = home.filePath(QStringLiteral("picked/fifo.tax"));
    // A named pipe with owner-only permissions; opening it to read without a writer would block,
    // so a refusal that returns shows it was never opened that way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = home.filePath(QStringLiteral("picked/huge.tax"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past the return-file cap; resize makes the file that long without writing any
        // data.
        ASSERT_TRUE(f.resize(kMaxReturnFileSize + 1));
    }
    const QString hugeExport = home.filePath(QStringLiteral("picked/huge.dulo"));
    // A symbolic link with the import extension, pointing at the oversized file and checked
    // against the import-file cap on page 22.
    ASSERT_TRUE(QFile::link(huge, hugeExport));
    const QString good = home.filePath(QStringLiteral("picked/Smith.tax"));
    WriteReturn(good, 2007, kTfn, [] {});
    // Adds a read bit for others to the source, so the test can see that the copy's mode does not
    // follow the source's.
    ASSERT_TRUE(QFile::setPermissions(good, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Writing the picked file cleared the store, so this year's return is opened again.
    OpenThisYear();
    const QString dataFolder = home.filePath(QStringLiteral(".local/share"));
    // Lists every file under the data folder, hidden and special files included, so a pipe or
    // partial copy left there would show up.
    auto copies = [&] {
        QStringList names;
        QDirIterator it(dataFolder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
        return names;
    };

    // cap and kind are what the expected text is built from: BoundedReadRefusalText applied to the
    // result of reading the picked file with that cap.
    struct TCase {
        int page;
        QString picked;
        qint64 cap;
        TBoundedFileKind kind;
    };
    const TCase refused[] = {
        {12, fifo, kMaxReturnFileSize, TBoundedFileKind::ReturnFile},
        {12, huge, kMaxReturnFileSize, TBoundedFileKind::ReturnFile},
        {22, hugeExport, kMaxExportFileSize, TBoundedFileKind::ImportFile},
    };
    for (const TCase &c : refused) {
        SCOPED_TRACE(c.picked.toStdString());
        dialogs_.clear();
        picks = {c.picked};
        Show(c.page);
        ASSERT_EQ(Step("click btnBrowse"), "");
        // A refused pick stays on the page it was made from, and nothing appears in the data
        // folder.
        EXPECT_EQ(Shown(), c.page);
        EXPECT_EQ(dialogs_.texts(),
                  QStringList{BoundedReadRefusalText(c.picked, ReadBoundedFile(c.picked, c.cap), c.cap, c.kind)});
        // An import file is called one.
        EXPECT_EQ(dialogs_.texts().value(0).endsWith(
                      QStringLiteral("Choose the import file your record-keeping tool exported.")),
                  c.kind == TBoundedFileKind::ImportFile);
        // The copies are printed with the failure if any were made.
        EXPECT_TRUE(copies().isEmpty()) << copies().join(' ').toStdString();
    }

    dialogs_.clear();
    picks = {good};
    Show(12);
    ASSERT_EQ(Step("click btnBrowse"), "");
    EXPECT_EQ(Shown(), 13);
    const QStringList list = List(1400);
    ASSERT_EQ(list.size(), 1);
    const QFileInfo copy(list[0]);
    // The copy keeps the source's file name, is the only file in the data folder, has mode 0600
    // and sits in a folder with mode 0700, whatever the source's mode.
    EXPECT_EQ(copy.fileName(), QStringLiteral("Smith.tax"));
    EXPECT_EQ(copies(), QStringList{QStringLiteral("Smith.tax")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy.absoluteFilePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(copy.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    QFile a(good), b(copy.absoluteFilePath());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The copy holds the same bytes as the picked file.
    EXPECT_EQ(a.readAll(), b.readAll());
}

// The file column is 1.25 times the pixel width of the longest path in the grid's font, rounded to
// nearest; a path 800 pixels wide gives a column of 1000. With only a short path the column is
// 395.
TEST_F(RolloverScreens, ALongPathWidensTheColumn)
{
    OpenThisYear();
    // A path of 131 characters: a slash, 120 x's and "/smith.tax".
    const QString longPath = QStringLiteral("/") + QString(120, QLatin1Char('x')) + QStringLiteral("/smith.tax");
    SetFieldLst(1400, QStringList{QStringLiteral("/short.tax"), longPath});
    Show(13);
    auto *grid = Control<TMyStringGrid>(QStringLiteral("FileGrid"));
    ASSERT_TRUE(grid);
    const int width = QFontMetrics(grid->font()).horizontalAdvance(longPath);
    EXPECT_EQ(grid->ColWidths(0), static_cast<int>(std::lround(width * 1.25)));
    // Row 0 holds the heading, which is also the window title.
    EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Select your Dulo 2007 file"));
    EXPECT_EQ(frame_->CurrentScreen()->windowTitle(), QStringLiteral("Select your Dulo 2007 file"));

    SetFieldLst(1400, QStringList{QStringLiteral("/short.tax")});
    // The page is shown again with only the short path listed.
    ShowFresh(13);
    EXPECT_EQ(Control<TMyStringGrid>(QStringLiteral("FileGrid"))->ColWidths(0), 395);
}

// Pages 13 and 23 are grabbed and saved next to the test binary as rollover_page_13.png and
// rollover_page_23.png. The grid's font must resolve to the same family that Arial resolves to on
// this system.
TEST_F(RolloverScreens, ScreenshotsOfTheSelectPages)
{
    OpenThisYear();
    SetFieldLst(1400, QStringList{QStringLiteral("/home/user/dulo2007/smith.tax")});
    SetFieldLst(1607, QStringList{QStringLiteral("/home/user/export.dulo")});
    for (int page : {13, 23}) {
        Show(page);
        // Lets pending paint and layout events run before the grab.
        QApplication::processEvents();
        const QPixmap picture = window_->grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/rollover_page_%1.png").arg(page)));
        auto *grid = Control<TMyStringGrid>(QStringLiteral("FileGrid"));
        ASSERT_TRUE(grid);
        EXPECT_EQ(QFontInfo(grid->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
        // The picture is not one colour.
        const QImage image = picture.toImage();
        bool varied = false;
        // Samples every seventh pixel in both directions and stops at the first one that differs
        // from the top-left pixel.
        for (int y = 0; y < image.height() && !varied; y += 7)
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixel(x, y) != image.pixel(0, 0);
        EXPECT_TRUE(varied);
    }
}

// ---- import pages -------------------------------------------------------------

TEST_F(RolloverScreens, ImportFlows)
{
    const QString exportFile = QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/records.dulo");
    const QString blankLine = QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/blank-line.dulo");
    // \r separates the lines of the box text.
    const QString decryptFailed = QStringLiteral(
        "Failed to decrypt the selected file's contents. Please check that:\r- your tax file number is correct\r- the file "
        "was exported from Grentle");
    // messages defaults to none and tfn to kTfn, so most cases give only five values.
    struct TCase {
        const char *name;
        QStringList list;
        int start;
        QString steps;
        int reached;
        QStringList messages = {};
        QString tfn = kTfn;
    };
    const TCase cases[] = {
        {"none of the folders", {}, 21, "Yes", 22},
        {"no", {}, 21, "No", 203},
        {"imported", {exportFile}, 23, "Yes", 24},
        {"imported, then more", {exportFile}, 23, "Yes; Next; No", 203},
        {"more: search again", {}, 28, "Yes", 22},
        {"mismatch", {exportFile}, 23, "Yes; Yes; Next", 203, {decryptFailed}, QStringLiteral("876543210")},
        // A file that cannot be read is named with its fault, and another
        // file can be chosen.
        {"unreadable file", {blankLine}, 23, "Yes", 23,
         {"The selected file cannot be imported: line 3 is blank. Nothing has been imported."}},
        {"unreadable file, then browse", {blankLine}, 23, "Yes; No", 22,
         {"The selected file cannot be imported: line 3 is blank. Nothing has been imported."}},
        {"cancel", {}, 22, "click btnCancel", 203},
        {"no on the list", {exportFile}, 23, "No", 22},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The case's tfn is set inside fill, after WriteReturn's own, so it becomes the return's
        // number.
        OpenThisYear([&c] { SetFieldStr(1, c.tfn); });
        SetFieldLst(1607, c.list);
        dialogs_.clear();
        Show(c.start);
        for (const QString &step : c.steps.split(';'))
            ASSERT_EQ(Step(step), "");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(dialogs_.texts(), c.messages);
    }
}

// Unlike a return file picked twice, an export file browsed twice is listed twice; importing it
// puts the single pair Taxi, 50 in field 449.
TEST_F(RolloverScreens, BrowsingTheSameExportFileTwiceListsItTwice)
{
    OpenThisYear();
    const QString exportFile = home.filePath(QStringLiteral("export.dulo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/records.dulo"), exportFile));
    picks = {exportFile, exportFile};
    Show(22);
    ASSERT_EQ(Step("click btnBrowse"), "");
    EXPECT_EQ(Shown(), 23);
    ASSERT_EQ(Step("No"), "");
    ASSERT_EQ(Step("click btnBrowse"), "");
    const QStringList list = List(1607);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], list[1]);
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(Shown(), 24);
    // This year's return had nothing in field 449, so the list holds only what was imported.
    EXPECT_EQ(List(449), (QStringList{"Taxi", "50"}));
}

// A click on a row of the file list selects that row, also the click that
// activates the window (the window manager makes it active after the
// click), and Yes imports the file of the row shown selected.
TEST_F(RolloverScreens, AClickSelectsTheRowItLandsOnAndYesImportsIt)
{
    const QString exportFile = QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/records.dulo");
    const QString blankLine = QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/blank-line.dulo");
    for (bool windowActive : {true, false}) {
        SCOPED_TRACE(windowActive ? "window active" : "the click activates the window");
        OpenThisYear();
        SetFieldLst(1607, QStringList{blankLine, exportFile});
        dialogs_.clear();
        Show(23);
        auto *grid = Control<TMyStringGrid>(QStringLiteral("FileGrid"));
        ASSERT_TRUE(grid);
        // Row 1, the first file under the heading, starts selected.
        ASSERT_EQ(grid->Row(), 1);
        // A separate top-level window that takes activation away from the screen in the case where
        // the click must also activate it.
        QWidget elsewhere;
        if (!windowActive) {
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            ASSERT_FALSE(window_->isActiveWindow());
        }
        // Clicks the centre of column 0, row 2, the records.dulo row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 2).center());
        EXPECT_EQ(grid->Row(), 2);
        // Activation is given back to the screen before the focus check and the Yes step.
        if (!windowActive) {
            elsewhere.hide();
            window_->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        }
        EXPECT_TRUE(grid->hasFocus());
        QApplication::processEvents();
        // The picture is saved only in the case where the click activated the window.
        if (!windowActive)
            EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/import_list_clicked.png")));
        // Yes imports the row shown selected: no box appears and records.dulo's pair reaches field
        // 449, where row 1's blank-line.dulo would have raised its blank-line message.
        ASSERT_EQ(Step("Yes"), "");
        EXPECT_EQ(Shown(), 24);
        EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join(' ').toStdString();
        EXPECT_EQ(List(449), (QStringList{"Taxi", "50"}));
    }
}

// The tax file number page says why it is shown: a file that does not
// decipher with the return's number could not be read with it; a file that
// deciphers but names another number belongs to that number. Only the
// second leaves the list of import files (no number the return could be
// given would import it), so Select no longer offers it.
TEST_F(RolloverScreens, TheNumberPageSaysWhyAndAFileOfAnotherNumberLeavesTheList)
{
    const QString folder = QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/");
    const QString records = folder + QStringLiteral("records.dulo");
    const QString otherNumber = folder + QStringLiteral("other-number.dulo");
    // Second entry of every case's list, expected to remain whatever happens to the first.
    const QString spare = folder + QStringLiteral("extra-column.dulo");
    const QString decryptFailed = QStringLiteral(
        "Failed to decrypt the selected file's contents. Please check that:\r- your tax file number is correct\r- the "
        "file was exported from Grentle");
    struct TCase {
        const char *name;
        QString file;
        QString tfn;
        const char *label;   // the one shown
        QStringList messages;
        bool stays;
    };
    // records.dulo read with another number fails to decipher, showing label 1 and the decrypt
    // message, and the file stays listed. other-number.dulo deciphers but names another number,
    // showing label 2 and no box, and the file leaves the list.
    const TCase cases[] = {
        {"made for another number", records, QStringLiteral("876543210"), "TextLbl1", {decryptFailed}, true},
        {"naming another number", otherNumber, kTfn, "TextLbl2", {}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        OpenThisYear([&c] { SetFieldStr(1, c.tfn); });
        SetFieldLst(1607, QStringList{c.file, spare});
        dialogs_.clear();
        Show(23);
        ASSERT_EQ(Step("Yes"), "");
        ASSERT_EQ(Shown(), 25);
        EXPECT_EQ(dialogs_.texts(), c.messages);
        // Exactly the case's label is visible and the other is hidden.
        for (const char *label : {"TextLbl1", "TextLbl2"}) {
            auto *shownLabel = Control<QWidget>(QLatin1String(label));
            ASSERT_TRUE(shownLabel) << label;
            EXPECT_EQ(shownLabel->isVisible(), qstrcmp(label, c.label) == 0) << label;
        }
        QApplication::processEvents();
        EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/import_number_page_%1.png").arg(QLatin1String(c.label))));
        EXPECT_EQ(List(1607).contains(c.file), c.stays);

        // Yes (the number is right), then Select: the list as it now is.
        ASSERT_EQ(Step("Yes"), "");
        ASSERT_EQ(Step("click btnBrowse"), "");
        ASSERT_EQ(Shown(), 23);
        auto *grid = Control<TMyStringGrid>(QStringLiteral("FileGrid"));
        ASSERT_TRUE(grid);
        QStringList shown;
        // Rows from 1 on, past the heading, are the listed files.
        for (int row = 1; row < grid->RowCount(); ++row)
            shown << grid->Cells(0, row);
        EXPECT_EQ(shown, c.stays ? (QStringList{c.file, spare}) : QStringList{spare});
    }
}

// What stops an import that is not the file's content is said in one box,
// in the words of an import, and the file list stays: memory running out
// (the return is put back), a file past the cap on an import file.
TEST_F(RolloverScreens, AnImportThatCannotBeDoneIsSaidOnceAndTheListStays)
{
    const QString records = QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/records.dulo");
    const QString huge = home.filePath(QStringLiteral("huge.dulo"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Eight bytes past the import-file cap.
        ASSERT_TRUE(f.resize(kMaxExportFileSize + 8));
    }
    struct TCase {
        const char *name;
        QString file;
        bool memoryRunsOut;
        QString message;
    };
    const TCase cases[] = {
        {"memory runs out", records, true,
         QStringLiteral("The import could not be completed: there was not enough memory. Nothing has been imported: "
                        "your return is as it was before the import.")},
        {"past the cap", huge, false,
         QStringLiteral("The file \"") + huge +
             QStringLiteral("\" is larger than 16 MB, far larger than an import file of one year's records, so it is "
                            "not imported. Choose the import file your record-keeping tool exported.")},
    };
    // The real box, pictured as it is closed.
    const auto restore = qScopeGuard([] { ImportLineFault = nullptr; });
    // The scope guard above clears ImportLineFault even when an assertion leaves the test early;
    // the hook saves a picture of each real box, numbered by n, before it is closed.
    test::BoxCloser boxes;
    boxes.BeforeClosing([](QMessageBox *box, int n) {
        EXPECT_TRUE(
            box->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/import_message_%1.png").arg(n)));
    });
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        OpenThisYear([] { SetFieldLst(449, QStringList{"Parking", "30"}); });
        SetFieldLst(1607, QStringList{c.file});
        boxes.Clear();
        // Makes the import throw std::bad_alloc, the way it would if memory ran out.
        if (c.memoryRunsOut)
            ImportLineFault = [] { throw std::bad_alloc(); };
        Show(23);
        ASSERT_EQ(Step("Yes"), "");
        // Cleared straight away so the next case and any later import run normally.
        ImportLineFault = nullptr;
        EXPECT_EQ(Shown(), 23);
        EXPECT_EQ(boxes.Texts(), QStringList{c.message});
        // The return keeps its Parking, 30 entry and field 1607 keeps the file, in both cases.
        EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
        EXPECT_EQ(List(1607), QStringList{c.file});
    }
}

}  // namespace
}  // namespace dulo
