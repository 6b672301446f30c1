// Forestry managed investment schemes: item 23's interests, the income of
// each kind of participant, the totals over all interests, and item D14's
// table with its ruling checks.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/income/ForestrySchemeScreens.h"
#include "store/FieldArrayHelpers.h"

#include <QApplication>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Expected dialog text when a subsequent participant reports a CGT event but leaves any of the
// deductions, receipts or market value boxes empty. The "event without amounts" case gives only
// deductions and stays on page 3004.
const QString kAmounts = QStringLiteral(
    "You must specify the total forestry scheme deductions for this interest (enter ‘0’ if \rthere are no "
    "deductions), the total amount of any incidental forestry scheme \rreceipts you received for this interest "
    "(enter ‘0’ if there are no receipt amounts) \rand the market value of this interest at the time of the CGT "
    "event.");
// Expected dialog text when the decrease typed on page 3004 is larger than the market value just
// before the event. For example, 13000 against 12000 raises it as soon as the box is left.
const QString kDecreaseTooLarge = QStringLiteral(
    "The decrease in market value of this forestry interest as a result of the CGT event must not be greater than "
    "the market value of this forestry interest just before the CGT event.");

// An interest described on page 3002, then Next.
QString Interest(const char *name, const char *type, const char *event, const char *held = "")
{
    // The script is a run of steps separated by ';', where "type" fills an edit and "choose" picks
    // a combo item. ForestryDecreaseCheckedOnLeavingTheBox splits this text on ';', so no argument
    // may contain a semicolon.
    QString steps = QStringLiteral("type NameOfFundTaxEdit %1; choose ParticipantTypeComboBox %2; "
                                   "choose CGTEventOccurredComboBox %3; ")
                        .arg(QLatin1String(name), QLatin1String(type), QLatin1String(event));
    // An empty held answer leaves the InterestHeldComboBox step out. This suits interests with no
    // CGT event, where the question is not answered.
    if (*held)
        steps += QStringLiteral("choose InterestHeldComboBox %1; ").arg(QLatin1String(held));
    // The trailing "Next; " leaves page 3002, so callers append the steps of the page that
    // follows. The empty piece after the last ';' is skipped when the text is split.
    return steps + QStringLiteral("Next; ");
}

// Reads one field of worksheet 1710 and returns it as text. number is 1-based, matching "ws
// 1710/1" in the presets. Any value that is neither text nor an amount gives an empty string.
QString Saved(int number, int field)
{
    TWorksheetValue v;
    // Worksheet numbers start at 1 and the index passed here starts at 0, hence number - 1.
    GetWorksheetValue(1710, number - 1, field, v);
    if (const auto *text = std::get_if<QString>(&v))
        return *text;
    if (const auto *amount = std::get_if<long double>(&v))
        return QString::number(double(*amount));
    return QString();
}

