// The decline-in-value worksheet, its indexation screen and the totals
// screen, for each kind of caller.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "screens/business/DeclineInValueScreens.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A business asset typed in full, before the percentages.
const QString kBusinessAsset =
    "type edDesc Desk; type edAcqDate 01/01/2008; type EdOrigCost 1000; choose AssetTypeComboBox Other than motor "
    "vehicles; click cbPrimeCost; type edEffLife 5; click cbSelfAssessEffLifeNo; ";

// Refusal shown when the two use percentages do not add to 100; the 60/30 case expects it and
// stays on 1751.
const QString kSplit = QStringLiteral("Total apportioned (PP % + NPP %) must equal 100%.");
// Refusal for a disposal dated before its acquisition; the case acquires on 01/02/2008 and
// disposes on 01/01/2008.
const QString kDisposalBeforeAcquisition =
    QStringLiteral("Check date of disposal. Date of disposal cannot be before date of acquisition.");

// Pairs a flow with the caller worksheet type set on the frame before it runs. The same asset
// screen serves business (12, page 1751), work (10, page 4003) and rental (180, page 2404) callers
// and ends on a different page for each.
struct TAssetFlow {
    int type;
    TFlowCase flow;
};

TEST_F(ScreenFlowTest, DeclineInValueFlow)
{
    // The cases run in order on shared state, and later ones depend on earlier ones. The work
    // asset costs 3000 at 10%, which is 300 from 1 July; 50% personal use leaves 150 in 929 and
    // 951. The last case types only a cost of 500 and answers Yes, which leaves worksheet 10/1 for
    // the checks after the loop.
    const TAssetFlow cases[] = {
        {12,
         {"business asset split 60/40, then no other asset", "", 1751,
          kBusinessAsset + "type edPPPerc 60; type edNPPerc 40; Next; No", 1745,
          // 1000 * 20% * 182 / 366 = 99.45: 99, of which 60% is primary production;
          // the summary takes the split from the worksheets.
          "927 = 0; 928 = 0; 929 = 99; 1363 = 59; 1364 = 40; 1365 = 0; 952 = 0", {}}},
        {12,
         {"business asset split 60/30 refused", "", 1751, kBusinessAsset + "type edPPPerc 60; type edNPPerc 30; Next",
          1751, "", {kSplit}}},
        {10,
         {"work asset, no other: the item's fields", "", 4003,
          "type edDesc Laptop; type edAcqDate 01/07/2007; type EdOrigCost 3000; choose AssetTypeComboBox Other than "
          "motor vehicles; click cbPrimeCost; type edRate 10; click cbSelfAssessEffLifeYes; type edPrivUse 50; "
          "Next; No",
          4002, "929 = 150; 951 = 150; 549 = 0", {}}},
        {180,
         {"rental asset, no other: back to the property", "", 2404,
          "type edDesc Oven; type edAcqDate 01/07/2007; type EdOrigCost 300; choose AssetTypeComboBox Other than "
          "motor vehicles; click CbDimValue; click cbSelfAssessEffLifeNo; Next; No",
          2403, "929 = 300", {}}},
        {10,
         {"disposal before acquisition", "", 4003,
          "type edDesc Laptop; type edAcqDate 01/02/2008; type EdOrigCost 3000; choose AssetTypeComboBox Other than "
          "motor vehicles; click cbPrimeCost; type edRate 10; click cbSelfAssessEffLifeYes; type edDispDate "
          "01/01/2008; type edTerminVal 100; Next",
          4003, "", {kDisposalBeforeAcquisition}}},
        {10,
         {"another asset: Yes opens a new worksheet", "", 4005, "Yes", 4003, "", {}}},
        {10,
         {"acquisition after the year", "", 4003, "type edAcqDate 01/07/2008; leave", 4003, "",
          {"Date of acquisition cannot be after end of tax year. You must correct the date before continuing."}}},
        {10,
         {"no description: stored under its number", "", 4003, "type EdOrigCost 500; Next; Yes", 4003, "", {}}},
    };
    // The caller type must be set before each flow because the screen reads it when it is shown.
    for (const TAssetFlow &c : cases) {
        frame_->CallerWorksheetType = c.type;
        EXPECT_THAT(RunFlow(c.flow), IsEmpty());
    }
    // The worksheet without a description was kept under the frame's name.
    TWorksheetList *list = WorksheetList(10);
    ASSERT_TRUE(list);
    // Worksheet 10/1 has no description, so it carries the default name, and 746 holds the 500
    // typed as its cost.
    LoadWorksheet(10, 1);
    EXPECT_EQ(GetFieldText(710), "Worksheet No.1");
    EXPECT_EQ(GetFieldVal(746, true), 500);
    // Empties the loaded worksheet and clears the current type and number so that no later test
    // starts inside it.
    EmptyCurrentWorksheetFields();
    CurrentWorksheetType = CurrentWorksheetNumber = 0;
}

