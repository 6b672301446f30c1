#pragma once
// What the user meets after a page's check refused a table's cell and put
// them on it: they come back into the window (it kept the focus; a window
// manager gives it back; a click on the cell while another window had it),
// type, and leave the cell by Tab. The text must land in the cell at fault
// and no other cell of the table may change. Shared by the program's and
// the modules' refusal tables (run on a real X display).
#include "tests/support/BoxCloser.h"
#include "tests/support/TestSupport.h"

#include "framework/XGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>

namespace dulo::test {

enum class TBackIntoWindow { AlreadyThere, ByTheWindow, ByAClickFromAnotherWindow };

inline QString BackName(TBackIntoWindow back)
{
    switch (back) {
    case TBackIntoWindow::AlreadyThere: return QStringLiteral("window kept");
    case TBackIntoWindow::ByTheWindow: return QStringLiteral("window back");
    case TBackIntoWindow::ByAClickFromAnotherWindow: return QStringLiteral("click from another window");
    }
    return QString();
}

// Lets what the last step posted (moves, repaints) happen.
inline void SettleEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Makes a window the active one, as a window manager does when a box closes
// or the user comes back to the window.
inline bool ActivateAsAWindowManagerWould(QWidget *window)
{
    window->activateWindow();
    const bool active = QTest::qWaitForWindowActive(window);
    SettleEvents();
    return active;
}

inline QStringList AllCells(const TXGrid *grid)
{
    QStringList cells;
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c)
            cells << grid->Cells(c, r);
    return cells;
}

// The cell a check refused, what the user types there and what it then
// holds, and the start of the check's message.
struct TCellAtFault {
    int col, row;
    QString typed, stored, message;
};

// Runs a case every way back into the window; one line a difference, named
// by the case and the way.
inline QStringList EveryWayBack(const char *name, const std::function<QStringList(TBackIntoWindow)> &run)
{
    QStringList failures;
    for (TBackIntoWindow back :
         {TBackIntoWindow::AlreadyThere, TBackIntoWindow::ByTheWindow, TBackIntoWindow::ByAClickFromAnotherWindow})
        for (const QString &f : run(back))
            failures << QString::fromUtf8(name) + QStringLiteral(", ") + BackName(back) + QStringLiteral(": ") + f;
    return failures;
}

// Comes back into `window` as `back` says, after a check put the user on
// cell (col, row) of `grid`; then types `typed` and Tab at the keyboard
// focus. One line a difference from what the user should meet: standing on
// the cell with its editor focused, the cell holding `stored`, every other
// cell as it was.
inline QStringList TypeIntoTheCellAtFault(QWidget *window, TXGrid *grid, TBackIntoWindow back, int col, int row,
                                          const QString &typed, const QString &stored)
{
    QStringList failures;
    if (row >= grid->RowCount() || col >= grid->ColCount())
        return {QStringLiteral("the table has %1 rows, %2 columns").arg(grid->RowCount()).arg(grid->ColCount())};
    QStringList cells = AllCells(grid);
    QWidget elsewhere;
    switch (back) {
    case TBackIntoWindow::AlreadyThere:
        if (!window->isActiveWindow())
            return {QStringLiteral("the window lost the focus")};
        break;
    case TBackIntoWindow::ByTheWindow:
        if (!ActivateAsAWindowManagerWould(window))
            return {QStringLiteral("the window did not become active again")};
        break;
    case TBackIntoWindow::ByAClickFromAnotherWindow:
        elsewhere.resize(200, 80);
        elsewhere.show();
        if (!ActivateAsAWindowManagerWould(&elsewhere))
            return {QStringLiteral("the other window did not become active")};
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
        if (!QTest::qWaitForWindowActive(window))
            return {QStringLiteral("the click did not bring the window back")};
        SettleEvents();
        break;
    }
    if (grid->Col() != col || grid->Row() != row)
        failures << QStringLiteral("the user stands on cell %1, %2").arg(grid->Col()).arg(grid->Row());
    if (!grid->InplaceEditor() || !grid->InplaceEditor()->hasFocus())
        return failures << QStringLiteral("the cell's editor does not have the focus");

    // As the keyboard does: into whatever has the focus.
    QTest::keyClicks(QApplication::focusWidget(), typed);
    if (QWidget *now = QApplication::focusWidget())
        QTest::keyClick(now, Qt::Key_Tab);
    SettleEvents();

    cells[row * grid->ColCount() + col] = stored;
    const QStringList now = AllCells(grid);
    for (int i = 0; i < now.size() && i < cells.size(); ++i)
        if (now[i] != cells[i])
            failures << QStringLiteral("cell %1, %2 holds \"%3\", expected \"%4\"")
                            .arg(i % grid->ColCount())
                            .arg(i / grid->ColCount())
                            .arg(now[i], cells[i]);
    return failures;
}

// Presses Next with the mouse on page `page` and, when the page refused it
// with one message (starting as the cell says), comes back into `window` and
// types into the cell at fault of the grid `grid` finds. The message is
// answered by a real box; with the window kept, by the script instead: it
// has no window of its own, so the window stays active while the check puts
// the user on the cell (a window manager that gives the focus back at once).
inline QStringList PressNextThenTypeIntoTheCell(QWidget *window, QAbstractButton *next, ScriptedDialogs &script,
                                                const std::function<int()> &shown, int page,
                                                const std::function<TXGrid *()> &grid, TBackIntoWindow back,
                                                const TCellAtFault &cell)
{
    std::optional<BoxCloser> boxes;
    if (back != TBackIntoWindow::AlreadyThere)
        boxes.emplace();
    script.clear();
    const auto messages = [&] { return boxes ? boxes->Texts() : script.texts(); };
    QTest::mouseClick(next, Qt::LeftButton);
    SettleEvents();
    if (shown() != page)
        return {QStringLiteral("Next was not refused: page %1 shown").arg(shown())};
    if (messages().size() != 1 || !messages().value(0).startsWith(cell.message))
        return {QStringLiteral("messages [%1]").arg(messages().join(QLatin1String(" | ")))};
    TXGrid *table = grid();
    if (!table)
        return {QStringLiteral("no grid after Next")};
    QStringList failures = TypeIntoTheCellAtFault(window, table, back, cell.col, cell.row, cell.typed, cell.stored);
    if (messages().size() != 1)
        failures << QStringLiteral("messages after typing [%1]").arg(messages().join(QLatin1String(" | ")));
    return failures;
}

}  // namespace dulo::test
