// The built capital gains module library, loaded by absolute path: by a bare
// host through its four exports, and by the program's own window through the
// hand-over. The module's windows are driven through their widgets, its
// message boxes answered as they come up.
#include "tests/program/ProgramFixture.h"

#include "platform/Cp1252.h"
#include "platform/ModuleCall.h"
#include "platform/VersionBlock.h"
#include "store/CommonUtilsUnit.h"
#include "store/LodgedLock.h"
#include "store/SaveOpen.h"

#include <QFile>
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

bool Mapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path.toUtf8());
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
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start(5);
    }
    QStringList texts;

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

}  // namespace
}  // namespace dulo
