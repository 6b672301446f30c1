// Rent: the question, one property schedule per worksheet, its totals, the
// depreciation button choosing the property's worksheet type, and the way
// back from the property's depreciation worksheets.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "program/FrameWnd.h"
#include "screens/business/DeclineInValueScreens.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Dialog shown when the depreciation button is clicked after an amount was typed at I; the \r
// breaks are part of the compared text.
const QString kManualEntries = QStringLiteral(
    "As you have manually entered data into (I) Capital allowances/depreciation on plant or (R) Capital\rworks "
    "deductions, you cannot complete the depreciation worksheet. Manual entries must continue to be \rmade for all "
    "your depreciating assets. If you wish to use depreciation worksheets for your depreciating \rassets, you will "
    "need to delete any existing data manually entered at (I) or (R).");
const QString kWorksheetsUsed = QStringLiteral(
    "As a depreciation worksheet has been completed for (I) Capital allowances/depreciation on plant\rand/or (R) "
    "Capital works deductions, you cannot manually enter data or edit existing data at this field.\rWorksheets must "
    "continue to be used for all depreciating assets. If you wish to manually enter data\rfor all your depreciating "
    "assets you will need to delete any existing depreciation worksheets.");
const QString kMaximum = QStringLiteral("A maximum of 20 separate depreciation worksheets may be used.");

// A saved amount or text of a saved worksheet.
long double SavedValue(int type, int number, int field)
{
    TWorksheetValue v;
    // Number is 1-based, as in the presets' "ws 4/1", so it is lowered by one for
    // GetWorksheetValue. Any value that is not a long double, such as text or nothing stored,
    // reads as 0.
    GetWorksheetValue(type, number - 1, field, v);
    const auto *amount = std::get_if<long double>(&v);
    return amount ? *amount : 0;
}

QString SavedText(int type, int number, int field)
{
    TWorksheetValue v;
    // Same lookup as SavedValue; gives an empty string when the stored value is not text.
    GetWorksheetValue(type, number - 1, field, v);
    const auto *text = std::get_if<QString>(&v);
    return text ? *text : QString();
}

class RentTest : public ScreenFlowTest {
protected:
    TTaxEdit *Box(const char *name) { return Control<TTaxEdit>(QLatin1String(name)); }
    QPushButton *Button() { return Control<QPushButton>(QStringLiteral("DepreciationBtn")); }
    // Shows the schedule of a saved property as coming back from its
    // depreciation worksheets of the type.
    void ReturnToProperty(int number, int type)
    {
        // The three frame settings are set before ShowFresh so the schedule page sees them when
        // shown. ReturningFromTheWorksheets expects ReopenRental to be false again afterwards.
        frame_->CallerWorksheetType = type;
        frame_->RememberedWorksheetNo = number;
        frame_->ReopenRental = true;
        ShowFresh(2403);
    }
};

