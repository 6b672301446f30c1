// The built capital gains module library, loaded by absolute path: by a bare
// host through its four exports, and by the program's own window through the
// hand-over. The module's windows are driven through their widgets, its
// message boxes answered as they come up.
#include "tests/program/ProgramFixture.h"

#include "platform/Cp1252.h"
#include "platform/ModuleCall.h"
#include "platform/VersionBlock.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "store/CommonUtilsUnit.h"
#include "store/LodgedLock.h"
#include "store/SaveOpen.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QFontInfo>
#include <QLabel>
#include <QSet>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

namespace dulo {
namespace {

const QString kBuiltModule = QStringLiteral(duloCGT2008_FILE);

// Whether the file at `path`, or the private copy of it that the program
// loads (named after the file), is mapped into this process.
bool Mapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mapped = maps.readAll();
    return mapped.contains(path.toUtf8()) ||
           mapped.contains("/memfd:" + QFileInfo(path).fileName().toUtf8() + " (deleted)");
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The module's main window, when one is up.
QWidget *ModuleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()) == "dulo::shell::TMainForm" && w->isVisible())
            return w;
    return nullptr;
}
int ModuleWidgetCount()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (QByteArray(w->metaObject()->className()).startsWith("dulo::shell::") ||
            QByteArray(w->metaObject()->className()).startsWith("dulo::cgt::"))
            ++count;
    return count;
}

QPushButton *ModuleButton(const char *name)
{
    QWidget *window = ModuleWindow();
    return window ? window->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

// Answers the module's message boxes (real ones) as they come up, keeping
// their texts.
class TBoxAnswerer : public QObject {
public:
    TBoxAnswerer()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                if (QAbstractButton *yes = answerYes ? box->button(QMessageBox::Yes) : nullptr)
                    yes->click();
                else
                    box->done(QMessageBox::Ok);
            }
        });
        timer_.start(5);
    }
    QStringList texts;
    // Questions are answered Yes instead of being closed.
    bool answerYes = false;

private:
    QTimer timer_;
};

// Stands in for the program's frame: counts the end messages.
class THostCounter : public QObject {
public:
    int back = 0;
    int close = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == MessageEventType(WM_MODULEBACK))
            ++back;
        else if (e->type() == MessageEventType(WM_MODULECLOSE))
            ++close;
        else
            return QObject::event(e);
        return true;
    }
};

// Types into the module's notes window and closes it.
void TypeNote(const QString &text)
{
    QPushButton *notes = ModuleButton("NotesBtn");
    ASSERT_TRUE(notes);
    notes->click();
    QWidget *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("NotesForm") && w->isVisible())
            form = w;
    ASSERT_TRUE(form);
    auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("Notes"));
    ASSERT_TRUE(memo);
    QTest::keyClicks(memo, text);
    form->close();
}

// ---- a bare host calling the exports --------------------------------------------

class CGTModuleHostTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        file_ = dir_.filePath(QStringLiteral("return.tax"));
        SetFieldStr(1, QStringLiteral("123 456 782"));
        TypedTaxFileNumber = GetFieldStr(1);
        InterviewHistory = {2001, 2120, 2122};
        ASSERT_TRUE(SaveReturnFile(file_));
    }
    void TearDown() override
    {
        if (library_.isLoaded())
            library_.unload();
        qApp->setProperty("duloModuleTest.throwInRun", QVariant());
        StoreTest::TearDown();
    }

    void Load()
    {
        library_.setFileName(kBuiltModule);
        library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        ASSERT_TRUE(library_.load()) << library_.errorString().toStdString();
        run_ = reinterpret_cast<TRunModuleProc>(library_.resolve(kCGTRunExport));
        failedIndex_ = reinterpret_cast<TGetFailedScreenIndexProc>(library_.resolve(kGetFailedScreenIndexExport));
        release_ = reinterpret_cast<TFreeDLLResourcesProc>(library_.resolve(kFreeDLLResourcesExport));
        checkVersion_ = reinterpret_cast<TCheckVersionProc>(library_.resolve(kCheckVersionExport));
        ASSERT_TRUE(run_ && failedIndex_ && release_ && checkVersion_);
    }
    void Run(int page, const QString &file, const QByteArray &tfn = "123 456 782", uint32_t maximised = 0,
             uint32_t minimised = 0)
    {
        TShortString name{}, number{}, commandLine{};
        ASSERT_TRUE(PackShortString(file.toUtf8(), name));
        ASSERT_TRUE(PackShortString(tfn, number));
        ASSERT_TRUE(PackShortString("dulo /V", commandLine));
        run_(reinterpret_cast<intptr_t>(qApp), reinterpret_cast<intptr_t>(&host_), name.data(), number.data(),
             commandLine.data(), page, 40, 30, 800, 575, maximised, minimised);
    }
    // Delivers the module's posted messages and those they post.
    void Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    void Release()
    {
        EXPECT_EQ(release_(), 1);
        EXPECT_TRUE(library_.unload());
        EXPECT_FALSE(Mapped(kBuiltModule));
        EXPECT_EQ(ModuleWidgetCount(), 0);
    }

    QTemporaryDir dir_;
    QString file_;
    THostCounter host_;
    QLibrary library_;
    TRunModuleProc run_ = nullptr;
    TGetFailedScreenIndexProc failedIndex_ = nullptr;
    TFreeDLLResourcesProc release_ = nullptr;
    TCheckVersionProc checkVersion_ = nullptr;
};

