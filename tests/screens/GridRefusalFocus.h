#pragma once
// After a page refuses Next because of a grid's cell, the user is put on that
// cell. On a real X display and through the real message box: once the
// window has the focus back (by itself, as a window manager gives it, or by
// a click on the cell while another window had it), what the user types
// goes into the cell at fault and no other cell changes.
//
// A family's table is a list of TRefusalCase rows run by RunRefusal; the
// suite's name has "OnXDisplay" in it, so ctest runs it on its own X server.
#include "tests/screens/ScreenFlow.h"
#include "tests/support/BoxCloser.h"
#include "tests/support/RealDisplay.h"

#include "framework/XGrid.h"

#include <gmock/gmock.h>

namespace dulo::test {

struct TRefusalCase {
    const char *name;
    QString preset;       // fixture inputs (tests/store/RecalcFixture.h)
    int page;             // the page whose Next is refused
    QString grid;         // the grid's control name
    int col, row;         // the cell at fault
    QString typed;        // what the user types there, then Tab
    QString stored;       // what the cell then holds
    QString message;      // the start of the refusal's message
    QString before = {};  // flow steps on the page before Next
};

class GridRefusalFocusOnXDisplay : public ScreenFlowTest {
protected:
    void SetUp() override
    {
        if (!OnRealDisplay())
            GTEST_SKIP() << "needs a real X display (ctest starts one)";
        ScreenFlowTest::SetUp();
    }

    // Makes the main window the active one, as a window manager does when a
    // box closes or the user comes back to the window.
    void GiveTheWindowTheFocusBack()
    {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        Settle();
    }

    // Lets what the last step posted (moves, repaints) happen.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Types into whatever has the keyboard focus, as the keyboard does, and
    // leaves the cell by Tab.
    static void TypeAtTheFocus(const QString &text)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the keyboard focus";
        QTest::keyClicks(focus, text);
        if (QWidget *now = QApplication::focusWidget())
            QTest::keyClick(now, Qt::Key_Tab);
        Settle();
    }

    static QStringList AllCells(const TXGrid *grid)
    {
        QStringList cells;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                cells << grid->Cells(c, r);
        return cells;
    }

    enum class Back { ByTheWindow, ByAClickFromAnotherWindow };

    // Runs a case both ways back into the window; one line a difference.
    std::vector<std::string> RunRefusal(const TRefusalCase &c)
    {
        QStringList failures;
        for (Back back : {Back::ByTheWindow, Back::ByAClickFromAnotherWindow})
            RunRefusal(c, back, failures);
        return Failures(failures);
    }

private:
    void RunRefusal(const TRefusalCase &c, Back back, QStringList &failures)
    {
        const QString name = QString::fromUtf8(c.name) +
            (back == Back::ByTheWindow ? QStringLiteral(", window back: ")
                                       : QStringLiteral(", click from another window: "));
        const auto fail = [&](const QString &what) { failures << name + what; };
        Preset(c.preset);
        ShowFresh(c.page);
        GiveTheWindowTheFocusBack();
        for (const QString &step : c.before.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString fault = Step(step); !fault.isEmpty())
                return fail(fault);
        auto *grid = Control<TXGrid>(c.grid);
        if (!grid)
            return fail(QStringLiteral("no grid ") + c.grid);

        BoxCloser boxes;
        QTest::mouseClick(frame_->BtnNext, Qt::LeftButton);
        Settle();
        if (Shown() != c.page)
            return fail(QStringLiteral("Next was not refused: page %1 shown").arg(Shown()));
        if (boxes.Count() != 1 || !boxes.Texts().value(0).startsWith(c.message))
            return fail(QStringLiteral("messages [%1]").arg(boxes.Texts().join(QLatin1String(" | "))));
        if (c.row >= grid->RowCount())
            return fail(QStringLiteral("the table has %1 rows").arg(grid->RowCount()));
        QStringList cells = AllCells(grid);

        QWidget elsewhere;
        if (back == Back::ByTheWindow) {
            GiveTheWindowTheFocusBack();
        } else {
            elsewhere.resize(200, 80);
            elsewhere.show();
            elsewhere.activateWindow();
            if (!QTest::qWaitForWindowActive(&elsewhere))
                return fail(QStringLiteral("the other window did not become active"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(c.col, c.row).center());
            if (!QTest::qWaitForWindowActive(window_.get()))
                return fail(QStringLiteral("the click did not bring the window back"));
            Settle();
        }
        if (grid->Col() != c.col || grid->Row() != c.row)
            fail(QStringLiteral("the user stands on cell %1, %2").arg(grid->Col()).arg(grid->Row()));
        if (!grid->InplaceEditor() || !grid->InplaceEditor()->hasFocus())
            return fail(QStringLiteral("the cell's editor does not have the focus"));
        TypeAtTheFocus(c.typed);
        const int at = c.row * grid->ColCount() + c.col;
        cells[at] = c.stored;
        const QStringList now = AllCells(grid);
        for (int i = 0; i < now.size() && i < cells.size(); ++i)
            if (now[i] != cells[i])
                fail(QStringLiteral("cell %1, %2 holds \"%3\", expected \"%4\"")
                         .arg(i % grid->ColCount())
                         .arg(i / grid->ColCount())
                         .arg(now[i], cells[i]));
        if (boxes.Count() != 1)
            fail(QStringLiteral("messages after typing [%1]").arg(boxes.Texts().join(QLatin1String(" | "))));
    }
};

}  // namespace dulo::test