TEST_F(RentTest, RentQuestionsAndPages)
{
    // Both No cases first answer the kDataExists box. Yes empties fields 195, 755 and 931, while
    // No keeps 195 at 5000; either way the flow moves on to 2501.
    const TFlowCase cases[] = {
        {"Yes", "", 2401, "Yes", 2402, "", {}},
        {"explanation", "", 2402, "Next", 2403, "", {}},
        {"No clears the properties and their worksheets",
         "195 = 5000\nws 4/1: 710 = \"1 Beach Rd\"; 717 = 5000; 744 = 180\nws 180/1: 710 = \"Oven\"; 725 = 300\n", 2401,
         "answer Yes; No", 2501, "195 = 0; 755 = empty; 931 = empty", {kDataExists}},
        {"No declined keeps them", "ws 4/1: 710 = \"1 Beach Rd\"; 717 = 5000\n", 2401, "answer No; No", 2501,
         "195 = 5000", {kDataExists}},
        {"another property", "", 2407, "Yes", 2403, "", {}},
        {"no other property", "", 2407, "No", 2501, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    const std::pair<int, const char *> pages[] = {
        {2401, "TQ16_01"}, {2402, "TQ16_01a"}, {2403, "TQ16_02"}, {2407, "TQ16_03"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

TEST_F(RentTest, ScheduleTotalsAndEnteredZeros)
{
    Preset("");
    ShowFresh(2403);
    // Income of 1000 + 200 gives 1200 at edtAB and edtW. Deductions of 700 + 500 also total 1200,
    // so net rent is exactly 0.
    for (const char *step : {"type edtAddr1 1 Beach Rd", "type edtGross 1000", "type edtOtherIncome 200",
                             "type edtD 700", "type edtV 500"})
        ASSERT_TRUE(Step(step).isEmpty()) << step;
    EXPECT_EQ(Box("edtAB")->text(), "1200");
    EXPECT_EQ(Box("edtW")->text(), "1200");
    // Net rent exactly 0 with income shows the entered zero.
    EXPECT_EQ(Box("edtNetRent")->text(), "0");
    // Raising V to 800 makes the deductions 1500, so net rent becomes 1200 - 1500 = -300.
    ASSERT_TRUE(Step("type edtV 800").isEmpty());
    EXPECT_EQ(Box("edtNetRent")->text(), "-300");
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 2407);
    // Next saves the schedule as worksheet 4/1: -300 in field 740, the 1200 total in 719 and the
    // other income of 200 in 743.
    EXPECT_EQ(SavedValue(4, 1, 740), -300);
    EXPECT_EQ(SavedValue(4, 1, 719), 1200);
    EXPECT_EQ(SavedValue(4, 1, 743), 200);

    // No rent with an address is answered as the entered zero; the entered
    // zero without an address is none.
    const TFlowCase cases[] = {
        {"rent 0 with an address", "", 2403, "type edtAddr1 2 Hill St; Next", 2407, "", {}},
        {"entered zero without an address", "", 2403, "type edtAddr2 Unit 4; type edtGross 0; Next", 2407, "", {}},
    };
    // The first case stores 0.0011 in field 717 rather than 0, checked to within 1e-9. The second
    // keeps 717 at 0 and saves the second address line in 711.
    EXPECT_THAT(RunFlow(cases[0]), IsEmpty());
    EXPECT_NEAR(double(SavedValue(4, 1, 717)), 0.0011, 1e-9);
    EXPECT_THAT(RunFlow(cases[1]), IsEmpty());
    EXPECT_EQ(SavedText(4, 1, 711), "Unit 4");
    EXPECT_EQ(SavedValue(4, 1, 717), 0);
}

TEST_F(RentTest, DepreciationButtonPicksThePropertysWorksheets)
{
    // A new property opens them only once it has an address.
    Preset("");
    ShowFresh(2403);
    EXPECT_FALSE(Button()->isEnabled());
    ASSERT_TRUE(Step("type edtAddr1 1 Beach Rd").isEmpty());
    EXPECT_TRUE(Button()->isEnabled());
    ASSERT_TRUE(Step("click DepreciationBtn").isEmpty());
    // The click saves the address to worksheet 4/1 and opens page 2404, with type 180 and property
    // 1 remembered in the frame.
    EXPECT_EQ(Shown(), 2404);
    EXPECT_EQ(frame_->CallerWorksheetType, 180);
    EXPECT_EQ(frame_->RememberedWorksheetNo, 1);
    EXPECT_EQ(SavedText(4, 1, 710), "1 Beach Rd");

    // A property with a type keeps it; one without takes the first free type.
    Preset("ws 4/1: 710 = \"1 Beach Rd\"; 744 = 181\nws 180/1: 710 = \"Oven\"; 725 = 5\n");
    ShowFresh(2403);
    // Property 1 already names 181 in field 744, and type 180 holds an asset. The new property is
    // saved as number 2 and is expected to open type 181.
    ASSERT_TRUE(Step("type edtAddr1 2 Hill St").isEmpty());
    ASSERT_TRUE(Step("click DepreciationBtn").isEmpty());
    EXPECT_EQ(frame_->CallerWorksheetType, 181);
    EXPECT_EQ(frame_->RememberedWorksheetNo, 2);

    // An amount typed at I before any worksheet keeps them closed.
    Preset("");
    dialogs_.clear();
    ShowFresh(2403);
    ASSERT_TRUE(Step("type edtAddr1 1 Beach Rd").isEmpty());
    ASSERT_TRUE(Step("type edtI 500").isEmpty());
    ASSERT_TRUE(Step("click DepreciationBtn").isEmpty());
    EXPECT_EQ(Shown(), 2403);
    EXPECT_EQ(dialogs_.texts(), QStringList{kManualEntries});

    // Twenty properties use all twenty types: the twenty-first is refused
    // and keeps its schedule.
    QString preset;
    // Property i+1 gets type 180+i with one asset each, so types 180 to 199 are all taken.
    for (int i = 0; i < 20; ++i)
        preset += QStringLiteral("ws 4/%1: 710 = \"%1 Long St\"; 744 = %2\nws %2/1: 710 = \"Oven\"; 725 = 10\n")
                      .arg(i + 1)
                      .arg(180 + i);
    Preset(preset);
    dialogs_.clear();
    ShowFresh(2403);
    ASSERT_TRUE(Step("type edtAddr1 21 Long St").isEmpty());
    ASSERT_TRUE(Step("type edtGross 900").isEmpty());
    ASSERT_TRUE(Step("click DepreciationBtn").isEmpty());
    EXPECT_EQ(Shown(), 2403);
    EXPECT_EQ(dialogs_.texts(), QStringList{kMaximum});
    EXPECT_EQ(Box("edtAddr1")->text(), "21 Long St");
    EXPECT_EQ(Box("edtGross")->text(), "900");
}

TEST_F(RentTest, ReturningFromTheWorksheets)
{
    // Property 1's type-180 worksheets hold two assets. The Oven's 300 is expected at I, and the
    // Extension, marked Buildings in field 1116, is expected at R with 200.
    const QString preset = "ws 4/1: 710 = \"1 Beach Rd\"; 717 = 20000\n"
                           "ws 180/1: 710 = \"Oven\"; 725 = 300\n"
                           "ws 180/2: 710 = \"Extension\"; 1116 = \"Buildings\"; 725 = 200\n";
    // No on the totals screen comes back to the same property, I and R filled.
    Preset(preset);
    // The frame is set as if leaving worksheet 1 of type 180; No on the totals page 2406 then
    // returns to that property's schedule.
    frame_->CallerWorksheetType = 180;
    frame_->RememberedWorksheetNo = 1;
    ShowFresh(2406);
    ASSERT_TRUE(Step("No").isEmpty());
    ASSERT_EQ(Shown(), 2403);
    EXPECT_EQ(Box("edtAddr1")->text(), "1 Beach Rd");
    EXPECT_EQ(Box("edtI")->text(), "300");
    EXPECT_EQ(Box("edtR")->text(), "200");
    EXPECT_TRUE(Box("edtI")->isReadOnly());
    EXPECT_TRUE(Box("edtR")->isReadOnly());
    EXPECT_TRUE(FieldChecked(741));
    EXPECT_EQ(GetFieldVal(744, false), 180);
    EXPECT_FALSE(frame_->ReopenRental);
    EXPECT_EQ(PropertyDepreciationReviewKey, "Q20|2403|1 Beach Rd|depr");

    // Typing at I or R then warns and changes nothing.
    dialogs_.clear();
    ASSERT_TRUE(Step("type edtR 5").isEmpty());
    EXPECT_EQ(dialogs_.texts(), QStringList{kWorksheetsUsed});
    // The warning leaves R at 200. Next then saves 300 in field 725 and keeps type 180 in 744.
    EXPECT_EQ(Box("edtR")->text(), "200");
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(SavedValue(4, 1, 725), 300);
    EXPECT_EQ(SavedValue(4, 1, 744), 180);
    EXPECT_TRUE(PropertyDepreciationReviewKey.isEmpty());

    // Worksheets that hold nothing free I and R again.
    Preset("ws 4/1: 710 = \"1 Beach Rd\"; 741 = yes; 744 = 180\n");
    ReturnToProperty(1, 180);
    EXPECT_FALSE(FieldChecked(741));
    EXPECT_TRUE(FieldIsEmpty(744));
    EXPECT_FALSE(Box("edtI")->isReadOnly());
}

TEST_F(RentTest, AddressLockedWhileImportedDepreciationAwaitsReview)
{
    Preset("ws 4/1: 710 = \"1 Beach Rd\"\n");
    // The lookup is registered under the property's key and marked as needing a save before the
    // schedule is shown.
    TReviewManager::RegisterLookup("Q20|2403|1 Beach Rd|depr", "Q20|2403|1 Beach Rd|depr");
    MarkLookupRequiresSave("Q20|2403|1 Beach Rd|depr");
    ReturnToProperty(1, 0);
    // All five address boxes are both disabled and read-only while the mark stands. Clearing it
    // and showing the page again frees edtAddr1.
    for (const char *name : {"edtAddr1", "edtAddr2", "edtSuburb", "edtState", "edtPCode"}) {
        EXPECT_FALSE(Box(name)->isEnabled()) << name;
        EXPECT_TRUE(Box(name)->isReadOnly()) << name;
    }
    ClearLookupRequiresSave("Q20|2403|1 Beach Rd|depr");
    ReturnToProperty(1, 0);
    EXPECT_TRUE(Box("edtAddr1")->isEnabled());
    EXPECT_FALSE(Box("edtAddr1")->isReadOnly());
}

TEST_F(RentTest, SchedulePicture)
{
    Preset("ws 4/1: 710 = \"1 Beach Rd\"; 712 = \"Sandy Bay\"; 713 = \"TAS\"; 714 = \"7005\"; 716 = 52; "
           "717 = 20000; 724 = 1500; 731 = 900\n");
    ReturnToProperty(1, 0);
    QApplication::processEvents();
    // The window is grabbed after pending events are processed, and saved as a PNG beside the test
    // binary.
    const QPixmap picture = window_->grab();
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/rental_schedule_2403.png")));
    // Not blank: the schedule's boxes and labels are drawn.
    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    // Every seventh pixel in each direction is sampled; more than three distinct colours counts as
    // not blank.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 3);
    // Net rent is 20000 - 1500 - 900 = 17600.
    EXPECT_EQ(Box("edtNetRent")->text(), "17600");
}

}  // namespace
}  // namespace dulo
