/*
 * Tests the navigator data singletons and the TNavigatorFrame tree built from them. The data
 * fixture releases the TDuloNavigatorData singleton before and after each test, so selection state
 * never carries between tests. The data tests cover page lookup, selection marking, singleton
 * guards, topic counts and caption variable expansion through TVariableManager. The frame fixture
 * shows a frame on a 220x700 window, fills it from the data and records every screen id the select
 * callback reports. The frame tests compare programmatic selection against real mouse clicks, then
 * check the painted columns of numbered rows.
 */
#include "framework/NavigatorFrame.h"

#include "store/VariableManager.h"
#include "tests/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

struct NavigatorDataTest : ::testing::Test {
    void SetUp() override { TDuloNavigatorData::ReleaseInstance(); }
    void TearDown() override { TDuloNavigatorData::ReleaseInstance(); }
    // Instance hands back one object until ReleaseInstance; the next call then yields a fresh
    // object without the old selection.
    TDuloNavigatorData *data() { return TDuloNavigatorData::Instance(); }
};

QString Caption(const TNavigatorItem *item) { return item ? item->GetCaption() : QStringLiteral("<none>"); }

}  // namespace

TEST_F(NavigatorDataTest, FindItem)
{
    struct Case {
        int page;
        const char *caption;
    } cases[] = {
        {2801, "<none>"},   // nearest node lies in another section
        {2, "<none>"},
        {3, "Welcome"},     // a topic before its first question
        {310, "Pre-filling"},
        {350, "Progressive summary"},
        {501, "Salary or wages"},
        {5205, "Deduction summary"},
        {3602, "Work-related car expenses"},
    };
    // The page number is streamed so a failure names the case.
    for (const Case &c : cases)
        EXPECT_EQ(Caption(data()->FindItem(c.page)), QString::fromUtf8(c.caption)) << c.page;
}

TEST_F(NavigatorDataTest, SelectMarksTheQuestionAndItsTopic)
{
    // The ASSERT stops the test if topic 7 is not Deductions, since every later check relies on
    // that index.
    TNavigatorTopic *deductions = data()->Topic(7);
    ASSERT_EQ(deductions->GetCaption(), QStringLiteral("Deductions"));
    data()->Select(deductions->Question(2));
    EXPECT_TRUE(deductions->AnyQuestionSelected());
    EXPECT_TRUE(deductions->GetSelected());
    EXPECT_FALSE(data()->Topic(6)->GetSelected());
    // Question(2) is the third question of the topic and carries the number D3.
    EXPECT_EQ(deductions->Question(2)->GetQuestionNumber(), QStringLiteral("D3"));
}

TEST_F(NavigatorDataTest, InstanceLifecycleAndGuards)
{
    TDuloNavigatorData *first = data();
    EXPECT_EQ(first, data());
    // A topic is selected and the instance released, showing that release discards that selection.
    data()->Select(data()->Topic(0));
    TDuloNavigatorData::ReleaseInstance();
    EXPECT_FALSE(data()->Topic(0)->GetSelected());
    // Create must throw ENavigatorAccess; FAIL is reached only if it returns.
    try {
        TDuloNavigatorData::Create();
        FAIL();
    } catch (const ENavigatorAccess &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Access class TDuloNavigatorData via Instance only"));
    }
    // An index past the last topic throws std::out_of_range rather than returning null.
    EXPECT_THROW(data()->Topic(99), std::out_of_range);
    EXPECT_EQ(data()->TopicCount(), 17);
    // The other navigator data sets are separate singletons with their own counts: 15 topics and 0
    // topics.
    EXPECT_EQ(TCGTNavigatorData::Instance()->TopicCount(), 15);
    EXPECT_EQ(TFTBNavigatorData::Instance()->TopicCount(), 0);
}

TEST_F(NavigatorDataTest, CaptionsExpandVariables)
{
    // The variables are set before the captions are read, so the expanded text comes from these
    // values.
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
    TVariableManager::SetVariable(QStringLiteral("@LastYear"), QStringLiteral("2007"));
    TVariableManager::SetVariable(QStringLiteral("@TaxYear_YY"), QStringLiteral("08"));
    EXPECT_EQ(data()->Topic(0)->Question(1)->GetCaption(), QStringLiteral("Dulo 2008 Overview"));
    // The "2007–08" span combines @LastYear and @TaxYear_YY.
    EXPECT_EQ(data()->Topic(2)->Question(5)->GetCaption(),
              QStringLiteral("Did you have a spouse at any time during 2007–08?"));
}

