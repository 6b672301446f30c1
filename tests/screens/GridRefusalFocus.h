#pragma once
// After a page refuses Next because of a grid's cell, the user is put on that
// cell. On a real X display and through the real message box: once the
// window has the focus back (by itself, as a window manager gives it, or by
// a click on the cell while another window had it), what the user types
// goes into the cell at fault and no other cell changes
// (tests/support/RefusedCellCheck.h).
//
// A family's table is a list of TRefusalCase rows run by RunRefusal; the
// suite's name has "OnXDisplay" in it, so ctest runs it on its own X server.
#include "tests/screens/ScreenFlow.h"
#include "tests/support/BoxCloser.h"
#include "tests/support/RealDisplay.h"
#include "tests/support/RefusedCellCheck.h"

#include "framework/XGrid.h"

#include <gmock/gmock.h>

#include <optional>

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

    // Runs a case every way back into the window; one line a difference.
    // The window kept: the message is answered by a script, with no window
    // of its own, so the check puts the user on the cell while the window
    // is active (a window manager that gives the focus back at once).
    std::vector<std::string> RunRefusal(const TRefusalCase &c)
    {
        QStringList failures;
        for (TBackIntoWindow back :
             {TBackIntoWindow::AlreadyThere, TBackIntoWindow::ByTheWindow, TBackIntoWindow::ByAClickFromAnotherWindow})
            for (const QString &f : RunRefusal(c, back))
                failures << QString::fromUtf8(c.name) + QStringLiteral(", ") + BackName(back) + QStringLiteral(": ") +
                        f;
        return Failures(failures);
    }

private:
    QStringList RunRefusal(const TRefusalCase &c, TBackIntoWindow back)
    {
        Preset(c.preset);
        ShowFresh(c.page);
        if (!ActivateAsAWindowManagerWould(window_.get()))
            return {QStringLiteral("the window did not become active")};
        for (const QString &step : c.before.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString fault = Step(step); !fault.isEmpty())
                return {fault};
        auto *grid = Control<TXGrid>(c.grid);
        if (!grid)
            return {QStringLiteral("no grid ") + c.grid};

        std::optional<BoxCloser> boxes;
        if (back != TBackIntoWindow::AlreadyThere)
            boxes.emplace();
        dialogs_.clear();
        const auto messages = [&] { return boxes ? boxes->Texts() : dialogs_.texts(); };
        QTest::mouseClick(frame_->BtnNext, Qt::LeftButton);
        SettleEvents();
        if (Shown() != c.page)
            return {QStringLiteral("Next was not refused: page %1 shown").arg(Shown())};
        if (messages().size() != 1 || !messages().value(0).startsWith(c.message))
            return {QStringLiteral("messages [%1]").arg(messages().join(QLatin1String(" | ")))};
        QStringList failures = TypeIntoTheCellAtFault(window_.get(), grid, back, c.col, c.row, c.typed, c.stored);
        if (messages().size() != 1)
            failures << QStringLiteral("messages after typing [%1]").arg(messages().join(QLatin1String(" | ")));
        return failures;
    }
};

}  // namespace dulo::test
