// The depreciation summary: its paths to the small business entity page,
// the reconciliation or straight back, the reset questions, the worksheet
// mode and the manual figures that lock the worksheet buttons.
#include "tests/screens/ScreenFlow.h"

#include "framework/Colorbtn.h"
#include "program/FrameWnd.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Asked when a reconciliation was done (2371 = yes) and small business pool amounts are then typed
// in.
const QString kResetPools = QStringLiteral(
    "You have previously reviewed the summary to reconcile your\r\naccounting and tax depreciation and you have now "
    "entered\r\namounts using the small business pools or small business\r\nimmediate write-off method.\r\nIf you "
    "continue Dulo will delete the reconciliation\r\ninformation. Do you want to continue?");
// Asked when a reconciliation was done and the summary is left with nothing entered.
const QString kResetNothing = QStringLiteral(
    "You have previously reviewed the summary to reconcile your\r\naccounting and tax depreciation. If you continue "
    "Dulo will\r\ndelete the reconciliation information. Do you want to continue?");
// Shown when a worksheet button is clicked while manual figures are present.
const QString kManual = QStringLiteral(
    "Manual figures have been entered; unable to process depreciation worksheet.\r\nDelete manual input.");

// Pairs a flow with the return page set on the frame before it runs; a return page of 0 still
// lands on 1708.
struct TSummaryFlow {
    int returnPage;
    TFlowCase flow;
};

TEST_F(ScreenFlowTest, DepreciationSummaryFlow)
{
    // Only an immediate write-off leads to the small business entity page 1744 and sets 2448.
    // Adding a low-value deduction still goes there but with 2448 = no. A profit of 500 plus the
    // preset 20 gives 2374 = "520" and leads to the reconciliation 1720. After a reconciliation,
    // No keeps 336 and stays on the page, while Yes zeroes 336 and returns to the given page.
    const TSummaryFlow cases[] = {
        {1708,
         {"only an immediate write-off", "", 1745, "type edtPPImmDed 500; Next", 1744,
          "2379 = yes; 2448 = yes; 709 = \"STS Taxpayer\"; 1342 = 500; 2372 = \"0\"", {}}},
        {1708,
         {"write-off and a low-value pool deduction", "", 1745, "type edtPPImmDed 500; type edtNPPLvpDed 100; Next",
          1744, "2379 = yes; 2448 = no", {}}},
        {1708,
         {"only a profit on disposal", "1388 = 20\n", 1745, "type edtPPDivProfit 500; Next", 1720,
          "2374 = \"520\"; 2379 = no; 2378 = no; 2371 = yes; 709 = \"Non-STS Taxpayer\"", {}}},
        {1708,
         {"nothing after a reconciliation, No keeps it", "2371 = yes\n336 = 100\n", 1745, "answer No; Next", 1745,
          "336 = 100; 2378 = empty", {kResetNothing}}},
        {1727,
         {"nothing after a reconciliation, Yes resets and returns", "2371 = yes\n336 = 100\n", 1745,
          "answer Yes; Next", 1727, "336 = 0; 2378 = yes", {kResetNothing}}},
        {1708,
         {"pools after a reconciliation, No stays", "2371 = yes\n1359 = 7\n", 1745,
          "type edtPPGenDed 10; answer No; Next", 1745, "1359 = 7", {kResetPools}}},
        {1708, {"nothing entered returns to the expenses", "", 1745, "Next", 1708, "2379 = no", {}}},
        {0, {"no return page lands on the expenses", "", 1745, "Next", 1708, "", {}}},
        {1707,
         {"reconciliation names the missing pair", "2372 = \"100\"\n2375 = \"30\"\n", 1720,
          "type edtRecNPPProfit \"\"; Next", 1720, "",
          {"Amounts are present in the Summary details for NPP Profit on disposal of depreciating assets\r\nbut no "
           "amounts have been entered in the Reconciliation details for NPP Profit on disposal of depreciating "
           "assets\r\nas shown in your accounts. If it is zero, enter '0'."}}},
        {1707,
         {"reconciliation takes the summary amounts", "2372 = \"100\"\n", 1720, "Next", 1707, "336 = 100", {}}},
        {1707, {"small business entity page returns", "", 1744, "Next", 1707, "", {}}},
    };
    // Clears SmallBusinessPoolFlag before each case so that every case starts with it false,
    // whatever the previous flow left.
    for (const TSummaryFlow &c : cases) {
        frame_->DepreciationReturnPage = c.returnPage;
        SmallBusinessPoolFlag = false;
        EXPECT_THAT(RunFlow(c.flow), IsEmpty());
    }
}