// Each case gives a name, preset data, the starting page, a step script, the page expected at the
// end, the field values expected there and the dialog texts expected on the way. Worked totals: an
// initial participant that no longer holds the interest has thinning 1000 plus market value 5000,
// giving 2463 = 6000. A held interest adds thinning 100 and a reduction of 400, giving 500. For a
// subsequent participant with an event, deductions 10000 less receipts 2000 give 8000. With
// deductions of 1500, below the receipts, the market value of 12000 is used instead.
TEST_F(ScreenFlowTest, ForestryInterestIncome)
{
    const TFlowCase cases[] = {
        {"initial, thinning and market value", "", 3002,
         Interest("Pine", "Initial participant", "Yes", "No") +
             "type ThinningProceedsTaxEdit 1000; type MarketValueTaxEdit 5000; Next",
         3005, "2463 = 6000; 2464 = 0; 2465 = 6000", {}},
        {"initial, still held", "", 3002,
         Interest("Pine", "Initial participant", "Yes", "Yes") +
             "type ThinningProceedsTaxEdit 100; type ReductionTaxEdit 400; Next",
         3005, "2463 = 500; 2465 = 500", {}},
        {"initial without the reduction", "", 3002, Interest("Pine", "Initial participant", "Yes", "Yes") + "Next",
         3003, "", {"You must specify the amount by which the market value of this interest is reduced."}},
        {"subsequent, no event", "", 3002,
         Interest("Gum", "Subsequent participant", "No") + "type ThinningProceedsTaxEdit 800; Next", 3005,
         "2464 = 800; 2465 = 800", {}},
        {"subsequent, event, not held", "", 3002,
         Interest("Gum", "Subsequent participant", "Yes", "No") +
             "type ThinningProceedsTaxEdit 0; type TotalDeductionsTaxEdit 10000; "
             "type IncidentalReceiptsTaxEdit 2000; type MarketValueTaxEdit 12000; Next",
         3005, "2464 = 8000", {}},
        {"subsequent, deductions below the receipts", "", 3002,
         Interest("Gum", "Subsequent participant", "Yes", "No") +
             "type ThinningProceedsTaxEdit 0; type TotalDeductionsTaxEdit 1500; "
             "type IncidentalReceiptsTaxEdit 2000; type MarketValueTaxEdit 12000; Next",
         3005, "2464 = 12000", {}},
        {"subsequent, held at 25%", "", 3002,
         Interest("Gum", "Subsequent participant", "Yes", "Yes") +
             "type TotalDeductionsTaxEdit 10000; type IncidentalReceiptsTaxEdit 2000; "
             "type MarketValueTaxEdit 12000; type PercentageTaxEdit 25; Next",
         3005, "2464 = 2000", {}},
        {"subsequent, held with a decrease", "", 3002,
         Interest("Gum", "Subsequent participant", "Yes", "Yes") +
             "type TotalDeductionsTaxEdit 10000; type IncidentalReceiptsTaxEdit 2000; "
             "type MarketValueTaxEdit 12000; type MarketValueBeforeTaxEdit 12000; type DecreaseTaxEdit 3000; Next",
         3005, "2464 = 2000", {}},
        {"subsequent, event without amounts", "", 3002,
         Interest("Gum", "Subsequent participant", "Yes", "No") + "type TotalDeductionsTaxEdit 10; Next", 3004, "",
         {kAmounts}},
        {"no type chosen", "", 3002, "type NameOfFundTaxEdit Pine; Next", 3002, "",
         {"You must select a participant type for this interest."}},
        {"event not answered", "", 3002,
         "type NameOfFundTaxEdit Pine; choose ParticipantTypeComboBox Initial participant; Next", 3002, "",
         {"You must specify whether a CGT event occurred for this interest."}},
        {"held not answered", "", 3002,
         "type NameOfFundTaxEdit Pine; choose ParticipantTypeComboBox Initial participant; "
         "choose CGTEventOccurredComboBox Yes; Next",
         3002, "",
         {"As you have indicated that a CGT event occurred, you must specify whether you still hold this interest."}},
        {"another interest", "", 3005, "Yes", 3002, "", {}},
        {"no other interest", "", 3005, "No", 2601, "", {}},
        {"3001 Yes", "", 3001, "Yes", 3002, "", {}},
        {"3001 No removes the interests", "ws 1710/1: 710 = \"Pine\"; 714 = 5\n2463 = 5\n2465 = 5\n", 3001,
         "answer Yes; No", 2601, "2461 = empty; 2463 = empty; 2465 = empty", {kDataExists}},
        {"3001 No declined keeps them", "ws 1710/1: 710 = \"Pine\"; 714 = 5\n2463 = 5\n", 3001, "answer No; No",
         2601, "2463 = 5", {kDataExists}},
    };
    // RunFlow returns the mismatches it found, and a case passes only when that collection is
    // empty.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// The second interest is saved as worksheet 2 beside the preset first one. The totals then add
// each participant kind separately: 2463 = 700 from the initial participant, 2464 = 800 from the
// subsequent one and 2465 = 700 + 800 = 1500.
TEST_F(ScreenFlowTest, ForestryInterestKeptThroughTheTotals)
{
    // A first interest is there; the second is added and its income worked
    // out while the totals walk both.
    const TFlowCase c = {"second interest",
                         "ws 1710/1: 710 = \"Pine\"; 711 = \"Initial participant\"; 712 = \"No\"; 714 = 700\n", 3002,
                         Interest("Gum", "Subsequent participant", "No") + "type ThinningProceedsTaxEdit 800; Next",
                         3005, "2463 = 700; 2464 = 800; 2465 = 1500", {}};
    EXPECT_THAT(RunFlow(c), IsEmpty());
    EXPECT_EQ(Saved(1, 710), "Pine");
    EXPECT_EQ(Saved(1, 714), "700");
    EXPECT_EQ(Saved(2, 710), "Gum");
    EXPECT_EQ(Saved(2, 711), "Subsequent participant");
    EXPECT_EQ(Saved(2, 712), "No");
    EXPECT_EQ(Saved(2, 714), "800");
    EXPECT_EQ(Saved(2, 715), "800");
    // Worksheet 2 being the highest shows that walking the totals created no extra worksheet.
    EXPECT_EQ(HighestWorksheetNumber(1710), 2);
    // No worksheet is left open on the totals page.
    EXPECT_FALSE(frame_->WorksheetOpen());
}

TEST_F(ScreenFlowTest, ForestryDecreaseCheckedOnLeavingTheBox)
{
    // Drives the page step by step rather than through RunFlow, so focus and the dialogs raised on
    // leaving a box can be checked between steps.
    Preset("");
    ShowFresh(3002);
    for (const QString &step : Interest("Gum", "Subsequent participant", "Yes", "Yes").split(';'))
        if (!step.trimmed().isEmpty())
            ASSERT_TRUE(Step(step).isEmpty()) << step.toStdString();
    // A subsequent participant with an event who still holds the interest lands on page 3004.
    ASSERT_EQ(Shown(), 3004);
    // Dialogs raised while reaching the page are dropped, so only the decrease check's message is
    // compared.
    dialogs_.clear();
    for (const char *step : {"type MarketValueBeforeTaxEdit 12000", "type DecreaseTaxEdit 13000", "leave"})
        ASSERT_TRUE(Step(step).isEmpty()) << step;
    EXPECT_EQ(dialogs_.texts(), QStringList{kDecreaseTooLarge});
    // After the message, focus goes back to the box that failed the check.
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("DecreaseTaxEdit"));
    // A percentage over 100 becomes 100 and clears the other two.
    ASSERT_TRUE(Step("type DecreaseTaxEdit 3000").isEmpty());
    ASSERT_TRUE(Step("type PercentageTaxEdit 150").isEmpty());
    ASSERT_TRUE(Step("leave").isEmpty());
    // The percentage is clamped to 100 when the box is left.
    EXPECT_EQ(Control<TTaxEdit>("PercentageTaxEdit")->text(), "100");
    // With a percentage given, the decrease box is disabled and emptied.
    EXPECT_FALSE(Control<QWidget>("DecreaseTaxEdit")->isEnabled());
    EXPECT_TRUE(Control<TTaxEdit>("DecreaseTaxEdit")->text().isEmpty());
}

