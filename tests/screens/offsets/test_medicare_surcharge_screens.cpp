// M2: the surcharge questions, the policy grids with the whole-year check,
// and the Medicare items summary.
#include "tests/screens/ScreenFlow.h"

#include "calc/FTBHelpers.h"
#include "calc/TaxCalcUnit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "screens/offsets/MedicareSummary.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"

#include <QScrollArea>
#include <QScrollBar>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Builds one policy row for field 972, in the order start, end, "H", insurer code, member number,
// other-fund details (left empty here), then flag and source. The default "N | 3" shows as MANUAL
// in the grid, while "Y | 0" shows as PRE-FILL (see PolicyGridPicture).
QString Policy(const QString &from, const QString &to, const QString &code = QStringLiteral("HCF"),
               const QString &member = QStringLiteral("123"), const QString &flagAndSource = QStringLiteral("N | 3"))
{
    return QStringLiteral("972 | %1 | %2 | H | %3 | %4 | | %5\n").arg(from, to, code, member, flagAndSource);
}

// Expected whenever the stored policies leave any day from 01/07/2007 to 30/06/2008 uncovered,
// including when there is no policy at all.
const QString kNotCovered = QStringLiteral(
    "The details of private patient hospital cover entered do not cover the full year.\rCheck details entered or, if "
    "you did not have private patient hospital\rcover for the full year, click 'Prev' and answer no to the question.");
// The wording on 7506 and 7507 differs from the 7502 message ("Check the details" against "Check
// details"), so the two are kept as separate texts.
const QString kXyz7506 = QStringLiteral(
    "XYZ is an incorrect health fund identification code.\rCheck the details of the health fund ID and enter the correct "
    "code.");

