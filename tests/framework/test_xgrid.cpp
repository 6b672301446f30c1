#include "framework/XGrid.h"
#include "framework/ShownAmount.h"
#include "framework/ControlRoutines.h"
#include "store/DuloFields.h"
#include "store/TableLists.h"
#include "tests/support/GridTitleCheck.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <tuple>

using namespace dulo;

namespace {

// A window holding one grid, shown and active so that focus and keys work.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        grid = new TXGrid(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(grid);
        layout->addWidget(other);
        window->resize(600, 300);
    }

    void Show(const QStringList &display, int cols)
    {
        grid->SetColCount(cols);
        grid->SetDisplay(display);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    TInplaceEdit *Editor() { return grid->InplaceEditor(); }

    void TypeIntoCell(int col, int row, const QString &text)
    {
        grid->FocusCell(col, row, true);
        QApplication::processEvents();
        ASSERT_NE(Editor(), nullptr);
        ASSERT_TRUE(Editor()->isVisible());
        Editor()->selectAll();
        QTest::keyClicks(Editor(), text);
    }

    std::unique_ptr<QWidget> window;
    TXGrid *grid = nullptr;
    QLineEdit *other = nullptr;
};

const QString kAmount = QStringLiteral("Amount|1|1|8|0|F|F|2|F|||0|0|0|F|F|F");

TEST_F(GridTest, TypedZeroShowsTwoDecimalsAndTotalsAsMarker)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F"), kAmount}, 2);
    TypeIntoCell(1, 1, QStringLiteral("0"));
    grid->FocusCell(1, 2, true);   // leaving the cell checks and rewrites it
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("0.00"));
    EXPECT_EQ(grid->ColumnTotal(1), 0.0011L);
    EXPECT_EQ(grid->TotalText(1), QStringLiteral("0.00"));
    EXPECT_TRUE(grid->Modified);
    EXPECT_TRUE(dialogs.shown().empty());

    // One decimal: "0.0" is not one of the typed-zero texts.
    grid->SetDisplay({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Amount|1|1|8|0|F|F|1|F|||0|0|0|F|F|F")});
    grid->SetCells(1, 1, QStringLiteral("0.0"));
    EXPECT_EQ(grid->ColumnTotal(1), 0);
}

TEST_F(GridTest, TypingRespectsTheColumnLimits)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F"), kAmount}, 2);
    // Length 8 with 2 decimals: after five digits only the separator may follow.
    TypeIntoCell(1, 1, QStringLiteral("1234567"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("12345"));
    QTest::keyClicks(Editor(), QStringLiteral(".999"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("12345.99"));
    QTest::keyClicks(Editor(), QStringLiteral("-a"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("12345.99"));

    const TXGridColumnDef &d = grid->ColumnDefs()[1];
    EXPECT_EQ(d.LargestValue(), 99999.99L);
    EXPECT_EQ(d.SmallestValue(), 0);
    grid->SetCells(1, 2, QStringLiteral("123456.5"));
    int c = 1, r = 3;
    grid->FocusCell(1, 2, true);
    grid->TakeCurrentDef(1);
    EXPECT_FALSE(grid->ValidateCell(c, r));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Value must be between 0.00 and 99999.99."));
}

TEST_F(GridTest, DefinitionLinesAndDefaults)
{
    Show({QStringLiteral("Code|2|0|2|0|F|T|1|R,T|||3|1|2|R|T|F|F|T")}, 2);
    const TXGridColumnDef &d = grid->ColumnDefs()[0];
    EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("Code"));
    EXPECT_EQ(d.TitleAlign, 2);
    EXPECT_TRUE(d.HasButton);
    EXPECT_EQ(d.TextCase, 1);
    EXPECT_TRUE(CharInSet(d.CharSet, QLatin1Char('R')));
    EXPECT_FALSE(CharInSet(d.CharSet, QLatin1Char('X')));
    EXPECT_EQ(d.ListKind, TXGridListKind::PickList);
    ASSERT_TRUE(d.PickList);
    EXPECT_EQ(*d.PickList, (QStringList{QStringLiteral("R"), QStringLiteral("T")}));
    EXPECT_TRUE(d.Sortable);
    EXPECT_FALSE(d.NoTotal);
    // A column without a line: a 30-character text column titled "Title".
    const TXGridColumnDef &e = grid->ColumnDefs()[1];
    EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("Title"));
    EXPECT_EQ(e.ColType, ctText);
    EXPECT_EQ(e.MaxLength, 30);
    EXPECT_TRUE(e.CharSet.none());
    EXPECT_FALSE(e.Sortable);

    EXPECT_THROW(ParseCharSet(QStringLiteral("AB,C")), EInvalidSet);
    const TCharSet set = ParseCharSet(QStringLiteral("A..C, ,,"));
    EXPECT_TRUE(set.test('B'));
    EXPECT_TRUE(set.test(' '));
    EXPECT_TRUE(set.test(','));
    EXPECT_FALSE(set.test('D'));
}

TEST_F(GridTest, PickListMustMatch)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Code|0|0|2|0|F|T|1|R,T|||3|1|2|R|T|F|F|F"), QStringLiteral("Other|0|0|20|0|F|F|||||0|0|0|F|F|F")}, 2);
    TypeIntoCell(0, 1, QStringLiteral("x"));
    EXPECT_EQ(Editor()->text(), QString());   // not in the character set
    grid->SetCells(0, 1, QStringLiteral("RT"));
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(grid->Col(), 0);   // refused
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Your entry must match one of the drop-down entries.")});
    grid->SetCells(0, 1, QStringLiteral("T"));
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(GridTest, DatesTypedAsDigits)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Date|0|2|10|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Other|0|0|20|0|F|F|||||0|0|0|F|F|F")}, 2);
    TypeIntoCell(0, 1, QStringLiteral("010708"));
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("01/07/2008"));
    grid->SetCells(0, 2, QStringLiteral("31/02/2008"));
    grid->FocusCell(0, 2, true);
    grid->FocusCell(1, 2, true);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Enter the date in dd/mm/yyyy format.")});
}

