// Employment termination payments: the question, the payment summary
// worksheets and the question whether there is another one.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A payer's name, business number and date of payment.
const QString kEtpPayer = QStringLiteral(
    "type PayersNameEdit ACME; type PayersABNEdit 51824753556; set DateOfPaymentEdit 30/06/2008; ");
// A complete termination payment: a 10000 taxable component with 100 withheld.
const QString kEtpFilled = kEtpPayer + QStringLiteral("type TaxableComponentEdit 10000; type TotalTaxWithheldEdit 100; ");

// The same date range as the lump sum: 30/06/2008 passes and 01/07/2008 is refused.
const QString kEtpDateRefused = QStringLiteral(
    "The date of payment must be within the current financial year. Check the date you\n\rhave entered. If the date "
    "shown on your PAYG payment summary – employment\n\rtermination payment is not within this current financial "
    "year, you should check with the\n\rpayer to determine the correct date.");
// Limit refusal. For a 10000 taxable component, 5099 withheld passes and 5100 is refused.
const QString kEtpAboveMaximum = QStringLiteral(
    "The amount at 'Total tax withheld' cannot be greater than the maximum withholding\n\ramount applicable. Check "
    "your payment summary to ensure that the amounts are\n\rcorrect, or check the amounts with the payer.");

// Page 701 is the question, 702 the worksheet and 703 the question whether there is another
// payment. No leads to 801.
TEST_F(ScreenFlowTest, TerminationPaymentFlow)
{
    // Each case fills the fields of the cases before it, so a single message shows. For example,
    // "name missing" raises no business number message although that field is empty too. Marking a
    // payment both transitional and a death benefit is refused, while a dependant death benefit
    // passes.
    const TFlowCase cases[] = {
        {"Yes, two worksheets, No", "", 701, "Yes; " + kEtpFilled + "Next; Yes; Next; No", 801, "", {}},
        {"No", "", 701, "No", 801, "", {}},
        {"an empty worksheet passes", "", 702, "Next", 703, "", {}},
        {"name missing", "", 702, "type TaxFreeComponentEdit 100; Next", 702, "",
         {"You must enter the payer name as shown on your payment summary."}},
        {"business number missing", "", 702, "type PayersNameEdit ACME; Next", 702, "",
         {"You must enter your payer’s Australian business number as shown on your payment summary."}},
        {"business number invalid", "", 702, "type PayersNameEdit ACME; type PayersABNEdit 51824753557; Next", 702,
         "", {"Invalid Australian business number (ABN)"}},
        {"date missing", "", 702, "type PayersNameEdit ACME; type PayersABNEdit 51824753556; Next", 702, "",
         {"You must enter the date of payment as shown on your payment summary."}},
        {"date after the year", "", 702,
         "type PayersNameEdit ACME; type PayersABNEdit 51824753556; set DateOfPaymentEdit 01/07/2008; Next", 702, "",
         {kEtpDateRefused}},
        {"taxable component missing", "", 702, kEtpPayer + "type TaxFreeComponentEdit 500; Next", 702, "",
         {"You must enter the taxable component as shown on your payment summary."}},
        {"tax withheld missing", "", 702, kEtpPayer + "type TaxableComponentEdit 10000; Next", 702, "",
         {"You must enter the total tax withheld. If no tax was withheld, enter '0'. "}},
        {"withholding 5099 of 10000", "", 702,
         kEtpPayer + "type TaxableComponentEdit 10000; type TotalTaxWithheldEdit 5099; Next", 703, "", {}},
        {"withholding 5100 of 10000", "", 702,
         kEtpPayer + "type TaxableComponentEdit 10000; type TotalTaxWithheldEdit 5100; Next", 702, "", {kEtpAboveMaximum}},
        {"transitional and death benefit", "", 702, kEtpFilled + "click ChbYes1; click ChbYes3; Next", 702, "",
         {"The payment cannot be a transitional payment and a death benefit. Check the details\n\rshown on your "
          "payment summary."}},
        {"death benefit without type", "", 702, kEtpFilled + "click ChbYes3; Next", 702, "",
         {"You must select the type of death benefit if the payment is a death benefit. Check the\n\rdetails shown "
          "on your payment summary."}},
        {"death benefit to a dependant", "", 702, kEtpFilled + "click ChbYes3; click DependantRB; Next", 703, "", {}},
        {"trustee of a deceased estate", "", 702, kEtpFilled + "click ChbYes3; click TrusteeofDeceasedRB; Next", 702,
         "",
         {"If the payment type is a 'Trustee of a deceased estate' you are not required to declare\n\rthis income on "
          "your tax return. This worksheet is not required. Click 'Delete' at the\n\rbottom of the Existing "
          "worksheets navigator."}},
        {"going back is checked too", "", 702, "type TaxFreeComponentEdit 100; Prev", 702, "",
         {"You must enter the payer name as shown on your payment summary."}, {701}},
    };
    // An empty result means the case held.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// These worksheets are of type 1684. The second one, BETA, is paid on 01/07/2007 and passes the
// date check.
TEST_F(ScreenFlowTest, TerminationPaymentWorksheets)
{
    // Each visit from the "another" question starts a new worksheet.
    EXPECT_THAT(RunFlow({"two payments", "", 701,
                         "Yes; " + kEtpFilled + "Next; Yes; type PayersNameEdit BETA; type PayersABNEdit 53004085616; "
                                             "set DateOfPaymentEdit 01/07/2007; type TaxableComponentEdit 200; "
                                             "type TotalTaxWithheldEdit 0; Next; No",
                         801, "", {}}),
                IsEmpty());
    // Field 710 gives the payer names in entry order.
    TWorksheetList *list = WorksheetList(1684);
    ASSERT_TRUE(list);
    QStringList names;
    for (const auto &rec : *list)
        if (rec && rec->field == 710)
            names << CellDisplayText(rec->cell);
    EXPECT_EQ(names, (QStringList{"ACME", "BETA"}));

    // A downloaded worksheet is named after its payer with the pre-fill mark.
    Preset(QStringLiteral("ws 1684/1: 726 = 7; 725 = \"GAMMA\"; 710 = \"(PRE-FILL) GAMMA\"\n"));
    // The preset puts the payer in field 725, where the lump sum preset used 721.
    ShowFresh(702);
    frame_->OpenWorksheet(1684, 1);
    EXPECT_TRUE(Step("type PayersNameEdit GAMMA LTD").isEmpty());
    EXPECT_TRUE(Step("leave").isEmpty());
    // Typing and leaving rebuilds 710 with the (PRE-FILL) prefix kept.
    EXPECT_EQ(GetFieldStr(710), "(PRE-FILL) GAMMA LTD");
}

TEST_F(ScreenFlowTest, TerminationPaymentPagesShowTheirScreens)
{
    // The class names do not follow from the page numbers, so each pair is listed.
    const std::pair<int, const char *> pages[] = {{701, "TQ03_08"}, {702, "TQ03_08a"}, {703, "TQ03_09"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
