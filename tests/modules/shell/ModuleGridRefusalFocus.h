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
#include "tests/support/RealDisplay.h"
#include "tests/support/RefusedCellCheck.h"

#include "framework/XGrid.h"
#include "store/DuloFields.h"

#include <QApplication>
#include <QWidget>

#include <functional>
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
        std::vector<std::string> lines;
        for (const QString &f : EveryWayBack(c.name, [&](TBackIntoWindow back) { return RunRefusal(c, back); }))
            lines.push_back(f.toStdString());
        return lines;
    }

private:
    TXGrid *ShownGrid(const QString &name) const
    {
        TChildForm *screen = this->frame_ ? this->frame_->CurrentScreen() : nullptr;
        return screen ? screen->findChild<TXGrid *>(name) : nullptr;
    }

    QStringList RunRefusal(const TModuleRefusalCase &c, TBackIntoWindow back)
    {
        this->main_.reset();
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        c.show();
        if (!this->main_ || this->Shown() <= 0)
            return {QStringLiteral("the page was not shown")};
        const int page = this->Shown();
        if (!ActivateAsAWindowManagerWould(this->main_.get()))
            return {QStringLiteral("the window did not become active")};
        if (!ShownGrid(c.grid))
            return {QStringLiteral("no grid ") + c.grid};
        return PressNextThenTypeIntoTheCell(
            this->main_.get(), this->frame_->BtnNext, this->dialogs_, [this] { return this->Shown(); }, page,
            [&] { return ShownGrid(c.grid); }, back, {c.col, c.row, c.typed, c.stored, c.message});
    }
};

}  // namespace dulo::test
