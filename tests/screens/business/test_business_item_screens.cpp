// Item 15: the question and what No clears, the details screens, the
// payment summaries, the amount screens and the schedule notices.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QLabel>
#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Expected as the second message box of the case that clears item 16 worksheets. RunFlow compares
// the shown texts exactly and in order, so that case queues two "answer Yes" steps before pressing
// No.
const QString kItem16 = QStringLiteral(
    "Data exists for item 16 – Deferred non-commercial business losses.\r\rDo you want to delete the data for that "
    "item as well?\r\rIf you click 'Yes', all data for item 16 will be cleared.");
// Page 1703 shows this when Next is pressed with no description chosen. In the first case the page
// therefore stays at 1703 after "Yes; Next; Next".
const QString kDescriptionRequired = QStringLiteral(
    "Description of main business or professional activity is required.\r\nSelect the most appropriate description "
    "of your main business activity from the drop-down list.");
// Expected when a payment row leaves columns blank. The page stays at 1706 and nothing is checked
// in the store.
const QString kAllColumns = QStringLiteral(
    "All columns (other than 'Payer's ABN') must be completed.\r\nIf no tax was withheld from this payment,\r\ndelete "
    "this payment from the table and enter it at the next screen");
// The shared row template differs only in its type and last column. With 75 the case reaches 1707;
// with 76 Next is refused, the page stays at 1706, and 288 and 166 remain empty.
const QString kTaxAboveHalf = QStringLiteral(
    "The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income shown.\r\nCheck your payment "
    "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.");
// The separators here are "\n\r", unlike the other messages. Because message texts are compared
// character for character, they must stay as they are.
const QString kClosingStockCode = QStringLiteral(
    "Closing stock code required. Enter the code that matches the method you\n\rused to value closing stock. If more "
    "than one method was used, select the\n\rletter that applies to the largest value:\n\rC – cost; M – market "
    "selling value; R – replacement price.");
// Shown by page 1708 when edtNPP12 holds an amount but edtMotorVehicleCode is empty. Typing S into
// the code box lets Next reach 1727.
const QString kMotorVehicleCode = QStringLiteral(
    "Motor vehicle expense type required. Enter the code for your car expenses.\n\rIf more than one code applies, "
    "enter the code that applies to the largest claim:\n\rS – cents per kilometre; T – 12% of original value; O – "
    "one-third of actual expenses;\r\nB – logbook; N – motor vehicle expenses other than car.");
// Worked case: 60000000 in edtPP2 plus 40000000 in edtNPP2 makes 100000000, which is not less than
// the limit, so Next is refused. 99999999 in a single box passes.
const QString kLimit = QStringLiteral(
    "The sum of primary production and non-primary production expenses for all line items must be less than "
    "$100,000,000.\r\nThe amounts entered for 'Purchases and other costs' are greater than this amount.");

