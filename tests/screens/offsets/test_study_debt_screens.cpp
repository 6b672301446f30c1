// HELP and SFSS debts: the debts worked out on the detail screens, the
// questions and the choice after a download.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/offsets/StudyDebtScreens.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QLabel>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// This text uses typographic quotes and no line breaks, so it differs from kDataExists. Cases on
// 7906 and 7907 expect this text.
const QString kDebtDelete = QStringLiteral(
    "Data exists for this item. Are you sure you want to delete it? If you select ‘Yes’ all data for this item will "
    "be lost.");

// The three checks fit max(0, a + b - c - d). For example, 1000 + 200 - 300 - 400 = 500, and 1000
// - 1200 gives -200, which is raised to 0. A negative fourth value adds: 1000 + 150 = 1150.
TEST(StudyDebts, NeverBelowZero)
{
    EXPECT_EQ(StudyDebt(1000, 0, 1200, 0), 0);
    EXPECT_EQ(StudyDebt(1000, 0, 0, -150), 1150);
    EXPECT_EQ(StudyDebt(1000, 200, 300, 400), 500);
}

TEST_F(ScreenFlowTest, StudyDebtQuestions)
{
    // Review marks outlive a preset.
    ClearReviewMark(QStringLiteral("TQDownloadedHELPSFSSData"));
    // help fills 544 and 546. all also adds 824.
    const QString help = QStringLiteral("544 = 1000\n546 = 100\n");
    const QString all = help + "824 = 500\n";
    const TFlowCase cases[] = {
        {"7901 Next", "", 7901, "Next", 7902, "", {}},
        {"7902 Yes", "", 7902, "Yes", 7903, "", {}},
        {"7902 No declined goes on", help, 7902, "answer No; No", 7904, "544 = 1000", {kDataExists}},
        {"7902 No confirmed", help, 7902, "answer Yes; No", 7904, "544 = empty; 546 = empty", {kDataExists}},
        {"7904 No passes the baby bonus", "", 7904, "No", 8001, "", {}},
        {"7903 a, b and c", "", 7903, "type ATaxEdit 1000; type CTaxEdit 200; Next", 7904, "544 = 1000; 546 = 200",
         {}},
        {"7903 only c refused", "", 7903, "type CTaxEdit 200; Next", 7903, "",
         {"A figure must be entered at (a) or (b) or (d)"}},
        {"7905 Next", "", 7905, "type TaxEdit1 500; Next", 8001, "824 = 500", {}},
        {"7906 without an option", "", 7906, "Next", 7906, "", {"Please select from one of the options provided."}},
        {"7906 no debt, declined", all, 7906, "click RadioButtonJ; answer No; Next", 7906, "544 = 1000", {kDebtDelete}},
        {"7906 no debt", all + "2341 = yes\n", 7906, "click RadioButtonJ; answer Yes; Next", 8001,
         "544 = empty; 824 = empty; 2341 = no", {kDebtDelete}},
        {"7906 manual entry", "2341 = yes\n", 7906, "click RadioButtonI; Next", 7901, "2341 = no", {}},
        {"7906 keeping the entered values", all, 7906, "click RadioButtonI; Next", 8001, "544 = 1000", {}},
        {"7907 Yes", all + "2341 = yes\n", 7907, "Yes", 8001, "544 = 1000", {}},
        {"7907 No declined", all + "2341 = yes\n", 7907, "answer No; No", 7907, "544 = 1000", {kDebtDelete}},
        {"7907 No confirmed", all + "2341 = yes\n", 7907, "answer Yes; No", 7901,
         "544 = empty; 824 = empty; 2341 = no", {kDebtDelete}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, StudyDebtDetailsWorkTheDebtOut)
{
    struct Row {
        const char *steps;
        QString shown;
    };
    // Both rows follow StudyDebt: 1000 - 1200 shows $0.00, and 1000 - (-150) shows $1,150.00 on
    // this label, with a thousands separator.
    const Row rows[] = {
        {"type ATaxEdit 1000; type CTaxEdit 1200; leave", "$0.00"},
        {"type ATaxEdit 1000; type DTaxEdit -150; leave", "$1,150.00"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.steps);
        Preset("");
        ShowFresh(7903);
        // Step returns an empty string when a step succeeds, so any returned text is an error.
        for (const QString &step : QString::fromLatin1(r.steps).split(';'))
            EXPECT_EQ(Step(step), "");
        const QString text = Control<TTextLbl>("DebtLbl")->plainText();
        EXPECT_TRUE(text.contains(r.shown)) << text.toStdString();
    }

    // On 7905 the label is built from 824 and 971: 1000 - (-150) = 1150. Unlike DebtLbl, it has no
    // thousands separator.
    Preset("824 = 1000\n971 = -150\n");
    ShowFresh(7905);
    EXPECT_EQ(Control<QLabel>("lbDebt")->text(), "$1150.00");

    // F8 in a box shows the attention text of the box entered.
    Preset("");
    ShowFresh(7903);
    auto *box = Control<TTaxEdit>("CTaxEdit");
    box->setFocus();
    // The focus change is processed before the key press, so F8 reaches the box that has the
    // focus.
    QCoreApplication::processEvents();
    dialogs_.clear();
    QTest::keyClick(box, Qt::Key_F8);
    const QString shown = Control<TTextLbl>("YellowBoxLbl")->plainText();
    EXPECT_TRUE(shown.contains("10% bonus")) << shown.toStdString();
    // The single dialog repeats exactly the text placed in the yellow label.
    EXPECT_EQ(dialogs_.texts(), QStringList{shown});
}

TEST_F(ScreenFlowTest, StudyDebtEntryAfterADownload)
{
    // With a downloaded amount in 2339, a value in 544 and the review mark set, asking for 7901
    // lands on 7906. The panel there offers to keep the values already entered.
    Preset("2339 = 1200\n544 = 1000\n");
    MarkForReview(QStringLiteral("TQDownloadedHELPSFSSData"));
    ShowFresh(7901);
    EXPECT_EQ(Shown(), 7906);
    EXPECT_TRUE(Control<QWidget>("PanelEFG")->isVisible());
    EXPECT_EQ(Control<QAbstractButton>("RadioButtonI")->text(), "I want to use the previously entered values.");
    EXPECT_EQ(Control<TTaxEdit>("DownloadedHELP")->text(), "1200.00");
    // Choosing H and confirming the question moves on to 7907. It clears the review mark and keeps
    // the downloaded 1200.
    EXPECT_EQ(Step("click RadioButtonH"), "");
    dialogs_.clear();
    EXPECT_EQ(Step("answer Yes"), "");
    EXPECT_EQ(Step("Next"), "");
    EXPECT_EQ(Shown(), 7907);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
    EXPECT_EQ(GetFieldVal(2339), 1200);

    // With 2341 set and a value in 544, 7901 goes straight to 7907.
    Preset("2341 = yes\n544 = 1000\n");
    ShowFresh(7901);
    EXPECT_EQ(Shown(), 7907);

    // Nothing entered before: no panel, the second option is manual entry.
    Preset("2339 = 1200\n");
    ShowFresh(7906);
    EXPECT_FALSE(Control<QWidget>("PanelEFG")->isVisible());
    EXPECT_EQ(Control<QAbstractButton>("RadioButtonI")->text(), "I want to manually enter values.");
}

}  // namespace
}  // namespace dulo