TEST_F(ScreenFlowTest, ForestrySubsequentParticipantIncome)
{
    // The cases mirror the subsequent-participant flows above, checked straight on the
    // calculation. With 25% of the 8000 net figure the result is 2000. A decrease of 3000 against
    // a value before of 12000 gives 8000 × 3000 / 12000 = 2000. A decrease of 13000 above the
    // 12000 falls back to the full 8000. Thinning of 100 plus the lesser of 8000 and a market
    // value of 5000 gives 5100.
    const struct {
        TSubsequentInterest in;
        long long income;
    } cases[] = {
        {{800, 0, 0, 0, false}, 800},
        {{0, 10000, 2000, 12000, true}, 8000},
        {{0, 1500, 2000, 12000, true}, 12000},
        {{0, 10000, 2000, 12000, true, true, 25}, 2000},
        {{0, 10000, 2000, 12000, true, true, 0, 3000, 12000}, 2000},
        {{0, 10000, 2000, 12000, true, true, 0, 13000, 12000}, 8000},   // a decrease above the value is ignored
        {{100, 10000, 2000, 5000, true}, 5100},
        {{-50, 0, 0, 333, true, true, 33}, 109},                           // 109.89 truncated
    };
    for (const auto &c : cases)
        EXPECT_EQ(SubsequentParticipantIncome(c.in), c.income);
}

