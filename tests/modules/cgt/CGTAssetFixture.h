#pragma once
// Driving the capital gains asset screens in the module's frame: typing into
// the boxes and table cells of the screen shown, pressing the frame's buttons
// and reading a stored worksheet back.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <functional>

    namespace dulo::test {
    // Stores a worksheet of a kind (an asset, the schedule) with the fields the
    // function sets, as the module's screens would have saved it.
    inline void StoreCGTWorksheet(int kind, int number, const std::function<void()> &fields)
    {
        TFieldCell *cell = FieldCell(cgt::WorksheetListField(kind));
        if (cell->type != dtWorksheet || !cell->worksheets) {
            ResetFieldCell(cgt::WorksheetListField(kind), dtWorksheet);
            cell->worksheets = std::make_unique<TWorksheetList>();
        }
        EmptyCurrentWorksheetFields();
        fields();
        SaveWorksheet(kind, number);
        EmptyCurrentWorksheetFields();
    }

class CGTAssetTest : public ModuleTest {
public:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }

    // The page shown, or the page the module handed back at.
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
    template <class T> T *Get(const char *name) const
    {
        T *control = frame_->CurrentScreen() ? frame_->CurrentScreen()->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_TRUE(control) << name << " on " << ShownClass().toStdString();
        return control;
    }
    // Types as the user does (words capitalised where the box does so).
    void Type(const char *name, const QString &text)
    {
        TTaxEdit *edit = Get<TTaxEdit>(name);
        if (!edit)
            return;
        edit->clear();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    void Set(const char *name, const QString &text)
    {
        if (TTaxEdit *edit = Get<TTaxEdit>(name))
            edit->setText(text);
    }
    void Tick(const char *name, bool on = true)
    {
        if (QCheckBox *box = Get<QCheckBox>(name))
            box->setChecked(on);
    }
    void Choose(const char *name, int index)
    {
        if (QComboBox *combo = Get<QComboBox>(name))
            combo->setCurrentIndex(index);
    }
    // Fills a row of the screen's table, one text a column ("" leaves a cell empty).
    void Row(int row, const QStringList &cells, const char *grid = "XGrid1")
    {
        TXGrid *g = Get<TXGrid>(grid);
        if (!g)
            return;
        if (g->RowCount() <= row + 1)
            g->SetRowCount(row + 2);
        for (int c = 0; c < cells.size(); ++c)
            g->SetCells(c, row, cells[c]);
    }
    void Next() { Click(frame_->BtnNext); }
    void Yes() { Click(frame_->BtnYes); }
    void No() { Click(frame_->BtnNo); }
    void Prev() { Click(frame_->BtnPrev); }

    // Opens a page afresh for an asset of a kind, with a worksheet of fields
    // stored as its first (the registration screen's work done).
    void StartAsset(int page, int kind, const std::function<void()> &fields = {},
                    const QList<int32_t> &history = {2001})
    {
        main_.reset();
        shell::FailedScreenIndex = 0;
        dialogs_.clear();
        main_ = std::make_unique<shell::TMainForm>();
        shell::SetMainForm(main_.get());
        frame_ = main_->Frame();
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        if (fields) {
            EmptyCurrentWorksheetFields();
            fields();
            frame_->SaveWorksheet(kind, 1);
        }
        frame_->SelectedWorksheetType = kind;
        frame_->SelectedWorksheetNo = 1;
        frame_->EditExistingWorksheet = true;
        InterviewHistory = history;
        Go(page);
    }
    // A registered asset: description, type code and acquisition date, and
    // any further fields.
    static std::function<void()> Asset(const QString &code, const QString &acquired,
                                       const std::function<void()> &more = {})
    {
        return [=] {
            SetFieldStr(710, QStringLiteral("An Asset"));
            SetFieldStr(714, code);
            if (!acquired.isEmpty())
                SetFieldStr(726, acquired);
            if (more)
                more();
        };
    }
    // Next, and the message it showed ("" for none) with the page reached.
    QString NextMessage()
    {
        dialogs_.clear();
        Next();
        return dialogs_.texts().value(0);
    }

    // Loads worksheet `number` of a kind into the current-worksheet fields.
    void ReadWorksheet(int kind, int number) { LoadWorksheetRaw(WorksheetList(kind), number); }
    int Worksheets(int kind) const { return LastWorksheetNumber(WorksheetList(kind)); }
};

}  // namespace dulo::test
