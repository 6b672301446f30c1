// The progressive summary on page 350: its tree built from the screen
// configuration and the store, its mouse rules and the lodgment button.
#include "tests/screens/ScreenFlow.h"

#include "screens/ALPTaxReturnSummary.h"
#include "store/ReturnQuestions.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"

#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;

const QString kSalaryAndInterest = QStringLiteral("404 | Acme | | 50000 | | | | 9000 | | | |\n"
                                                  "39 = \"Teacher\"\n"
                                                  "73 = 1200\n");

class SummaryTest : public ScreenFlowTest {
protected:
    TALPTree *Tree() const { return Control<TALPTree>(QStringLiteral("vstALP")); }
    QTreeWidgetItem *Root(int i) const { return Tree()->topLevelItem(i); }
    QStringList Captions(int root) const
    {
        QStringList c;
        for (int i = 0; i < Root(root)->childCount(); ++i)
            c << Root(root)->child(i)->text(0);
        return c;
    }
    void ClickLine(QTreeWidgetItem *item, int x = 60)
    {
        const QRect r = Tree()->visualItemRect(item);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(SummaryTest, ANewReturnShowsNoDataInEveryGroupAndNoLodgmentButton)
{
    Show(350);
    ASSERT_EQ(ShownClass(), "TALPTaxReturnSummary");
    ASSERT_EQ(Tree()->topLevelItemCount(), 7);
    const QStringList groups = {"Income", "Deductions", "Tax offsets", "Other items", "Medicare items",
                                QStringLiteral("Family tax benefit – tax claim"), "HELP/SFSS"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Root(i)->text(0), groups[i]);
        EXPECT_EQ(Captions(i), i == 5 ? QStringList() : QStringList{"No data present"}) << i;
        EXPECT_FALSE(Tree()->NodeData(Root(i)).needsReview) << i;
    }
    EXPECT_TRUE(Root(0)->isExpanded());
    EXPECT_FALSE(Root(1)->isExpanded());
    EXPECT_FALSE(Root(2)->isExpanded());
    EXPECT_FALSE(Control<QPushButton>("LodgeButton")->isVisible());
    EXPECT_FALSE(Control<TTextLbl>("AttentionTxtC")->isVisible());
    EXPECT_TRUE(FieldChecked(2382));
    EXPECT_TRUE(FieldChecked(2349));
    EXPECT_FALSE(frame_->BtnIntHelp->isVisible());
}

TEST_F(SummaryTest, ItemsWithDataShowTheirAmountsAndLeadToTheirScreens)
{
    Preset(kSalaryAndInterest);
    Show(350);
    ASSERT_EQ(Captions(0), (QStringList{"1. Salary and wages - Teacher", "11. Gross interest"}));
    const TALPNodeData &salary = Tree()->NodeData(Root(0)->child(0));
    EXPECT_EQ(double(salary.taxAmount), 9000.0);
    EXPECT_EQ(double(salary.incomeAmount), 50000.0);
    EXPECT_EQ(salary.page, 501);
    EXPECT_EQ(double(Tree()->NodeData(Root(0)->child(1)).incomeAmount), 1200.0);
    EXPECT_EQ(double(Tree()->NodeData(Root(0)).incomeAmount), double(GetFieldVal(80)));

    ClickLine(Root(0)->child(0));
    EXPECT_EQ(Shown(), 501);
    Show(350);
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 401);
}

TEST_F(SummaryTest, AReviewMarkShowsOnItsLineAndGroupAndStopsTheLodgment)
{
    Preset(kSalaryAndInterest);
    SetPrefillFlag(QStringLiteral("hasPrefillData"), true);
    MarkForReview(TaxQuestionScreenClass(TTaxQuestion::interest));
    Show(350);
    ASSERT_EQ(Captions(0).value(1), "11. Gross interest");
    EXPECT_TRUE(Tree()->NodeData(Root(0)->child(1)).needsReview);
    EXPECT_FALSE(Tree()->NodeData(Root(0)->child(0)).needsReview);
    EXPECT_TRUE(Tree()->NodeData(Root(0)).needsReview);
    EXPECT_FALSE(Root(0)->child(1)->icon(0).isNull());
    EXPECT_TRUE(Root(0)->child(0)->icon(0).isNull());

    auto *lodge = Control<QPushButton>("LodgeButton");
    ASSERT_TRUE(lodge->isVisible());
    Click(lodge);
    ASSERT_EQ(dialogs_.texts(),
              QStringList{"You must review any items with a review label (!) before you can lodge the return."});
    EXPECT_EQ(dialogs_.shown()[0].icon, BoxIcon::None);
    EXPECT_EQ(Shown(), 350);
    EXPECT_FALSE(FieldChecked(2384));

    // Reviewed: the button starts the lodgment.
    ClearReviewMark(TaxQuestionScreenClass(TTaxQuestion::interest));
    ShowFresh(350);
    Click(Control<QPushButton>("LodgeButton"));
    EXPECT_TRUE(FieldChecked(2384));
    EXPECT_EQ(InterviewPosition.section, 80);
}