TEST_F(GridTest, BusinessNumberColumn)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("ABN|0|3|11|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Other|0|0|20|0|F|F|||||0|0|0|F|F|F")}, 2);
    TypeIntoCell(0, 1, QStringLiteral("51827364041"));
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("51 827 364 041"));
    grid->SetCells(0, 2, QStringLiteral("51827364042"));
    grid->FocusCell(0, 2, true);
    grid->FocusCell(1, 2, true);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Invalid Australian business number (ABN)")});
}

TEST_F(GridTest, CtrlDeleteAndCtrlInsert)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F")}, 1);
    grid->SetRowCount(2);   // the title row and one data row
    grid->SetCells(0, 1, QStringLiteral("only row"));
    grid->FocusCell(0, 1, true);
    QApplication::processEvents();
    dialogs.answer(mrOk);
    QTest::keyClick(Editor(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Are you sure you want to delete this row?")});
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 1), QString());
    EXPECT_TRUE(grid->Modified);

    grid->SetCells(0, 1, QStringLiteral("a"));
    QTest::keyClick(Editor(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 1), QString());
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("a"));

    dialogs.clear();
    grid->DoNotDelete = true;
    QTest::keyClick(Editor(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Row deletion not allowed on this grid")});
    EXPECT_EQ(grid->RowCount(), 3);
}

TEST_F(GridTest, ListStorageKeepsRowsAndSources)
{
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Source|0|0|20|0|T|F|||||0|0|0|F|F|F"),
          QStringLiteral("Flag|0|0|1|0|T|F|||||0|0|0|F|F|F")},
         3);
    grid->SetCells(0, 1, QStringLiteral("Bank A"));
    grid->SetCells(1, 1, QStringLiteral("0"));
    grid->SetCells(2, 1, QStringLiteral("Y"));
    grid->SetCells(0, 3, QStringLiteral("Bank B"));
    grid->SetCells(1, 3, QStringLiteral("3"));
    grid->SetCells(2, 3, QStringLiteral("N"));
    QStringList list;
    grid->SaveToList(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("Bank A"), QStringLiteral("0"), QStringLiteral("Y"), QStringLiteral("Bank B"),
                                 QStringLiteral("3"), QStringLiteral("N")}));

    AllocateFieldStore();
    SetFieldLst(1332, list);
    TXGrid other;
    other.SetColCount(3);
    other.SetRowCount(5);
    other.SetCells(0, 4, QStringLiteral("stale"));
    other.LoadFromList(GetFieldLst(1332));
    EXPECT_EQ(other.Cells(0, 2), QStringLiteral("Bank B"));
    EXPECT_EQ(other.Cells(1, 2), QStringLiteral("3"));
    EXPECT_EQ(other.Cells(0, 4), QString());
    EXPECT_EQ(other.RowCount(), 5);
    FreeFieldStore();

    // Many rows grow the grid.
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("r%1").arg(i) << QStringLiteral("3") << QStringLiteral("N");
    grid->LoadFromList(&many);
    EXPECT_EQ(grid->RowCount(), 31);
    grid->LoadFromList(nullptr);
    EXPECT_TRUE(grid->RowIsEmpty(30));
}

