// The start of the interview: existing or new file, naming the new file with
// its tax file number, and the information screens up to the personal
// details.
#include "tests/screens/ScreenFlow.h"

#include "store/LodgedLock.h"
#include "store/SaveOpen.h"

#include <QFile>
#include <QLabel>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

const QString kFileName = QStringLiteral("Sample");

// Pages 0 to 2 choose or name a file and page 3 onward are information screens. Pages 1 and 2
// check the file name and a nine-digit tax file number before moving on.
TEST_F(ScreenFlowTest, StartScreensFlow)
{
    // Number rules: blank or " 0 " counts as missing, nine zeros is incorrect, and eight digits
    // fails on length. "123 456 789" is stored in field 1 as typed. Prev from page 1 skips the
    // checks, so even "12" lands in field 1.
    const TFlowCase cases[] = {
        {"0 No", "", 0, "No", 2, "", {}},
        {"1 Next saves the new file", "", 1, "type TaxEdit1 Sample; set TaxEdit2 123 456 789; Next", 3,
         "1 = \"123 456 789\"; 930 = \"Sample\"", {}},
        {"2 Next", "", 2, "type TaxEdit1 Other; set TaxEdit2 123456789; Next", 3, "1 = \"123456789\"", {}},
        {"empty name", "", 1, "set TaxEdit2 123 456 789; Next", 1, "",
         {"A file name must be entered before you can continue."}},
        {"empty number", "", 2, "type TaxEdit1 Sample; Next", 2, "",
         {"A tax file number must be entered before you can continue."}},
        {"number 0", "", 1, "type TaxEdit1 Sample; set TaxEdit2 \" 0 \"; Next", 1, "",
         {"A tax file number must be entered before you can continue."}},
        {"nine zeros", "", 1, "type TaxEdit1 Sample; set TaxEdit2 000 000 000; Next", 1, "",
         {"The tax file number entered is incorrect."}},
        {"eight digits", "", 2, "type TaxEdit1 Sample; set TaxEdit2 12345678; Next", 2, "",
         {"The tax file number entered must be nine numbers in length."}},
        {"Prev from 1 saves nothing", "", 1, "type TaxEdit1 Sample; set TaxEdit2 12; Prev", 0,
         "930 = \"Sample\"; 1 = \"12\"", {}},
        {"3", "", 3, "Next", 4, "", {}},
        {"4", "", 4, "Next", 101, "", {}},
        {"101", "", 101, "Next", 102, "", {}},
        {"102 Next", "", 102, "Next", 201, "", {}},
        {"102 extra information", "", 102, "Decide; Next; Next; Next; Next", 201, "", {}},
        {"41", "", 41, "Next", 42, "", {}},
        {"42", "", 42, "Next", 51, "", {}},
    };
    // The return file is added once, before the loop, so every case sees it.
    AddReturnFile();
    for (const TFlowCase &c : cases) {
        // Both spellings are removed before each case, so a file saved by an earlier case cannot
        // raise the overwrite question.
        QFile::remove(FilePath(QStringLiteral("SAMPLE.tax")));
        QFile::remove(FilePath(QStringLiteral("Sample.tax")));
        EXPECT_THAT(RunFlow(c), IsEmpty());
    }
}

// Next on page 1 writes Sample.tax under the typed name and makes it the current return.
TEST_F(ScreenFlowTest, NewFileIsSavedAndReadBackUnderItsTypedName)
{
    EXPECT_THAT(RunFlow({"saved", "", 1, "type TaxEdit1 Sample; set TaxEdit2 123 456 789; Next", 3, "", {}}), IsEmpty());
    EXPECT_TRUE(QFile::exists(FilePath(QStringLiteral("Sample.tax"))));
    EXPECT_EQ(CurrentReturnFileName, FilePath(QStringLiteral("Sample.tax")));
    // Read back with the key of field 1.
    EXPECT_EQ(CurrentPassPhrase, "123456789");
    EXPECT_EQ(GetFieldStr(930), "Sample");
}

// With Sample.tax already present on page 2, No keeps its bytes and stays on page 2. Yes replaces
// them and moves on to page 3.
TEST_F(ScreenFlowTest, ExistingFileIsOverwrittenOnlyOnYes)
{
    // Writes known content that can be compared after each answer.
    QFile existing(FilePath(QStringLiteral("Sample.tax")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old content");
    existing.close();

    EXPECT_THAT(RunFlow({"No keeps it", "", 2, "type TaxEdit1 Sample; set TaxEdit2 123 456 789; answer No; Next", 2,
                         "", {"File exists – overwrite?"}}),
                IsEmpty());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "old content");
    existing.close();
    // The overwrite question offers Yes and No only.
    EXPECT_EQ(dialogs_.shown().at(0).style, BoxStyle::YesNo);

    EXPECT_THAT(RunFlow({"Yes overwrites", "", 2, "type TaxEdit1 Sample; set TaxEdit2 123 456 789; answer Yes; Next",
                         3, "930 = \"Sample\"", {"File exists – overwrite?"}}),
                IsEmpty());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // Only a change of content is checked, not what was written.
    EXPECT_NE(existing.readAll(), "old content");
}

TEST_F(ScreenFlowTest, ALodgedReturnSavedAsANewFileShowsTheLockedNotice)
{
    // Preset lodging fields; with SetLodgedMarker, the file then reads as lodged.
    Preset(QStringLiteral("1478 = \"01/08/2008\"\n1479 = \"REF1\"\n1490 = \"10:00\""));
    SetLodgedMarker();
    ASSERT_TRUE(FileIsLodged());
    // History and earlier dialogs are cleared, so the single dialog counted below comes from
    // saving the new file.
    InterviewHistory.clear();
    Show(1);
    dialogs_.clear();
    Step(QStringLiteral("type TaxEdit1 Sample"));
    Step(QStringLiteral("set TaxEdit2 123 456 789"));
    Step(QStringLiteral("Next"));
    // Saving still moves on to page 3, and the lodged notice is the only dialog shown.
    EXPECT_EQ(Shown(), 3);
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].startsWith("This data file has been lodged and is locked"));
}