TEST_F(SummaryTest, MedicareAndStudyDebtLines)
{
    Preset(QStringLiteral("113 = 2\n114 = 30\n120 = yes\n117 = 12\n544 = 9000\n2117 = 500\n546 = 200\n"
                          "824 = 3000\n2342 = yes"));
    Show(350);
    ASSERT_EQ(Captions(4), (QStringList{"M1 - Medicare levy reduction or exemption", "M2 - Medicare levy surcharge (MLS)"}));
    QTreeWidgetItem *m1 = Root(4)->child(0);
    QTreeWidgetItem *m2 = Root(4)->child(1);
    EXPECT_TRUE(m1->isExpanded() && m2->isExpanded());
    ASSERT_EQ(m1->childCount(), 3);
    EXPECT_EQ(m1->child(1)->text(0), QStringLiteral("Full 1.5% levy exemption – number of days"));
    EXPECT_EQ(Tree()->NodeData(m1->child(0)).valueText, "2");
    EXPECT_EQ(Tree()->NodeData(m2->child(0)).valueText, "Y");
    EXPECT_EQ(Tree()->NodeData(m2->child(1)).valueText, "12");
    EXPECT_EQ(Tree()->NodeData(m2).page, 7501);

    ASSERT_EQ(Captions(6), (QStringList{"HELP", "SFSS"}));
    EXPECT_EQ(Tree()->NodeData(Root(6)->child(0)).valueText, "9,300.00");
    EXPECT_EQ(Tree()->NodeData(Root(6)->child(1)).valueText, "3,000.00");
    EXPECT_EQ(Tree()->NodeData(Root(5)).valueText, "Entitlement claimed");

    // A click on an M1 value line opens its page.
    ClickLine(m1->child(0));
    EXPECT_EQ(Shown(), 7401);
}

TEST_F(SummaryTest, APartYearThresholdLineOnlyForAnA2Claim)
{
    // The estimate gives a full-year resident the full threshold; without
    // an A2 claim the other items hold no data.
    const struct {
        const char *name;
        QString preset;
        QStringList lines;
        QString value;
    } cases[] = {
        {"full-year resident", kSalaryAndInterest + "2 = yes", {"No data present"}, ""},
        {"a part-year claim of 6 months", kSalaryAndInterest + "2 = yes\n123 = 6\n513 = \"01/01/2008\"",
         {"A2. Part-year tax-free threshold"}, "3,000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Preset(c.preset);
        Show(350);
        EXPECT_DOUBLE_EQ(double(GetFieldVal(883)), c.value.isEmpty() ? 6000.0 : 3000.0);
        ASSERT_EQ(Captions(3), c.lines);
        if (!c.value.isEmpty())
            EXPECT_EQ(Tree()->NodeData(Root(3)->child(0)).valueText, c.value);
    }
}

TEST_F(SummaryTest, OnlyTheFirstThreeGroupsOpenAndCloseOneAtATime)
{
    Show(350);
    ClickLine(Root(1));   // Deductions
    EXPECT_TRUE(Root(1)->isExpanded());
    EXPECT_FALSE(Root(0)->isExpanded());
    EXPECT_FALSE(Root(2)->isExpanded());
    ClickLine(Root(1));
    EXPECT_FALSE(Root(1)->isExpanded());

    // The expand area opens a group without closing the others.
    ClickLine(Root(0));
    ClickLine(Root(2), 8);
    EXPECT_TRUE(Root(0)->isExpanded());
    EXPECT_TRUE(Root(2)->isExpanded());

    // Medicare items neither opens nor closes; no page is opened.
    ClickLine(Root(4));
    EXPECT_TRUE(Root(4)->isExpanded());
    EXPECT_EQ(Shown(), 350);

    // The release after a double-click is ignored.
    const QRect r = Tree()->visualItemRect(Root(1));
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, QPoint(60, r.center().y()));
    QTest::mouseRelease(Tree()->viewport(), Qt::LeftButton, {}, QPoint(60, r.center().y()));
    EXPECT_FALSE(Root(1)->isExpanded());
}

TEST_F(SummaryTest, DeductionDataClearsThePrefilledDeductionsReviewMarks)
{
    MarkForReview(QStringLiteral("TQPreFillDeductionsScreen"));
    MarkForReview(QStringLiteral("TQ23_03"));
    Show(350);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQPreFillDeductionsScreen")));
    frame_->DiscardScreen();
    SetFieldVal(461, 300);   // cost of managing tax affairs
    ASSERT_TRUE(AnyDeductionHasData());
    Show(350);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQPreFillDeductionsScreen")));
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ23_03")));
}

TEST_F(SummaryTest, PictureOfThePageWithSalaryInterestAndAReviewMark)
{
    Preset(kSalaryAndInterest);
    MarkForReview(TaxQuestionScreenClass(TTaxQuestion::interest));
    Show(350);
    Tree()->expandAll();
    QApplication::processEvents();
    const QPixmap picture = window_->grab();
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/summary_350.png")));
    const QImage image = picture.toImage();
    EXPECT_GT(image.width(), 0);
    // Arial resolves to a font of its metrics (not a wider fallback).
    const QFont arial(QStringLiteral("Arial"), 10);
    EXPECT_NEAR(QFontMetrics(arial).horizontalAdvance(QStringLiteral("Progressive summary")), 126, 12);
    EXPECT_FALSE(QFontInfo(Tree()->font()).family().isEmpty());
}

}  // namespace
}  // namespace dulo