namespace {
struct NavigatorFrameTest : NavigatorDataTest {
    // The base SetUp runs first so the frame is initialised from a freshly created singleton.
    void SetUp() override
    {
        NavigatorDataTest::SetUp();
        window = test::ActiveWindow(220, 700);
        frame = new TNavigatorFrame(window.get());
        // The frame fills the whole window, so the tree gets the full 700 px height.
        frame->setGeometry(window->rect());
        frame->show();
        frame->Initialise(data());
        // Only this callback appends to chosen, so chosen.isEmpty shows that no selection was
        // reported.
        frame->SetOnSelectItem([this](TNavigatorFrame *, TNavigatorItem *item) { chosen << item->GetScreenId(); });
    }
    QString Current() const
    {
        // Empty when the tree has no current item.
        QTreeWidgetItem *node = frame->navigatorTreeView->currentItem();
        return node ? node->text(0) : QString();
    }
    QTreeWidgetItem *Node(const QString &text) const
    {
        // Searches every level for an exact text match and returns the first hit, or null.
        const auto found = frame->navigatorTreeView->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void Click(QTreeWidgetItem *node)
    {
        QTreeWidget *tree = frame->navigatorTreeView;
        // Scrolling first keeps the item's rect inside the viewport, so the click lands on that
        // row.
        tree->scrollToItem(node);
        // visualItemRect is in viewport coordinates, which is why the click is sent to the
        // viewport.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(node).center());
    }
    std::unique_ptr<QWidget> window;
    TNavigatorFrame *frame = nullptr;
    QList<int> chosen;
};
}  // namespace

TEST_F(NavigatorFrameTest, SelectItemByScreenIdSelectsAndMarksThePagesNode)
{
    frame->SelectItemByScreenID(501);
    EXPECT_EQ(Current(), QStringLiteral("3 – Employer lump sum payments"));
    TNavigatorTopic *income = data()->Topic(6);
    EXPECT_TRUE(income->Question(0)->GetSelected());
    EXPECT_FALSE(income->Question(2)->GetSelected());
    EXPECT_TRUE(income->GetSelected());
    EXPECT_TRUE(Node(QStringLiteral("Income"))->isExpanded());
    // Selecting by screen id marks and expands nodes without calling the select callback.
    EXPECT_TRUE(chosen.isEmpty());

    frame->SelectItemByScreenID(225);
    // Screen id 225 resolves to the item whose own screen id is 230.
    EXPECT_EQ(frame->GetSelectedItem()->GetScreenId(), 230);
    // Selecting outside Income collapses the Income topic again.
    EXPECT_FALSE(Node(QStringLiteral("Income"))->isExpanded());
    frame->SelectItemByScreenID(326);
    EXPECT_EQ(Current(), QStringLiteral("Download data"));

    frame->SelectItemByScreenID(228);
    frame->SelectItemByScreenID(231);   // same node: left alone
    EXPECT_EQ(Current(), QStringLiteral("Consent to repay FAO debt"));
    frame->SelectItemByScreenID(2);     // no node: nothing changes
    EXPECT_EQ(Current(), QStringLiteral("Consent to repay FAO debt"));
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(NavigatorFrameTest, ClicksSelectAndExpand)
{
    Click(Node(QStringLiteral("Deductions")));
    // A click on a topic reports that topic's screen id and expands it.
    EXPECT_EQ(chosen, QList<int>{3501});
    EXPECT_TRUE(Node(QStringLiteral("Deductions"))->isExpanded());

    Click(Node(QStringLiteral("D3 – Work-related clothing, laundry and dry-cleaning expenses")));
    EXPECT_EQ(chosen.last(), 3801);
    EXPECT_TRUE(data()->Topic(7)->GetSelected());

    Click(Node(QStringLiteral("Income")));
    EXPECT_EQ(chosen.last(), 401);
    EXPECT_TRUE(Node(QStringLiteral("Income"))->isExpanded());
    // Expanding Income collapses Deductions, so only one of them stays open.
    EXPECT_FALSE(Node(QStringLiteral("Deductions"))->isExpanded());

    // Keyboard moves are not clicks.
    const int before = chosen.size();
    // The key press moves the current row, but chosen must not grow.
    QTest::keyClick(frame->navigatorTreeView, Qt::Key_Down);
    EXPECT_EQ(chosen.size(), before);

    // Collapsing a topic that holds the selection calls nothing.
    Click(Node(QStringLiteral("1 – Salary or wages")));
    const int afterClick = chosen.size();
    // The callback count must stay where the click left it.
    frame->SelectNodeByName(QStringLiteral("Tax offsets"), false, true);
    EXPECT_EQ(chosen.size(), afterClick);
}

TEST_F(NavigatorFrameTest, NumberedQuestionsShareACaptionColumn)
{
    frame->SelectItemByScreenID(3901);   // a question of the topic that is none of the rows below
    // NodeText joins the question number and caption with an en dash; a question without a number
    // shows only its caption.
    EXPECT_EQ(TNavigatorFrame::NodeText(data()->Topic(7)->Question(0)), QStringLiteral("D1 – Work-related car expenses"));
    EXPECT_EQ(TNavigatorFrame::NodeText(data()->Topic(7)->Question(16)), QStringLiteral("Deduction summary"));
    QTreeWidget *tree = frame->navigatorTreeView;
    tree->scrollToItem(Node(QStringLiteral("Deductions")));
    // The scroll's repaint must finish before the viewport is grabbed.
    QApplication::processEvents();
    const QImage img = tree->viewport()->grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The first and last drawn (dark) columns of a row between two x values.
    auto inked = [&img](const QRect &row, int from, int to) {
        // -1 in both fields means no dark pixel was found in the range.
        QPair<int, int> span{-1, -1};
        // The range is clamped to the image, so a negative start or an end past the width is safe.
        for (int x = std::max(from, 0); x < std::min(to, img.width()); ++x)
            for (int y = row.top() + 1; y < row.bottom(); ++y)
                if (img.pixelColor(x, y).lightness() < 100) {
                    if (span.first < 0)
                        span.first = x;
                    span.second = x;
                    // One dark pixel is enough to mark a column, so the rest of it is skipped.
                    break;
                }
        return span;
    };
    // Numbers of every width end at one point and the captions start at
    // the column after it; a question without number starts at the left.
    const QStringList numbered{QStringLiteral("D1 – Work-related car expenses"),
                               QStringLiteral("D2 – Work-related travel expenses"),
                               QStringLiteral("D10 – Australian film industry incentives")};
    QList<int> captionStarts, numberStarts, numberEnds;
    for (const QString &text : numbered) {
        QTreeWidgetItem *node = Node(text);
        ASSERT_NE(node, nullptr) << text.toStdString();
        const QRect row = tree->visualItemRect(node);
        // Everything left of this x counts as the number, everything right of it as the caption.
        const int column = row.left() + 20 + 2;
        numberStarts << inked(row, 0, column).first;
        numberEnds << inked(row, 0, column).second;
        captionStarts << inked(row, column, img.width()).first;
    }
    // Captions must start within 2 px of each other whatever the width of the number.
    EXPECT_NEAR(captionStarts[0], captionStarts[2], 2);
    EXPECT_EQ(numberEnds[0], numberEnds[1]);
    EXPECT_EQ(numberEnds[0], numberEnds[2]);
    // Right-aligned numbers end together, so D10 starts further left than D1.
    EXPECT_LT(numberStarts[2], numberStarts[0]);   // the wider number reaches further left
    const QRect summary = tree->visualItemRect(Node(QStringLiteral("Deduction summary")));
    // An unnumbered question's text starts within 4 px of its row's left edge.
    EXPECT_LE(inked(summary, 0, img.width()).first, summary.left() + 4);
    EXPECT_GE(summary.left(), 19);   // the topic's indent holds its arrow
    // The pixel near the bottom-right corner must be the light grey (235, 235, 235).
    EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(235, 235, 235));
}
