// The built family tax benefit module library, loaded by absolute path: by a
// bare host through its four exports, and by the program's own window
// through the hand-over, again and again.
#include "tests/program/ProgramFixture.h"

#include "platform/ModuleCall.h"
#include "store/CommonUtilsUnit.h"
#include "store/SaveOpen.h"

#include <QFile>
#include <QLibrary>

namespace dulo {
namespace {

const QString kBuiltModule = QStringLiteral(duloFTB2008_FILE);

bool Mapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path.toUtf8());
}

int ModuleWidgetCount()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (QByteArray(w->metaObject()->className()).startsWith("dulo::shell::") ||
            QByteArray(w->metaObject()->className()).startsWith("dulo::ftb::"))
            ++count;
    return count;
}

// Stands in for the program's frame: counts the hand-back messages.
class THostCounter : public QObject {
public:
    int back = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != MessageEventType(WM_MODULEBACK))
            return QObject::event(e);
        ++back;
        return true;
    }
};

class FTBModuleHostTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        file_ = dir_.filePath(QStringLiteral("return.tax"));
        SetFieldStr(1, QStringLiteral("123456782"));
        TypedTaxFileNumber = GetFieldStr(1);
        ASSERT_TRUE(SaveReturnFile(file_));
    }
    void TearDown() override
    {
        if (library_.isLoaded())
            library_.unload();
        StoreTest::TearDown();
    }
    void Load()
    {
        library_.setFileName(kBuiltModule);
        library_.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        ASSERT_TRUE(library_.load()) << library_.errorString().toStdString();
        run_ = reinterpret_cast<TRunModuleProc>(library_.resolve(kFTBRunExport));
        failedIndex_ = reinterpret_cast<TGetFailedScreenIndexProc>(library_.resolve(kGetFailedScreenIndexExport));
        release_ = reinterpret_cast<TFreeDLLResourcesProc>(library_.resolve(kFreeDLLResourcesExport));
        checkVersion_ = reinterpret_cast<TCheckVersionProc>(library_.resolve(kCheckVersionExport));
        ASSERT_TRUE(run_ && failedIndex_ && release_ && checkVersion_);
        EXPECT_EQ(library_.resolve(kCGTRunExport), nullptr);
        EXPECT_EQ(library_.resolve("_ZN4dulo11GetFieldStrEi"), nullptr);
    }
    void Run(int page)
    {
        TShortString name{}, number{}, commandLine{};
        ASSERT_TRUE(PackShortString(file_.toUtf8(), name));
        ASSERT_TRUE(PackShortString("123456782", number));
        ASSERT_TRUE(PackShortString("dulo /V", commandLine));
        run_(reinterpret_cast<intptr_t>(qApp), reinterpret_cast<intptr_t>(&host_), name.data(), number.data(),
             commandLine.data(), page, 40, 30, 800, 575, 0, 0);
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

TEST_F(FTBModuleHostTest, VersionAnswersAndTheFileVersion)
{
    EXPECT_TRUE(ModuleVersionMatches(kBuiltModule));
    Load();
    struct Case { int32_t argument; int16_t result; };
    for (const Case &c : {Case{1, 0}, Case{0, 1}, Case{2, -1}})
        EXPECT_EQ(checkVersion_(c.argument), c.result) << c.argument;
    EXPECT_EQ(failedIndex_(), 0);
}

// A page the module has no screen for hands back at once; the mark it
// leaves reaches the host only through the file, and the release answers 1
// once its round of pending events has run.
TEST_F(FTBModuleHostTest, APageWithoutAScreenMarksTheClaimThroughTheFileOnly)
{
    struct Case { int page; bool complete; };
    for (const Case &c : {Case{7869, true}, Case{7899, false}}) {
        ClearField(2458);
        ASSERT_TRUE(SaveReturnFile(file_));
        host_.back = 0;
        Load();
        Run(c.page);
        EXPECT_EQ(failedIndex_(), c.page);
        EXPECT_FALSE(FieldChecked(2458)) << c.page;
        EXPECT_EQ(release_(), 1) << c.page;
        // The release's own round delivered the hand-back message.
        EXPECT_EQ(host_.back, 1) << c.page;
        EXPECT_TRUE(library_.unload());
        EXPECT_FALSE(Mapped(kBuiltModule));
        EXPECT_EQ(ModuleWidgetCount(), 0);
        EXPECT_FALSE(FieldChecked(2458)) << c.page;

        ClearAllFields();
        TypedTaxFileNumber = QStringLiteral("123456782");
        ASSERT_EQ(OpenReturnFile(file_), kReturnFileRead);
        EXPECT_EQ(FieldChecked(2458), c.complete) << c.page;
    }
}

class FTBModuleProgramTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        returnFile_ = FilePath(QStringLiteral("return.tax"));
        SetFieldStr(1, QStringLiteral("123456782"));
        CurrentReturnFileName = returnFile_;
        TypedTaxFileNumber = QStringLiteral("123456782");
        ASSERT_TRUE(QFile::copy(kBuiltModule, ModulePath(QStringLiteral("duloFTB2008.so"))));
        ASSERT_TRUE(SaveReturnFile(returnFile_));
    }
    void TearDown() override
    {
        FreeModuleLibrary(mkFTB);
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

TEST_F(FTBModuleProgramTest, EnteringAndLeavingTwentyTimes)
{
    const QString path = ModulePath(QStringLiteral("duloFTB2008.so"));
    for (int round = 1; round <= 20; ++round) {
        ClearField(2458);
        InterviewHistory = {51, 401, 7801, 7802};
        Show(7858);
        Deliver();
        ASSERT_FALSE(Mapped(path)) << round;
        ASSERT_EQ(ModuleWidgetCount(), 0) << round;
        ASSERT_EQ(Shown(), 7901) << round;
        ASSERT_TRUE(FieldChecked(2458)) << round;
        ASSERT_FALSE(FieldChecked(2460)) << round;
    }
    EXPECT_TRUE(dialogs_.shown().empty());
}

}  // namespace
}  // namespace dulo
