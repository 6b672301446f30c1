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
#include "tests/support/RealDisplay.h"
#include "tests/support/RefusedCellCheck.h"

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

    // Runs a case every way back into the window; one line a difference.
    std::vector<std::string> RunRefusal(const TRefusalCase &c)
    {
        return Failures(EveryWayBack(c.name, [&](TBackIntoWindow back) { return RunRefusal(c, back); }));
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
        if (!Control<TXGrid>(c.grid))
            return {QStringLiteral("no grid ") + c.grid};
        return PressNextThenTypeIntoTheCell(
            window_.get(), frame_->BtnNext, dialogs_, [this] { return Shown(); }, c.page,
            [&] { return Control<TXGrid>(c.grid); }, back, {c.col, c.row, c.typed, c.stored, c.message});
    }
};

}  // namespace dulo::test