// Checks the worked-out rate and the adjustment boxes on the business asset screen.
TEST_F(ScreenFlowTest, DeclineInValueRatesAndBoxes)
{
    // Type 12 makes page 1751 show as the item 15 business screen.
    frame_->CallerWorksheetType = 12;
    Preset("");
    ShowFresh(1751);
    EXPECT_EQ(ShownClass(), "TQdpr_02");
    EXPECT_EQ(frame_->CurrentScreen()->windowTitle(), "15 – Income – Net income or loss from business");
    auto *rate = Control<TTaxEdit>("edRate");
    ASSERT_TRUE(rate);
    // Diminishing value, life 3: 150% before 10 May 2006, 200% after.
    for (const auto &[date, shown] : {std::pair{"09/05/2006", "50.00%"}, std::pair{"10/05/2006", "66.67%"}}) {
        // The steps are order-dependent: tick diminishing value, set the date, set a life of 3,
        // then leave so the rate is worked out. 150% / 3 gives 50.00% and 200% / 3 gives 66.67%.
        for (const QString &step : {QString("click CbDimValue"), "type edAcqDate " + QString(date),
                                    QString("type edEffLife 3"), QString("leave")})
            EXPECT_TRUE(Step(step).isEmpty());
        EXPECT_EQ(rate->text(), shown) << date;
        EXPECT_TRUE(rate->isReadOnly());
        EXPECT_TRUE(Step("click CbDimValue").isEmpty());   // unticks again
    }
    // A use percentage empties and disables the adjustment boxes.
    EXPECT_TRUE(Step("type EdAdjCost 50").isEmpty());
    EXPECT_TRUE(Step("type edAdjDetails Trade-in").isEmpty());
    EXPECT_TRUE(Step("type edPrivUse 20").isEmpty());
    EXPECT_TRUE(Step("leave").isEmpty());
    // All three adjustment boxes must end up both disabled and empty.
    for (const char *name : {"edAdjDetails", "EdAdjDate", "EdAdjCost"}) {
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
        EXPECT_TRUE(Control<QLineEdit>(name)->text().isEmpty()) << name;
    }
    // The business percentages show for type 12 only.
    EXPECT_TRUE(Control<QWidget>("edPPPerc")->isVisible());
    // Discards the screen and resets the current worksheet so that page 4003 opens a new worksheet
    // for caller type 10.
    frame_->DiscardScreen();
    CurrentWorksheetType = CurrentWorksheetNumber = 0;
    frame_->CallerWorksheetType = 10;
    ShowFresh(4003);
    // With caller type 10 the business percentages are hidden, the title is generic and the use
    // label reads as personal use.
    EXPECT_FALSE(Control<QWidget>("edPPPerc")->isVisible());
    EXPECT_EQ(frame_->CurrentScreen()->windowTitle(), "Decline in value");
    EXPECT_EQ(Control<QLabel>("lblPrivUse")->text(), "Personal use percentage");
}

// Here Next leads to the indexation page 4004 rather than the another-asset question.
TEST_F(ScreenFlowTest, DeclineInValueOldAssetAboveCostGoesToIndexation)
{
    // Bought in 1998 for 1,000, opening values 600, sold for 1,300: 300 above
    // cost; No to the exclusion question asks for indexation.
    frame_->CallerWorksheetType = 10;
    const TFlowCase flow = {
        "old asset sold above cost", "", 4003,
        "type edDesc Lathe; type edAcqDate 01/07/1998; type EdOrigCost 1000; choose AssetTypeComboBox Other than "
        "motor vehicles; click cbPrimeCost; type edRate 10; type edOpenVal 600; type edOpenCost 600; type "
        "edDispDate 31/12/2007; type edTerminVal 1300; leave; click FBAexclNo; Next",
        4004, "", {}};
    EXPECT_THAT(RunFlow(flow), IsEmpty());
    // The frame remembers worksheet 1 as the asset worksheet to reopen.
    EXPECT_EQ(ShownClass(), "TQdpr_02d");
    EXPECT_EQ(frame_->RememberedAssetWorksheetNo, 1);
    // The reopened worksheet holds the adjustment above cost.
    EXPECT_EQ(GetFieldVal(1121, true), 300);
    EXPECT_EQ(GetFieldVal(1129, true), 450);
    // The indexation grid labels its first row with the cost it adjusts.
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(1, 1), "Cost for depreciation");
    // Next from indexation moves on to 4005, the page where Yes opens another asset.
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 4005);
    EXPECT_EQ(ShownClass(), "TQdpr_03");
}

