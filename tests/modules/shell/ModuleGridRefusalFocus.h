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
#include "tests/support/RefusedCellCheck.h"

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
        std::vector<std::string> lines;
        for (TBackIntoWindow back :
             {TBackIntoWindow::AlreadyThere, TBackIntoWindow::ByTheWindow, TBackIntoWindow::ByAClickFromAnotherWindow})
            for (const QString &f : RunRefusal(c, back))
                lines.push_back(
                    (QString::fromUtf8(c.name) + QStringLiteral(", ") + BackName(back) + QStringLiteral(": ") + f)
                        .toStdString());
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

        std::optional<BoxCloser> boxes;
        if (back != TBackIntoWindow::AlreadyThere)
            boxes.emplace();
        this->dialogs_.clear();
        const auto messages = [&] { return boxes ? boxes->Texts() : this->dialogs_.texts(); };
        QTest::mouseClick(this->frame_->BtnNext, Qt::LeftButton);
        SettleEvents();
        if (this->Shown() != page)
            return {QStringLiteral("Next was not refused: page %1 shown").arg(this->Shown())};
        if (messages().size() != 1 || !messages().value(0).startsWith(c.message))
            return {QStringLiteral("messages [%1]").arg(messages().join(QLatin1String(" | ")))};
        TXGrid *grid = ShownGrid(c.grid);
        if (!grid)
            return {QStringLiteral("no grid ") + c.grid + QStringLiteral(" after Next")};
        QStringList failures = TypeIntoTheCellAtFault(this->main_.get(), grid, back, c.col, c.row, c.typed, c.stored);
        if (messages().size() != 1)
            failures << QStringLiteral("messages after typing [%1]").arg(messages().join(QLatin1String(" | ")));
        return failures;
    }
};

}  // namespace dulo::test
