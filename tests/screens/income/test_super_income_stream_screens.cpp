// Australian annuities and superannuation income streams: the questions, the
// income stream and annuity worksheets with their checks, and the summary.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Expected dialog texts follow. kAboveMaximum is the refusal when tax withheld passes the limit.
// The cases below place that limit between 5099 and 5100 for a 10000 taxed element, and between
// 399 and 400 for an annuity with an assessable amount of 600.
const QString kAboveMaximum = QStringLiteral(
    "The amount at 'Total tax withheld' cannot be greater than the maximum withholding amount applicable. Check your "
    "payment summary to ensure that the amounts are correct, or check the amounts with the payer.");
const QString kNameMissing = QStringLiteral("You must enter the payer name as shown on your payment summary.");
const QString kTaxWithheldMissing =
    QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'.");
const QString kScheduleMissing = QStringLiteral(
    "As you have received lump sum in arrears payments, an additional information schedule is required. Click "
    "'Additional information' above and enter the amount of the payment in arrears for each income year involved.");
const QString kAgeNotice = QStringLiteral(
    "As you are aged 60 years or older, the taxed elements of superannuation income streams and lump sum in arrears "
    "amounts are non-assessable non-exempt income. You are not required to declare this income on your tax return.");
const QString kUppAboveGross = QStringLiteral(
    "The deductible amount of UPP cannot be greater than the gross amount of annuity. Check your statement to ensure "
    "the correct value is shown.");
// This confirmation comes before a No answer deletes existing worksheets. The "answer" step in a
// script gives the reply to it before the button that raises it is pressed.
const QString kClearConfirm = QStringLiteral(
    "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
    "will be lost");

// Types the payer name only. Taxed adds the rest, so Taxed(10000, 0) types a 10000 taxed element
// with 0 withheld.
const QString kStream = QStringLiteral("type PayersNameEdit ACME; ");
QString Taxed(int taxed, int withheld)
{
    return kStream + QStringLiteral("type TaxableTaxedElementEdit %1; type TotalTaxWithheldEdit %2; ").arg(taxed).arg(withheld);
}
// Fills a whole annuity worksheet. Annuity(1000, 400, 0) leaves an assessable amount of 1000 - 400
// = 600, which is the base for the annuity withholding cases.
QString Annuity(int gross, int upp, int withheld)
{
    return QStringLiteral("type PayersNameEdit LIFECO; type GrossAmountOfAnnuityEdit %1; type DeductibleAmountOfUPPEdit "
                          "%2; type TotalTaxWithheldEdit %3; ")
        .arg(gross)
        .arg(upp)
        .arg(withheld);
}
// A taxpayer under 60, for whom taxed elements raise no age notice.
const QString kUnder60 = QStringLiteral("27 = \"01/07/1970\"\n");
// A preset holding one stream worksheet of type 1675. It is used where a question must find data
// already there.
const QString kOneStream = QStringLiteral("ws 1675/1: 710 = \"ACME\"; 720 = \"ACME\"; 713 = 10000; 712 = 0\n");

