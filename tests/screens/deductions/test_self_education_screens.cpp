// Work-related self-education expenses: the claim with the $250 rule, the
// category choice and its flags, the category tables and the claim code.
#include "tests/screens/ScreenFlow.h"

#include "screens/deductions/SelfEducationClaim.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QCheckBox>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

TEST(SelfEducationClaim, TheFirst250DollarsOfCategoryA)
{
    const struct {
        const char *name;
        bool aChosen;
        long double a, b, c, d, e, claim;
    } cases[] = {
        {"C, D and E short of 250 reduce A by the rest", true, 300, 0, 100, 0, 100, 350},
        {"A below the rest claims nothing of A", true, 100, 40, 10, 20, 0, 70},
        {"C, D and E of 250 or more leave A whole", true, 300, 0, 150, 0, 100, 450},
        {"E itself is never claimed", true, 0, 0, 0, 0, 500, 0},
        {"without A no reduction", false, 0, 40, 10, 20, 0, 70},
        {"without A its amount is not claimed", false, 300, 40, 10, 20, 100, 70},
    };
    for (const auto &c : cases)
        EXPECT_EQ(double(SelfEducationClaim(c.aChosen, c.a, c.b, c.c, c.d, c.e)), double(c.claim)) << c.name;
}

using test::kDataExists;
const QString kNoCategory =
    QStringLiteral("Select the button next to the category or categories you wish to claim.");
const QString kIncomplete = QStringLiteral("The table must be completed before going to the next screen.");

TEST_F(ScreenFlowTest, SelfEducationFlow)
{
    const TFlowCase cases[] = {
        {"Yes to the categories", "", 3901, "Yes", 3902, "", {}},
        {"no category", "", 3902, "answer OK; Next", 3902, "", {kNoCategory}},
        {"A and E then B visit A, B, E and the description", "", 3902,
         "click cbxCategoryAorE_1; click cbxCategoryB_2; Next; cell XGrid1 0 1 Fees; cell XGrid1 1 1 300; Next; "
         "Next; cell XGrid1 0 1 Childcare; cell XGrid1 1 1 100; Next",
         3908, "565 = 300; 567 = 0; 573 = 100; 86 = 150", {}, {3901}},
        {"A, C, D and E of the worked example", "564 | Fees | 300\n568 | Repairs | 100\n570 | Car | 0\n", 3902,
         "Next; Next; Next; Next; cell XGrid1 0 1 Childcare; cell XGrid1 1 1 100; Next", 3908,
         "565 = 300; 569 = 100; 573 = 100; 86 = 350", {}},
        {"only C chosen", "568 | Repairs | 100\n", 3902, "Next; Next", 3908, "569 = 100; 86 = 100", {}},
        {"an incomplete row stays", "", 3903, "cell XGrid1 0 1 Fees; answer OK; Next", 3903, "565 = empty",
         {kIncomplete}},
        {"course maintained the skills", "569 = 100\n", 3908, "click RadioButton1; Next", 4001, "87 = \"K\"", {}},
        {"course increased income", "569 = 100\n", 3908, "click RadioButton2; Next", 4001, "87 = \"I\"", {}},
        {"other circumstances", "569 = 100\n", 3908, "click RadioButton3; Next", 4001, "87 = \"O\"", {}},
        {"stored code shown again", "569 = 100\n87 = \"I\"\n", 3908, "Next", 4001, "87 = \"I\"", {}},
        {"No with data, accepted", "564 | Fees | 300\n565 = 300\n86 = 50\n87 = \"K\"\n", 3901, "answer Yes; No",
         4001, "86 = empty; 87 = empty; 564 = empty; 565 = empty", {kDataExists}},
        {"No with data, declined", "564 | Fees | 300\n565 = 300\n86 = 50\n", 3901, "answer No; No", 4001,
         "86 = 50; 565 = 300", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

class SelfEducationScreensTest : public ScreenFlowTest {
protected:
    QString Steps(const QString &steps)
    {
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString fault = Step(step); !fault.isEmpty())
                return fault;
        return QString();
    }
};

TEST_F(SelfEducationScreensTest, CategoryFlagsAndUnticking)
{
    // The flags come back from the tables when the choice is shown, E's with A's.
    Preset(QStringLiteral("564 | Fees | 300\n565 = 300\n572 | Childcare | 100\n573 = 100\n"));
    ShowFresh(3902);
    EXPECT_TRUE(SelfEducationCategoryChosen(kCategoryA));
    EXPECT_TRUE(SelfEducationCategoryChosen(kCategoryE));
    EXPECT_FALSE(SelfEducationCategoryChosen(kCategoryB));
    EXPECT_TRUE(Control<QCheckBox>("cbxCategoryAorE_1")->isChecked());
    EXPECT_THAT(Expect("86 = 150"), IsEmpty());

    // Unticking A: No keeps it ticked, Yes empties A and E with their marks.
    MarkForReview(QStringLiteral("TQ24_09"));
    const QString question = QStringLiteral(
        "You have already entered information for \"Category A and Category E\".\rAre you sure you wish to delete "
        "this information?");
    EXPECT_EQ(Steps("answer No; click cbxCategoryAorE_1"), "");
    EXPECT_TRUE(Control<QCheckBox>("cbxCategoryAorE_1")->isChecked());
    EXPECT_THAT(Expect("565 = 300; 573 = 100"), IsEmpty());
    EXPECT_EQ(Steps("answer Yes; click cbxCategoryAorE_1"), "");
    EXPECT_FALSE(Control<QCheckBox>("cbxCategoryAorE_1")->isChecked());
    EXPECT_THAT(Expect("564 = empty; 565 = empty; 572 = empty; 573 = empty"), IsEmpty());
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ24_09")));
    EXPECT_FALSE(SelfEducationCategoryChosen(kCategoryE));
    EXPECT_EQ(dialogs_.texts(), (QStringList{question, question}));

    // A category chosen and left empty stays chosen; No to the item clears all.
    Preset(QString());
    ShowFresh(3902);
    EXPECT_EQ(Steps("click cbxCategoryC_3; Next; Next"), "");
    EXPECT_EQ(Shown(), 3908);
    ShowFresh(3902);
    EXPECT_TRUE(Control<QCheckBox>("cbxCategoryC_3")->isChecked());
    ShowFresh(3901);
    EXPECT_EQ(Steps("No"), "");
    EXPECT_FALSE(SelfEducationCategoryChosen(kCategoryC));
}

TEST_F(ScreenFlowTest, SelfEducationPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {{3901, "TQ24_01"}, {3902, "TQ24_04"}, {3903, "TQ24_05"},
                                                  {3904, "TQ24_06"}, {3905, "TQ24_07"}, {3906, "TQ24_08"},
                                                  {3907, "TQ24_09"}, {3908, "TQ24_03"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QString::fromLatin1(cls));
    }
}

}  // namespace
}  // namespace dulo
