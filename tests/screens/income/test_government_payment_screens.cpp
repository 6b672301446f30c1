// Australian Government allowances, payments and pensions: the questions,
// the payment tables with their downloaded records, the reasons for a
// changed or deleted record and the beneficiary tax offset note.
#include "tests/screens/ScreenFlow.h"

#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "prefill/base/PrefillMessages.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Expected whenever the tax is at least the gross amount. This includes a gross and tax that are
// both 0, on page 802 and on page 902.
const QString kNotBelowGross = QStringLiteral(
    "The amount at 'Tax withheld' cannot be greater than or equal to the amount of income shown.\r\nCheck your "
    "payment summary to ensure that the amounts are correct, or check the amounts with the payer.");
// Raised when tax is given without a gross, and on page 902 also when a gross has no description.
// Page 802 accepts a row with no description.
const QString kPaymentAllColumns = QStringLiteral("All columns of the table must be completed if a description is entered.");
// Raised when Prev is pressed after a downloaded record was deleted or changed; the page stays
// where it is.
const QString kIntegrity = QStringLiteral(
    "For data integrity reasons this button has been disabled.\r\nYou must work forward to the next screen.");
// Raised on page 804 or 903 while any reason row, including the last of seven, has no reason.
const QString kNoReason = QStringLiteral("You must provide a reason for each of the records displayed.");
// Raised for the reason Other with no further information. The "other, any case" flow case shows a
// lowercase "other" that has information passing.
const QString kOtherNeedsInformation =
    QStringLiteral("You must provide further information if you have chosen the reason Other");
// Item 6 warning for a gross total above the maximum. 15001 raises it, 15000 does not, and a
// second Next after the warning moves on.
const QString kGrossTotal = QStringLiteral(
    "The amounts you entered in the 'Gross amount' column add up to be\rmore than the maximum amount for any pension "
    "or allowance to be shown\rat this item. Check that only amounts for Australian Government pensions \rand "
    "allowances have been entered.\rDo not include exempt income at this item.\rAustralian annuities and "
    "superannuation income streams should be shown at item 7.");

