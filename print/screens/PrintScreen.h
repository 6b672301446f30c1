#pragma once
// "Preview or print" (page 8103): the user ticks the parts of the return to
// print in three groups and runs them into one preview. Each ordinary box is
// named after the report that prints it, a downloaded-data box after its
// pre-fill section class; five boxes print sequences of reports.
#include "framework/Child.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QGroupBox;

namespace dulo {

class TPrintedFormsData;

class TPrint : public TChildForm {
    Q_OBJECT
public:
    explicit TPrint(QWidget *parent = nullptr);
    ~TPrint() override;

    // Whether the item of a box has anything to print.
    bool SectionHasData(const QCheckBox *box) const;
    // Loads each worksheet of a type in turn and leaves none loaded.
    static void LoadEachWorksheet(int type);

    void btnCheckClick();
    void btnUnCheckClick();
    void btnAllClick(const QString &sender);
    void btnPrinterClick();
    void btnPreviewClick();

    // The print handler's steps of the last run, for checking the order of
    // reports and pages: "run NAME", "page", "landscape", "portrait".
    const QStringList &PrintSteps() const { return steps_; }
    TPrintedFormsData *Data() const { return data_.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ChildFormShow();
    void PresetBoxes();
    void BuildDownloadedBoxes();
    void SetDownloadedStates();
    void SetItemColour(QCheckBox *box);
    QList<QCheckBox *> Boxes(const QString &group) const;
    QList<QCheckBox *> TickedBoxes() const;
    void DuloRvSystemBeforePrint();
    void DuloRvSystemPrint();
    void PageStep(const QString &item);
    void SetOrientationFor(const QString &item);
    // Runs a report by name (framed unless plainly); false when the project
    // has none.
    bool Run(const QString &name, bool boxed = true);
    void NewPage();
    void SetLandscape(bool landscape);
    void PrintBabyBonus();
    void PrintFamilyBenefit();
    void PrintWorksheets();
    void PrintAdditionalInformation();
    void PrintCapitalGains();

    std::unique_ptr<TPrintedFormsData> data_;
    QStringList steps_;
    bool shown_ = false;
};

// The steps of a run, usable without the screen.
namespace print_steps {
// Whether any capital gains worksheet has asset register rows (each is
// loaded and its register rebuilt; none is left loaded).
bool AnyAssetRegisterRows();
// Rebuilds the asset register (list 1102) of the loaded capital gains
// worksheet.
void BuildAssetRegister();
// The two "Net Income from Working" lists (2056, 2057).
void BuildWorkingIncomeLists();
// The lists the additional-information schedules print (2470, 977, 2459,
// 2471).
void BuildScheduleLists();
}  // namespace print_steps

void RegisterPrintScreens();

}  // namespace dulo
