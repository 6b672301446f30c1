// The project pool worksheets: the D13 question, the worksheet's dates and
// cost rows, the results, another project and the summary.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <QRadioButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Shared first-page steps: a project named Mine running the ten years from 01/07/2005 to
// 30/06/2015, with an opening balance of 100000. The cases append their answers after it, and the
// 200% case rewrites both dates.
const QString kProject = QStringLiteral(
    "type edtProjectName Mine; type edtProjectBeginDate 01/07/2005; type edtProjectEndDate 30/06/2015; "
    "type edtOpenBal 100000; ");
// Expected dialog when a cost row is dated before the financial year and is not rolled over; it is
// compared word for word with the dialogs shown.
const QString kOutsideYear =
    QStringLiteral("The date on which the expense was incurred must be within the current financial year.");

TEST_F(ScreenFlowTest, ProjectPoolFlow)
{
    // Each case starts on a page, runs the steps, and expects an end page, the listed fields and
    // the listed dialogs. The expected 12000 matches 100000 over the ten-year life, times 150%,
    // times 80%. On the same basis, 10000 x 2 x 100% = 20000 and 10000 x 1.5 x 100% = 15000. The
    // abandoned pool gives 100000 x 80% = 80000, with the typed 5 in field 1375.
    const TFlowCase cases[] = {
        {"D13 project at 150%, one project: summary skipped", "1218 | Old | 1 | 2\n", 4901,
         "Yes; " + kProject + "click Yes; Next; type tedtaxablePurpose 80; click chbCheckNo; Next; No", 5901,
         "1304 = 12000; 1218 = empty", {}},
        // Started after 9 May 2006 with nothing spent before it: 200%.
        {"D13 project at 200%", "", 4901,
         "Yes; " + QString(kProject).replace("01/07/2005", "01/07/2006").replace("30/06/2015", "01/07/2016") +
             "click No; Next; type tedtaxablePurpose 100; click chbCheckNo; Next; No",
         5901, "1304 = 20000", {}},
        {"abandoned: the whole pool", "", 4901,
         "Yes; " + kProject + "click Yes; Next; type tedtaxablePurpose 80; click chbCheckYes; type TaxEdit3 5; Next; "
                              "No",
         5901, "1304 = 80000; 1375 = 5", {}},
        {"business PP project returns to the income page", "", 1735,
         kProject + "click Yes; Next; type tedtaxablePurpose 100; click chbCheckNo; Next; No", 1707, "1233 = 15000", {}},
        {"name required", "", 4902, "type edtProjectBeginDate 01/07/2007; Next", 4902, "", {"Project name required."}},
        {"results need the proportion", "", 4903, "Next", 4903, "",
         {"You must enter the proportion of this project that was used for taxable purposes."}},
        {"results need the answer", "", 4903, "type tedtaxablePurpose 50; Next", 4903, "",
         {"You must answer Yes or No."}},
        {"results need the proceeds", "", 4903, "type tedtaxablePurpose 50; click chbCheckYes; Next", 4903, "",
         {"You must enter the proceeds received. If it is zero, enter '0'."}},
    };
    for (const TFlowCase &c : cases) {
        // Both frame settings are set again on every pass, so a case that changes them cannot
        // carry them into the next. The business case is expected to end on 1707, the page set
        // here.
        frame_->DepreciationReturnPage = 1707;
        frame_->ContinueWorksheet = false;
        EXPECT_THAT(RunFlow(c), IsEmpty());
    }
}

TEST_F(ScreenFlowTest, ProjectPoolDatesAndButtons)
{
    // Yes/No open for a start after 9 May 2006 with an opening balance only.
    for (const auto &[start, open] : {std::pair{"15/05/2006", true}, std::pair{"01/05/2006", false}}) {
        Preset("");
        frame_->ContinueWorksheet = false;
        ShowFresh(4902);
        // The opening balance is typed before the date. The final leave step takes the focus off
        // the date box, so its check runs before the state of Yes is read.
        for (const QString &step : {QStringLiteral("type edtOpenBal 100"), "type edtProjectBeginDate " + QString(start),
                                    QStringLiteral("leave")})
            EXPECT_TRUE(Step(step).isEmpty());
        EXPECT_EQ(Control<QRadioButton>("Yes")->isEnabled(), open) << start;
    }
    // A start of exactly 01/07/2007 keeps the opening balance when shown and
    // closes it once the date box is left.
    Preset("ws 16/1: 710 = \"Mine\"; 716 = \"01/07/2007\"\n");
    // ContinueWorksheet together with RememberedWorksheetNo 1 shows the preset worksheet 16/1, so
    // the saved start date is there when the page first appears.
    frame_->ContinueWorksheet = true;
    frame_->RememberedWorksheetNo = 1;
    ShowFresh(4902);
    auto *opening = Control<TTaxEdit>("edtOpenBal");
    ASSERT_TRUE(opening);
    EXPECT_TRUE(opening->isEnabled());
    EXPECT_TRUE(Step("type edtProjectBeginDate 01/07/2007").isEmpty());
    EXPECT_TRUE(Step("leave").isEmpty());
    EXPECT_FALSE(opening->isEnabled());
    frame_->ContinueWorksheet = false;

    // A cost row dated before the year is refused unless rolled over.
    for (const bool rolled : {false, true}) {
        Preset("");
        LoadWorksheet(16, 1);
        SetFieldStr(710, QStringLiteral("Mine"));
        SetFieldStr(716, QStringLiteral("01/07/2007"));
        SetFieldStr(717, QStringLiteral("30/06/2015"));
        // List field 711 holds one cost row: a description, a date of 30/06/2007 (one day before
        // the project start), an amount of 500, and the RolledOver mark only when rolled is true.
        SetFieldLst(711, {QStringLiteral("Site preparation costs"), QStringLiteral("30/06/2007"),
                          QStringLiteral("500"), rolled ? QStringLiteral("RolledOver") : QString()});
        SaveWorksheet(16, 1);
        frame_->ContinueWorksheet = true;
        frame_->RememberedWorksheetNo = 1;
        dialogs_.clear();
        ShowFresh(4902);
        EXPECT_TRUE(Step("Next").isEmpty());
        // Without the mark, Next is refused: the page stays on 4902 and shows kOutsideYear. With
        // the mark, Next moves on to 4903 and shows nothing.
        EXPECT_EQ(Shown(), rolled ? 4903 : 4902) << rolled;
        EXPECT_EQ(dialogs_.texts(), rolled ? QStringList() : QStringList{kOutsideYear}) << rolled;
    }
    frame_->ContinueWorksheet = false;
}

}  // namespace
}  // namespace dulo