TEST_F(CGTModuleHostTest, VersionAnswersAndTheFileVersion)
{
    EXPECT_TRUE(ModuleVersionMatches(kBuiltModule));
    Load();
    struct Case { int32_t argument; int16_t result; };
    for (const Case &c : {Case{1, 0}, Case{0, 1}, Case{-5, 1}, Case{2, -1}})
        EXPECT_EQ(checkVersion_(c.argument), c.result) << c.argument;
    EXPECT_EQ(failedIndex_(), 0);
}

TEST_F(CGTModuleHostTest, ANoteGoesBackThroughTheFileOnly)
{
    Load();
    Run(2126, file_);
    ASSERT_TRUE(ModuleWindow());
    EXPECT_EQ(ModuleWindow()->pos(), QPoint(40, 30));
    TypeNote(QStringLiteral("cgt note"));
    EXPECT_EQ(GetFieldLst(399), nullptr);   // the host's store is not the module's
    ModuleButton("BtnPrev")->click();
    Flush();
    EXPECT_EQ(host_.back, 1);
    EXPECT_EQ(failedIndex_(), 2122);
    Release();
    EXPECT_EQ(GetFieldLst(399), nullptr);

    ClearAllFields();
    TypedTaxFileNumber = QStringLiteral("123456782");
    ASSERT_EQ(OpenReturnFile(file_), kReturnFileRead);
    ASSERT_TRUE(GetFieldLst(399));
    EXPECT_EQ(*GetFieldLst(399), QStringList{QStringLiteral("cgt note")});
    EXPECT_EQ(GetFieldVal(2175), 1);
    EXPECT_EQ(GetFieldStr(1300), "EI");

    // A second run in the same process starts from an empty store: the
    // other file it reads has no note, and none comes back.
    const QString other = dir_.filePath(QStringLiteral("other.tax"));
    ClearField(399);
    ClearField(2175);
    ASSERT_TRUE(SaveReturnFile(other));
    Load();
    Run(2110, other);
    Flush();
    EXPECT_EQ(failedIndex_(), 2110);
    Release();
    ClearAllFields();
    ASSERT_EQ(OpenReturnFile(other), kReturnFileRead);
    EXPECT_EQ(GetFieldLst(399), nullptr);
}

TEST_F(CGTModuleHostTest, TheMainWindowAtTheCeasingResidencyQuestion)
{
    Load();
    Run(2126, file_);
    QWidget *window = ModuleWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->size(), QSize(800, 575));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Dulo 2008 - ") + file_);
    auto *title = window->findChild<QLabel *>(QStringLiteral("TitleLabel"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("18 \u2013 Income \u2013 Capital gains"));
    EXPECT_TRUE(window->findChild<QWidget *>(QStringLiteral("NavigatorFrame"))->isVisible());
    EXPECT_TRUE(window->findChild<QWidget *>(QStringLiteral("SpeedPanel"))->isVisible());
    for (const char *name : {"NewBtn", "OpenBtn", "InterviewBtn"})
        EXPECT_FALSE(ModuleButton(name)->isEnabled()) << name;

    // Arial resolves to a font of Arial's metrics, as in the program.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    EXPECT_NEAR(QFontMetrics(arial).horizontalAdvance(QStringLiteral("The quick brown fox jumps over the lazy dog")),
                257, 1);
    EXPECT_EQ(QFontInfo(window->font()).family(), QFontInfo(arial).family());
    QApplication::processEvents();
    const QImage picture = window->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(800, 575));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/cgt_main_window_2126.png")));

    ModuleButton("BtnPrev")->click();
    Flush();
    Release();
}

