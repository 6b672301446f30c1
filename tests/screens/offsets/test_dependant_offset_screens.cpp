// T1: the spouse, child-housekeeper and housekeeper offsets and the codes
// the screens write for the recompute.
#include "tests/screens/ScreenFlow.h"

#include "screens/offsets/DependantOffsetScreens.h"
#include "store/DuloFields.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
const QString kZeroSni = QStringLiteral(
    "You have entered '0' as your spouse's separate net income. Check to ensure this is correct.\rClick on the "
    "separate net income hyperlink to find out what amounts should be included here.");
const QString kSpouse = QStringLiteral("262 = \"Smith\"\n");
const QString kFullYear = QStringLiteral("click CheckBox1; type TaxEdit6 1000; ");

TEST_F(ScreenFlowTest, DependantOffsetQuestions)
{
    const TFlowCase cases[] = {
        {"5501 Yes with a spouse", kSpouse, 5501, "Yes", 5502, "", {}},
        {"5501 Yes without a spouse", "", 5501, "Yes", 5511, "", {}},
        {"5501 No with only child-housekeeper data: no question", "470 = 5000\n472 = 100\n476 = 20\n", 5501, "No",
         5601, "470 = empty; 472 = empty; 476 = empty; 819 = 6; 818 = 4; 817 = 4", {}},
        {"5501 No declined keeps everything and moves on", "464 = 100\n470 = 5\n", 5501, "answer No; No", 5601,
         "464 = 100; 470 = 5; 819 = empty", {kDataExists}},
        {"5502 Yes", kSpouse, 5502, "Yes", 5503, "819 = 1", {}},
        {"5502 No declined stays", kSpouse + "464 = 100\n", 5502, "answer No; No", 5502, "464 = 100; 819 = empty",
         {kDataExists}},
        {"5502 No accepted", kSpouse + "464 = 100\n", 5502, "answer Yes; No", 5511, "464 = empty; 819 = 6",
         {kDataExists}},
        {"5502 No keeps the SNI claimed at the zone offset", kSpouse + "464 = 100\n465 = 3\n888 = yes\n", 5502,
         "answer Yes; No", 5511, "464 = 100; 465 = empty; 819 = 6", {kDataExists}},
        {"5504 Yes", "", 5504, "Yes", 5505, "", {}},
        {"5504 No", "467 = \"01/08/2007\"\n", 5504, "No", 5506, "467 = empty", {}},
        {"5506 No", "465 = 20\n", 5506, "No", 5510, "465 = empty; 819 = 1", {}},
        {"5507 days equal to the period", "", 5507, "type FTBPartBDaysEdit 366; Next", 5509, "819 = 3; 927 = 366", {}},
        {"5507 fewer days", "", 5507, "type FTBPartBDaysEdit 365; Next", 5510, "819 = 1", {}},
        {"5507 the period of a resident from August", "467 = \"01/08/2007\"\n", 5507, "type FTBPartBDaysEdit 335; Next",
         5509, "927 = 335", {}},
        {"5511 No declined moves on", "470 = 100\n", 5511, "answer No; No", 5521, "470 = 100; 818 = empty",
         {kDataExists}},
        {"5511 Yes", "", 5511, "Yes", 5512, "818 = 1", {}},
        {"5513 limit without others", "470 = 7125\n", 5513, "No", 5514, "818 = 1; 471 = no", {}},
        {"5513 above the limit without others", "470 = 7125.5\n", 5513, "No", 5517, "818 = 2", {}},
        {"5513 above the higher limit", "470 = 8486\n", 5513, "Yes", 5518, "818 = 3; 471 = yes", {}},
        {"5513 within the higher limit", "470 = 8485\n", 5513, "Yes", 5514, "818 = 1", {}},
        {"5514 above a year", "", 5514, "type TaxEdit1 367; Next", 5514, "",
         {"You entered a number of days greater than 366.\rThe value will be reset to 366."}},
        {"5514 empty", "", 5514, "Next", 5514, "",
         {"You must enter the number of days you had a dependant child-housekeeper.\rIf it was zero, enter '0'. If it "
          "was for the full year, enter '366'."}},
        {"5514 none", "", 5514, "type TaxEdit1 0; Next", 5520, "472 = 0.0011", {}},
        {"5514 some", "", 5514, "type TaxEdit1 30; Next", 5515, "472 = 30", {}},
        {"5516 the whole period", "472 = 30\n", 5516, "type FTBPartBDaysEdit 30; Next", 5519, "818 = 4", {}},
        {"5521 No declined moves on", "476 = 100\n", 5521, "answer No; No", 5601, "476 = 100", {kDataExists}},
        {"5522 No", "476 = 100\n553 | text\n", 5522, "No", 5601, "817 = 2; 476 = 0; 553 = empty; 475 = no", {}},
        {"5523 No", "", 5523, "No", 5525, "817 = 1", {}},
        {"5525 Yes", "", 5525, "Yes", 5526, "817 = 1; 475 = yes", {}},
        {"5526 none", "", 5526, "type TaxEdit1 0; Next", 5531, "", {}},
        {"5526 above a year", "", 5526, "type TaxEdit1 400; Next", 5526, "",
         {"You entered a number of days greater than 366.\rThe value will be reset to 366."}},
        {"5526 some", "", 5526, "type TaxEdit1 100; Next", 5527, "476 = 100", {}},
        {"5527 No", "829 = 3\n", 5527, "No", 5531, "829 = empty", {}},
        {"5528 the whole period", "476 = 100\n", 5528, "type FTBPartBDaysEdit 100; Next", 5529, "817 = 3", {}},
        {"5528 part of it", "476 = 100\n", 5528, "type FTBPartBDaysEdit 99; Next", 5531, "817 = 1", {}},
        {"5529", "", 5529, "Next", 5601, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, DependantSpouseDetails)
{
    const QString names = QStringLiteral("type TaxEdit1 Smith; ");
    const TFlowCase cases[] = {
        {"no family name", "", 5503, "Next", 5503, "", {"Enter your spouse's family name."}},
        {"no period", "", 5503, names + "Next", 5503, "", {"No period has been entered."}},
        {"from without to", "", 5503, names + "type TaxEdit4 01/08/2007; Next", 5503, "",
         {"If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, enter "
          "30/06/2008."}},
        {"from outside the year", "", 5503, names + "type TaxEdit4 01/08/2006; type TaxEdit5 01/08/2007; Next", 5503,
         "", {"If Date From is entered then it must be within the current year."}},
        {"to without from", "", 5503, names + "type TaxEdit5 01/08/2007; Next", 5503, "",
         {"If Date To is entered then Date From must also be entered.\r\rIf Date From is the start of the year, enter "
          "01/07/2007."}},
        {"to outside the year", "", 5503, names + "type TaxEdit4 01/08/2007; type TaxEdit5 01/08/2008; Next", 5503, "",
         {"If Date To is entered then it must be within the current year."}},
        {"full year without incomes", "", 5503, names + "click CheckBox1; Next", 5503, "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
        {"full year without SNI", "", 5503, names + kFullYear + "Next", 5503, "",
         {"Enter your spouse's separate net income. If it is zero, enter '0'."}},
        {"SNI 0 warned once", "", 5503, names + kFullYear + "type TaxEdit7 0; Next; Next", 5504,
         "819 = 1; 266 = yes; 273 = 0.0011", {kZeroSni}},
        {"SNI 8681", "", 5503, names + kFullYear + "type TaxEdit7 8681; Next", 5504, "819 = 1; 273 = 8681", {}},
        {"SNI 8682", "", 5503, names + kFullYear + "type TaxEdit7 8682; Next", 5508, "819 = 2", {}},
        {"part of the year", "", 5503,
         names + "type TaxEdit2 Jane; type TaxEdit4 01/01/2008; type TaxEdit5 30/06/2008; type TaxEdit6 10; "
                 "type TaxEdit7 10; Next",
         5504, "266 = no; 267 = yes; 263 = \"Jane\"; 268 = \"01/01/2008\"", {}},
        {"the family name is checked going back too", "", 5503, "Prev", 5503, "", {"Enter your spouse's family name."},
         {5502}},
        {"5505 became before the year", "", 5505, "type TaxEdit1 01/06/2007; Next", 5505, "",
         {"The date your spouse became a dependant cannot be before 01/07/2007."}},
        {"5505 became after the year", "", 5505, "type TaxEdit1 01/07/2008; Next", 5505, "",
         {"The date your spouse became a dependant cannot be after 30/06/2008."}},
        {"5505 ceased after the year", "", 5505, "type TaxEdit2 01/07/2008; Next", 5505, "",
         {"The date your spouse ceased to be a dependant cannot be after 30/06/2008."}},
        {"5505 ceased before the year", "", 5505, "type TaxEdit2 30/06/2007; Next", 5505, "",
         {"The date your spouse ceased to be a dependant cannot be before 01/07/2007."}},
        {"5505 dates within the year", "", 5505, "type TaxEdit1 01/08/2007; Next", 5506, "467 = \"01/08/2007\"", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The full-year box empties and disables both dates.
    Preset(kSpouse + "268 = \"01/08/2007\"\n269 = \"01/09/2007\"\n");
    ShowFresh(5503);
    EXPECT_EQ(Control<QLineEdit>("TaxEdit4")->text(), "01/08/2007");
    EXPECT_TRUE(Step("click CheckBox1").isEmpty());
    for (const char *name : {"TaxEdit4", "TaxEdit5"}) {
        EXPECT_EQ(Control<QLineEdit>(name)->text(), "") << name;
        EXPECT_FALSE(Control<QLineEdit>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(FieldIsEmpty(268));
}

TEST_F(ScreenFlowTest, DependantSpecialCircumstancesKeepTheirLines)
{
    for (const char *leave : {"Next", "Prev"}) {
        Preset(QString());
        ShowFresh(5524);
        InterviewHistory = {5523, 5524};
        auto *memo = Control<QPlainTextEdit>("Memo1");
        ASSERT_TRUE(memo);
        memo->setFocus();
        QTest::keyClicks(memo, "Sick spouse#");   // the # is dropped
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Two children");
        EXPECT_EQ(memo->toPlainText(), "Sick spouse\nTwo children");
        EXPECT_TRUE(Step(leave).isEmpty());
        EXPECT_NE(Shown(), 5524) << leave;
        ASSERT_TRUE(GetFieldLst(553)) << leave;
        EXPECT_EQ(*GetFieldLst(553), QStringList({"Sick spouse", "Two children"})) << leave;
        ShowFresh(5524);
        EXPECT_EQ(Control<QPlainTextEdit>("Memo1")->toPlainText(), "Sick spouse\nTwo children") << leave;
    }

    ASSERT_THAT(RunFlow({"empty text", "", 5524, "Next", 5524, "",
                         {"Enter the details of the special circumstances that apply to you."}}),
                IsEmpty());
    dialogs_.clear();
    auto *memo = Control<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->insertPlainText(QStringLiteral("Caf\u00e9"));
    EXPECT_TRUE(Step("leave").isEmpty());
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"The text you have entered contains invalid characters. Valid characters are: \rA...Z a...z "
                          "0...9 ! @ $ % & ( ) - = [ ] ; : ' \" . ? / * , and the space character."});
}

TEST_F(ScreenFlowTest, DependantPagesShowTheirScreens)
{
    Preset("3 = yes\n99 = 100\n");
    ShowFresh(5501);
    EXPECT_EQ(Shown(), 5532);
    EXPECT_EQ(ShownClass(), "TQ36_NON");
    EXPECT_TRUE(FieldIsEmpty(99));
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 5601);

    const std::pair<int, const char *> pages[] = {
        {5501, "TQ36_00"},  {5502, "TQ36_01"},  {5503, "TQR1_02"},  {5504, "TQ36_07"},  {5505, "TQ36_08"},
        {5506, "TQ36_04"},  {5507, "TQ36_06"},  {5508, "TQ36_09a"}, {5509, "TQ36_09a"}, {5510, "TQ36_09"},
        {5511, "TQ36_10"},  {5512, "TQ36_11"},  {5513, "TQ36_11a"}, {5514, "TQ36_12"},  {5515, "TQ36_04a"},
        {5516, "TQ36_06a"}, {5517, "TQ36_12a"}, {5519, "TQ36_12a"}, {5520, "TQ36_12b"}, {5521, "TQ36_13a"},
        {5522, "TQ36_13"},  {5523, "TQ36_14"},  {5524, "TQ36_15"},  {5525, "TQ36_16a"}, {5526, "TQ36_17b"},
        {5527, "TQ36_04b"}, {5528, "TQ36_06b"}, {5529, "TQ36_17a"}, {5530, "TQ36_17a"}, {5531, "TQ36_17"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
    // A class shared with the zone offset takes that item's title and writes
    // no code there.
    ASSERT_THAT(RunFlow({"5512 in section 62", "", 6227, "type TaxEdit1 100; Next", 6228, "818 = empty", {}}),
                IsEmpty());
    EXPECT_EQ(frame_->CurrentScreen()->windowTitle(), "T8 – Tax offsets – Zone or overseas forces");
}

}  // namespace
}  // namespace dulo
