// The typed grid with the real message boxes: a refused entry shows one box
// and keeps the cell, whatever the move that asked to leave it, and the grid
// keeps the focus after its own questions.
#include "framework/XGrid.h"
#include "tests/support/BoxCloser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace dulo;
using dulo::test::BoxCloser;

namespace {

struct Window {
    std::unique_ptr<QWidget> window;
    TXGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    TXGridTotals *totals = nullptr;
    int exits = 0;

    explicit Window(const QStringList &display, bool withTotals = false)
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        grid = new TXGrid(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(grid);
        if (withTotals) {
            totals = new TXGridTotals(window.get());
            layout->addWidget(totals);
            grid->AttachTotals(totals);
        }
        layout->addWidget(other);
        window->resize(600, 300);
        grid->SetColCount(int(display.size()));
        grid->SetDisplay(display);
        grid->OnExit = [this] { ++exits; };
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    TInplaceEdit *Editor() const { return grid->InplaceEditor(); }

    void TypeIntoCell(int col, int row, const QString &text)
    {
        grid->FocusCell(col, row, true);
        QApplication::processEvents();
        ASSERT_NE(Editor(), nullptr);
        ASSERT_TRUE(Editor()->isVisible());
        Editor()->selectAll();
        QTest::keyClicks(Editor(), text);
    }

    // Lets queued work (the focus coming back, window activation) finish.
    bool Settle(const std::function<bool()> &done)
    {
        const bool ok = QTest::qWaitFor([&] { return !QApplication::activeModalWidget() && done(); }, 3000);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return ok;
    }
};

enum class Move { Tab, Enter, Arrow, ClickCell, ClickOther };

const char *MoveName(Move m)
{
    switch (m) {
    case Move::Tab: return "Tab";
    case Move::Enter: return "Enter";
    case Move::Arrow: return "Down";
    case Move::ClickCell: return "click on another cell";
    case Move::ClickOther: return "click on another control";
    }
    return "";
}

void DoMove(Window &w, Move m)
{
    switch (m) {
    case Move::Tab: QTest::keyClick(w.Editor(), Qt::Key_Tab); break;
    case Move::Enter: QTest::keyClick(w.Editor(), Qt::Key_Return); break;
    case Move::Arrow: QTest::keyClick(w.Editor(), Qt::Key_Down); break;
    case Move::ClickCell: QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(1, 2).center()); break;
    case Move::ClickOther: QTest::mouseClick(w.other, Qt::LeftButton); break;
    }
}

const QString kOther = QStringLiteral("Other|0|0|20|0|F|F|||||0|0|0|F|F|F");

TEST(GridBoxes, ARefusedEntryShowsOneBoxAndKeepsTheCell)
{
    struct Entry {
        const char *name;
        QString def;
        QString typed;
        QString preset;   // row 2 of the checked column
        QString message;
        bool refuses;
        bool totals;
    };
    const Entry entries[] = {
        {"bad date", QStringLiteral("Date|0|2|10|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("3102"), QString(),
         QStringLiteral("Enter the date in dd/mm/yyyy format."), true, false},
        {"amount out of range", QStringLiteral("Amount|1|1|8|0|F|F|0|F|0|100|0|0|0|F|F|F"), QStringLiteral("150"), QString(),
         QStringLiteral("Value must be between 0 and 100."), true, false},
        {"pick list", QStringLiteral("Code|0|0|2|0|F|T|1|R,T|||3|1|2|R|T|F|F|F"), QStringLiteral("RT"), QString(),
         QStringLiteral("Your entry must match one of the drop-down entries."), true, false},
        {"too many digits", QStringLiteral("Num|1|1|3|0|F|F|0|T|||0|0|0|F|F|F"), QStringLiteral("-123"), QString(),
         QStringLiteral("\"Num\" exceeds allowed number of digits (3)."), true, false},
        {"column total", QStringLiteral("Tot|1|1|3|0|F|F|0|F|||0|0|0|F|F|F"), QStringLiteral("999"), QStringLiteral("999"),
         QStringLiteral("Column total of 'Tot' \rexceeds allowed number of digits (3)."), false, true},
    };
    const Move moves[] = {Move::Tab, Move::Enter, Move::Arrow, Move::ClickCell, Move::ClickOther};
    for (const Entry &e : entries)
        for (Move m : moves) {
            SCOPED_TRACE(std::string(e.name) + " then " + MoveName(m));
            BoxCloser boxes;
            Window w({e.def, kOther}, e.totals);
            if (!e.preset.isEmpty())
                w.grid->SetCells(0, 2, e.preset);
            w.TypeIntoCell(0, 1, e.typed);
            ASSERT_EQ(w.Editor()->text(), e.typed);
            DoMove(w, m);
            if (m == Move::Enter) {
                // Enter stays in the cell (it selects the text): no check yet.
                EXPECT_TRUE(w.Settle([&] { return w.grid->IsActiveControl(); }));
                EXPECT_EQ(boxes.Count(), 0);
                EXPECT_EQ(w.grid->Col(), 0);
                EXPECT_EQ(w.exits, 0);
                continue;
            }
            const bool leavesGrid = m == Move::ClickOther && !e.refuses;
            EXPECT_TRUE(w.Settle([&] { return leavesGrid ? w.other->hasFocus() : w.grid->IsActiveControl(); }));
            EXPECT_EQ(boxes.Texts(), QStringList{e.message});
            if (e.refuses) {
                EXPECT_EQ(w.grid->Col(), 0);
                EXPECT_EQ(w.grid->Row(), 1);
                EXPECT_TRUE(w.grid->IsActiveControl());
                ASSERT_TRUE(w.Editor()->isVisible());
                EXPECT_EQ(w.Editor()->EditCol, 0);
                EXPECT_EQ(w.exits, 0);
            } else {
                EXPECT_EQ(w.exits, leavesGrid ? 1 : 0);
                if (!leavesGrid) {
                    EXPECT_FALSE(w.grid->Col() == 0 && w.grid->Row() == 1);
                }
            }
        }
}

TEST(GridBoxes, LeavingWithAGoodEntryFiresExitOnce)
{
    BoxCloser boxes;
    Window w({QStringLiteral("Date|0|2|10|0|F|F|||||0|0|0|F|F|F"), kOther});
    w.TypeIntoCell(0, 1, QStringLiteral("01072007"));
    QTest::mouseClick(w.other, Qt::LeftButton);
    EXPECT_TRUE(w.Settle([&] { return w.other->hasFocus(); }));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(w.exits, 1);
    EXPECT_EQ(w.grid->Cells(0, 1), QStringLiteral("01/07/2007"));
}

TEST(GridBoxes, TheGridKeepsTheFocusAfterTheDeleteQuestion)
{
    for (QMessageBox::StandardButton answer : {QMessageBox::Ok, QMessageBox::Cancel}) {
        SCOPED_TRACE(answer == QMessageBox::Ok ? "OK" : "Cancel");
        BoxCloser boxes(answer);
        Window w({kOther});
        w.grid->SetCells(0, 1, QStringLiteral("one"));
        w.grid->SetCells(0, 2, QStringLiteral("two"));
        w.grid->FocusCell(0, 1, true);
        QApplication::processEvents();
        ASSERT_TRUE(w.Editor()->hasFocus());
        QTest::keyClick(w.Editor(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_TRUE(w.Settle([&] { return w.grid->IsActiveControl(); }));
        EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Are you sure you want to delete this row?")});
        EXPECT_TRUE(w.grid->IsActiveControl());
        EXPECT_EQ(w.grid->Cells(0, 1), answer == QMessageBox::Ok ? QStringLiteral("two") : QStringLiteral("one"));
        EXPECT_EQ(w.exits, 0);
        // Typing goes on in the cell (its text selected).
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_TRUE(w.Editor()->isVisible());
        EXPECT_EQ(w.Editor()->text(), QStringLiteral("x"));
    }
}

// After a move out of a cell, what the user types goes into the cell the
// editor then stands on with the focus: the refused cell (its text selected,
// its message shown) or the cell moved to, never another. A click into the
// window while another window is active is a move like any other: the window
// manager activates the window only after the click has arrived (and without
// one nothing activates it), yet the keys typed next reach the grid.
TEST(GridBoxes, TypingAfterAMoveGoesToTheCellWithTheFocus)
{
    struct Entry {
        const char *name;
        QString def;
        QString typed;
        QString message;  // empty: the entry passes
    };
    const Entry entries[] = {
        {"bad business number", QStringLiteral("ABN|0|3|11|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("51827364042"),
         QStringLiteral("Invalid Australian business number (ABN)")},
        {"bad tax file number", QStringLiteral("TFN|0|4|9|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("123456789"),
         QStringLiteral("Invalid tax file number (TFN)")},
        {"bad date", QStringLiteral("Date|0|2|10|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("3102"),
         QStringLiteral("Enter the date in dd/mm/yyyy format.")},
        {"amount out of range", QStringLiteral("Amount|1|1|8|0|F|F|0|F|0|100|0|0|0|F|F|F"), QStringLiteral("150"),
         QStringLiteral("Value must be between 0 and 100.")},
        {"good business number", QStringLiteral("ABN|0|3|11|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("51827364041"),
         QString()},
    };
    enum class Way { Tab, Down, Click, ClickIntoInactiveWindow };
    struct Move {
        const char *name;
        Way way;
        int col, row;  // the cell moved to when the entry passes
    };
    const Move moves[] = {
        {"Tab", Way::Tab, 1, 1},
        {"Down", Way::Down, 0, 2},
        {"click", Way::Click, 1, 1},
        {"click into the inactive window", Way::ClickIntoInactiveWindow, 1, 1},
    };
    const QString tax = QStringLiteral("Tax withheld|2|1|11|0|F|F|0|F|0|99999999||-1|0|F|F|F|");
    for (const Entry &e : entries)
        for (const Move &m : moves) {
            SCOPED_TRACE(std::string(e.name) + " then " + m.name);
            BoxCloser boxes;
            Window w({e.def, tax});
            w.TypeIntoCell(0, 1, e.typed);
            std::unique_ptr<QWidget> elsewhere;
            if (m.way == Way::ClickIntoInactiveWindow) {
                elsewhere = std::make_unique<QWidget>();
                elsewhere->resize(100, 50);
                elsewhere->show();
                elsewhere->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(elsewhere.get()));
                ASSERT_FALSE(w.grid->IsActiveControl());
            }
            switch (m.way) {
            case Way::Tab: QTest::keyClick(w.Editor(), Qt::Key_Tab); break;
            case Way::Down: QTest::keyClick(w.Editor(), Qt::Key_Down); break;
            case Way::Click:
            case Way::ClickIntoInactiveWindow:
                QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(1, 1).center());
                break;
            }
            EXPECT_TRUE(w.Settle([&] { return w.Editor()->hasFocus(); }));
            const bool refused = !e.message.isEmpty();
            EXPECT_EQ(boxes.Texts(), refused ? QStringList{e.message} : QStringList());
            const int col = refused ? 0 : m.col, row = refused ? 1 : m.row;
            EXPECT_EQ(w.grid->Col(), col);
            EXPECT_EQ(w.grid->Row(), row);
            ASSERT_TRUE(w.Editor()->isVisible());
            EXPECT_EQ(w.Editor()->EditCol, col);
            EXPECT_EQ(w.Editor()->EditRow, row);
            QWidget *focus = QApplication::focusWidget();
            EXPECT_NE(focus, nullptr);
            if (focus)
                QTest::keyClicks(focus, QStringLiteral("4000"));
            EXPECT_EQ(w.grid->Cells(col, row), QStringLiteral("4000"));
            if (refused)
                EXPECT_EQ(w.grid->Cells(1, 1), QString());
        }
}

}  // namespace