// Worked coverage: 01/07/2007 to 31/12/2007 is 184 days and 01/01/2008 to 30/06/2008 is 182, since
// 2008 has a 29 February. Together they make 366, stored in 117, and 910 and 911 take the first
// row's insurer and member. Starting the second row on 02/01/2008 leaves 1 January uncovered and
// is refused. A single policy reaching past both ends counts as full cover. On 7507 a row lying
// after the year is stored with the year's own dates. Two NIB rows raise the NIB notice only once
// and set 860.
TEST_F(ScreenFlowTest, PolicyGridFlow)
{
    const QString halves = Policy("01/07/2007", "31/12/2007") + Policy("01/01/2008", "30/06/2008", "HCF", "124");
    const TFlowCase cases[] = {
        {"two halves cover the year", halves, 7502, "Next", 7601, "117 = 366; 962 = no; 910 = \"HCF\"; 911 = \"123\"",
         {}},
        {"a one-day gap", Policy("01/07/2007", "31/12/2007") + Policy("02/01/2008", "30/06/2008"), 7502, "Next", 7502,
         "117 = empty", {kNotCovered}},
        {"one long policy", Policy("01/01/2006", "31/12/2010"), 7502, "Next", 7601, "117 = 366", {}},
        {"no policy", "", 7502, "Next", 7502, "", {kNotCovered}},
        {"a missing insurer ID", Policy("01/07/2007", "30/06/2008", ""), 7502, "Next", 7502, "",
         {"Health fund ID must be entered."}},
        {"a wrong code before the year", Policy("01/07/2007", "31/12/2007", "XYZ"), 7502, "Next", 7502, "",
         {"XYZ is an incorrect health fund identification code.\rCheck details of the health fund ID and enter the "
          "correct code."}},
        {"the whole year with an OTH insurer", Policy("01/07/2007", "30/06/2008", "OTH"), 7502, "Next", 7508,
         "962 = yes", {}},
        {"going back from a gap", Policy("01/07/2007", "31/12/2007"), 7502, "Prev", 7501, "", {}, {7501}},
        {"7506 wrong code", Policy("01/07/2007", "30/06/2008", "XYZ"), 7506, "Next", 7506, "", {kXyz7506}},
        {"7506 wrong code going back", Policy("01/07/2007", "30/06/2008", "XYZ"), 7506, "Prev", 7504, "", {}, {7504}},
        {"7507 wrong code going back", Policy("01/07/2007", "30/06/2008", "XYZ"), 7507, "Prev", 7507, "", {kXyz7506},
         {7504}},
        {"7507 incomplete second row", Policy("01/07/2007", "31/12/2007") + Policy("01/01/2008", "30/06/2008", "HCF", ""),
         7507, "Next", 7507, "", {"All fields in row 2 must be completed."}},
        {"7507 start after the year", Policy("15/07/2008", "31/07/2008"), 7507, "Next", 7508,
         "972 | 01/07/2007 | 30/06/2008 | H | HCF | 123 | | N | 3", {}},
        {"7507 two NIB rows, one notice", Policy("01/07/2007", "31/12/2007", "NIB") +
                                              Policy("01/01/2008", "30/06/2008", "NIB", "124"),
         7507, "Next", 7508, "860 = yes", {NibNotice()}},
        {"7507 NIB and MBF", Policy("01/07/2007", "31/12/2007", "NIB") + Policy("01/01/2008", "30/06/2008", "MBF"),
         7507, "Next", 7508, "", {MbfNotice(), NibNotice()}},
        {"7507 an end before the start", Policy("01/12/2007", "01/10/2007"), 7507, "Next", 7507, "",
         {GridDateOrderMessage, "End Date entered is before Start Date, please correct before proceeding."}},
        {"7506 400 days", "", 7506, "type TaxEdit2 400; Next", 7506, "", {}},
        {"7506 200 days", "118 = 2\n585 = yes\n", 7506, "type TaxEdit2 200; Next", 7601, "117 = 200; 118 = 2", {}},
        {"7506 200 days, no children", "118 = 0.0011\n585 = yes\n", 7506, "type TaxEdit2 200; Next", 7601,
         "117 = 200; 118 = 0.0011", {}},
        {"7506 with an OTH insurer", Policy("01/07/2007", "30/06/2008", "OTH"), 7506, "Next", 7509, "962 = yes", {}},
        {"7509 OTH without details", Policy("01/07/2007", "30/06/2008", "OTH"), 7509, "Next", 7509, "",
         {"Enter the name of the private health fund insurance fund\rin the Other fund details column in the table."}},
        {"7509 details given", "972 | 01/07/2007 | 30/06/2008 | H | OTH | 1 | Local Fund | N | 3\n", 7509, "Next",
         7601, "", {}},
    };
    // Each case is checked with EXPECT, so the remaining cases still run after a failure.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// Events are processed before FocusCell so the frame's focus hand-over cannot move focus after the
// test sets it. Clicking with row 1 ending before it starts gives the date-order message but
// leaves the row's dates as typed. Cells takes the column first: column 3 holds the insurer code,
// which is upper-cased, and columns 6 and 7 get "N" and "MANUAL" once focus moves to another cell
// of the row.
TEST_F(ScreenFlowTest, PolicyGridCorrectsRowDatesBeforeAnyMessage)
{
    Preset(Policy("01/12/2007", "01/10/2007"));
    ShowFresh(7507);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    // Let the frame's focus hand-over to the screen settle first.
    QCoreApplication::processEvents();
    grid->FocusCell(1, 1, true);
    grid->OnClick();
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"End Date entered is before Start Date, please correct before proceeding."});
    EXPECT_EQ(grid->Cells(1, 1), "01/12/2007");
    // A typed row gets its flag and source once a cell of it is entered.
    dialogs_.clear();
    EXPECT_TRUE(Step("cell XGrid1 0 2 01/01/2008").isEmpty());
    EXPECT_TRUE(Step("cell XGrid1 3 2 hcf").isEmpty());
    EXPECT_EQ(grid->Cells(0, 2), "01/01/2008");
    EXPECT_EQ(grid->Cells(3, 2), "HCF");
    grid->FocusCell(1, 2, true);
    QCoreApplication::processEvents();
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    EXPECT_EQ(grid->Cells(6, 2), "N");
    EXPECT_EQ(grid->Cells(7, 2), "MANUAL");

    // On 7509 an OTH row without details is refused, and focus goes to row 1, column 5, the
    // other-fund details cell.
    Preset(Policy("01/07/2007", "30/06/2008", "OTH"));
    ShowFresh(7509);
    ASSERT_TRUE(Step("Next").isEmpty());
    grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 5);
}

