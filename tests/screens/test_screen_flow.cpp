// The screen-flow driver's own operations, each on a real shown screen: the
// page-1 screen (two edit boxes and a leave check), with a check box, a
// combo box and a grid added for the steps that need them.
#include "tests/screens/ScreenFlow.h"

#include <QCheckBox>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using ::testing::IsEmpty;

class DriverTest : public ScreenFlowTest {
protected:
    void AddProbeControls()
    {
        QWidget *screen = frame_->CurrentScreen();
        check = new QCheckBox(QStringLiteral("probe"), screen);
        check->setObjectName(QStringLiteral("chkProbe"));
        check->setGeometry(10, 340, 100, 20);
        combo = new QComboBox(screen);
        combo->setObjectName(QStringLiteral("cmbProbe"));
        combo->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
        combo->setCurrentIndex(-1);
        grid = new TXGrid(screen);
        grid->setObjectName(QStringLiteral("grdProbe"));
        grid->setGeometry(10, 370, 300, 80);
        grid->SetColCount(1);
        grid->SetDisplay({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F")});
        for (QWidget *w : std::initializer_list<QWidget *>{check, combo, grid})
            w->show();
    }

    QCheckBox *check = nullptr;
    QComboBox *combo = nullptr;
    TXGrid *grid = nullptr;
};

TEST_F(DriverTest, PresetAndExpectUseTheFixtureFormat)
{
    Preset(QStringLiteral("930 = \"Probe\"\n262 = \"Citizen\"\n404 | Acme | 100"));
    EXPECT_FALSE(DataChanged);
    EXPECT_THAT(Expect(QStringLiteral("930 = \"Probe\"; 262 = \"Citizen\"\n404 | Acme | 100")), IsEmpty());
    EXPECT_EQ(Expect(QStringLiteral("930 = \"Other\""), QStringLiteral("case")),
              TFailures{"case: field 930 is \"Probe\", expected \"Other\""});
}

TEST_F(DriverTest, EachStepOnARealScreen)
{
    struct Case {
        int page;
        const char *steps;
        std::function<void()> check;
    };
    const Case cases[] = {
        {1, "type TaxEdit1 Sample-1", [&] { EXPECT_EQ(Control<QLineEdit>("TaxEdit1")->text(), "Sample-1"); }},
        // Typed keys go through the box's own filter: "!" is not taken.
        {1, "type TaxEdit1 Sam!ple", [&] { EXPECT_EQ(Control<QLineEdit>("TaxEdit1")->text(), "Sample"); }},
        {1, "set TaxEdit1 \" a b \"", [&] { EXPECT_EQ(Control<QLineEdit>("TaxEdit1")->text(), " a b "); }},
        {1, "type TaxEdit1 x; leave", [&] { EXPECT_FALSE(Control<QLineEdit>("TaxEdit1")->hasFocus()); }},
        {1, "click chkProbe", [&] { EXPECT_TRUE(check->isChecked()); }},
        {1, "choose cmbProbe Female", [&] { EXPECT_EQ(combo->currentText(), "Female"); }},
        {1, "cell grdProbe 0 1 Smith", [&] { EXPECT_EQ(grid->Cells(0, 1), "Smith"); }},
        // Next runs the page's leave check, which refuses.
        {1, "type TaxEdit1 Sample; set TaxEdit2 12; Next", [&] {
             EXPECT_EQ(Shown(), 1);
             EXPECT_EQ(dialogs_.texts(), QStringList{"The tax file number entered must be nine numbers in length."});
         }},
        {1, "Prev", [&] { EXPECT_EQ(Shown(), 0); }},
        {0, "No", [&] { EXPECT_EQ(Shown(), 2); }},
        {102, "Decide", [&] { EXPECT_EQ(Shown(), 5); }},
        {3, "show 4", [&] { EXPECT_EQ(ShownClass(), "TWelcome02"); }},
        {1, "type TaxEdit1 Sample; set TaxEdit2 123456789; answer No; Next", [&] { EXPECT_EQ(Shown(), 1); }},
        {0, "Yes", [&] { EXPECT_EQ(fileBoxes_, 1); }},   // the open command's file box
        {3, "Close", [&] { EXPECT_TRUE(frame_->Closing); }},
    };
    AddReturnFile();
    AddReturnFile(QStringLiteral("Sample.tax"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.steps);
        InterviewHistory = {51};
        ShowFresh(c.page);
        if (c.page == 1)
            AddProbeControls();
        dialogs_.clear();
        for (const QString &step : QString::fromUtf8(c.steps).split(QLatin1Char(';')))
            EXPECT_EQ(Step(step), QString());
        c.check();
    }
    ShowFresh(3);
    EXPECT_EQ(Step(QStringLiteral("click nothing")), "no button nothing");
    EXPECT_EQ(Step(QStringLiteral("Yes")), "button Yes is not shown");
    EXPECT_EQ(Step(QStringLiteral("jump 3")), "unknown step \"jump 3\"");
}

TEST_F(DriverTest, RunFlowReportsEveryDifference)
{
    AddReturnFile();
    const test::TFlowCase wrong{"wrong", "930 = \"Kept\"", 0, "No", 3, "930 = \"Other\"", {"a message"}};
    const TFailures failures = RunFlow(wrong);
    ASSERT_EQ(failures.size(), 3);
    EXPECT_EQ(failures[0], "wrong: page 2 reached, expected 3");
    EXPECT_EQ(failures[1], "wrong: field 930 is \"Kept\", expected \"Other\"");
    EXPECT_EQ(failures[2], "wrong: messages [], expected [a message]");
    EXPECT_THAT(RunFlow({"right", "", 0, "No", 2, "", {}}), IsEmpty());
}

}  // namespace
}  // namespace dulo