TEST_F(GridTest, TitleClicksSort)
{
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|T"), QStringLiteral("Amount|1|1|8|0|F|F|0|F|||0|0|0|F|F|T")}, 2);
    const QStringList names = {QStringLiteral("b"), QString(), QStringLiteral("A"), QStringLiteral("a")};
    for (int i = 0; i < 4; ++i) {
        grid->SetCells(0, i + 1, names[i]);
        grid->SetCells(1, i + 1, QString::number(i + 1));
    }
    auto column = [this](int c) {
        QStringList out;
        for (int r = 1; r <= 4; ++r)
            out << grid->Cells(c, r);
        return out;
    };
    grid->TitleClick(0);
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(grid->SortDirection(), QStringLiteral("ASC"));
    grid->TitleClick(0);
    EXPECT_EQ(grid->SortDirection(), QStringLiteral("DESC"));
    EXPECT_EQ(column(0).first(), QStringLiteral("b"));
    grid->TitleClick(0);
    EXPECT_EQ(grid->SortDirection(), QStringLiteral("ASC"));

    // Descending on numbers: a row with an empty amount stays where it was.
    grid->SetCells(1, 1, QStringLiteral("5"));
    grid->SetCells(1, 2, QString());
    grid->SetCells(1, 3, QStringLiteral("7"));
    grid->SetCells(0, 4, QString());
    grid->SetCells(1, 4, QString());
    grid->SortOnColumn(1, 3);
    EXPECT_EQ(column(1).mid(0, 3), (QStringList{QStringLiteral("7"), QString(), QStringLiteral("5")}));
    EXPECT_EQ(grid->RowCount(), 5);
}

TEST(StringGrid, EmptinessTests)
{
    TMyStringGrid g;
    g.SetFixedCols(0);
    g.SetColCount(4);
    struct Case {
        QStringList cells;
        bool partly;
        int firstEmpty, firstFilled;
    };
    const Case cases[] = {
        {{QStringLiteral("x"), QString(), QStringLiteral("y"), QStringLiteral("z")}, true, 1, 0},
        {{QString(), QStringLiteral("x"), QString(), QStringLiteral("y")}, true, 0, 1},
        {{QString(), QStringLiteral(" "), QString(), QStringLiteral("\t")}, false, 0, -1},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, false, -1, 0},
    };
    for (const Case &c : cases) {
        g.SetRows(1, c.cells);
        int e = 9, f = 9;
        EXPECT_EQ(g.RowIsPartlyFilled(1, e, f), c.partly) << c.cells.join(u',').toStdString();
        EXPECT_EQ(e, c.firstEmpty);
        EXPECT_EQ(f, c.firstFilled);
    }
    g.SetFixedCols(1);
    g.SetRows(2, {QStringLiteral("title"), QString(), QString(), QString()});
    EXPECT_TRUE(g.RowIsEmpty(2));

    // Shrinking keeps the data of the rows that go; growing shows it again.
    g.SetCells(1, 4, QStringLiteral("kept"));
    g.SetRowCount(3);
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("kept"));
    g.SetRowCount(5);
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("kept"));
    EXPECT_THROW(g.SetRow(5), EInvalidGridOperation);
    EXPECT_THROW(g.SetFixedRows(5), EInvalidGridOperation);

    // A row view: an empty text is written as a blank into the first empty cell.
    g.SetRows(3, {QStringLiteral("t"), QStringLiteral("a"), QString(), QString()});
    EXPECT_EQ(g.Rows(3).Add(QString()), 2);
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral(" "));
    EXPECT_TRUE(g.CellIsEmpty(2, 3));
    EXPECT_THROW(g.Rows(3).Delete(0), EInvalidGridOperation);
}