// Every case starts from its own preset, with the store emptied, the dialogs cleared and the start
// page shown. A failing case reports one line per difference, prefixed by its name.
TEST_F(ScreenFlowTest, BusinessItemFlow)
{
    // A grid-row input line in the fixture format. %1 takes the payment type text and %2 takes the
    // last column.
    const QString row = "592 | | ACME | %1 | 100 | 50 | | %2\n";
    // The "answer" steps queue the reply before the button that raises the message box. That is
    // why they come before No in the deletion cases.
    const TFlowCase cases[] = {
        {"Yes, publications, no description refused", "", 1701, "Yes; Next; Next", 1703, "",
         {kDescriptionRequired}},
        {"the whole item to the next one", "", 1701,
         "Yes; Next; choose DescriptionComboBox Turf Growing; Next; Next; Yes; Next; Next; type edtPP1 100; Next; Next; "
         "Next; No; Next; Next",
         1801, "984 = 1130; 302 = 100; 163 = -100; 373 = no", {}},
        {"description sets the industry code", "", 1703, "choose DescriptionComboBox Turf Growing; Next", 1704,
         "274 = \"Turf Growing\"; 984 = 1130; 2128 = \"01130\"", {}},
        {"status none, internet sales", "277 = yes\n", 1704, "click rbNone; Next; Yes", 1706,
         "276 = no; 277 = no; 393 = 0; 529 = yes; 530 = no", {}},
        {"status ceased", "", 1704, "click rbCeased; Next", 1705, "276 = yes; 393 = 1", {}},
        {"tax half the gross passes; type F totals", row.arg("F – foreign resident withholding").arg(75), 1706,
         "Next", 1707, "2038 = 100; 2039 = 50; 2043 = 75; 2047 = 150; 285 = empty", {}},
        {"tax a dollar above half refused", row.arg("V – voluntary agreement").arg(76), 1706, "Next", 1706,
         "288 = empty; 166 = empty", {kTaxAboveHalf}},
        {"type V totals", row.arg("V – voluntary agreement").arg(10), 1706, "Next", 1707,
         "288 = 100; 289 = 50; 166 = 10", {}},
        {"missing columns", "592 | | ACME | | 100 | | | 10\n", 1706, "Next", 1706, "", {kAllColumns}},
        {"P items, trading stock election, hours", "", 1728, "Next; Yes; Next", 1733, "373 = yes", {}},
        {"small business depreciation: schedule not required", "2379 = yes\n2448 = yes\n338 = 500\n", 1730, "Next",
         1732, "", {}},
        {"schedule required", "338 = 20000\n", 1730, "Next", 1731, "", {}},
        {"notice ends the item", "", 1733, "Next", 1801, "", {}},
        {"No declined keeps the data", "365 = 100\n", 1701, "answer No; No", 1801, "365 = 100", {kDataExists}},
        {"No with item 16 worksheets clears both", "365 = 100\n227 = 5\nws 6/1: 710 = \"Farm\"\n", 1701,
         "answer Yes; answer Yes; No", 1801, "365 = empty; 227 = empty; 757 = empty", {kDataExists, kItem16}},
        {"No deletes a business-only low-value pool", "365 = 100\n1376 = 50\nws 5/1: 726 = yes; 724 = 10\n", 1701,
         "answer Yes; No", 1801, "365 = empty; 1376 = empty; 756 = empty", {kDataExists}},
        {"No keeps a shared low-value pool", "365 = 100\n1376 = 50\nws 5/1: 724 = 10\n", 1701, "answer Yes; No",
         1801, "1376 = 50", {kDataExists}},
    };
    // EXPECT rather than ASSERT, so a failing case does not hide the results of the cases after
    // it.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, BusinessAmountsFlow)
{
    // Shown when a user types into an amount box whose value is preset as coming from a worksheet
    // (336 = 10). The page stays at 1708.
    const QString depreciationPP = QStringLiteral(
        "Depreciation amounts can only be entered via the Depreciation Summary.\r\nClick 'PP' to access the summary.");
    // In the last case the history ends at 1745, not the start page. RunFlow therefore appends
    // 1727 before Prev is pressed, and Prev is expected to reach 1708.
    const TFlowCase cases[] = {
        {"income totals stored", "425 | Sales | 0 | | 0\n", 1707, "Next", 1708, "497 = 0.0011; 498 = 0.0011", {}},
        {"closing stock typed as zero needs no code", "", 1708, "type edtPP3 0; Next", 1727, "", {}},
        {"closing stock of a dollar needs its code", "", 1708, "type edtPP3 1; Next", 1708, "", {kClosingStockCode}},
        {"motor vehicle expenses need a code", "", 1708, "type edtNPP12 1; Next", 1708, "", {kMotorVehicleCode}},
        {"motor vehicle code S passes", "", 1708, "type edtNPP12 1; type edtMotorVehicleCode S; Next", 1727,
         "340 = 1; 342 = \"S\"", {}},
        {"a line just under the limit", "", 1708, "type edtPP2 99999999; Next", 1727, "305 = 99999999", {}},
        {"a line at the limit names its line", "", 1708, "type edtPP2 60000000; type edtNPP2 40000000; Next", 1708,
         "", {kLimit}},
        {"the limit does not stop the depreciation button", "", 1708,
         "type edtPP2 60000000; type edtNPP2 40000000; click btnNPP11", 1745, "305 = 60000000", {}},
        {"typing into a worksheet-filled box", "336 = 10\n", 1708, "type edtPP11 5", 1708, "", {depreciationPP}},
        {"Prev after the worksheets goes to the expenses", "", 1727, "Prev", 1708, "", {},
         {1707, 1708, 1745, 1751, 1753, 1745}},
    };
    // Each case's failures print as standard strings, so the test output names the case that
    // differed.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, BusinessAmountBoxes)
{
    // The store is emptied before the screen is shown, so the boxes start without preset values.
    Preset("");
    ShowFresh(1708);
    ASSERT_EQ(ShownClass(), "TQ11_05");
    // The final "leave" moves the focus out of edtPP3 so its exit handler runs before edtPPCOS is
    // read.
    for (const QString &step : {"type edtPP1 100", "type edtPP2 50", "type edtPP3 200", "leave"})
        EXPECT_TRUE(Step(step).isEmpty());
    EXPECT_EQ(Control<QLineEdit>("edtPPCOS")->text(), "-50");

    // The buttons hand over with the return page and the worksheet type (the
    // depreciation summary then works on type 12 itself).
    const struct {
        int page;
        const char *button;
        // The page the click reaches and the worksheet type the frame records as
        // CallerWorksheetType.
        int reached, type;
    } buttons[] = {{1707, "btnPPProfit", 1745, 12}, {1707, "btnNPPProjectPool", 1739, 605},
                   {1708, "btnNPP14", 1745, 12},    {1727, "btnPPProjectPool", 1734, 602},
                   {1727, "btnNPPExpenseDepn", 1745, 12}};
    // Each button starts from an empty store and a freshly shown page, so one hand-over cannot
    // leave state for the next.
    for (const auto &b : buttons) {
        Preset("");
        ShowFresh(b.page);
        EXPECT_TRUE(Step(QStringLiteral("click ") + b.button).isEmpty()) << b.button;
        EXPECT_EQ(Shown(), b.reached) << b.button;
        EXPECT_EQ(frame_->DepreciationReturnPage, b.page) << b.button;
        EXPECT_EQ(frame_->CallerWorksheetType, b.type) << b.button;
    }

    // A minus typed after the first character goes to the front.
    Preset("");
    ShowFresh(1727);
    // Typed key by key, so each keystroke passes through the box's own key handling.
    EXPECT_TRUE(Step("type edtPPIncomeOther 12-3").isEmpty());
    // Only "-3" remains, not "-123": the digits typed before the minus are gone.
    EXPECT_EQ(Control<QLineEdit>("edtPPIncomeOther")->text(), "-3");
}

// ShownClass strips any namespace, so the class names below are compared without one.
TEST_F(ScreenFlowTest, BusinessPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {
        {1701, "TQ11_01"}, {1702, "TQ11_01a"}, {1703, "TQ11_02"}, {1704, "TQ11_03"}, {1705, "TQ11_03a"},
        {1706, "TQ11_09"}, {1707, "TQ11_04"},  {1708, "TQ11_05"}, {1727, "TQ11_06"}, {1728, "TQ11_07"},
        {1729, "TQ11_07a"}, {1730, "TQ11_08"}, {1732, "TQ11_12"}, {1733, "TQ11_12"}};
    for (const auto &[page, name] : pages) {
        Preset("");
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), name) << page;
        // Every page of the item carries the same window title.
        EXPECT_EQ(frame_->CurrentScreen()->windowTitle(), "15 – Income – Net income or loss from business") << page;
    }
    // The depreciation, pool and worksheet pages of the item and of D5,
    // D6, D13 and rent.
    const std::pair<int, const char *> more[] = {
        {1720, "TQDprReconciledSum"}, {1731, "TQdpr_BL"}, {1734, "TQUCA_01"}, {1735, "TQPPD_02"},
        {1737, "TQPPD_03a"},          {1738, "TQPPD_04"}, {1739, "TQUCA_01"}, {1744, "TQBus_01"},
        {1745, "TQDpr_Sum03"},        {1746, "TQSTS_imm"}, {1747, "TQSTS_gen"}, {1748, "TQSTS_lng"},
        {1749, "TQLPD_02"},           {1750, "TQLPD_03"}, {1751, "TQdpr_02"}, {1753, "TQdpr_03"},
        {2404, "TQdpr_02"},           {2406, "TQdpr_03"}, {4003, "TQdpr_02"}, {4005, "TQdpr_03"},
        {4101, "TQLPD_01"},           {4102, "TQLPD_02"}, {4103, "TQLPD_03"}, {4901, "TQPPD_01"},
        {4902, "TQPPD_02"},           {4904, "TQPPD_03a"}, {4905, "TQPPD_04"}};
    for (const auto &[page, name] : more) {
        Preset("");
        // Cleared before each show so the worksheet pages open as if newly entered, not as a
        // continued worksheet.
        frame_->ContinueWorksheet = false;
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), name) << page;
    }
}