TEST_F(ScreenFlowTest, WrongFileNamesAreRefusedWithAWarning)
{
    // A .txt extension is refused with a warning icon, and page 1 stays.
    EXPECT_THAT(RunFlow({"extension", "", 1, "leave; set TaxEdit1 Sample.txt; set TaxEdit2 123 456 789; Next", 1, "",
                         {"The file extension must be .TAX"}}),
                IsEmpty());
    EXPECT_EQ(dialogs_.shown().at(0).icon, BoxIcon::Warning);
}

// Both answers on page 0 clear the DataChanged flag set by a field change. Yes opens one file box,
// and No shows page 2.
TEST_F(ScreenFlowTest, PageZeroClearsTheChangedFlagAndYesOpensAFile)
{
    AddReturnFile();
    Show(0);
    SetFieldStr(7, QStringLiteral("Changed"));
    ASSERT_TRUE(DataChanged);
    Step(QStringLiteral("Yes"));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(fileBoxes_, 1);   // the open command's file box

    Show(0);
    SetFieldStr(7, QStringLiteral("Changed again"));
    Step(QStringLiteral("No"));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(ScreenFlowTest, StartScreensShowTheirCaptionsAndButtons)
{
    struct Case {
        int page;
        const char *cls;
        const char *caption;
        int help;
        bool more;
    };
    // Only pages 101 and 102 show BtnIntHelp.
    const Case cases[] = {
        {0, "TWelcome00", "Existing Dulo files", 104, false},
        {1, "TWelcome0a", "Starting a new Dulo file", 966, false},
        {2, "TWelcome0b", "Starting a new Dulo file", 966, false},
        {3, "TWelcome01", "Our commitment to you", 293, false},
        {4, "TWelcome02", "Our commitment to you", 293, false},
        {5, "TWelcome03", "Welcome", 11, false},
        {6, "TWelcome04a", "Getting around in Dulo", 11, false},
        {7, "TWelcome05", "Using the navigator in Dulo", 156, false},
        {8, "TWelcome03a", "Frequently asked questions", 999, false},
        {41, "TWelcome41", "Dulo for vision impaired users", 156, false},
        {42, "TWelcome42", "Dulo for vision impaired users", 156, false},
        {101, "TWelcome06", "Getting started", 571, true},
        {102, "TWhatIsNew", "What's new this year?", 578, true},
    };
    AddReturnFile();
    for (const Case &c : cases) {
        ShowFresh(c.page);
        EXPECT_EQ(ShownClass(), c.cls) << c.page;
        EXPECT_EQ(frame_->TitleLabel->text(), c.caption) << c.page;
        EXPECT_EQ(frame_->CurrentScreen()->HelpContext, c.help) << c.page;
        EXPECT_EQ(frame_->BtnIntHelp->isVisible(), c.more) << c.page;
    }
    // Pages 0 and 1 show Prev although their design does not.
    ShowFresh(0);
    EXPECT_TRUE(frame_->BtnPrev->isVisible() && frame_->BtnPrev->isEnabled());
    EXPECT_TRUE(frame_->BtnYes->isVisible() && frame_->BtnNo->isVisible());
    // Page 3 hides Prev.
    ShowFresh(3);
    EXPECT_FALSE(frame_->BtnPrev->isVisible());
    // Page 102 renames BtnDecide. Showing 101 after it must hide the button and restore its usual
    // text, so the order of these two pages matters.
    ShowFresh(102);
    EXPECT_EQ(frame_->BtnDecide->text(), "Extra information");
    ShowFresh(101);
    EXPECT_FALSE(frame_->BtnDecide->isVisible());
    EXPECT_EQ(frame_->BtnDecide->text(), "Help Me &Decide");
}

// On page 1, the text tags pick section 1 and hide the reader label. On page 4, the years read
// "2007– 2008".
TEST_F(ScreenFlowTest, NewFileScreenTextTags)
{
    Show(1);
    auto *label = Control<TTextLbl>("TextLbl4");
    EXPECT_TRUE(label->plainText().contains("lodged online with Dulo")) << label->plainText().toStdString();
    EXPECT_EQ(label->CurrentSection(), 1);
    EXPECT_TRUE(Control<QLabel>("lblStep1Reader")->isHidden());
    ShowFresh(4);
    auto *years = Control<TTextLbl>("TextLbl1");
    // grab renders the label before its text is read.
    years->grab();
    EXPECT_TRUE(years->plainText().contains("2007– 2008")) << years->plainText().toStdString();
}

}  // namespace
}  // namespace dulo