TEST_F(GridTest, SelectCellSkipsColumnsThatAreNoTabStops)
{
    Show({QStringLiteral("A|0|0|20|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("B|0|0|20|0|T|F|||||0|0|0|F|F|F"),
          QStringLiteral("C|0|0|20|0|F|F|||||0|0|0|F|F|F")},
         3);
    grid->FocusCell(0, 1, true);
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->LastEditableCol, 2);
    QApplication::processEvents();
    ASSERT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->EditCol, 2);
}

TEST_F(GridTest, TabFromTheLastEditableCellAddsARow)
{
    Show({QStringLiteral("A|0|0|20|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("B|0|0|20|0|F|F|||||0|0|0|F|F|F")}, 2);
    grid->FocusCell(1, 4, true);
    QApplication::processEvents();
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->Row(), 5);
    EXPECT_EQ(grid->Col(), 0);
}

TEST_F(GridTest, LeavingTheGridWithABadCellComesBack)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Date|0|2|10|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Other|0|0|20|0|F|F|||||0|0|0|F|F|F")}, 2);
    TypeIntoCell(0, 1, QStringLiteral("3102"));
    other->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Enter the date in dd/mm/yyyy format.")});
    EXPECT_TRUE(grid->IsActiveControl());
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(GridTest, LeftAndHomeLeaveAFreshlyEnteredCell)
{
    const QString text = QStringLiteral("T|0|0|20|0|F|F|||||0|0|0|F|F|F");
    Show({text, text, text}, 3);
    grid->SetCells(1, 1, QStringLiteral("abc"));
    grid->SetCells(2, 1, QStringLiteral("def"));
    struct Case {
        Qt::Key key;
        int caret;   // -1: the text as the cell was entered (all selected)
        int col, caretAfter;
    };
    const Case cases[] = {
        {Qt::Key_Left, -1, 1, -1}, {Qt::Key_Home, -1, 0, -1},  // leave the cell
        {Qt::Key_Left, 2, 2, 1},   {Qt::Key_Home, 2, 2, 0},    // move the caret
        {Qt::Key_Left, 0, 1, -1},                              // caret at the start
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QTest::toString(c.key));
        grid->FocusCell(2, 1, true);
        QApplication::processEvents();
        ASSERT_TRUE(Editor()->isVisible());
        ASSERT_EQ(Editor()->selectedText(), QStringLiteral("def"));
        if (c.caret >= 0)
            Editor()->setCursorPosition(c.caret);
        QTest::keyClick(Editor(), c.key);
        EXPECT_EQ(grid->Col(), c.col);
        if (c.caretAfter >= 0) {
            EXPECT_EQ(Editor()->cursorPosition(), c.caretAfter);
        }
    }
}

// The editor keeps the text it was filled with while its window is hidden;
// a cell loaded meanwhile must survive a cursor move, and what the user
// types still reaches the cell.
TEST_F(GridTest, ACursorMoveCommitsOnlyWhatWasTypedInTheEditor)
{
    const QString text = QStringLiteral("T|0|0|20|0|F|F|||||0|0|0|F|F|F");
    Show({text, text, text}, 3);
    grid->FocusCell(0, 1, true);
    QApplication::processEvents();
    ASSERT_TRUE(Editor()->isVisible());
    ASSERT_EQ(Editor()->text(), QString());

    window->hide();
    const QStringList rows = {QStringLiteral("Name"), QStringLiteral("a"), QStringLiteral("b")};
    grid->LoadFromList(&rows);
    window->show();
    QApplication::processEvents();
    grid->SetCol(2);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Name"));
    grid->SetCol(0);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Name"));

    TypeIntoCell(1, 1, QStringLiteral("typed"));
    grid->SetCol(2);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("typed"));
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Name"));
}

