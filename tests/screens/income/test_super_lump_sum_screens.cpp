// Australian superannuation lump sums: the question, the payment summary
// worksheets with their checks and age notice, and the question whether
// there is another one.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "screens/income/SuperLumpSumScreens.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QRadioButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A payer's name and business number; the date of payment follows.
const QString kPayerOnly = QStringLiteral("type PayersNameEdit ACME; type PayersABNEdit 51824753556; ");
// 30/06/2008 is the last accepted payment date and 01/07/2008 is refused. With 01/07/2007 passing
// and 30/06/2007 refused, the cases fix both ends of the range to the day.
const QString kPayer = kPayerOnly + QStringLiteral("set DateOfPaymentEdit 30/06/2008; ");
// A complete worksheet: a 10000 taxed element with 100 withheld, far below the limit.
const QString kFilled = kPayer + QStringLiteral("type TaxedElementEdit 10000; type TotalTaxWithheldEdit 100; ");

// Born on 15/03/1948: 60 on 15/03/2008.
const QString kBorn1948 = QStringLiteral("27 = \"15/03/1948\"\n");
// A taxpayer under 60, for whom a taxed element raises no age notice.
const QString kLumpUnder60 = QStringLiteral("27 = \"01/07/1970\"\n");
// The same payer with a chosen payment date, so the age cases can move the date around the 60th
// birthday of kBorn1948.
QString PaidOn(const QString &date, const QString &amounts)
{
    return kPayerOnly + QStringLiteral("set DateOfPaymentEdit %1; %2").arg(date, amounts);
}
// A 20000 taxed element with nothing withheld. The age notice depends on a taxed element above 0;
// a taxed element of 0 with 3000 untaxed raises none.
const QString kTaxed = QStringLiteral("type TaxedElementEdit 20000; type TotalTaxWithheldEdit 0; ");

// Refusal for a payment date outside 01/07/2007 to 30/06/2008.
const QString kDateRefused = QStringLiteral(
    "The date of payment must be within the current financial year. Check the date you\n\rhave entered. If the date "
    "shown on your PAYG payment summary –\n\rsuperannuation lump sum is not within this current financial year, you "
    "should check\n\rwith the payer to determine the correct date.");
// Shown when withholding passes the limit. With 6000 taxed and 4000 untaxed, 5099 passes and 5100
// is refused.
const QString kLumpAboveMaximum = QStringLiteral(
    "The amount at ‘Total tax withheld’ cannot be greater than the maximum withholding amount applicable. Check your "
    "payment summary to ensure that the amounts are correct, or check the amounts with the payer.");
// Given only when payment falls after the 60th birthday. Payment on the birthday itself
// (15/03/2008 for kBorn1948) raises none, and neither does a non-dependant death benefit. After
// the notice, field 2457 reads yes.
const QString kLumpAgeNotice = QStringLiteral(
    "As you are aged 60 years or older, the Taxable component Taxed element is non-assessable non-exempt income. You "
    "are not required to declare this income on your tax return.");
const QString kLumpNameMissing = QStringLiteral("You must enter the payer name as shown on your payment summary.");