TEST_F(CGTModuleHostTest, TheWindowTakesTheProgramsWindowState)
{
    struct Case { uint32_t maximised; uint32_t minimised; Qt::WindowStates state; };
    const Case cases[] = {
        {1, 1, Qt::WindowMaximized}, {0, 1, Qt::WindowMinimized}, {0, 0, Qt::WindowNoState},
    };
    for (const Case &c : cases) {
        Load();
        Run(2126, file_, "123 456 782", c.maximised, c.minimised);
        QWidget *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (QByteArray(w->metaObject()->className()) == "dulo::shell::TMainForm")
                window = w;
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowState(), c.state) << c.maximised << c.minimised;
        EXPECT_EQ(window->minimumSize(), QSize(800, 575));
        EXPECT_EQ(window->maximumSize(), QSize(800, 575));
        window->findChild<QPushButton *>(QStringLiteral("BtnPrev"))->click();
        Flush();
        Release();
    }
}

TEST_F(CGTModuleHostTest, AFailedStartHandsBackAtOnceAndWritesNothing)
{
    struct Case { const char *name; QByteArray tfn; bool throwInRun; const char *message; };
    const Case cases[] = {
        {"a file the reader refuses", "999999999", false, "Unable to open file - "},
        {"a run export that throws", "123456782", true, "The module was made to fail on start."},
    };
    for (const Case &c : cases) {
        const QByteArray before = ReadFile(file_);
        qApp->setProperty("duloModuleTest.throwInRun", c.throwInRun ? QVariant(true) : QVariant());
        host_.back = 0;
        Load();
        TBoxAnswerer boxes;
        Run(2126, file_, c.tfn);
        EXPECT_EQ(ModuleWindow(), nullptr) << c.name;
        Flush();
        EXPECT_EQ(host_.back, 1) << c.name;
        EXPECT_EQ(failedIndex_(), 2126) << c.name;
        ASSERT_EQ(boxes.texts.size(), 1) << c.name;
        EXPECT_TRUE(boxes.texts[0].contains(QLatin1String(c.message))) << boxes.texts[0].toStdString();
        Release();
        EXPECT_EQ(ReadFile(file_), before) << c.name;
    }
}

TEST_F(CGTModuleHostTest, StartedByAnotherApplicationObjectItHandsBackAtOnce)
{
    const QByteArray before = ReadFile(file_);
    Load();
    TShortString name{}, number{}, commandLine{};
    ASSERT_TRUE(PackShortString(file_.toUtf8(), name));
    ASSERT_TRUE(PackShortString("123 456 782", number));
    ASSERT_TRUE(PackShortString("dulo", commandLine));
    // Not the application object: the module runs nothing, but the program,
    // whose windows are hidden by now, is told to come back.
    run_(reinterpret_cast<intptr_t>(&host_), reinterpret_cast<intptr_t>(&host_), name.data(), number.data(),
         commandLine.data(), 2126, 40, 30, 800, 575, 0, 0);
    EXPECT_EQ(ModuleWindow(), nullptr);
    Flush();
    EXPECT_EQ(host_.back, 1);
    EXPECT_EQ(failedIndex_(), 2126);
    Release();
    EXPECT_EQ(ReadFile(file_), before);
}

TEST_F(CGTModuleHostTest, ALodgedReturnComesBackByteForByte)
{
    for (int n : {1478, 1479, 1490})
        SetFieldStr(n, QStringLiteral("lodged"));
    SetLodgedMarker();
    ASSERT_TRUE(SaveReturnFile(file_));
    const QByteArray before = ReadFile(file_);
    Load();
    Run(2126, file_);
    ASSERT_TRUE(ModuleWindow());
    EXPECT_TRUE(ModuleWindow()->windowTitle().contains(QLatin1String("(Lodged on lodged at lodged.  Ref:lodged)")));
    TypeNote(QStringLiteral("after lodgment"));
    ModuleButton("BtnPrev")->click();
    Flush();
    Release();
    EXPECT_EQ(ReadFile(file_), before);
}

// ---- through the program's window ----------------------------------------------

class CGTModuleProgramTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        returnFile_ = FilePath(QStringLiteral("return.tax"));
        SetFieldStr(1, QStringLiteral("123456782"));
        CurrentReturnFileName = returnFile_;
        TypedTaxFileNumber = QStringLiteral("123456782");
        ASSERT_TRUE(QFile::copy(kBuiltModule, ModulePath(QStringLiteral("duloCGT2008.so"))));
        ASSERT_TRUE(SaveReturnFile(returnFile_));
    }
    void TearDown() override
    {
        // A module still up is taken down as the program would.
        if (ModuleWindow()) {
            ModuleButton("BtnPrev")->click();
            Deliver();
        }
        FreeModuleLibrary(mkCGT);
        ProgramTest::TearDown();
    }
    void Deliver()
    {
        for (int message : {WM_MODULEBACK, WM_MODULECLOSE, WM_SHOWSCREEN})
            QCoreApplication::sendPostedEvents(frame_, MessageEventType(message));
        QCoreApplication::sendPostedEvents(frame_, MessageEventType(WM_SHOWSCREEN));
    }
    QString returnFile_;
};

TEST_F(CGTModuleProgramTest, EnteringAndLeavingFromTheProgram)
{
    struct Case { const char *name; QList<int32_t> history; bool note; int shown; };
    const Case cases[] = {
        {"back past the program's 2122", {51, 401, 2001, 2120, 2122}, true, 2001},
        {"back to the program's 2120", {51, 401, 2001, 2120}, false, 2120},
    };
    for (const Case &c : cases) {
        InterviewHistory = c.history;
        ClearField(399);
        Show(2126);
        ASSERT_TRUE(ModuleWindow()) << c.name;
        EXPECT_FALSE(window_->isVisible());
        if (c.note)
            TypeNote(QStringLiteral("cgt note"));
        ModuleButton("BtnPrev")->click();
        Deliver();
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_TRUE(window_->isVisible() && frame_->isVisible()) << c.name;
        EXPECT_EQ(ModuleWindow(), nullptr);
        EXPECT_FALSE(ModuleLoaded(mkCGT));
        if (c.note) {
            ASSERT_TRUE(GetFieldLst(399));
            EXPECT_EQ(*GetFieldLst(399), QStringList{QStringLiteral("cgt note")});
            EXPECT_EQ(GetFieldVal(2175), 0);
            EXPECT_EQ(InterviewHistory.last(), 2001);
        }
    }
}