// A grid laid out and filled on a page not shown yet (as a screen builds
// its grids before the frame shows it): the editor never stays where the
// cells were before, with an old text.
TEST_F(GridTest, AnEditorSetUpBeforeItsPageShowsFollowsTheLayout)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *page = new QWidget(window.get());
    page->hide();
    page->setGeometry(0, 0, 600, 300);
    auto *table = new TXGrid(page);
    table->setGeometry(10, 10, 500, 200);
    const QString text = QStringLiteral("T|0|0|20|0|F|F|||||0|0|0|F|F|F");
    table->SetColCount(4);
    table->SetTitleLines(4);
    table->SetDisplay({text, text, text, text});
    table->SetRowCount(3);
    table->SetColWidths(0, 150);
    table->SetFixedCols(2);
    table->SetFixedRows(1);
    table->SetCells(2, 1, QStringLiteral("first"));
    table->SetCells(2, 1, QStringLiteral("current"));
    page->show();
    QApplication::processEvents();
    ASSERT_EQ(table->Col(), 2);
    ASSERT_EQ(table->Row(), 1);
    TInplaceEdit *editor = table->InplaceEditor();
    for (const char *when : {"shown", "focused"}) {
        SCOPED_TRACE(when);
        editor = table->InplaceEditor();
        if (editor && editor->isVisible()) {
            EXPECT_EQ(editor->geometry(), table->CellRect(2, 1));
            EXPECT_EQ(editor->text(), QStringLiteral("current"));
        }
        table->setFocus();
        QApplication::processEvents();
    }
    ASSERT_TRUE(editor && editor->isVisible());
}

TEST_F(GridTest, TypingOverSelectedTextFollowsTheColumnLimits)
{
    test::ScriptedDialogs dialogs;
    Show({kAmount, QStringLiteral("Signed|1|1|8|0|F|F|2|T|||0|0|0|F|F|F"), QStringLiteral("Short|0|0|3|0|F|F|||||0|0|0|F|F|F")},
         3);
    struct Case {
        int col;
        QString text, typed, after;
    };
    const Case cases[] = {
        {0, QStringLiteral("12345"), QStringLiteral("7"), QStringLiteral("12345")},   // only the separator may follow
        {0, QStringLiteral("12345"), QStringLiteral("."), QStringLiteral(".")},
        {0, QStringLiteral("1.5"), QStringLiteral("."), QStringLiteral("1.5")},       // a second separator
        {0, QStringLiteral("1.5"), QStringLiteral("7"), QStringLiteral("7")},
        {1, QStringLiteral("-12"), QStringLiteral("-"), QStringLiteral("-12")},       // a second minus
        {2, QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("x")},         // full length: a selection may be replaced
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " + " + c.typed.toStdString());
        grid->FocusCell(c.col, 2, true);
        grid->SetCells(c.col, 1, c.text);
        grid->FocusCell(c.col, 1, true);
        QApplication::processEvents();
        ASSERT_EQ(Editor()->selectedText(), c.text);
        QTest::keyClicks(Editor(), c.typed);
        EXPECT_EQ(Editor()->text(), c.after);
        Editor()->clear();
    }
}

