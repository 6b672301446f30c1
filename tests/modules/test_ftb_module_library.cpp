// The built family tax benefit module library, loaded by absolute path: by a
// bare host through its four exports, and by the program's own window
// through the hand-over, again and again.
#include "tests/program/ProgramFixture.h"

#include "platform/ModuleCall.h"
#include "store/CommonUtilsUnit.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QFileInfo>
#include <QLibrary>
#include <QListWidget>
#include <QSet>
#include <QTreeWidget>

#include <functional>

namespace dulo {
namespace {

const QString kBuiltFtbModule = QStringLiteral(duloFTB2008_FILE);

// Whether the file at `path`, or the private copy of it that the program
// loads (named after the file), is mapped into this process.
bool FtbMapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mapped = maps.readAll();
    return mapped.contains(path.toUtf8()) ||
           mapped.contains("/memfd:" + QFileInfo(path).fileName().toUtf8() + " (deleted)");
}

int FtbWidgetCount()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        if (QByteArray(w->metaObject()->className()).startsWith("dulo::shell::") ||
            QByteArray(w->metaObject()->className()).startsWith("dulo::ftb::"))
            ++count;
    return count;
}

// The module's main window, when one is up, and its controls by name.
QWidget *FtbModuleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()) == "dulo::shell::TMainForm" && w->isVisible())
            return w;
    return nullptr;
}
template <class T> T *ModuleControl(const char *name)
{
    QWidget *window = FtbModuleWindow();
    return window ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

void AddPerson(int kind, int number, const std::function<void()> &fill)
{
    LoadWorksheet(kind, number);
    fill();
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

// No spouse, payers answered none, one dependant fully answered.
void CleanClaim()
{
    SetFieldStr(1269, QStringLiteral("0"));
    SetFieldChecked(1265);
    SetFieldStr(1257, QStringLiteral("1"));
    AddPerson(22, 1, [] {
        SetFieldStr(710, QStringLiteral("Kid 1"));
        SetFieldStr(713, QStringLiteral("01/01/2003"));
        for (int f : {718, 719, 720, 723, 724})
            SetFieldVal(f, 0.0011L);
        SetFieldVal(725, 0);
        for (int f : {727, 728, 731, 715, 730, 1104})
            SetFieldVal(f, 2);
        SetFieldStr(1106, QStringLiteral("1"));
    });
}

// A spouse but no marital status table, a dependant without a birth date,
// no answer about payers.
void IncompleteClaim()
{
    SetFieldStr(1269, QStringLiteral("1"));
    AddPerson(19, 1, [] { SetFieldStr(710, QStringLiteral("Alpha Test (123456782)")); });
    AddPerson(22, 1, [] { SetFieldStr(710, QStringLiteral("Kid 1")); });
}

// Stands in for the program's frame: counts the hand-back messages.
class TFtbHostCounter : public QObject {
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
        library_.setFileName(kBuiltFtbModule);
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
    TFtbHostCounter host_;
    QLibrary library_;
    TRunModuleProc run_ = nullptr;
    TGetFailedScreenIndexProc failedIndex_ = nullptr;
    TFreeDLLResourcesProc release_ = nullptr;
    TCheckVersionProc checkVersion_ = nullptr;
};

TEST_F(FTBModuleHostTest, VersionAnswersAndTheFileVersion)
{
    EXPECT_TRUE(ModuleVersionMatches(kBuiltFtbModule));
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
        EXPECT_FALSE(FtbMapped(kBuiltFtbModule));
        EXPECT_EQ(FtbWidgetCount(), 0);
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
        ASSERT_TRUE(QFile::copy(kBuiltFtbModule, ModulePath(QStringLiteral("duloFTB2008.so"))));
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
    CleanClaim();
    for (int round = 1; round <= 20; ++round) {
        ClearField(2458);
        InterviewHistory = {51, 401, 7801, 7802};
        Show(7858);
        ASSERT_TRUE(FtbModuleWindow()) << round;
        ModuleControl<QPushButton>("BtnNext")->click();
        Deliver();
        ASSERT_FALSE(FtbMapped(path)) << round;
        ASSERT_EQ(FtbWidgetCount(), 0) << round;
        ASSERT_EQ(Shown(), 7901) << round;
        ASSERT_TRUE(FieldChecked(2458)) << round;
        ASSERT_FALSE(FieldChecked(2460)) << round;
    }
    EXPECT_TRUE(dialogs_.shown().empty());
}

// The claim validated at its last page: complete, or its problems listed;
// either way Next leaves the claim and the program goes on after it.
TEST_F(FTBModuleProgramTest, TheClaimValidatedAtItsEnd)
{
    struct Case {
        const char *name;
        void (*fill)();
        int page;
        QString heading;
        QStringList problems;
        bool complete;
    };
    const Case cases[] = {
        {"clean", &CleanClaim, 7858, QStringLiteral("Your FTB claim is now complete."), {}, true},
        {"incomplete", &IncompleteClaim, 7859, QStringLiteral("Dulo has found the following errors in your FTB claim."),
         {QStringLiteral("Family circumstance period table needs to be completed"),
          QStringLiteral("Dependant age missing"), QStringLiteral("Maintenance payers information required")},
         false},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        SetFieldStr(1, QStringLiteral("123456782"));
        c.fill();
        if (c.complete)
            SetFieldChecked(2460);   // the list of an earlier visit
        InterviewHistory = {51, 401, 7801, 7802};
        Show(7858);
        QCoreApplication::sendPostedEvents();   // the repost to the error list
        ASSERT_TRUE(FtbModuleWindow()) << c.name;
        EXPECT_EQ(ModuleControl<QLabel>("screenNumberStaticText")->text(), QStringLiteral("Screen %1").arg(c.page))
            << c.name;
        EXPECT_EQ(ModuleControl<QWidget>("TextLblIntro")->accessibleName(), c.heading) << c.name;
        auto *list = ModuleControl<QListWidget>("ListBoxWarnings");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->isVisible(), !c.complete) << c.name;
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        EXPECT_EQ(shown, c.problems) << c.name;
        auto *tree = ModuleControl<QTreeWidget>("NavigatorFrame");
        if (!tree)
            tree = FtbModuleWindow()->findChild<QWidget *>(QStringLiteral("NavigatorFrame"))->findChild<QTreeWidget *>();
        ASSERT_TRUE(tree && tree->topLevelItemCount() > 0);
        if (!c.complete)
            EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0),
                      QStringLiteral("FTB claim is not complete"));

        if (!c.complete) {
            // The error list as the user sees it.
            QWidget *window = FtbModuleWindow();
            QApplication::processEvents();
            QFont arial(QStringLiteral("Arial"));
            arial.setPointSize(10);
            EXPECT_NEAR(
                QFontMetrics(arial).horizontalAdvance(QStringLiteral("The quick brown fox jumps over the lazy dog")),
                257, 1);
            EXPECT_EQ(QFontInfo(list->font()).family(), QFontInfo(arial).family());
            EXPECT_EQ(QFontInfo(ModuleControl<QPushButton>("BtnNext")->font()).family(),
                      QFontInfo(QFont(QStringLiteral("System"))).family());
            const QImage picture = window->grab().toImage();
            EXPECT_EQ(picture.size(), window->size());
            QSet<QRgb> colours;
            for (int y = 0; y < picture.height(); y += 7)
                for (int x = 0; x < picture.width(); x += 7)
                    colours.insert(picture.pixel(x, y));
            EXPECT_GT(colours.size(), 4);
            EXPECT_TRUE(
                picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/ftb_error_list_7859.png")));
        }

        ModuleControl<QPushButton>("BtnNext")->click();
        Deliver();
        EXPECT_FALSE(FtbModuleWindow()) << c.name;
        EXPECT_FALSE(ModuleLoaded(mkFTB)) << c.name;
        EXPECT_EQ(Shown(), 7901) << c.name;
        EXPECT_EQ(FieldChecked(2458), c.complete) << c.name;
        EXPECT_EQ(FieldChecked(2460), !c.complete) << c.name;
        EXPECT_EQ(GetFieldStr(2328), "1") << c.name;
    }
    EXPECT_TRUE(dialogs_.shown().empty());
}