// Page 2901 is the question and 2902 the payment summary worksheet. 2903 asks whether there is
// another payment, and No there leads to 1101.
TEST_F(ScreenFlowTest, SuperLumpSumFlow)
{
    // A second Next after the age notice passes, because the notice is given once per visit. A
    // 2457 preset from an earlier visit does not count, so that case still stops at 2902. Each
    // case fills the fields of earlier cases, so one message shows at a time.
    const TFlowCase cases[] = {
        {"Yes, two worksheets, No", kLumpUnder60, 2901, "Yes; " + kFilled + "Next; Yes; Next; No", 1101, "", {}},
        {"No", "", 2901, "No", 1101, "", {}},
        {"an empty worksheet passes", "", 2902, "Next", 2903, "", {}},
        {"name missing", "", 2902, "type TaxFreeComponentEdit 100; Next", 2902, "", {kLumpNameMissing}},
        {"business number missing", "", 2902, "type PayersNameEdit ACME; Next", 2902, "",
         {"You must enter your payer's Australian business number as shown on your payment summary."}},
        {"business number invalid", "", 2902, "type PayersNameEdit ACME; type PayersABNEdit 51824753557; Next", 2902,
         "", {"Invalid Australian business number (ABN)"}},
        {"date missing", "", 2902, kPayerOnly + "Next", 2902, "",
         {"You must enter the date of payment as shown on your payment summary."}},
        {"date before the year", "", 2902, PaidOn("30/06/2007", kTaxed) + "Next", 2902, "", {kDateRefused}},
        {"date after the year", "", 2902, PaidOn("01/07/2008", kTaxed) + "Next", 2902, "", {kDateRefused}},
        {"only a tax free component", "", 2902, kPayer + "type TaxFreeComponentEdit 500; Next", 2902, "",
         {"You must enter the taxable component as shown on your payment summary."}},
        {"an untaxed element is a taxable component", "", 2902,
         kPayer + "type UntaxedElementEdit 500; type TotalTaxWithheldEdit 0; Next", 2903, "", {}},
        {"tax withheld missing", "", 2902, kPayer + "type TaxedElementEdit 10000; Next", 2902, "",
         {"You must enter the total tax withheld. If no tax was withheld, enter '0'."}},
        {"withholding 5099 of 6000 and 4000", kLumpUnder60, 2902,
         kPayer + "type TaxedElementEdit 6000; type UntaxedElementEdit 4000; type TotalTaxWithheldEdit 5099; Next",
         2903, "", {}},
        {"withholding 5100 of 6000 and 4000", "", 2902,
         kPayer + "type TaxedElementEdit 6000; type UntaxedElementEdit 4000; type TotalTaxWithheldEdit 5100; Next",
         2902, "", {kLumpAboveMaximum}},
        {"death benefit without type", "", 2902, kFilled + "click ChbYes; Next", 2902, "",
         {"You must select the type of death benefit if the payment is a death benefit. Check the details shown on "
          "your payment summary."}},
        {"death benefit to a non-dependant", "", 2902, kFilled + "click ChbYes; click NonDependantRB; Next", 2903,
         "", {}},
        {"trustee of a deceased estate", "", 2902, kFilled + "click ChbYes; click TrusteeofDeceasedRB; Next", 2902,
         "",
         {"If the payment type is a ‘Trustee of a deceased estate’ you are not required to declare this income on "
          "your tax return. This income should be declared on the Trust tax return. This worksheet is not required. "
          "Click ‘Delete’ at the bottom of the Existing worksheets navigator."}},
        {"death benefit answered No drops its type", kLumpUnder60, 2902,
         kFilled + "click ChbYes; click TrusteeofDeceasedRB; click ChbNo; Next", 2903, "", {}},
        {"paid on the 60th birthday", kBorn1948, 2902, PaidOn("15/03/2008", kTaxed) + "Next", 2903, "", {}},
        {"paid after the 60th birthday", kBorn1948, 2902, PaidOn("16/03/2008", kTaxed) + "Next", 2902,
         "2457 = yes", {kLumpAgeNotice}},
        {"the age notice is given once", kBorn1948, 2902, PaidOn("16/03/2008", kTaxed) + "Next; Next", 2903, "",
         {kLumpAgeNotice}},
        {"non-dependant death benefit after 60", kBorn1948, 2902,
         PaidOn("16/03/2008", kTaxed) + "click ChbYes; click NonDependantRB; Next", 2903, "", {}},
        {"taxed element typed as 0 after 60", kBorn1948, 2902,
         PaidOn("16/03/2008",
                "type TaxedElementEdit 0; type UntaxedElementEdit 3000; type TotalTaxWithheldEdit 0; ") + "Next",
         2903, "", {}},
        // A missing date of birth reads as day 0 of the calendar: the notice, once.
        {"no date of birth: the age notice once", "", 2902, PaidOn("16/03/2008", kTaxed) + "Next; Next", 2903, "",
         {kLumpAgeNotice}},
        {"a notice of an earlier visit counts not", kBorn1948 + "2457 = yes\n", 2902,
         PaidOn("16/03/2008", kTaxed) + "Next", 2902, "", {kLumpAgeNotice}},
        {"going back is checked too", "", 2902, "type TaxFreeComponentEdit 100; Prev", 2902, "", {kLumpNameMissing},
         {2901}},
    };
    // An empty RunFlow result is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// Checks how the death benefit Yes/No boxes enable and clear the trustee radio button.
TEST_F(ScreenFlowTest, SuperLumpSumDeathBenefitBoxes)
{
    Preset(QString());
    ShowFresh(2902);
    // qobject_cast gives null if another screen class is shown, and the ASSERT then stops the
    // test.
    auto *screen = qobject_cast<TQSuperLumpSum02 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    auto *trustee = Control<QRadioButton>(QStringLiteral("TrusteeofDeceasedRB"));
    // The trustee choice stays disabled until the payment is marked as a death benefit.
    EXPECT_FALSE(trustee->isEnabled());
    EXPECT_TRUE(Step("click ChbYes").isEmpty());
    EXPECT_TRUE(Step("click TrusteeofDeceasedRB").isEmpty());
    EXPECT_TRUE(trustee->isEnabled());
    EXPECT_TRUE(trustee->isChecked());
    // Answering No unchecks Yes, then clears and disables the trustee choice. This is why the flow
    // case "death benefit answered No drops its type" passes on Next.
    EXPECT_TRUE(Step("click ChbNo").isEmpty());
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("ChbYes"))->isChecked());
    EXPECT_FALSE(trustee->isChecked());
    EXPECT_FALSE(trustee->isEnabled());

    // The TotalTaxWithheld label builds the control name TotalTaxWithheldEdit, the name the
    // scripts type into.
    EXPECT_TRUE(screen->IsLabelDefined(TSLSLabel::UntaxedElement));
    EXPECT_EQ(TQSuperLumpSum02::GenerateControlName(TSLSLabel::TotalTaxWithheld), "TotalTaxWithheldEdit");
}