TEST_F(GridTest, AnAscendingSortStopsAtATextThatDoesNotConvert)
{
    test::ScriptedDialogs dialogs;
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|T"), QStringLiteral("Amount|1|1|8|0|F|F|0|T|||0|0|0|F|F|T")}, 2);
    const QStringList names = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
    const QStringList amounts = {QStringLiteral("7"), QStringLiteral("12-5"), QStringLiteral("3")};
    for (int i = 0; i < 3; ++i) {
        grid->SetCells(0, i + 1, names[i]);
        grid->SetCells(1, i + 1, amounts[i]);
    }
    grid->TitleClick(1);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("'12-5' is not a valid floating point value")))
        << dialogs.texts().first().toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->Cells(0, i + 1), names[i]);
        EXPECT_EQ(grid->Cells(1, i + 1), amounts[i]);
    }
}

TEST(TableLists, FlatRowsAndSources)
{
    const QStringList ten = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    EXPECT_EQ(GetTableCell(&ten, 4, 1, 5), QStringLiteral("9"));
    EXPECT_EQ(GetTableCell(&ten, 5, 1, 5), QString());
    EXPECT_EQ(GetTableCell(nullptr, 0, 0, 5), QString());
    QStringList fifteen = ten + QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                            QStringLiteral("e")};
    EXPECT_FALSE(DeleteTableRow(&fifteen, 8, 1));
    EXPECT_EQ(fifteen.size(), 15);
    EXPECT_TRUE(DeleteTableRow(&fifteen, 5, 1));
    EXPECT_EQ(fifteen.mid(5, 1), QStringList{QStringLiteral("a")});

    AllocateFieldStore();
    SetFieldLst(403, QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    InsertTableColumn(403, 2, 2);
    EXPECT_EQ(*GetFieldLst(403), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("C"),
                                              QStringLiteral("D"), QString()}));
    QStringList medical(12);
    medical[11] = QStringLiteral("0");
    SetFieldLst(500, medical);
    EXPECT_TRUE(HasPrefilledHealthRows());
    FreeFieldStore();

    EXPECT_EQ(DataSourceLabel(QStringLiteral("0")), QStringLiteral("PRE-FILL"));
    EXPECT_EQ(DataSourceLabel(QStringLiteral("4")), QStringLiteral("INFORMATION ONLY"));
    EXPECT_EQ(DataSourceLabel(QStringLiteral("5")), QString());
    EXPECT_EQ(DataSourceCode(QStringLiteral("Pre-fill")), QString());
    EXPECT_EQ(DataSourceCode(QStringLiteral("GRENTLE")), QStringLiteral("1"));
}

}  // namespace

namespace {

// The painted rows of a cell of the grid's title row (between its 4-pixel
// side margins): for each row of pixels whether it has ink.
std::vector<bool> TitleInkRows(TXGrid *grid, int col)
{
    QImage image(grid->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    grid->render(&image);
    const QPoint origin = grid->viewport()->mapTo(grid, QPoint(0, 0));
    int left = origin.x();
    for (int c = 0; c < col; ++c)
        left += grid->ColWidths(c) + grid->GridLineWidth();
    const QRgb background = image.pixel(left + 1, origin.y() + 1);
    std::vector<bool> rows(grid->RowHeights(0));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = left + 4; x < left + grid->ColWidths(col) - 4 && !rows[y]; ++x)
            rows[y] = image.pixel(x, origin.y() + y) != background;
    return rows;
}

// Runs of inked rows (one per text line) and the last inked row.
std::pair<int, int> LinesAndFoot(const std::vector<bool> &rows)
{
    int lines = 0, foot = -1;
    for (int y = 0; y < int(rows.size()); ++y)
        if (rows[y]) {
            lines += y == 0 || !rows[y - 1];
            foot = y;
        }
    return {lines, foot};
}

}  // namespace