// VisionImpairedMode is a global, so it is set on each pass and put back to false at the end.
TEST_F(ScreenFlowTest, DeclineInValueForVisionImpairedUsers)
{
    for (const bool vi : {false, true}) {
        VisionImpairedMode = vi;
        frame_->CallerWorksheetType = 12;
        Preset("");
        ShowFresh(1751);
        // Section titles exist for screen readers only: invisible either way.
        auto *section = Control<QLabel>("StaticText1");
        EXPECT_EQ(section->isVisible(), vi);
        if (vi) {
            // A 1-point font with white text keeps the label unreadable on screen while Tab can
            // still reach it for a screen reader.
            EXPECT_EQ(section->font().pointSize(), 1);
            EXPECT_EQ(section->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_EQ(section->focusPolicy(), Qt::TabFocus);
            // In vision-impaired mode, focus starts on the title label.
            EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("TitleLbl"));
        }
        // The total deduction box is enabled only in vision-impaired mode.
        EXPECT_EQ(Control<QWidget>("edTotDed")->isEnabled(), vi);
        EXPECT_EQ(Control<QLabel>("lblVisionImpaired")->isVisible(), vi);
        // The screen is discarded so that the next pass shows a fresh one.
        frame_->DiscardScreen();
        CurrentWorksheetType = CurrentWorksheetNumber = 0;
    }
    VisionImpairedMode = false;
}

// Trace: "mo" selects Motor vehicles, and field 1116 follows the combo. "mob" matches nothing, so
// the search restarts at "b" and selects Buildings. "bo" also fails and restarts at "o", which
// selects Other than motor vehicles.
TEST_F(ScreenFlowTest, AssetTypeTypeAheadStartsAfreshOnEntering)
{
    frame_->CallerWorksheetType = 10;
    Preset("");
    ShowFresh(4003);
    auto *combo = Control<QComboBox>("AssetTypeComboBox");
    // Sends FocusIn straight to the combo, the event on which it clears its typed search.
    auto enter = [combo] {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(combo, &in);
    };
    enter();
    QTest::keyClicks(combo, "mo");
    EXPECT_EQ(combo->currentText(), "Motor vehicles");
    EXPECT_EQ(GetFieldStr(1116), "Motor vehicles");
    QTest::keyClicks(combo, "b");  // no type starts "mob": the search restarts
    EXPECT_EQ(combo->currentText(), "Buildings");
    QTest::keyClicks(combo, "o");  // "bo" matches nothing either
    EXPECT_EQ(combo->currentText(), "Other than motor vehicles");
    // Entering again forgets "o": "t" alone matches no type.
    enter();
    QTest::keyClicks(combo, "t");
    // With no match, the combo clears its selection to -1 and field 1116 is emptied.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(FieldIsEmpty(1116));
}

// A rental asset reached from a property is reviewed under that property's key.
TEST_F(ScreenFlowTest, RentalAssetReviewedUnderThePropertysKey)
{
    frame_->CallerWorksheetType = 180;
    Preset("");
    // The global key must be cleared at the end so that later tests do not see it.
    PropertyDepreciationReviewKey = "Q20|2403|1 Beach Rd|depr";
    // As the roll-over registers and marks a rental asset's data.
    TReviewManager::RegisterLookup("Q20|2403|1 Beach Rd|depr|", "Q20|2403|1 Beach Rd|depr|");
    MarkLookupRequiresSave("Q20|2403|1 Beach Rd|depr|");
    ShowFresh(2404);
    // The review label replaces the title, and showing the screen clears the needs-save mark.
    EXPECT_TRUE(Control<QWidget>("TQdpr_02_ReviewLabel")->isVisible());
    EXPECT_FALSE(Control<QWidget>("TitleLbl")->isVisible());
    EXPECT_FALSE(LookupRequiresSave("Q20|2403|1 Beach Rd|depr|"));
    // The rental kind label stands as it is, with no property name after it.
    EXPECT_TRUE(Step("type edDesc Oven").isEmpty());
    EXPECT_TRUE(Step("leave").isEmpty());
    // Field 749 holds the rental kind label with nothing after its last separator.
    EXPECT_EQ(GetFieldStr(749), "Depreciation - Rental Property - ");
    PropertyDepreciationReviewKey.clear();
}

}  // namespace
}  // namespace dulo