// A new claim answered screen by screen from the program's page 7803, with a
// spouse and a child, back to the program after it; the program's store then
// holds the claim.
TEST_F(FTBModuleProgramTest, ANewClaimFromStartToEnd)
{
    // The claimant's number differs from the spouse's.
    SetFieldStr(1, QStringLiteral("876543210"));
    TypedTaxFileNumber = QStringLiteral("876543210");
    InterviewHistory = {51, 401, 7801, 7802};
    Show(7803);
    ASSERT_TRUE(FtbModuleWindow());
    const auto page = [] {
        auto *label = ModuleControl<QLabel>("screenNumberStaticText");
        return label ? label->text() : QString();
    };
    const auto press = [&](const char *button, int expected) {
        auto *b = ModuleControl<QPushButton>(button);
        ASSERT_TRUE(b && b->isVisible()) << button << " on " << page().toStdString();
        b->click();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        if (expected)
            ASSERT_EQ(page(), QStringLiteral("Screen %1").arg(expected)) << dialogs_.texts().join('|').toStdString();
    };
    const auto type = [](std::initializer_list<std::pair<const char *, const char *>> edits) {
        for (const auto &[name, text] : edits)
            ModuleControl<QLineEdit>(name)->setText(QLatin1String(text));
    };
    const auto tick = [](std::initializer_list<const char *> boxes) {
        for (const char *name : boxes)
            ModuleControl<QCheckBox>(name)->setChecked(true);
    };
    const auto choose = [](const char *name, const char *text) {
        auto *box = ModuleControl<QComboBox>(name);
        box->setCurrentIndex(box->findText(QLatin1String(text)));
        emit box->activated(box->currentIndex());
    };
    ASSERT_EQ(page(), "Screen 7803");
    press("BtnNext", 7804);
    press("BtnNext", 7805);
    press("BtnNo", 7806);
    press("BtnYes", 7807);
    press("BtnNo", 7867);
    press("BtnNo", 7808);
    press("BtnYes", 7809);
    press("BtnYes", 7868);
    press("BtnNo", 7812);
    press("BtnNext", 7813);
    type({{"TEPB", "0"}, {"TEFI", "0"}, {"TEME", "0"}});
    choose("overseasThisYearComboBox", "No");
    choose("periodOverseasExceedsMaxToReceivePartsAAndBComboBox", "No");
    press("BtnNext", 7816);
    press("BtnNext", 7817);
    press("BtnYes", 7818);
    type({{"TaxEditGiven1", "Alpha"}, {"TaxEditFamily", "Test"}, {"TaxEditDOB", "12/03/1970"},
          {"TaxeditTFN", "123 456 782"}, {"TaxEditTaxable", "0"}, {"TaxEditFringe", "0"}, {"TaxEditRental", "0"},
          {"TaxEditPensions", "0"}, {"TaxEditForeign", "0"}, {"TaxEditMaintenance", "0"},
          {"TaxEditAddress1", "1 Main St"}, {"TaxEditSuburb", "Town"}, {"TaxEditState", "NSW"},
          {"TaxEditPostcode", "2000"}});
    tick({"chbSexFemale"});
    press("BtnNext", 7819);
    press("BtnNo", 7820);
    choose("cboSpouseAtStart", "Yes");
    choose("cboWidowedOrSeparated", "No");
    choose("cboBlendedFamily", "No");
    press("BtnNext", 7822);
    press("BtnNext", 7823);
    press("BtnNo", 7825);
    press("BtnNext", 7826);
    press("BtnNext", 7827);
    type({{"TaxEditGiven1", "Beta"}, {"TaxEditFamily", "Test"}, {"TaxEditDOB", "01/01/2001"}});
    tick({"chbMale", "chbStudyNo", "chbLongOverseasNo", "chbOverseasNo"});
    press("BtnNext", 7830);
    type({{"TaxEditTaxable", "0"}, {"TaxEditFringe", "0"}, {"TaxEditRental", "0"}, {"TaxEditPensions", "0"},
          {"TaxEditForeign", "0"}, {"TaxEditMaintenance", "0"}});
    press("BtnNext", 7832);
    choose("ftEdComboBox", "No");
    choose("ssComboBox", "No");
    choose("awolComboBox", "No");
    choose("aussieComboBox", "Yes");
    choose("peComboBox", "No");
    ModuleControl<QRadioButton>("rbFullCare")->click();
    press("BtnNext", 7833);
    press("BtnNext", 7835);
    press("BtnNext", 7836);
    press("BtnNo", 7837);
    press("BtnNext", 7860);
    press("BtnNo", 7866);
    press("BtnNext", 7839);
    press("BtnNext", 7840);
    press("BtnYes", 7851);
    press("BtnNo", 7858);
    EXPECT_EQ(ModuleControl<QWidget>("TextLblIntro")->accessibleName(), "Your FTB claim is now complete.");
    press("BtnNext", 0);
    Deliver();
    EXPECT_FALSE(FtbModuleWindow());
    EXPECT_EQ(Shown(), 7901);
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join('|').toStdString();

    // The program's store, read back from the module's file.
    EXPECT_TRUE(FieldChecked(2458));
    EXPECT_EQ(GetFieldStr(2328), "1");
    EXPECT_EQ(GetFieldStr(1268), "1");
    EXPECT_EQ(GetFieldStr(1269), "1");
    EXPECT_TRUE(FieldChecked(1265));
    ASSERT_TRUE(WorksheetList(19));
    QString spouse, child, size, marker, valid, answered;
    for (const auto &rec : *WorksheetList(19))
        if (rec && rec->field == 710)
            spouse = CellDisplayText(rec->cell);
    for (const auto &rec : *WorksheetList(22)) {
        if (!rec)
            continue;
        const QString text = CellDisplayText(rec->cell);
        switch (rec->field) {
        case 710: child = text; break;
        case 733: size = text; break;
        case 1139: marker = text; break;
        case 1140: valid = text; break;
        case 1106: answered = text; break;
        default: break;
        }
    }
    EXPECT_EQ(spouse, "Alpha  Test (123 456 782)");
    EXPECT_EQ(child, "Beta  Test (01/01/2001)");
    EXPECT_EQ(size, "1");
    EXPECT_EQ(marker, "Valid");
    EXPECT_EQ(valid, "Valid");
    EXPECT_EQ(answered, "1");
}

// Back from the claim's first page hands back at the program's own page,
// leaving the claim's mark alone.
TEST_F(FTBModuleProgramTest, BackToTheProgramsPage)
{
    ClearField(2458);
    InterviewHistory = {51, 401, 7801, 7802};
    Show(7804);
    ASSERT_TRUE(FtbModuleWindow());
    ModuleControl<QPushButton>("BtnPrev")->click();
    Deliver();
    EXPECT_FALSE(FtbModuleWindow());
    EXPECT_EQ(Shown(), 7802);
    EXPECT_FALSE(FieldChecked(2458));
    EXPECT_TRUE(dialogs_.shown().empty());
}

}  // namespace
}  // namespace dulo