// Covers worksheets of type 1682: one per payment, all cleared on a confirmed No, and the name of
// a pre-filled worksheet.
TEST_F(ScreenFlowTest, SuperLumpSumWorksheets)
{
    // Each visit from the "another" question starts a new worksheet.
    EXPECT_THAT(RunFlow({"two payments", kLumpUnder60, 2901,
                         "Yes; " + kFilled + "Next; Yes; type PayersNameEdit BETA; type PayersABNEdit 53004085616; "
                                             "set DateOfPaymentEdit 01/07/2007; type UntaxedElementEdit 200; "
                                             "type TotalTaxWithheldEdit 0; Next; No",
                         1101, "", {}}),
                IsEmpty());
    // Field 710 of each record holds the payer name, in the order the worksheets were entered.
    TWorksheetList *list = WorksheetList(1682);
    ASSERT_TRUE(list);
    QStringList names;
    // Records may be null, so each is tested before its field is read.
    for (const auto &rec : *list)
        if (rec && rec->field == 710)
            names << CellDisplayText(rec->cell);
    EXPECT_EQ(names, (QStringList{"ACME", "BETA"}));

    // Answering No with worksheets kept asks first, then clears them all.
    EXPECT_THAT(RunFlow({"No clears", QStringLiteral("ws 1682/1: 721 = \"ACME\"; 710 = \"ACME\"\n"), 2901,
                         "answer Yes; No", 1101, "",
                         {"Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' "
                          "all data for this item will be lost"}}),
                IsEmpty());
    // After the confirmed clearing, field 2433 is empty as well.
    EXPECT_TRUE(FieldIsEmpty(2433));

    // A downloaded worksheet is named after its payer with the pre-fill mark.
    Preset(QStringLiteral("ws 1682/1: 726 = 7; 721 = \"GAMMA\"; 710 = \"(PRE-FILL) GAMMA\"\n"));
    // The preset worksheet 1 is opened directly, so the typed name edits it and does not start a
    // new one.
    ShowFresh(2902);
    frame_->OpenWorksheet(1682, 1);
    EXPECT_TRUE(Step("type PayersNameEdit GAMMA LTD").isEmpty());
    // Leaving rebuilds field 710 from the typed name and keeps the (PRE-FILL) prefix of this
    // preset worksheet.
    EXPECT_TRUE(Step("leave").isEmpty());
    EXPECT_EQ(GetFieldStr(710), "(PRE-FILL) GAMMA LTD");
}

// Each of the three pages opens its own screen class.
TEST_F(ScreenFlowTest, SuperLumpSumPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {2901, "TQSuperLumpSum01"}, {2902, "TQSuperLumpSum02"}, {2903, "TQSuperLumpSum03"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