// The 7501 answers set 119 and 120 as opposites and both set 2068 = 1. Yes also resets 118 to 0
// and clears 860. The spouse page 7505 refuses until all four income boxes hold a value, each set
// to 0 by noSpouseIncome. Whether 585 is set decides the page after a part-year period: with 585 =
// no every day is liable (117 = 366) and 925 is set. A typed 0 is stored as 0.0011, as 809 shows
// in the full-year case.
TEST_F(ScreenFlowTest, MedicareSurchargeFlow)
{
    const QString spouse = QStringLiteral("262 = \"Smith\"\n");
    const QString noSpouseIncome = QStringLiteral("type TaxEdit6 0; type TaxEdit8 0; type TaxEdit9 0; type TaxEdit7 0");
    const TFlowCase cases[] = {
        {"7501 Yes", "118 = 3\n860 = yes\n", 7501, "Yes", 7502,
         "119 = no; 120 = yes; 118 = 0; 585 = yes; 860 = no; 2068 = 1", {}},
        {"7501 No", "", 7501, "No", 7503, "119 = yes; 120 = no; 585 = no; 2068 = 1", {}},
        {"7503 empty", "", 7503, "Next", 7503, "",
         {"Dependent children must have a value.\r\rIf you have no dependent children, enter '0'."}},
        {"7503 answered (no answer handler: screen + 1)", "", 7503, "type TaxEdit2 1; Next", 7504, "118 = 1", {}},
        {"7504 Yes without a spouse", "", 7504, "Yes", 7506, "585 = yes; 924 = yes; 925 = no", {}},
        {"7504 Yes with a spouse", spouse, 7504, "Yes", 7505, "585 = yes", {}},
        {"7504 No without a spouse", "", 7504, "No", 7507, "585 = no; 924 = no; 925 = no", {}},
        {"7504 No with a spouse", spouse, 7504, "No", 7505, "585 = no", {}},
        {"7505 with an exemption answer", spouse + "585 = yes\n", 7505,
         "type fromTaxEdit 01/01/2008; type toTaxEdit 30/06/2008; " + noSpouseIncome + "; Next", 7506,
         "266 = no; 267 = yes", {}},
        {"7505 part year, no days liable", spouse + "585 = no\n", 7505,
         "type fromTaxEdit 01/01/2008; type toTaxEdit 30/06/2008; " + noSpouseIncome + "; Next", 7507,
         "266 = no; 267 = yes; 268 = \"01/01/2008\"; 117 = 366; 925 = yes; 924 = no", {}},
        {"7505 part year needs the spouse's taxable income", spouse, 7505,
         "type fromTaxEdit 01/01/2008; type toTaxEdit 30/06/2008; Next", 7505, "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
        {"7505 part year needs every income box", spouse, 7505,
         "type fromTaxEdit 01/01/2008; type toTaxEdit 30/06/2008; type TaxEdit6 100; type TaxEdit8 0; Next", 7505, "",
         {"All spouse income fields need to be completed. If it is zero, enter '0'."}},
        {"7505 full year needs every income box", spouse, 7505, "click chkSpouseFullYear; type TaxEdit6 100; Next",
         7505, "", {"All spouse income fields need to be completed. If it is zero, enter '0'."}},
        {"7505 full year complete", spouse, 7505,
         "click chkSpouseFullYear; type TaxEdit6 100; type TaxEdit8 0; type TaxEdit9 0; type TaxEdit7 0; Next", 7507,
         "266 = yes; 267 = no; 270 = 100; 809 = 0.0011", {}},
        {"7505 no period", spouse, 7505, "Next", 7505, "", {"No period has been entered."}},
        {"7508 without OTH", "", 7508, "Next", 7601, "", {}},
        {"7508 with OTH", "962 = yes\n", 7508, "Next", 7509, "", {}},
        {"7510", "", 7510, "Next", 7601, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// Rows ending "Y | 0" are prefilled, and the default rows are manual. Only while TQM2_02, TQM2_11
// and TQM2_13 are all marked for review does answering No on 7501 empty the prefilled row's dates.
// The manual row is never touched. Clearing one mark leaves both rows whole.
TEST_F(ScreenFlowTest, MedicareSurchargeEmptiesDownloadedDatesOnlyWhileAllPolicyScreensNeedReview)
{
    const QString prefilled = Policy("01/07/2007", "30/06/2008", "HCF", "9", "Y | 0") + Policy("01/07/2007", "30/06/2008");
    for (const char *key : {"TQM2_02", "TQM2_11", "TQM2_13"})
        MarkForReview(QLatin1String(key));
    EXPECT_THAT(RunFlow({"all need review", prefilled, 7501, "No", 7503,
                         "972 | | | H | HCF | 9 | | Y | 0\n972 | 01/07/2007 | 30/06/2008 | H | HCF | 123 | | N | 3",
                         {}}),
                IsEmpty());
    ClearReviewMark(QStringLiteral("TQM2_11"));
    EXPECT_THAT(RunFlow({"one reviewed", prefilled, 7501, "No", 7503,
                         "972 | 01/07/2007 | 30/06/2008 | H | HCF | 9 | | Y | 0\n"
                         "972 | 01/07/2007 | 30/06/2008 | H | HCF | 123 | | N | 3",
                         {}}),
                IsEmpty());
    // The remaining marks are cleared so the fixture leaves no review marks set.
    for (const char *key : {"TQM2_02", "TQM2_13"})
        ClearReviewMark(QLatin1String(key));
}

// A 404 row with 60000 salary is the taxpayer's income. The four income boxes and their labels
// must already be visible in the scroll area before the period is typed. Next with a period but no
// income is refused, and focus goes to TaxEdit6. After the estimate, 666 comes to 600, which is
// 60000 × 1% over 366 of 366 days.
TEST_F(ScreenFlowTest, MedicareSpousePageAsksTheIncomeOfASpouseForPartOfTheYear)
{
    // A salary of 60,000 and a spouse on 90,000 for the second half: the
    // family income is above 100,000 on the days with the spouse, so every
    // day is a surcharge day.
    Preset("262 = \"Smith\"\n2 = yes\n585 = no\n404 | 53004085616 | Acme Pty Ltd | 60000 | | | | 15000 | | | |\n");
    ShowFresh(7505);
    auto *scroll = Control<QScrollArea>("ScrollBox1");
    ASSERT_TRUE(scroll);
    const char *incomeBoxes[] = {"TaxEdit6", "TaxEdit8", "TaxEdit9", "TaxEdit7", "lblIncome6", "TextLbl4"};
    for (const char *name : incomeBoxes) {
        auto *box = Control<QWidget>(name);
        ASSERT_TRUE(box) << name;
        EXPECT_TRUE(box->isVisibleTo(scroll->widget())) << name;
    }
    EXPECT_TRUE(Step("type fromTaxEdit 01/01/2008").isEmpty());
    EXPECT_TRUE(Step("type toTaxEdit 30/06/2008").isEmpty());
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 7505);
    EXPECT_EQ(dialogs_.texts(), QStringList{"Enter your spouse's taxable income. If it is zero, enter '0'."});
    EXPECT_TRUE(Control<QWidget>("TaxEdit6")->hasFocus());
    dialogs_.clear();

    for (const char *step : {"type TaxEdit6 90000", "type TaxEdit8 0", "type TaxEdit9 0", "type TaxEdit7 0"})
        EXPECT_TRUE(Step(QLatin1String(step)).isEmpty()) << step;
    scroll->ensureWidgetVisible(Control<QWidget>("TaxEdit7"));
    QApplication::processEvents();
    // The screenshot is written beside the test binary, and the save must succeed.
    EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/medicare_spouse_part_year_7505.png")));
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 7507);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    EXPECT_THAT(Expect("266 = no; 268 = \"01/01/2008\"; 269 = \"30/06/2008\"; 270 = 90000"), IsEmpty());
    // No policies: no day is covered, and every day is charged.
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 7508);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    EXPECT_THAT(Expect("814 = 366; 117 = 0.0011"), IsEmpty());
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(666, false), 600, 1e-9L);
}