TEST_F(GridTest, TitlesBreakAtTheirLineBreaksAndShowWhole)
{
    // Lines ending in descenders: the title row holds each line in full.
    Show({QStringLiteral("Opening\rgross\rdisplaying|0|1|8|0|F|F|0|F|||0|0|0|F|F|F"),
          QStringLiteral("Paying quality\r\nyearly|0|1|8|0|F|F|0|F|||0|0|0|F|F|F")},
         2);
    grid->SetColWidths(0, 250);
    grid->SetColWidths(1, 250);
    // Where every line shows whole it ends as low as the same lines drawn
    // with all the room they need.
    for (const auto &[col, text, count] : {std::tuple{0, "Opening\ngross\ndisplaying", 3}, std::tuple{1, "Paying quality\nyearly", 2}}) {
        grid->SetTitleLines(count);
        const auto [lines, foot] = LinesAndFoot(TitleInkRows(grid, col));
        EXPECT_EQ(lines, count) << text;
        QImage free(300, 200, QImage::Format_RGB32);
        free.fill(Qt::white);
        QPainter p(&free);
        p.setFont(grid->font());
        p.setPen(Qt::black);
        p.drawText(QRect(4, 2, 242, 190), Qt::AlignTop | Qt::TextWordWrap, QString::fromLatin1(text));
        p.end();
        int freeFoot = -1;
        for (int y = 0; y < free.height(); ++y)
            for (int x = 0; x < free.width(); ++x)
                if (free.pixel(x, y) != QColor(Qt::white).rgb())
                    freeFoot = y;
        EXPECT_EQ(foot, freeFoot) << text;
    }
}

TEST_F(GridTest, FittedTitlesShowWholeWithOrWithoutRoomToSpare)
{
    const QStringList display = {QStringLiteral("Termination\rvalue|2|1|8|0|F|F|0|F|||0|0|0|F|F|F"),
                                 QStringLiteral("Opening\radjustable\rvalue|2|1|8|0|F|F|0|F|||0|0|0|F|F|F"),
                                 QStringLiteral("Net income from working from partnerships|2|1|8|0|F|F|0|F|||0|0|0|F|F|F")};
    // Room at the right, then none: a wide grid keeps its width, a narrow
    // one scrolls sideways.
    for (const int width : {560, 150}) {
        window->setFixedWidth(width + 20);
        Show(display, 3);
        grid->SetTitleLines(1);
        for (int c = 0; c < 3; ++c)
            grid->SetColWidths(c, 50);
        ASSERT_FALSE(test::CutGridTitles(grid, QString()).isEmpty());
        FitGridTitles(grid);
        EXPECT_TRUE(test::CutGridTitles(grid, QString()).isEmpty()) << width << ": "
                                                                     << test::CutGridTitles(grid, QString()).join('\n').toStdString();
        int used = 0;
        for (int c = 0; c < 3; ++c)
            used += grid->ColWidths(c) + grid->GridLineWidth();
        if (width > 500)
            EXPECT_LE(used, grid->viewport()->width()) << width;
        // A grid that scrolls sideways anyway keeps its title row as tall as
        // the titles are written (three lines) and widens the long title.
        if (width < 500)
            EXPECT_LE(grid->RowHeights(0), 3 * QFontMetrics(grid->font()).lineSpacing() + 6);
    }
}

namespace {

// The ink of a grid picture in the first `width` pixels of a cell, as a
// rectangle relative to the cell's top left corner (empty when nothing is
// drawn there).
QRect CellInk(const QImage &picture, const QRect &cell, int width)
{
    const QRgb paper = picture.pixel(cell.right() - 1, cell.bottom() - 1);
    QRect ink;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.left() + width; ++x)
            if (picture.pixel(x, y) != paper)
                ink |= QRect(x - cell.left(), y - cell.top(), 1, 1);
    return ink;
}

}  // namespace

