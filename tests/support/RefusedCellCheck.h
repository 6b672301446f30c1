#pragma once
// What the user meets after a page's check refused a table's cell and put
// them on it: they come back into the window (it kept the focus; a window
// manager gives it back; a click on the cell while another window had it),
// type, and leave the cell by Tab. The text must land in the cell at fault
// and no other cell of the table may change. Shared by the program's and
// the modules' refusal tables (run on a real X display).
#include "framework/XGrid.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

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

}  // namespace dulo::test