// Ticking the full-year box disables the date boxes and scrolls by 75, or by the scroll bar's
// maximum when the page cannot scroll that far. Unticking scrolls back to 0. A refused From date
// empties only fromTaxEdit and leaves toTaxEdit as typed. The message has its own spacing, unlike
// the 7403 text.
TEST_F(ScreenFlowTest, MedicareSpousePageScrollsToTheIncomeForAFullYear)
{
    Preset("262 = \"Smith\"\n");
    ShowFresh(7505);
    auto *scroll = Control<QScrollArea>("ScrollBox1");
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(Step("click chkSpouseFullYear").isEmpty());
    EXPECT_FALSE(Control<QWidget>("fromTaxEdit")->isEnabled());
    EXPECT_TRUE(Control<QWidget>("TaxEdit6")->isVisibleTo(scroll->widget()));
    EXPECT_EQ(scroll->verticalScrollBar()->value(), std::min(75, scroll->verticalScrollBar()->maximum()));
    EXPECT_TRUE(Step("click chkSpouseFullYear").isEmpty());
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Control<QWidget>("TaxEdit6")->isVisibleTo(scroll->widget()));

    // A date check that refuses empties the offending box.
    EXPECT_TRUE(Step("type fromTaxEdit 01/08/2006").isEmpty());
    EXPECT_TRUE(Step("type toTaxEdit 01/09/2007").isEmpty());
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 7505);
    EXPECT_EQ(dialogs_.texts(), QStringList{"If Date From is entered, then it must\r      be within the current year."});
    EXPECT_EQ(Control<QLineEdit>("fromTaxEdit")->text(), "");
    EXPECT_EQ(Control<QLineEdit>("toTaxEdit")->text(), "01/09/2007");
}

