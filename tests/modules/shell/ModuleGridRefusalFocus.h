#pragma once
// After a module's page refuses Next because of a table's cell, the user is
// put on that cell. On a real X display and through the real message box:
// once the window has the focus back (by itself, as a window manager gives
// it, or by a click on the cell while another window had it), what the user
// types goes into the cell at fault and no other cell of the table changes.
// The same when the window had the focus back before the check put the user
// on the cell (a message answered without a window of its own stands for a
// window manager that gives it back at once).
//
// A module's table is a list of TModuleRefusalCase rows run by RunRefusal in
// a fixture made from the module's own (ModuleGridRefusalFocus<Fixture>);
// the suite's name has "OnXDisplay" in it, so ctest runs it on its own X
// server.
#include "tests/modules/shell/ModuleFixture.h"
#include "tests/support/BoxCloser.h"
#include "tests/support/RealDisplay.h"

#include "framework/XGrid.h"
#include "store/DuloFields.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dulo::test {

struct TModuleRefusalCase {
    const char *name;
    // Shows the page, its table filled, from an empty store and no window.
    std::function<void()> show;
    QString grid;     // the table's control name
    int col, row;     // the cell at fault
    QString typed;    // what the user types there, then Tab
    QString stored;   // what the cell then holds
    QString message;  // the start of the refusal's message
};

template <class Fixture> class ModuleGridRefusalFocus : public Fixture {
protected:
    void SetUp() override
    {
        if (!OnRealDisplay())
            GTEST_SKIP() << "needs a real X display (ctest starts one)";
        Fixture::SetUp();
    }

    // Runs a case every way back into the window; one line a difference.
    std::vector<std::string> RunRefusal(const TModuleRefusalCase &c)
    {
        QStringList failures;
        for (Back back : {Back::AlreadyThere, Back::ByTheWindow, Back::ByAClickFromAnotherWindow})
            RunRefusal(c, back, failures);
        std::vector<std::string> lines;
        for (const QString &f : failures)
            lines.push_back(f.toStdString());
        return lines;
    }

private:
    enum class Back { AlreadyThere, ByTheWindow, ByAClickFromAnotherWindow };

    // Makes the main window the active one, as a window manager does when a
    // box closes or the user comes back to the window.
    bool GiveTheWindowTheFocusBack()
    {
        this->main_->activateWindow();
        const bool active = QTest::qWaitForWindowActive(this->main_.get());
        Settle();
        return active;
    }

    // Lets what the last step posted (moves, repaints) happen.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    static QStringList AllCells(const TXGrid *grid)
    {
        QStringList cells;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                cells << grid->Cells(c, r);
        return cells;
    }

    TXGrid *ShownGrid(const QString &name) const
    {
        TChildForm *screen = this->frame_ ? this->frame_->CurrentScreen() : nullptr;
        return screen ? screen->findChild<TXGrid *>(name) : nullptr;
    }

    void RunRefusal(const TModuleRefusalCase &c, Back back, QStringList &failures)
    {
        const QString name = QString::fromUtf8(c.name) +
            (back == Back::AlreadyThere      ? QStringLiteral(", window kept: ")
                 : back == Back::ByTheWindow ? QStringLiteral(", window back: ")
                                             : QStringLiteral(", click from another window: "));
        const auto fail = [&](const QString &what) { failures << name + what; };
        this->main_.reset();
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        c.show();
        if (!this->main_ || this->Shown() <= 0)
            return fail(QStringLiteral("the page was not shown"));
        const int page = this->Shown();
        if (!GiveTheWindowTheFocusBack())
            return fail(QStringLiteral("the window did not become active"));
        if (!ShownGrid(c.grid))
            return fail(QStringLiteral("no grid ") + c.grid);

        std::optional<BoxCloser> boxes;
        if (back != Back::AlreadyThere)
            boxes.emplace();
        this->dialogs_.clear();
        const auto messages = [&] { return boxes ? boxes->Texts() : this->dialogs_.texts(); };
        QTest::mouseClick(this->frame_->BtnNext, Qt::LeftButton);
        Settle();
        if (this->Shown() != page)
            return fail(QStringLiteral("Next was not refused: page %1 shown").arg(this->Shown()));
        if (messages().size() != 1 || !messages().value(0).startsWith(c.message))
            return fail(QStringLiteral("messages [%1]").arg(messages().join(QLatin1String(" | "))));
        TXGrid *grid = ShownGrid(c.grid);
        if (!grid)
            return fail(QStringLiteral("no grid ") + c.grid + QStringLiteral(" after Next"));
        if (c.row >= grid->RowCount() || c.col >= grid->ColCount())
            return fail(
                QStringLiteral("the table has %1 rows, %2 columns").arg(grid->RowCount()).arg(grid->ColCount()));
        QStringList cells = AllCells(grid);

        QWidget elsewhere;
        if (back == Back::AlreadyThere) {
            if (!this->main_->isActiveWindow())
                return fail(QStringLiteral("the window lost the focus"));
        } else if (back == Back::ByTheWindow) {
            if (!GiveTheWindowTheFocusBack())
                return fail(QStringLiteral("the window did not become active again"));
        } else {
            elsewhere.resize(200, 80);
            elsewhere.show();
            elsewhere.activateWindow();
            if (!QTest::qWaitForWindowActive(&elsewhere))
                return fail(QStringLiteral("the other window did not become active"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(c.col, c.row).center());
            if (!QTest::qWaitForWindowActive(this->main_.get()))
                return fail(QStringLiteral("the click did not bring the window back"));
            Settle();
        }
        if (grid->Col() != c.col || grid->Row() != c.row)
            fail(QStringLiteral("the user stands on cell %1, %2").arg(grid->Col()).arg(grid->Row()));
        if (!grid->InplaceEditor() || !grid->InplaceEditor()->hasFocus())
            return fail(QStringLiteral("the cell's editor does not have the focus"));

        // Types into whatever has the keyboard focus, as the keyboard does,
        // and leaves the cell by Tab.
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return fail(QStringLiteral("nothing has the keyboard focus"));
        QTest::keyClicks(focus, c.typed);
        if (QWidget *now = QApplication::focusWidget())
            QTest::keyClick(now, Qt::Key_Tab);
        Settle();

        cells[c.row * grid->ColCount() + c.col] = c.stored;
        const QStringList now = AllCells(grid);
        for (int i = 0; i < now.size() && i < cells.size(); ++i)
            if (now[i] != cells[i])
                fail(QStringLiteral("cell %1, %2 holds \"%3\", expected \"%4\"")
                         .arg(i % grid->ColCount())
                         .arg(i / grid->ColCount())
                         .arg(now[i], cells[i]));
        if (messages().size() != 1)
            fail(QStringLiteral("messages after typing [%1]").arg(messages().join(QLatin1String(" | "))));
    }
};

}  // namespace dulo::test