// Page flow traced by the cases. 1001 Yes leads to 1002 and 1002 Yes to worksheet 1003. Next leads
// to 1004, where No leads to the annuity question 1005. There, Yes leads to worksheet 1006 and
// Next to 1007, and No from 1007 leads to the summary 1008.
TEST_F(ScreenFlowTest, SuperIncomeStreamFlow)
{
    // Each case gives a name, preset data, a start page, a script of steps split by semicolons,
    // the expected end page, field values to check and the expected dialogs. Note that No at 1005
    // ends at 2901 with no data, but at 1008 once a stream worksheet exists.
    const TFlowCase cases[] = {
        {"no payments", "", 1001, "No", 2901, "", {}},
        {"a stream, then no annuity", kUnder60, 1001, "Yes; Yes; " + Taxed(10000, 0) + "Next; No; No", 1008, "", {}},
        {"two streams", kUnder60, 1003, Taxed(10000, 0) + "Next; Yes; " + Taxed(500, 0) + "Next; No", 1005, "", {}},
        {"no stream, no annuity, no data", "", 1002, "No; No", 2901, "", {}},
        {"an annuity", "", 1005, "Yes; " + Annuity(1000, 400, 0) + "Next; No", 1008, "", {}},
        {"another annuity", "", 1006, Annuity(1000, 400, 0) + "Next; Yes", 1006, "", {}},
        {"the summary leads to item 8", "", 1008, "Next", 2901, "", {}},
        {"No on the first question clears both", kOneStream + "ws 1680/1: 710 = \"LIFECO\"; 714 = 5\n", 1001,
         "answer Yes; No", 2901, "2426 =\n2431 =", {kClearConfirm}},
        {"kept when the clearing is refused", kOneStream, 1002, "answer No; No", 1005, "",
         {kClearConfirm}},
        {"annuities kept: summary", kOneStream, 1005, "No", 1008, "", {}},
        // Income stream worksheet.
        {"an empty stream worksheet passes", "", 1003, "Next", 1004, "", {}},
        {"stream name missing", "", 1003, "type TaxFreeComponentEdit 5; Next", 1003, "", {kNameMissing}},
        {"no taxable component", "", 1003, kStream + "type TaxFreeComponentEdit 5; Next", 1003, "",
         {"You must enter a taxable component or lump sum in arrears taxable component for this superannuation "
          "income stream, as shown on your payment summary."}},
        {"stream tax withheld missing", "", 1003, kStream + "type TaxableUntaxedElementEdit 5; Next", 1003, "",
         {kTaxWithheldMissing}},
        {"withholding 5099 of 10000", kUnder60, 1003, Taxed(10000, 5099) + "Next", 1004, "", {}},
        {"withholding 5100 of 10000", kUnder60, 1003, Taxed(10000, 5100) + "Next", 1003, "", {kAboveMaximum}},
        {"lump sum in arrears without schedule", "", 1003,
         kStream + "type LumpSumUntaxedElementEdit 800; type TotalTaxWithheldEdit 0; Next", 1003, "",
         {kScheduleMissing}},
        {"lump sum in arrears with schedule", "926 | 2006 | 800\n", 1003,
         kStream + "type LumpSumUntaxedElementEdit 800; type TotalTaxWithheldEdit 0; Next", 1004, "", {}},
        {"born 30 June 1947: notice once", "27 = \"30/06/1947\"\n", 1003, Taxed(10000, 0) + "Next; Next", 1004, "",
         {kAgeNotice}},
        {"born 30 June 1947: the notice stops the first Next", "27 = \"30/06/1947\"\n", 1003,
         Taxed(10000, 0) + "Next", 1003, "", {kAgeNotice}},
        {"born 1 July 1947: no notice", "27 = \"01/07/1947\"\n", 1003, Taxed(10000, 0) + "Next", 1004, "", {}},
        // A missing date of birth reads as day 0 of the calendar: the notice, once.
        {"no date of birth: notice once", "", 1003, Taxed(10000, 0) + "Next; Next", 1004, "", {kAgeNotice}},
        {"stream going back is checked", "", 1003, "type TaxFreeComponentEdit 5; Prev", 1003, "", {kNameMissing},
         {1002}},
        // Annuity worksheet.
        {"an empty annuity worksheet passes", "", 1006, "Next", 1007, "", {}},
        {"a typed zero alone passes", "", 1006, "type TotalTaxWithheldEdit 0; Next", 1007, "", {}},
        {"annuity name missing", "", 1006, "type GrossAmountOfAnnuityEdit 5; Next", 1006, "", {kNameMissing}},
        {"annuity tax withheld missing", "", 1006,
         "type PayersNameEdit LIFECO; type GrossAmountOfAnnuityEdit 5; Next", 1006, "", {kTaxWithheldMissing}},
        {"annuity withholding 399 of 600", "", 1006, Annuity(1000, 400, 399) + "Next", 1007, "", {}},
        {"annuity withholding 400 of 600", "", 1006, Annuity(1000, 400, 400) + "Next", 1006, "", {kAboveMaximum}},
        {"UPP above gross", "", 1006, Annuity(100, 150, 0) + "Next", 1006, "", {kUppAboveGross}},
    };
    // RunFlow returns what did not match, so an empty result is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// The assessable amount is computed when focus leaves the field. Gross 1000 less UPP 400 gives 600
// in field 714.
TEST_F(ScreenFlowTest, SuperIncomeStreamAssessableAmount)
{
    // An empty preset starts from no data, and ShowFresh then opens the annuity worksheet page.
    Preset(QString());
    ShowFresh(1006);
    EXPECT_TRUE(Step("type GrossAmountOfAnnuityEdit 1000").isEmpty());
    EXPECT_TRUE(Step("type DeductibleAmountOfUPPEdit 400").isEmpty());
    // The value is derived on leaving, so the field is checked only after this step.
    EXPECT_TRUE(Step("leave").isEmpty());
    EXPECT_TRUE(Expect("714 = 600").empty());
    // Equal amounts leave an assessable amount of exactly 0, shown as "0".
    EXPECT_TRUE(Step("type DeductibleAmountOfUPPEdit 1000").isEmpty());
    EXPECT_TRUE(Step("leave").isEmpty());
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("AssessableAmount"))->text(), "0");
    EXPECT_TRUE(Expect("714 = 0").empty());
}

TEST_F(ScreenFlowTest, SuperIncomeStreamSummary)
{
    // Two stream worksheets of type 1675 and one annuity worksheet of type 1680. BETA has no field
    // 714, and the grid shows it as 0.
    Preset(QStringLiteral("ws 1675/1: 710 = \"ACME\"; 713 = 10000; 714 = 200; 717 = 0; 718 = 0; 712 = 0\n"
                          "ws 1675/2: 710 = \"BETA\"; 713 = 500; 712 = 125.5\n"
                          "ws 1680/1: 710 = \"LIFECO\"; 712 = 1000; 713 = 400; 714 = 600; 715 = 12\n"));
    ShowFresh(1008);
    // ASSERT stops the test before a null grid could be read in the loop.
    auto *grid = Control<TXGrid>(QStringLiteral("XGrid1"));
    ASSERT_TRUE(grid);
    QList<QStringList> rows;
    // Row 0 is skipped. Each later row is read across seven columns, giving one row per worksheet.
    for (int r = 1; r < grid->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 7; ++c)
            row << grid->Cells(c, r);
        rows << row;
    }
    // The same column reads different fields per row type. The last column shows 712 for streams
    // (0 as ".00", 125.5 as "125.50") but 715 for the annuity (12 as "12.00"). The annuity leaves
    // the third, fifth and sixth columns blank.
    const QList<QStringList> expected = {
        {"ACME", "SIS", "10000", "200", "0", "0", ".00"},
        {"BETA", "SIS", "500", "0", "0", "0", "125.50"},
        {"LIFECO", "INB", "", "600", "", "", "12.00"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(ScreenFlowTest, SuperIncomeStreamPagesShowTheirScreens)
{
    // Page 1001 maps to TQ06_01 and 1008 to TQ06_08. The "0" is part of the format, so the mapping
    // holds for single-digit offsets like these.
    for (int page = 1001; page <= 1008; ++page) {
        // Data is cleared before each page, so every screen opens empty.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QStringLiteral("TQ06_0%1").arg(page - 1000)) << page;
    }
}

}  // namespace
}  // namespace dulo