TEST_F(ScreenFlowTest, ForestryDeductions)
{
    // The columns of a deduction row are description, amount claimed, ruling type, ruling year and
    // ruling number, filled from the three arguments.
    const QString row = QStringLiteral("2430 | Pine | 500 | %1 | %2 | %3\n");
    // The deduction total 2428 adds the amount of every row: 500 + 250 = 750 when an AN row sits
    // beside a row with no ruling. PR needs a year, while AN takes a number and refuses a year.
    // The last case shows the same checks refuse Prev as well as Next.
    const TFlowCase cases[] = {
        {"5901 Yes", "", 5901, "Yes", 5902, "", {}},
        {"5901 No", "2428 = 500\n" + row.arg("PR", "2003", "14"), 5901, "answer Yes; No", 5001,
         "2428 = empty; 2430 =", {kDataExists}},
        {"PR 2003/14", row.arg("PR", "2003", "14"), 5902, "Next", 5001, "2428 = 500", {}},
        {"AN with its number", row.arg("AN", "", "123456") + "2430 | Gum | 250 | | |\n", 5902, "Next", 5001,
         "2428 = 750", {}},
        {"AN with a year", row.arg("AN", "2003", "123456"), 5902, "Next", 5902, "",
         {"You can only enter the year of product ruling for a forestry interest\n\rthat is covered by a product "
          "ruling."}},
        {"a number without a type", row.arg("", "", "14"), 5902, "Next", 5902, "",
         {"You can only enter an FMIS ruling number if you select Ruling Type 'PR' or 'AN'."}},
        {"PR without a year", row.arg("PR", "", "14"), 5902, "Next", 5902, "",
         {"If 'PR' is selected you must enter the year of the product ruling."}},
        {"a type without a number", row.arg("PR", "2003", ""), 5902, "Next", 5902, "",
         {"If 'PR' is selected you must enter the product ruling number. If\n\r'AN' is selected you must enter the "
          "authorisation number printed\n\ron the front page of your notice of private ruling."}},
        {"no amount", "2430 | Pine | | PR | 2003 | 14\n", 5902, "Next", 5902, "",
         {"You must enter an Amount claimed for each Description entered."}},
        {"checked going back too", row.arg("", "", "14"), 5902, "Prev", 5902, "",
         {"You can only enter an FMIS ruling number if you select Ruling Type 'PR' or 'AN'."}, {5901}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // A product ruling number above 999 keeps the cursor on its cell, with
    // no message of the check's own.
    Preset(row.arg("PR", "2003", "1000"));
    ShowFresh(5902);
    // Queued events are run first so the freshly shown page is settled before its dialogs are
    // cleared.
    QCoreApplication::processEvents();
    dialogs_.clear();
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 5902);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    // Column 4 is the ruling number, the fifth field of the row, and row 1 is the single preset
    // row.
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(ScreenFlowTest, ForestryPagesShowTheirScreens)
{
    // Maps each page number to the class name of the screen it must show.
    const std::pair<int, const char *> pages[] = {{3001, "TQFMIS_01"},
                                                  {3002, "TQFMISIncomeDataEntry"},
                                                  {3003, "TQFMISIncomeInitialParticipant"},
                                                  {3004, "TQFMISIncomeSubsequentParticipant"},
                                                  {3005, "TQFMISIncomeAnotherInterest"},
                                                  {5901, "TFMISDeductionsCheck"},
                                                  {5902, "TQFMISDeductionsDetails"}};
    for (auto [page, cls] : pages) {
        // An empty preset before each page keeps data left by the previous page from changing
        // which screen is built.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
