// When the grid moves the user to its first cell, on a real X display: only
// when it becomes its window's focus control (Tab, Shift+Tab, a click, a
// plain setFocus, a first arrival), never when its window or a closing box
// hands the focus back, and never after a screen put the user on a cell.
#include "framework/XGrid.h"
#include "tests/support/BoxCloser.h"
#include "tests/support/RealDisplay.h"
#include "tests/support/RefusedCellCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace dulo;

namespace {

// A text column, an amount from 0 to 100 and an amount of up to 8 digits.
const QStringList kColumns = {QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F"),
                              QStringLiteral("Small|1|1|8|0|F|F|0|F|0|100|0|0|0|F|F|F"),
                              QStringLiteral("Amount|1|1|8|0|F|F|0|F|||0|0|0|F|F|F")};

class XGridFocusEntryOnXDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::OnRealDisplay())
            GTEST_SKIP() << "needs a real X display (ctest starts one)";
        window_ = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window_.get());
        before_ = new QLineEdit(window_.get());
        grid_ = new TXGrid(window_.get());
        after_ = new QLineEdit(window_.get());
        layout->addWidget(before_);
        layout->addWidget(grid_);
        layout->addWidget(after_);
        grid_->SetColCount(int(kColumns.size()));
        grid_->SetDisplay(kColumns);
        grid_->SetRowCount(5);
        window_->resize(500, 300);
        window_->show();
        Activate(window_.get());
        before_->setFocus(Qt::OtherFocusReason);
        Settle();
    }

    static void Settle() { test::SettleEvents(); }

    // Gives a window the focus, as a window manager does.
    static void Activate(QWidget *w) { ASSERT_TRUE(test::ActivateAsAWindowManagerWould(w)); }

    // Another window takes the focus, as when the user works elsewhere.
    void GoElsewhere()
    {
        elsewhere_ = std::make_unique<QWidget>();
        elsewhere_->resize(200, 80);
        elsewhere_->show();
        Activate(elsewhere_.get());
        ASSERT_FALSE(window_->isActiveWindow());
    }

    // The cell the user stands on, with the editor holding the focus.
    std::pair<int, int> Standing() const
    {
        EXPECT_TRUE(grid_->InplaceEditor() && grid_->InplaceEditor()->hasFocus());
        return {grid_->Col(), grid_->Row()};
    }

    std::unique_ptr<QWidget> window_, elsewhere_;
    QLineEdit *before_ = nullptr, *after_ = nullptr;
    TXGrid *grid_ = nullptr;
};

using Cell = std::pair<int, int>;

TEST_F(XGridFocusEntryOnXDisplay, TheUsersOwnMovesIntoTheGridEnterItAtItsFirstCell)
{
    grid_->FocusCell(2, 3, true);  // where the user was before leaving
    Settle();
    QTest::keyClick(before_, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(Standing(), Cell(0, 1)) << "Tab";

    grid_->FocusCell(2, 3, true);
    after_->setFocus(Qt::OtherFocusReason);
    Settle();
    QTest::keyClick(after_, Qt::Key_Backtab);
    Settle();
    EXPECT_EQ(Standing(), Cell(0, 1)) << "Shift+Tab";

    grid_->FocusCell(2, 3, true);
    after_->setFocus(Qt::OtherFocusReason);
    Settle();
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->CellRect(1, 2).center());
    Settle();
    EXPECT_EQ(Standing(), Cell(0, 1)) << "a click";
}

TEST_F(XGridFocusEntryOnXDisplay, TheWindowHandingTheFocusBackLeavesTheCell)
{
    // The grid had the focus on a cell when the user went elsewhere.
    grid_->PutOnCell(2, 3);
    Settle();
    ASSERT_EQ(Standing(), Cell(2, 3));
    GoElsewhere();
    Activate(window_.get());
    EXPECT_EQ(Standing(), Cell(2, 3));

    // A closing box hands the focus back to the grid that had it.
    test::BoxCloser boxes;
    grid_->SetCells(1, 3, QStringLiteral("150"));
    grid_->PutOnCell(1, 3);
    Settle();
    QTest::keyClick(grid_->InplaceEditor(), Qt::Key_Tab);  // out of range: the grid's own box
    Settle();
    EXPECT_EQ(boxes.Count(), 1);
    Activate(window_.get());
    EXPECT_EQ(Standing(), Cell(1, 3));
}

TEST_F(XGridFocusEntryOnXDisplay, ACellPutWhileTheWindowIsNotActiveIsWhereTheUserLands)
{
    // The grid has been entered before; the user left it for the box below.
    QTest::keyClick(before_, Qt::Key_Tab);
    Settle();
    after_->setFocus(Qt::OtherFocusReason);
    Settle();
    GoElsewhere();
    grid_->PutOnCell(2, 4);
    Activate(window_.get());
    EXPECT_EQ(Standing(), Cell(2, 4)) << "the window active again";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid_->Cells(2, 4), QStringLiteral("12000"));
    EXPECT_EQ(grid_->Cells(0, 1), QString());

    after_->setFocus(Qt::OtherFocusReason);
    Settle();
    GoElsewhere();
    grid_->PutOnCell(1, 2);
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->CellRect(1, 2).center());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Settle();
    EXPECT_EQ(Standing(), Cell(1, 2)) << "a click on the cell from another window";
}

TEST_F(XGridFocusEntryOnXDisplay, AGridFocusedFirstWhileTheWindowIsNotActiveIsEnteredWhenItIs)
{
    // A page shown behind a box: its grid gets the focus with the window's
    // activation, and that first arrival enters it.
    grid_->FocusCell(2, 3, true);
    GoElsewhere();
    grid_->setFocus(Qt::OtherFocusReason);
    Activate(window_.get());
    EXPECT_EQ(Standing(), Cell(0, 1));
}

}  // namespace