TEST_F(CGTModuleProgramTest, TheModuleRefusesToCloseWithAScreenShown)
{
    Show(2126);
    ASSERT_TRUE(ModuleWindow());
    TBoxAnswerer boxes;
    ModuleWindow()->close();
    ModuleButton("BtnCancel")->click();
    Deliver();
    EXPECT_EQ(boxes.texts, QStringList(2, QStringLiteral("You must complete this section before saving.")));
    EXPECT_TRUE(ModuleWindow());
    EXPECT_TRUE(ModuleLoaded(mkCGT));
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(CGTModuleProgramTest, APageWithoutItsScreenHandsBackAtOnce)
{
    Show(2110);
    Deliver();
    EXPECT_EQ(Shown(), 2201);
    EXPECT_FALSE(ModuleLoaded(mkCGT));
    EXPECT_EQ(GetFieldStr(2281), ApplicationCodeOf(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    EXPECT_EQ(GetFieldStr(2036), CompiledFileVersion());
    EXPECT_EQ(GetFieldStr(1300), "EI");
    EXPECT_EQ(GetFieldVal(960), 60012);
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(CGTModuleProgramTest, EnteringAndLeavingTwentyTimes)
{
    const QString path = ModulePath(QStringLiteral("duloCGT2008.so"));
    for (int round = 1; round <= 20; ++round) {
        InterviewHistory = {51, 401, 2001, 2120};
        Show(2126);
        ASSERT_TRUE(Mapped(path)) << round;
        ASSERT_TRUE(ModuleWindow()) << round;
        ModuleButton("BtnPrev")->click();
        Deliver();
        ASSERT_FALSE(Mapped(path)) << round;
        ASSERT_EQ(ModuleWidgetCount(), 0) << round;
        ASSERT_EQ(Shown(), 2120) << round;
    }
    EXPECT_TRUE(dialogs_.shown().empty());
}

// ---- walks through the interview from the program's window ------------------------

class CGTModuleWalkTest : public CGTModuleProgramTest {
protected:
    template <class T> T *ModuleControl(const char *name)
    {
        QWidget *window = ModuleWindow();
        T *control = window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(control) << name;
        return control;
    }
    // The page the module shows ("Screen 2011" reads 2011); 0 once it handed back.
    int ModulePage()
    {
        QWidget *window = ModuleWindow();
        auto *label = window ? window->findChild<QLabel *>(QStringLiteral("ScreenIdLabel")) : nullptr;
        return label ? label->text().section(QLatin1Char(' '), 1).toInt() : 0;
    }
    void Press(const char *button)
    {
        QPushButton *b = ModuleButton(button);
        ASSERT_TRUE(b && b->isVisible()) << button << " after " << QStringList([this] {
            QStringList l;
            for (int p : reached_)
                l << QString::number(p);
            return l;
        }()).join(",").toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        Deliver();
        reached_ << (ModuleWindow() ? ModulePage() : 0);
    }
    void TypeInto(const char *name, const QString &text)
    {
        auto *edit = ModuleControl<QLineEdit>(name);
        if (!edit)
            return;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Leaving the box (the offscreen window does not move the focus itself).
        emit edit->editingFinished();
    }
    // Types a row of the table shown, cell by cell, moving on with Tab (the
    // table enters its first cell on taking the focus). A cell "pick:X" is
    // chosen from its drop-down list by typing X there.
    void TypeRow(const QStringList &cells)
    {
        auto *grid = ModuleControl<QWidget>("XGrid1");
        if (!grid)
            return;
        // Keys go to the focused widget of the active window: the module's.
        QApplication::setActiveWindow(ModuleWindow());
        grid->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const auto focused = [grid] { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; };
        const auto editor = [grid, focused]() -> QWidget * {
            for (QLineEdit *e : grid->findChildren<QLineEdit *>())
                if (e->isVisible())
                    return e;
            return focused();
        };
        for (const QString &text : cells) {
            if (text.startsWith(QLatin1String("pick:"))) {
                // The first characters open the cell; the list picks by them.
                QTest::keyClicks(focused(), text.mid(5));
                QTest::keyClick(focused(), Qt::Key_Down, Qt::AltModifier);
                QTest::keyClicks(focused(), text.mid(5));
                // Return takes the item and moves on to the next cell.
                QTest::keyClick(focused(), Qt::Key_Return);
                QApplication::setActiveWindow(ModuleWindow());
                QCoreApplication::processEvents();
                continue;
            }
            // The first character opens the cell's editor; the rest go to it.
            if (!text.isEmpty()) {
                QTest::keyClicks(focused(), text.left(1));
                QTest::keyClicks(editor(), text.mid(1));
            }
            QTest::keyClick(editor(), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
    }
    // Takes the module down: Back through its pages when it still shows one.
    void BackToTheProgram()
    {
        for (int i = 0; i < 40 && ModuleWindow(); ++i) {
            ModuleButton("BtnPrev")->click();
            QCoreApplication::sendPostedEvents();
            Deliver();
        }
        ASSERT_FALSE(ModuleWindow());
    }
    // The asset walk ends at the worksheet page: shown when its screen is
    // part of the build, otherwise the module hands back there and the
    // program goes on at 2201.
    void ExpectEndedAt(int page)
    {
        if (ModuleWindow())
            EXPECT_EQ(ModulePage(), page);
        else
            EXPECT_EQ(Shown(), 2201);
    }
    void ReadWorksheet(int kind, int number) { LoadWorksheetRaw(WorksheetList(kind), number); }
    // A cell of a table the module shows. The module's grid is built from
    // the same archive as the test's, so its cells read the same way;
    // qobject_cast cannot cross the two copies of the class.
    QString Cell(const char *grid, int col, int row)
    {
        auto *widget = ModuleControl<QWidget>(grid);
        return widget ? static_cast<const TXGrid *>(widget)->Cells(col, row).trimmed() : QString();
    }
    // The text a label of the module shows (read as the grid's cells are).
    QString LabelText(const char *name)
    {
        auto *widget = ModuleControl<QWidget>(name);
        return widget ? static_cast<const TTextLbl *>(widget)->plainText().trimmed() : QString();
    }
    // The text of the module's box bound to a field (commas left out).
    QString Box(int field)
    {
        QWidget *window = ModuleWindow();
        for (QLineEdit *box : window ? window->findChildren<QLineEdit *>() : QList<QLineEdit *>())
            if (ControlTag(box) == field)
                return box->text().remove(QLatin1Char(','));
        ADD_FAILURE() << "no box for " << field;
        return QString();
    }
    // The shares asset of the interview (bought for 5000 in 1995, sold for
    // 9000 in 2007), entered from page 2004 on to its worksheet page.
    void EnterTheShares();

    QList<int> reached_;
};

TEST_F(CGTModuleWalkTest, Shares)
{
    TBoxAnswerer boxes;
    EnterTheShares();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    const QList<int> before = reached_.mid(0, 9);
    EXPECT_EQ(before, (QList<int>{2125, 2126, 2006, 2007, 2009, 2010, 2011, 2012, 2013}));
    EXPECT_EQ(reached_.value(9), 2014);
    ExpectEndedAt(2016);
    BackToTheProgram();

    ASSERT_EQ(LastWorksheetNumber(WorksheetList(451)), 1);
    ReadWorksheet(451, 1);
    EXPECT_EQ(GetFieldStr(710), "Bhp Shares");
    EXPECT_EQ(GetFieldStr(714), "SA");
    EXPECT_EQ(GetFieldStr(726), "10/10/1995");
    EXPECT_EQ(GetFieldVal(731), 2);
    ASSERT_TRUE(GetFieldLst(737));
    EXPECT_EQ(GetFieldLst(737)->size(), 8);
    EXPECT_EQ(GetFieldLst(737)->value(0), QStringLiteral("1 \u2013 Purchase/Acquisition cost"));
    EXPECT_EQ(GetFieldLst(737)->value(1), "10/10/1995");
    EXPECT_EQ(GetFieldStr(739), "01/08/2007");
    EXPECT_EQ(GetFieldVal(742), 9000);
    EXPECT_TRUE(FieldChecked(721));
    EXPECT_EQ(GetFieldStr(748), "G1");
    EXPECT_EQ(GetFieldStr(1150), "ON");
    EXPECT_EQ(GetFieldVal(588), 1);
}

void CGTModuleWalkTest::EnterTheShares()
{
    InterviewHistory = {51, 401, 2001};
    Show(2004);
    ASSERT_TRUE(ModuleWindow());
    Press("BtnNext");
    Press("BtnNo");
    Press("BtnNo");
    Press("BtnYes");
    Press("BtnYes");
    TypeInto("DescEdit", QStringLiteral("bhp shares"));
    ModuleControl<QComboBox>("TypeTextComboBox")->setCurrentIndex(0);
    TypeInto("DateofAcqEdit", QStringLiteral("10/10/1995"));
    Press("BtnNext");
    Press("BtnNext");
    TypeRow({QStringLiteral("pick:1"), QStringLiteral("10/10/1995"), QString(),
             QStringLiteral("5000")});
    Press("BtnNext");
    Press("BtnNext");
    TypeInto("DateofCGTEventEdit", QStringLiteral("01/08/2007"));
    TypeInto("CapitalProceedsEdit", QStringLiteral("9000"));
    Press("BtnNext");
    if (auto *no = ModuleControl<QCheckBox>("Q2NoCheckBox"))
        no->setChecked(true);
    Press("BtnNext");
}

TEST_F(CGTModuleWalkTest, RealEstate)
{
    InterviewHistory = {51, 401, 2001};
    Show(2031);
    ASSERT_TRUE(ModuleWindow());
    TBoxAnswerer boxes;
    Press("BtnYes");
    Press("BtnNext");
    Press("BtnYes");
    TypeInto("DescEdit", QStringLiteral("unit 4 smith st"));
    TypeInto("DateofAcqEdit", QStringLiteral("10/10/1995"));
    EXPECT_EQ(ModuleControl<QComboBox>("TypeTextComboBox")->currentText(), "RN - Non-active asset - Real estate");
    Press("BtnNext");
    Press("BtnNext");
    TypeRow({QStringLiteral("pick:1"), QStringLiteral("10/10/1995"), QString(),
             QStringLiteral("150000")});
    Press("BtnNext");
    TypeInto("DateofCGTEventEdit", QStringLiteral("01/08/2007"));
    TypeInto("CapitalProceedsEdit", QStringLiteral("250000"));
    Press("BtnNext");
    if (auto *no = ModuleControl<QCheckBox>("Q2NoCheckBox"))
        no->setChecked(true);
    Press("BtnNext");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(reached_.mid(0, 7), (QList<int>{2032, 2033, 2035, 2036, 2037, 2038, 2039}));
    ExpectEndedAt(2040);
    BackToTheProgram();

    ASSERT_EQ(LastWorksheetNumber(WorksheetList(454)), 1);
    ReadWorksheet(454, 1);
    EXPECT_EQ(GetFieldStr(710), "Unit 4 Smith St");
    EXPECT_EQ(GetFieldStr(714), "RN");
    EXPECT_EQ(GetFieldStr(739), "01/08/2007");
    EXPECT_EQ(GetFieldVal(742), 250000);
    EXPECT_TRUE(FieldChecked(721));
    EXPECT_EQ(GetFieldVal(588), 5);
}

TEST_F(CGTModuleWalkTest, ReceiptsForEventH2AndCreatedRights)
{
    InterviewHistory = {51, 401, 2001};
    Show(2072);
    ASSERT_TRUE(ModuleWindow());
    TBoxAnswerer boxes;
    Press("BtnYes");
    Press("BtnYes");
    TypeInto("DescEdit", QStringLiteral("option granted"));
    TypeInto("ProceedsEdit", QStringLiteral("500"));
    TypeInto("CostsEdit", QStringLiteral("100"));
    if (auto *no = ModuleControl<QCheckBox>("Q2NoCheckBox"))
        no->setChecked(true);
    Press("BtnNext");
    Press("BtnNo");
    Press("BtnYes");
    TypeInto("DescEdit", QStringLiteral("lease fee"));
    TypeInto("ProceedsEdit", QStringLiteral("100"));
    TypeInto("CostsEdit", QStringLiteral("150"));
    Press("BtnNext");
    Press("BtnYes");
    Press("BtnNext");
    Press("BtnNo");
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
    EXPECT_EQ(reached_.mid(0, 8), (QList<int>{2073, 2075, 2081, 2096, 2097, 2098, 2097, 2098}));
    ExpectEndedAt(2101);
    BackToTheProgram();

    ASSERT_EQ(LastWorksheetNumber(WorksheetList(457)), 1);
    ReadWorksheet(457, 1);
    EXPECT_TRUE(FieldChecked(1196));
    EXPECT_EQ(GetFieldStr(714), "ON");
    ASSERT_EQ(LastWorksheetNumber(WorksheetList(462)), 1);
    ReadWorksheet(462, 1);
    EXPECT_EQ(GetFieldVal(1136), 100);
    EXPECT_EQ(GetFieldVal(1137), 150);
    EXPECT_EQ(GetFieldVal(1141), 50);
    EXPECT_TRUE(FieldChecked(1196));
    EXPECT_EQ(GetFieldStr(714), "ON");
}

// The shares asset on through every later page of the interview to the net
// capital gain: the choice table, the concessions and the schedule, and the
// return's capital gains fields the program sees afterwards.
TEST_F(CGTModuleWalkTest, SharesToTheNetCapitalGain)
{
    TBoxAnswerer boxes;
    EnterTheShares();
    ASSERT_EQ(ModulePage(), 2016);
    reached_.clear();
    Press("BtnNext");
    for (int question = 0; question < 8; ++question)
        Press("BtnNo");
    EXPECT_EQ(reached_, (QList<int>{2017, 2018, 2031, 2042, 2052, 2062, 2072, 2096, 2101}));
    Press("BtnNext");
    Press("BtnNext");
    EXPECT_EQ(reached_.mid(9), (QList<int>{2102, 2103}));
    ASSERT_EQ(ModulePage(), 2103);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();

    // Columns of the choice table: description 1, type 2, indexed 3,
    // discount 4, choice required 5, method 6, net gain 16, factor 20.
    const auto expectTheRow = [this](const QString &method, const QString &net) {
        EXPECT_EQ(Cell("XGrid1", 1, 1), "Bhp Shares - Disposal");
        EXPECT_EQ(Cell("XGrid1", 2, 1), "SA");
        EXPECT_EQ(Cell("XGrid1", 3, 1), "3795");
        EXPECT_EQ(Cell("XGrid1", 4, 1), "4000");
        EXPECT_EQ(Cell("XGrid1", 5, 1), "Yes");
        EXPECT_EQ(Cell("XGrid1", 20, 1), "94.87500");
        EXPECT_EQ(Cell("XGrid1", 6, 1), method);
        EXPECT_EQ(Cell("XGrid1", 16, 1), net);
        EXPECT_EQ(Cell("XGrid1", 1, 2), "");
    };
    expectTheRow(QString(), QString());

    boxes.answerYes = true;
    QTest::mouseClick(ModuleButton("ApplyLossBtn"), Qt::LeftButton);
    QCoreApplication::processEvents();
    boxes.answerYes = false;
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.value(0).endsWith("Do you wish to continue?"));
    boxes.texts.clear();
    const auto expectTheFigures = [this, &expectTheRow] {
        expectTheRow(QStringLiteral("Discount"), QStringLiteral("2000.00"));
        EXPECT_EQ(ModuleControl<QLabel>("NetCapGainLabel")->text(), "$2,000");
        EXPECT_EQ(LabelText("TextLbl2"), "Your net capital gain is: $2,000");
        EXPECT_EQ(Cell("XGrid2", 0, 1), "Prior years");
        EXPECT_EQ(Cell("XGrid2", 0, 2), "Current year");
        EXPECT_EQ(Cell("XGrid2", 1, 2), "0");
        EXPECT_EQ(Cell("XGrid2", 2, 2), "0");
    };
    expectTheFigures();

    // On through the concessions to the schedule.
    const auto onToTheSchedule = [&] {
        Press("BtnNext");
        ASSERT_EQ(ModulePage(), 2104);
        EXPECT_EQ(Cell("XGrid1", 0, 1), "Bhp Shares - Disposal");
        EXPECT_EQ(Cell("XGrid1", 2, 1), "2000.00");
        // The shares are registered as an active asset: the 50% active
        // asset reduction is offered, 2,000 / 2.
        EXPECT_EQ(Cell("XGrid1", 4, 1), "1000.00");
        EXPECT_EQ(Cell("XGrid1", 0, 2), "");
        Press("BtnNext");
        ASSERT_EQ(ModulePage(), 2105);
        EXPECT_EQ(Cell("XGrid1", 0, 1), "");
        Press("BtnNext");
        ASSERT_EQ(ModulePage(), 2106);
        EXPECT_EQ(Cell("XGrid1", 0, 1), "");
        Press("BtnNext");
        ASSERT_EQ(ModulePage(), 2107);
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
        for (int field : {724, 733, 1109, 1112})
            EXPECT_EQ(Box(field), "4000") << field;
        // 1126 = discount 2,000 + reduction 1,000; 1129 = 4,000 - 3,000.
        EXPECT_EQ(Box(1115), "2000");
        EXPECT_EQ(Box(1117), "1000");
        EXPECT_EQ(Box(1126), "3000");
        for (int field : {1129, 1131})
            EXPECT_EQ(Box(field), "1000") << field;
        // A zero amount shows as an empty box.
        EXPECT_EQ(Box(1134), "");
        EXPECT_EQ(Box(1135), "");
        EXPECT_FALSE(ModuleControl<QCheckBox>("RolloverCheck")->isChecked());
    };
    onToTheSchedule();

    // Back to the table and forward again: the same row and figures. The
    // asset's discount gain in 1135 outlives the schedule's code there, and
    // the schedule's amounts in 724 and 733 outlive the asset's boxes.
    for (int page : {2106, 2105, 2104, 2103}) {
        Press("BtnPrev");
        ASSERT_EQ(ModulePage(), page);
    }
    expectTheFigures();
    onToTheSchedule();

    Press("BtnNext");
    EXPECT_FALSE(ModuleWindow());
    EXPECT_EQ(Shown(), 2201);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();

    EXPECT_EQ(GetFieldVal(1578, false), 1000);
    EXPECT_EQ(GetFieldVal(1579, false), 4000);
    EXPECT_EQ(GetFieldVal(174, false), GetFieldVal(1557, false) + 1000);
    EXPECT_EQ(GetFieldVal(169, false), GetFieldVal(1558, false) + 4000);
    EXPECT_TRUE(FieldIsEmpty(175));
    EXPECT_TRUE(FieldIsEmpty(983));
    EXPECT_TRUE(FieldChecked(170));
    EXPECT_FALSE(FieldChecked(171));
    EXPECT_TRUE(FieldChecked(2449));

    ASSERT_EQ(LastWorksheetNumber(WorksheetList(451)), 1);
    ReadWorksheet(451, 1);
    EXPECT_EQ(GetFieldStr(1145), "Discount");
    EXPECT_EQ(GetFieldStr(1148), "");
    EXPECT_EQ(GetFieldVal(1135, false), 4000);
    ASSERT_TRUE(GetFieldLst(1129));
    const QStringList applied = *GetFieldLst(1129);
    ASSERT_EQ(applied.size(), 34);
    EXPECT_EQ(applied.value(0), "Losses Applied");
    ASSERT_EQ(LastWorksheetNumber(WorksheetList(469)), 1);
    ReadWorksheet(469, 1);
    EXPECT_EQ(GetFieldStr(710), "Capital gains tax (CGT) schedule 2001");
    EXPECT_EQ(GetFieldVal(724, false), 4000);
    EXPECT_EQ(GetFieldVal(733, false), 4000);
    EXPECT_EQ(GetFieldVal(1131, false), 1000);
    EXPECT_EQ(GetFieldVal(1134, false), 0);
    EXPECT_TRUE(GetFieldStr(1135).isEmpty());
    EXPECT_FALSE(FieldChecked(1136));
}

}  // namespace
}  // namespace dulo