// A kept download: a Newstart allowance (item 5), an age pension (item 6), a
// payment of item 5 whose amounts are both zero (it reaches no table) and a
// CDEP payment summary whose tax is shared between allowances and CDEP.
QString KeptDownload()
{
    // The response is built as an object tree and then written out as XML text. That text is
    // turned into preset rows for field 2338 further down.
    TRemotable response(QStringLiteral("PrefillProxyResponse"));
    TRemotable &data = response.NewObject(QStringLiteral("ITRResponse")).NewObject(QStringLiteral("ITRData"));
    // Each call adds one government payment summary with a fixed benefit code, group and payment
    // period. A null withheld leaves the tax member out, as for the age pension.
    const auto payment = [&](const char *label, const char *description, const char *taxable, const char *withheld) {
        TRemotable &p = data.AddItem(QStringLiteral("GovtPaymentSummary"));
        p.SetWrapped(QStringLiteral("BenefitTypeCode"), QStringLiteral("B1"));
        p.SetWrapped(QStringLiteral("BenefitTypeDescription"), QLatin1String(description));
        p.SetWrapped(QStringLiteral("TaxReturnLabel"), QLatin1String(label));
        p.SetWrapped(QStringLiteral("GroupTypeCode"), QStringLiteral("G"));
        p.SetWrapped(QStringLiteral("PaymentPeriodStartDate"), QStringLiteral("2007-07-01"));
        p.SetWrapped(QStringLiteral("PaymentPeriodEndDate"), QStringLiteral("2008-06-30"));
        p.SetWrapped(QStringLiteral("TaxableIncomeAmt"), QLatin1String(taxable));
        if (withheld)
            p.SetWrapped(QStringLiteral("TaxWithheldAmt"), QLatin1String(withheld));
    };
    // The sickness allowance has taxable and withheld amounts of 0.00, which keeps it out of any
    // table.
    payment("5", "Sickness allowance", "0.00", "0.00");
    payment("5", "Newstart allowance", "5000.40", "400.00");
    payment("6", "Age pension", "12000.00", nullptr);
    TRemotable &s = data.AddItem(QStringLiteral("IndividualNonBusinessPaymentSummary"));
    // The CDEP summary carries a total tax of 500.00, allowances of 300.00 and a CDEP payment of
    // 1000.00.
    const std::pair<const char *, const char *> members[] = {
        {"PaymentSummaryType", "I"}, {"PayerABN", "51824753556"}, {"PayerName", "Remote Council"},
        {"TotalAmtTaxPaid", "500.00"}, {"TotalAllowancesAmt", "300.00"}, {"CDEPPaymentAmt", "1000.00"},
        {"IncomeType", "S"}};
    for (auto [member, value] : members)
        s.SetWrapped(QLatin1String(member), QLatin1String(value));
    QString lines;
    // Each non-empty XML line becomes its own "2338 | ..." preset row, so the download is kept
    // line by line.
    for (const QString &line : RemotableToXMLText(response).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines += QStringLiteral("2338 | ") + line + QLatin1Char('\n');
    return lines;
}

// The description joins the benefit text to its period, turning 2007-07-01 into 01/07/2007. These
// rows are what the table holds for the kept download, so presetting them unchanged needs no
// reason.
const QString kNewstart = QStringLiteral("Newstart allowance from 01/07/2007 to 30/06/2008");
// Besides the description, the row holds gross 5000 (the download's 5000.40 without cents), tax
// 400, a flag, a 0, a flag, the label CL1 and the ID 0.
const QString kNewstartRow = kNewstart + QStringLiteral(" | 5000 | 400 | Y | 0 | N | CL1 | 0\n");
// Presetting this row with tax 201 counts as unchanged, while changing it to 200 asks for a
// reason.
const QString kCDEPRow = QStringLiteral("401 | CDEP from Remote Council 51824753556 | 1000 | 201 | Y | 0 | PAYG | PAYG1 | 1\n");
const QString kPensionRow = QStringLiteral("402 | Age pension from 01/07/2007 to 30/06/2008 | 12000 | 0 | Y | 0 | CL1\n");
// A reason row copies the description, amounts and label of the record, with empty reason and
// information columns.
const QString kNewstartReason = QStringLiteral("expect 2367 | ") + kNewstart + QStringLiteral(" | 5000 | 400 | | | CL1");

TEST_F(ScreenFlowTest, GovernmentPaymentQuestionsAndOffset)
{
    // The offset cases fit 15 cents per dollar of 65 above 6000 up to 30000, which is (30000 -
    // 6000) × 0.15 = 3600. Above 30000 it is 30 cents per dollar, so 40000 gives 3600 + 3000 =
    // 6600. The 3600.3 for 30001 goes up to 3601. The table case with 7000 gives (7000 - 6000) ×
    // 0.15 = 150.
    const TFlowCase cases[] = {
        {"801 Yes", "", 801, "Yes", 802, "", {}},
        {"801 No, data kept", "65 = 1000", 801, "answer No; No", 901, "65 = 1000", {kDataExists}},
        {"801 No, data cleared", "65 = 1000\n423 = 5", 801, "answer Yes; No", 901, "65 = empty; 423 = empty",
         {kDataExists}},
        {"901 Yes", "", 901, "Yes", 902, "", {}},
        {"901 No", "67 = 100", 901, "answer Yes; No", 1001, "67 = empty", {kDataExists}},
        {"offset of 6000", "65 = 6000", 803, "Next", 901, "423 = 0", {}},
        {"offset of 30000", "65 = 30000", 803, "Next", 901, "423 = 3600", {}},
        {"offset of 30001", "65 = 30001", 803, "Next", 901, "423 = 3601", {}},
        {"offset of 40000", "65 = 40000", 803, "Next", 901, "423 = 6600", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    const std::pair<int, const char *> pages[] = {{801, "TQ01_02"}, {802, "TQ01_03"}, {803, "TQ01_04"},
                                                  {804, "TQ01_05"}, {901, "TQ02_01"}, {902, "TQ02_02"},
                                                  {903, "TQ02_03a"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

TEST_F(ScreenFlowTest, GovernmentPaymentTables)
{
    // The first case walks both tables. Item 5 totals land in 65 (gross 7000) and 64 (tax 300),
    // and item 6 in 67. The typed row is saved with the flag N, the value 3 and the ID 0. The last
    // case shows that item 6 totals of 0 clear the preset answers in 411, 2048, 68 and 2319.
    const TFlowCase cases[] = {
        {"both items typed", "", 801,
         "Yes; cell XGrid1 0 1 Youth allowance; cell XGrid1 1 1 7000; cell XGrid1 2 1 300; Next; Next; Yes; "
         "cell XGrid1 0 1 Carer payment; cell XGrid1 1 1 9000; cell XGrid1 2 1 0; Next",
         1001, "64 = 300; 65 = 7000; 423 = 150; 66 = 0.0011; 67 = 9000; 401 | Youth allowance | 7000 | 300 | N | 3 | | | 0",
         {}},
        {"802 gross and tax of 0", "401 | Youth allowance | 0 | 0 | N | 3 | | | 0\n", 802, "Next", 802, "",
         {kNotBelowGross}},
        {"902 gross and tax of 0", "402 | Age pension | 0 | 0 | N | 3 |\n", 902, "Next", 902, "", {kNotBelowGross}},
        {"802 tax above gross", "401 | Youth allowance | 100 | 101 | N | 3 | | | 0\n", 802, "Next", 802, "",
         {kNotBelowGross}},
        {"802 gross without tax", "401 | Youth allowance | 100 | | N | 3 | | | 0\n", 802, "Next", 802, "",
         {"You have entered an amount in the 'Gross amount' column without showing an amount of tax withheld.\r\n"
          "Enter the amount of tax withheld as shown on your payment summary. If no tax was withheld,\r\nenter '0' "
          "in the 'Tax withheld' column."}},
        {"802 tax without gross", "401 | Youth allowance | | 10 | N | 3 | | | 0\n", 802, "Next", 802, "",
         {kPaymentAllColumns}},
        {"802 needs no description", "401 | | 100 | 10 | N | 3 | | | 0\n", 802, "Next", 803, "65 = 100", {}},
        {"902 gross without description", "402 | | 100 | 10 | N | 3 |\n", 902, "Next", 902, "", {kPaymentAllColumns}},
        {"902 gross without tax", "402 | Age pension | 100 | | N | 3 |\n", 902, "Next", 902, "",
         {"Enter the amount of tax withheld.\r\nIf no tax was withheld from your pension or allowance, enter '0'."}},
        {"item 6 gross 15001 warns once", "402 | Age pension | 15001 | 100 | N | 3 |\n", 902, "Next; Next", 1001,
         "67 = 15001", {kGrossTotal}},
        {"item 6 gross 15000", "402 | Age pension | 15000 | 100 | N | 3 |\n", 902, "Next", 1001, "67 = 15000", {}},
        {"item 6 totals of 0 clear the pensioner answers", "411 = 1\n2048 = 1\n68 = 250\n2319 = 1\n", 902, "Next",
         1001, "411 = empty; 2048 = empty; 68 = empty; 2319 = empty", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, GovernmentPaymentDownloadedRecords)
{
    // Every case keeps the same download and varies only the table rows preset against it.
    const QString download = KeptDownload();
    const QString item5 = download + "401 | " + kNewstartRow + kCDEPRow;
    // An unchanged table writes no reason rows and even drops a preset one. A changed gross or
    // CDEP tax leads to page 804 with a reason row for that record. A row keyed 2 instead of 0 is
    // treated as the Newstart record deleted.
    const TFlowCase cases[] = {
        {"unchanged records: no reason rows", item5 + "2367 | " + kNewstart + " | 5000 | 400 | Other | x | CL1\n", 802,
         "Next", 803, "2367 =", {}},
        {"amount re-typed with the same text", item5, 802, "leave; cell XGrid1 1 1 1000; Next", 803, "2367 =", {}},
        {"changed gross", download + "401 | " + QString(kNewstartRow).replace("5000", "5100") + kCDEPRow, 802, "Next",
         804, kNewstartReason, {}},
        {"changed CDEP tax", download + "401 | " + kNewstartRow + QString(kCDEPRow).replace("201", "200"), 802,
         "Next", 804,
         "expect 2367 | CDEP from Remote Council 51824753556 | 1000 | 201 | | | PAYG1", {}},
        {"deleted, then retyped without its key",
         download + "401 | " + kNewstart + " | 5000 | 400 | N | 3 | | | 2\n" + kCDEPRow, 802, "Next", 804,
         kNewstartReason, {}},
        {"Prev after deleting a record", download + kCDEPRow, 802, "Prev", 802, kNewstartReason, {kIntegrity}, {801}},
        {"Prev with the records unchanged", item5, 802, "Prev", 801, "", {}, {801}},
        {"item 6 unchanged", download + kPensionRow, 902, "Next", 1001, "2368 =", {}},
        {"item 6 changed", download + QString(kPensionRow).replace("| 0 |", "| 10 |"), 902, "Next", 903,
         "expect 2368 | Age pension from 01/07/2007 to 30/06/2008 | 12000 | 0 | | | CL1", {}},
        {"item 6 deleted, Prev", download, 902, "Prev", 902,
         "expect 2368 | Age pension from 01/07/2007 to 30/06/2008 | 12000 | 0 | | | CL1", {kIntegrity}, {901}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // A refused Prev leaves the frame going forward.
    EXPECT_FALSE(frame_->GoingBack);
}

TEST_F(ScreenFlowTest, GovernmentPaymentReasonsForChange)
{
    // The two-argument arg fills the reason and information, and the following arg(i) fills %3, so
    // each row gets its own label CL1, CL2 and so on.
    const QString reason = QStringLiteral("Newstart allowance | 5000 | 400 | %1 | %2 | CL%3\n");
    QString sevenRows, sevenFilled;
    // The rows are identical except that the seventh has no reason, which shows the check reaches
    // past the sixth row.
    for (int i = 1; i <= 7; ++i) {
        sevenRows += "2367 | " + reason.arg(i == 7 ? "" : "Duplicate", "").arg(i);
        sevenFilled += "2367 | " + reason.arg("Duplicate", "").arg(i);
    }
    // With every reason given, Next on page 804 leads to page 803 and Next on page 903 leads to
    // page 1001.
    const TFlowCase cases[] = {
        {"no reason", "2367 | " + reason.arg("", "").arg(1), 804, "Next", 804, "", {kNoReason}},
        {"Other without information", "2367 | " + reason.arg("Other", "").arg(1), 804, "Next", 804, "",
         {kOtherNeedsInformation}},
        {"other, any case, with information", "2367 | " + reason.arg("other", "paid twice").arg(1), 804, "Next", 803,
         "", {}},
        {"the seventh row is checked too", sevenRows, 804, "Next", 804, "", {kNoReason}},
        {"seven rows with reasons", sevenFilled, 804, "Next", 803, "", {}},
        {"903 refuses a missing reason", "2368 | " + reason.arg("", "").arg(1), 903, "Next", 903, "", {kNoReason}},
        {"903 goes to the next section", "2368 | " + reason.arg("Incorrect", "").arg(1), 903, "Next", 1001, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The downloaded texts cannot be typed over.
    Preset("2367 | " + reason.arg("", "").arg(1));
    ShowFresh(804);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_TRUE(Step("cell XGrid1 1 1 999").isEmpty());
    EXPECT_EQ(grid->Cells(1, 1), "5000");
    EXPECT_TRUE(Step("cell XGrid1 4 1 more").isEmpty());
    EXPECT_EQ(grid->Cells(4, 1), "more");
}

TEST_F(ScreenFlowTest, GovernmentPaymentTableRowRules)
{
    // The typed Youth allowance row carries ID 4, the highest in the table.
    Preset(KeptDownload() + "401 | " + kNewstartRow + "401 | Youth allowance | 700 | 70 | N | 3 | | | 4\n");
    ShowFresh(802);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    // Column 4 marks where a row came from: the downloaded Newstart row reads PRE-FILL and the
    // typed row reads MANUAL.
    EXPECT_EQ(grid->Cells(4, 1), "PRE-FILL");
    EXPECT_EQ(grid->Cells(4, 2), "MANUAL");
    EXPECT_EQ(grid->Cells(0, grid->RowCount() - 1), "");   // an empty row after the last
    // The attention text appears only while a downloaded row is in the table, as the later check
    // without one shows.
    EXPECT_TRUE(Control<QWidget>("AttentionTextLbl")->isVisible());
    QCoreApplication::processEvents();

    // The description of a downloaded row cannot be changed, its amounts can.
    EXPECT_TRUE(Step("cell XGrid1 0 1 Other payment").isEmpty());
    EXPECT_EQ(grid->Cells(0, 1), kNewstart);
    // Typing over a downloaded description is undone and PrefilledColumnMessage is shown.
    EXPECT_EQ(dialogs_.texts(), QStringList{PrefilledColumnMessage()});
    EXPECT_TRUE(Step("cell XGrid1 1 1 5100").isEmpty());
    EXPECT_EQ(grid->Cells(1, 1), "5100");

    // A typed row gets the next ID after the highest.
    EXPECT_TRUE(Step("cell XGrid1 0 3 Austudy").isEmpty());
    // Focus is moved to another cell of the new row and queued events are run before its filled-in
    // columns are read.
    grid->FocusCell(1, 3, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(3, 3), "N");
    EXPECT_EQ(grid->Cells(4, 3), "MANUAL");
    // The new row's ID is 5, one above the highest existing ID of 4.
    EXPECT_EQ(grid->Cells(7, 3), "5");

    // Without a downloaded row: no extra row, no attention text; item 6 shows
    // the other section of its attention text.
    Preset("401 | Youth allowance | 700 | 70 | N | 3 | | | 0\n");
    ShowFresh(802);
    EXPECT_FALSE(Control<QWidget>("AttentionTextLbl")->isVisible());
    Preset(QString());
    ShowFresh(902);
    // With no data, page 902 shows section 2 of its attention text.
    EXPECT_EQ(Control<TTextLbl>("AttentionTextLbl")->CurrentSection(), 2);
}

}  // namespace
}  // namespace dulo