// A grid always shows its editor over the current cell, focused or not: the
// text in it sits exactly where the grid draws the same text in a cell of
// its own, so the row under the editor does not look shifted.
TEST_F(GridTest, TheEditorsTextSitsWhereTheCellDrawsIt)
{
    const QString text = QStringLiteral("T|0|0|30|0|F|F|||||0|0|0|F|F|F");
    grid->SetColCount(2);
    grid->SetDisplay({text, text});
    grid->SetColWidths(0, 200);
    grid->SetRowCount(3);
    for (int row : {1, 2})
        grid->SetCells(0, row, QStringLiteral("Bank interest"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    other->setFocus();
    grid->FocusCell(0, 1, true);
    QApplication::processEvents();
    TInplaceEdit *editor = Editor();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_FALSE(editor->hasFocus());
    ASSERT_EQ(editor->geometry(), grid->CellRect(0, 1));
    ASSERT_EQ(editor->text(), QStringLiteral("Bank interest"));
    // The first word's ink only: neither the editor's selection nor its
    // caret after the last letter.
    editor->deselect();
    const int word = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Bank")) + 3;
    // Rows an odd and an even number of pixels taller than the text.
    const int height = grid->DefaultRowHeight();
    for (int rowHeight : {height, height + 1}) {
        SCOPED_TRACE(rowHeight);
        for (int row : {1, 2})
            grid->SetRowHeights(row, rowHeight);
        QApplication::processEvents();
        ASSERT_EQ(editor->geometry(), grid->CellRect(0, 1));
        const QImage picture = grid->viewport()->grab().toImage();
        const QRect drawn = CellInk(picture, grid->CellRect(0, 2), word);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_EQ(CellInk(picture, grid->CellRect(0, 1), word), drawn);
    }
}

namespace {

// The leftmost column of the image, between x0 and x1, where anything but
// the background is painted (-1 when nothing is).
int XGridAmountsFirstInk(const QImage &image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(x1 - 2, y0 + 1);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

}  // namespace

// An amount too wide for its cell is never shown with its leading digits
// cut (19999999.00 reading as 9999999.00): it shows whole, or its last
// digits after an ellipsis, in its cell and in the totals row.
TEST_F(GridTest, AnAmountTooWideForItsCellIsMarkedNotCut)
{
    const QFontMetrics metrics(grid->font());
    EXPECT_EQ(ShownAmount(metrics, QStringLiteral("1234.00"), 200), QStringLiteral("1234.00"));
    const QString cut = ShownAmount(metrics, QStringLiteral("19999999.00"), metrics.horizontalAdvance(QStringLiteral("9999999.00")));
    EXPECT_TRUE(cut.startsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QStringLiteral("9.00"))) << cut.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(cut), metrics.horizontalAdvance(QStringLiteral("9999999.00")));

    auto *totals = new TXGridTotals(window.get());
    totals->SetXGrid(grid);
    Show({QStringLiteral("Name|0|0|20|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Amount|1|1|14|0|F|F|2|F|||0|0|0|F|F|F")}, 2);
    const int narrow = metrics.horizontalAdvance(QStringLiteral("9999999.00")) + 3;
    grid->SetColWidths(0, 80);
    grid->SetColWidths(1, narrow);
    grid->SetCells(1, 1, QStringLiteral("19999999.00"));
    grid->SetRowCount(3);
    grid->SetCells(1, 2, QStringLiteral("19999999.00"));
    totals->setGeometry(0, 0, 80 + narrow + 20, 20);
    totals->show();
    QApplication::processEvents();

    // The cell: the ellipsis stays inside the cell, clear of its left edge,
    // where a cut number would run into it.
    const QRect cell = grid->CellRect(1, 1);
    const QImage shot = grid->viewport()->grab().toImage();
    const int ink = XGridAmountsFirstInk(shot, cell.left(), cell.right(), cell.top() + 2, cell.bottom() - 1);
    EXPECT_GT(ink, cell.left() + 1) << "the amount runs into the cell's left edge";
    // The totals row: its amount, 39999998.00, likewise.
    const int left = 1 + grid->ColWidths(0) + grid->GridLineWidth();
    const QImage bar = totals->grab().toImage();
    const int totalInk = XGridAmountsFirstInk(bar, left + 2, left + narrow, 3, totals->height() - 4);
    EXPECT_GT(totalInk, left + 3) << "the total runs into the column's left edge";
}