// A typed 0 stored as 0.0011 must stay 0.0011 after RecalculateReturnToFixedPoint. The summary
// shows it as "0", and when 7503 is shown again it reads "0" and passes Next without the "must
// have a value" refusal.
TEST_F(ScreenFlowTest, MedicareChildrenAnsweredZeroStayZeroThroughTheRecompute)
{
    ASSERT_THAT(
        RunFlow({"7503 answered 0", "860 = yes\n2 = yes\n", 7503, "type TaxEdit2 0; Next", 7504, "118 = 0.0011", {}}),
        IsEmpty());
    RecalculateReturnToFixedPoint();
    EXPECT_THAT(Expect("118 = 0.0011"), IsEmpty());
    ShowFresh(7601);
    EXPECT_EQ(TQMedSum::SummaryValue(118), "0");
    // The next pass through the page shows the 0 and takes it.
    ShowFresh(7503);
    EXPECT_EQ(Control<QLineEdit>("TaxEdit2")->text(), "0");
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 7504);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
}

// A stored 0 in 117 shows as an empty summary value, while 113 = 2 shows "2" in bold. After Yes on
// 7501, 120 shows "Y" and 2068 turns bold, and checking 119 flips 120 to "N". OnScreenClick
// navigates only once posted events are sent. The label is looked up again after ShowFresh because
// the summary screen is rebuilt.
TEST_F(ScreenFlowTest, MedicareSummaryValuesAndLinks)
{
    Preset("117 = 0\n113 = 2\n");
    ShowFresh(7601);
    EXPECT_EQ(ShownClass(), "TQMedSum");
    EXPECT_EQ(TQMedSum::SummaryValue(120), "");
    EXPECT_FALSE(TQMedSum::SummaryBold("2068"));
    EXPECT_EQ(TQMedSum::SummaryValue(117), "");
    EXPECT_EQ(TQMedSum::SummaryValue(113), "2");
    EXPECT_TRUE(TQMedSum::SummaryBold("113"));

    ASSERT_THAT(RunFlow({"Yes on 7501", "", 7501, "Yes", 7502, "", {}}), IsEmpty());
    ShowFresh(7601);
    EXPECT_EQ(TQMedSum::SummaryValue(120), "Y");
    EXPECT_TRUE(TQMedSum::SummaryBold("2068"));
    SetFieldChecked(119);
    EXPECT_EQ(TQMedSum::SummaryValue(120), "N");

    auto *summary = Control<TTextLbl>("SummaryTextLbl");
    ASSERT_TRUE(summary && summary->OnScreenClick);
    summary->OnScreenClick(summary, 7401);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Shown(), 7401);
    ShowFresh(7601);
    summary = Control<TTextLbl>("SummaryTextLbl");
    summary->OnScreenClick(summary, 7501);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Shown(), 7501);
}

// The first row, marked "Y | 0", shows PRE-FILL and the second shows MANUAL. The grab is sampled
// every third pixel, and more than 4 distinct colours shows the grid was painted rather than left
// blank.
TEST_F(ScreenFlowTest, PolicyGridPicture)
{
    Preset(Policy("01/07/2007", "31/12/2007", "HCF", "445566", "Y | 0") +
           Policy("01/01/2008", "30/06/2008", "NIB", "7788"));
    ShowFresh(7502);
    QApplication::processEvents();
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(7, 1), "PRE-FILL");
    EXPECT_EQ(grid->Cells(7, 2), "MANUAL");
    const QImage picture = window_->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/policy_grid_7502.png")));
}

// Each page number must open its screen class. The store is emptied before each page so one page's
// data cannot change which class the next one shows.
TEST_F(ScreenFlowTest, MedicarePagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {7401, "TQ48_01"},  {7402, "TQ48_02"},  {7403, "TQ48_02a"}, {7404, "TQ48_03a"}, {7405, "TQ48_03"},
        {7406, "TQ48_04"},  {7407, "TQ48_04a"}, {7408, "TQ48_04b"}, {7409, "TQ48_06"},  {7410, "TQ48_06a"},
        {7411, "TQ48_06b"}, {7412, "TQ48_06c"}, {7413, "TQ48_06d"}, {7414, "TQ48_07"},  {7415, "TQ48_05"},
        {7416, "TQ48_05a"}, {7417, "TQ48_05b"}, {7501, "TQM2_01"},  {7502, "TQM2_02"},  {7503, "TQM2_03"},
        {7504, "TQM2_02A"}, {7505, "TQM2_04"},  {7506, "TQM2_11"},  {7507, "TQM2_13"},  {7508, "TQM2_15"},
        {7509, "TQM2_07"},  {7510, "TQM2_06"},  {7601, "TQMedSum"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