TEST_F(ScreenFlowTest, DepreciationSummaryButtonsAndModes)
{
    // Manual figures lock every worksheet button; the general pool's colour
    // button has its own text and springs back.
    Preset("1379 = 10\n");
    ShowFresh(1745);
    ASSERT_EQ(ShownClass(), "TQDpr_Sum03");
    // The summary shows no Prev button.
    EXPECT_FALSE(frame_->BtnPrev->isVisible());
    EXPECT_TRUE(Step("click btnGeneral").isEmpty());
    EXPECT_TRUE(Step("click cbtnGeneralPool").isEmpty());
    EXPECT_FALSE(Control<TColorButton>("cbtnGeneralPool")->Down());
    // Each click gives one message. The colour button's text uses a bare carriage return and a
    // different wording, and the button is not left pressed.
    EXPECT_EQ(dialogs_.texts(),
              (QStringList{kManual, "Manual figures have been entered, unable to process Depreciation worksheet\r"
                                    "Please delete manual input."}));
    EXPECT_EQ(Shown(), 1745);

    // Without figures the buttons open their worksheets.
    const std::pair<const char *, int> buttons[] = {
        {"btnImmediate", 1746}, {"cbtnLongLife", 1748}, {"btnLowValue", 1749}, {"cbtnGeneral", 1751}};
    // Each button gets a fresh screen with nothing preset.
    for (const auto &[button, page] : buttons) {
        Preset("");
        ShowFresh(1745);
        EXPECT_TRUE(Step(QStringLiteral("click ") + button).isEmpty());
        EXPECT_EQ(Shown(), page) << button;
    }
    // The last button, cbtnGeneral, opened the business asset page 1751, which leaves caller type
    // 12.
    EXPECT_EQ(frame_->CallerWorksheetType, 12);
    // Leaving the summary through a worksheet button does not add 1745 to the interview history.
    EXPECT_FALSE(InterviewHistory.contains(1745));

    // Business depreciation worksheets: the boxes are read-only and typing
    // says so.
    Preset("ws 12/1: 710 = \"Desk\"; 725 = 99; 1147 = 99\n");
    // Clearing the dialogs makes the worksheet message the first one recorded.
    dialogs_.clear();
    ShowFresh(1745);
    auto *box = Control<TTaxEdit>("edtPPDivDed");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_TRUE(Control<TTaxEdit>("edtNPPImmDed")->isReadOnly());
    // Typing into the read-only box leaves it empty and shows the worksheet message instead.
    EXPECT_TRUE(Step("type edtNPPImmDed 5").isEmpty());
    EXPECT_EQ(Control<TTaxEdit>("edtNPPImmDed")->text(), "");
    EXPECT_EQ(dialogs_.texts().value(0),
              "A worksheet exists for this field.\r\rYou cannot edit this field directly. To enable direct editing of "
              "this field, click the worksheet button and delete all associated worksheets.");

    // A low-value pool that is not business-only leaves the boxes editable.
    Preset("ws 5/1: 710 = \"Pool\"; 724 = 10\n");
    ShowFresh(1745);
    EXPECT_FALSE(Control<TTaxEdit>("edtPPDivDed")->isReadOnly());
}

TEST_F(ScreenFlowTest, DepreciationSummaryPicture)
{
    Preset("");
    ShowFresh(1745);
    QApplication::processEvents();
    const QPixmap picture = window_->grab();
    // Saves a picture of the window beside the test executable.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/depreciation_summary_1745.png")));
    // The colour buttons paint their orange faces.
    auto *button = Control<TColorButton>("cbtnGeneral");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->grab().toImage().pixelColor(4, 4), QColor(255, 128, 0));
}

}  // namespace
}  // namespace dulo
