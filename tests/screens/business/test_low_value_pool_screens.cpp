// The project pool question and the low-value pool from item 15 and D6.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Refusal when D6 answers Yes while worksheet 5/1 marks its pool as business-only (726 = yes).
const QString kBusinessOnlyFromD6 = QStringLiteral(
    "You have previously advised that your low-value pool contains only assets used\rin business and not for any "
    "other income-producing purpose.\r\n\r\nThe low-value pool worksheet can only be accessed from within item 15 – "
    "Business income.\r\n\r\nYou must click 'No' at this screen in order to proceed with the Dulo interview\ror to "
    "activate the Dulo Navigator.");
// Confirmation asked when No at D6 would remove an existing pool; Yes clears 1334 and 756, No
// keeps 1334 = 4.
const QString kDeletePool = QStringLiteral(
    "A low-value pool worksheet exists.\r\n\r\nDeleting this worksheet may impact on item 15 – Business "
    "income.\r\n\r\nAre you sure you want to delete it? \r\n\r\nIf you click 'Yes', all low-value pool data will be "
    "lost.");
using test::kDataExists;

TEST_F(ScreenFlowTest, LowValuePoolFlow)
{
    // An opening balance of 1000 gives 375, 37.5% of it. From item 15 with 100% PP, it goes to
    // both 1376 and 1377, and 1378 stays empty. From D6, it goes to 1334 instead, and 1376 stays
    // empty. Two clicks on cbYes expect a single refusal, since it is given once per showing.
    const TFlowCase cases[] = {
        {"business pool from item 15, all PP", "", 1749, "type edtBalance 1000; click cbYes; Next; type edtPP 100; Next",
         1745, "1376 = 375; 1377 = 375; 1378 = empty; 1389 = empty; 2467 = no; 1334 = empty", {}},
        {"business pool split needs a hundred percent", "", 1749,
         "type edtBalance 1000; click cbYes; Next; type edtPP 60; type edtNPP 30; Next", 1750, "",
         {"Total apportioned (PP % + NPP %) must equal 100 %."}},
        {"a pool for D6", "", 4101, "Yes; type edtBalance 1000; Next; Next", 4201, "1334 = 375; 1376 = empty", {}},
        {"a result needs the balance and the answer", "", 1749, "cell XGrid1 0 1 Chair; cell XGrid1 2 1 800; Next",
         1749, "", {"You must enter the closing pool balance from the previous income year. Enter '0' if there was no "
                    "closing balance."}},
        {"an empty pool is deleted with its fields", "ws 5/1: 712 = 10\n1376 = 5\n1377 = 5\n", 1749,
         "type edtBalance \"\"; Next", 1745, "1376 = empty; 1377 = empty; 756 = empty; 370 = 0", {}},
        {"D6: a business-only pool and Yes refused", "ws 5/1: 726 = yes; 712 = 10\n", 4101, "Yes", 4101, "",
         {kBusinessOnlyFromD6}},
        {"D6: No with a pool asks, Yes clears", "ws 5/1: 725 = yes; 712 = 10\n1334 = 4\n", 4101, "answer Yes; No",
         4201, "1334 = empty; 756 = empty", {kDeletePool}},
        {"D6: No with a pool, declined", "ws 5/1: 725 = yes; 712 = 10\n1334 = 4\n", 4101, "answer No; No", 4201,
         "1334 = 4", {kDeletePool}},
        {"D6: ticking Yes refused once per showing", "ws 5/1: 725 = yes; 712 = 100\n", 4102,
         "click cbYes; click cbYes", 4102, "",
         {"You can only change the status of the low-value pool to business if the worksheet is accessed from item "
          "15 – Business Income."}},
        {"project pool question Yes", "", 1734, "Yes", 1735, "", {}},
        {"project pool question No clears its worksheets", "ws 605/1: 710 = \"Mine\"\n", 1739, "answer Yes; No", 1707,
         "1356 = empty", {kDataExists}},
    };
    // Both return pages are reset before each case so that every flow leaves to the same pages.
    for (const TFlowCase &c : cases) {
        frame_->LowValuePoolReturnPage = 1745;
        frame_->DepreciationReturnPage = 1707;
        EXPECT_THAT(RunFlow(c), IsEmpty());
    }
}

}  // namespace
}  // namespace dulo