TEST_F(ScreenFlowTest, BusinessAmountsForVisionImpairedUsers)
{
    // VisionImpairedMode is a shared setting read by the screens as they are built, so it is set
    // before each Preset and ShowFresh.
    for (const bool vi : {false, true}) {
        VisionImpairedMode = vi;
        const struct {
            int page;
            const char *button, *caption, *hint;
        } pages[] = {{1707, "btnPPProfit", "PP", "Primary production"},
                     {1708, "btnNPP11", "NPP", "Non-primary production"}};
        for (const auto &p : pages) {
            Preset("");
            ShowFresh(p.page);
            // The notice label is shown only in vision-impaired mode, while its text is checked in
            // both modes.
            EXPECT_EQ(Control<QLabel>("lblVisionImpaired")->isVisible(), vi) << p.page;
            EXPECT_EQ(Control<QLabel>("lblVisionImpaired")->text(),
                      "Vision Impaired users may require assistance in completing this screen");
            // In vision-impaired mode the button's text becomes the long hint instead of the short
            // caption.
            EXPECT_EQ(Control<QPushButton>(p.button)->text(), vi ? p.hint : p.caption) << p.page;
            // The totals are read-only: readable by tabbing only for screen readers.
            auto *total = Control<TTaxEdit>("edtPPTotal");
            EXPECT_TRUE(total->isReadOnly());
            // Read-only in both modes, but enabled only in vision-impaired mode, so tabbing can
            // reach it there.
            EXPECT_EQ(total->isEnabled(), vi) << p.page;
            // Apart from the notice, no label on the page may take the focus in either mode.
            for (QLabel *label : frame_->CurrentScreen()->findChildren<QLabel *>())
                if (label->objectName() != "lblVisionImpaired")
                    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->objectName().toStdString();
        }
    }
    // Reset so later tests in the same process see the default mode.
    VisionImpairedMode = false;
}

TEST_F(ScreenFlowTest, BusinessHelpTopics)
{
    // Pairs of page and the help topic its screen must carry in HelpContext.
    const std::pair<int, int> pages[] = {{1707, 1104}, {1708, 1105}, {1731, 1171}, {1745, 1145},
                                         {1749, 573},  {1751, 1139}, {1753, 1165}, {4102, 738}};
    for (const auto &[page, topic] : pages) {
        Preset("");
        ShowFresh(page);
        EXPECT_EQ(frame_->CurrentScreen()->HelpContext, topic) << page;
    }
}

}  // namespace
}  // namespace dulo
