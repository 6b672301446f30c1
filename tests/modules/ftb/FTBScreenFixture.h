#pragma once
// The family module's frame with its own claim screens, and the steps a
// user takes on them.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/XGrid.h"
#include "modules/ftb/FTBModule.h"
#include "store/TextVariables.h"

namespace dulo::test {

class FTBScreenTest : public ModuleTest {
protected:
    shell::TModuleConfig Config() override { return ftb::FTBModuleConfig(); }
    void SetUp() override
    {
        ModuleTest::SetUp();
        RegisterTextVariables();
    }

    template <class T> T *Screen() const { return dynamic_cast<T *>(frame_->CurrentScreen()); }
    template <class T> T *Control(const char *name) const
    {
        return frame_->CurrentScreen()->findChild<T *>(QLatin1String(name));
    }
    TXGrid *Grid(const char *name = "XGrid1") const { return Control<TXGrid>(name); }
    // Fills the grid's data rows from row 1 (the rest are emptied).
    static void Rows(TXGrid *grid, const QList<QStringList> &rows)
    {
        for (int row = 1; row < grid->RowCount(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                grid->SetCells(col, row, row - 1 < rows.size() && col < rows[row - 1].size() ? rows[row - 1][col]
                                                                                               : QString());
    }
    void Yes() { Click(frame_->BtnYes); }
    void No() { Click(frame_->BtnNo); }
    void Next() { Click(frame_->BtnNext); }
    void Prev() { Click(frame_->BtnPrev); }
    // The captions of the boxes shown.
    static QStringList Captions(const ScriptedDialogs &dialogs)
    {
        QStringList captions;
        for (const MessageRequest &r : dialogs.shown())
            captions << r.caption;
        return captions;
    }
};

}  // namespace dulo::test
