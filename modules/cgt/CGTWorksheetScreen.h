#pragma once
// What the two worksheet screens of an asset share: the asset's name, the
// three views (taxpayer view, asset register, cost base worksheet) with the
// event data panel, the two grids and their boxes, the print buttons with
// their report data module, and the show sequence that runs the asset's
// calculation afresh each time the screen is shown.
#include "modules/cgt/CGTCalc.h"
#include "modules/shell/ModuleScreen.h"

#include <QHash>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace dulo {
class TTaxEdit;
class TTextLbl;
class TXGrid;
class TXGridTotals;
}

namespace dulo::cgt {

class TCGTWorksheetPrint;

// A row of radio buttons standing for one choice of a list (read by index).
int RadioIndex(const QGroupBox *group);
void SetRadioIndex(QGroupBox *group, int index);
QGroupBox *NewRadioGroup(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds,
                         const QStringList &items, int columns);

// Column definitions of the two worksheet grids.
void DefineRegisterGrid(TXGrid *grid);
void DefineCostBaseGrid(TXGrid *grid, const QString &eventIndexTitle);
// The kind whose worksheet a worksheet page shows when the frame holds none
// (the module entered at that page).
int WorksheetKindOfPage(int page);
// A grid that only shows what the calculation wrote: no editor.
void MakeDisplayGrid(TXGrid *grid);
// Loads rows into a grid, growing it as needed.
void LoadGridRows(TXGrid *grid, const QList<QStringList> &rows);

class TCGTWorksheetScreen : public shell::TModuleScreen {
    Q_OBJECT
public:
    // Report names of the print buttons.
    static const QString kWorksheetReport;
    static const QString kRegisterReport;
    static const QString kNonAssessableReport;

    ~TCGTWorksheetScreen() override;

    void ChildFormShow(QObject *sender) override;
    // The screen serves its page again after it was left: its controls are
    // the same for every asset of its kind, and a show fills them afresh.
    bool KeptBetweenShows() const override { return true; }
    void Parked() override;
    bool Renewed() override;
    void CheckValid(QObject *sender, bool &canClose);
    void AnswerClick(QObject *sender);
    // The view selector: 0 taxpayer view, 1 asset register, 2 worksheet.
    void ViewSelectorClick();
    void SelectView(int index);
    int SelectedView() const;
    // Scrolls the worksheet view by the grid's current column.
    void WorksheetGridClick();
    // The three print buttons.
    void PrintCGTWshtBtnClick();
    void PrintAssRegtBtnClick();
    void PrintNonAssBtnClick();
    // The report data module, made at the first print.
    TCGTWorksheetPrint *PrintData() const { return print_.get(); }

    QLabel *AssetNameLbl = nullptr;
    QGroupBox *SummaryGroupBox = nullptr;
    QGroupBox *ViewSelector = nullptr;
    QWidget *EventDataPanel = nullptr;
    TTaxEdit *BaseDateEdit = nullptr;
    QGroupBox *ActiveRadioGroup = nullptr;
    QGroupBox *TypeRadioGroup = nullptr;
    QWidget *TaxpayerPanel = nullptr;
    QWidget *AssetRegisterPanel = nullptr;
    TXGrid *AssetRegisterXGrid = nullptr;
    QScrollArea *WorksheetScrollBox = nullptr;
    TXGrid *CGTWorksheetXGrid = nullptr;
    TXGridTotals *CGTWorksheetTotals = nullptr;
    TTextLbl *FirstMessageLbl = nullptr;
    TTextLbl *SecondMessageLbl = nullptr;
    QPushButton *PrintNonAssBtn = nullptr;
    QPushButton *PrintCGTWshtBtn = nullptr;
    QPushButton *PrintAssRegtBtn = nullptr;

protected:
    TCGTWorksheetScreen(QWidget *parent, const char *name, const char *selectorName, bool depreciating);
    // Builds the screen's own taxpayer view inside TaxpayerPanel.
    virtual void BuildTaxpayerView() = 0;
    // Runs the calculation and shows its result.
    virtual void Calculate() = 0;
    // The fields of the result boxes the calculation writes.
    virtual QList<int> ResultBoxes() const = 0;
    // The taxpayer view's extra parts shown with it.
    virtual void ShowTaxpayerExtras() {}
    // The per-class state kept between shows.
    virtual bool &ShownFlag() = 0;
    virtual int &SavedView() = 0;
    // Clears the shown flag; the destructors of the screen classes call it.
    void ForgetShown();

    // Shows the shared part of a result: grids, event data, the worksheet
    // view's boxes and the messages.
    void ShowCommonResult(const TAssetWorksheet &sheet);
    void SetBox(int field, long double value, bool greyed);
    TTaxEdit *Box(int field) const;
    TTaxEdit *AddBox(QWidget *parent, const QString &name, const QRect &bounds, int field, int type);

    int kind_ = 0;

private:
    void BuildCommon(const char *selectorName, bool depreciating);
    void Print(QPushButton *button, const QString &report);
    void ShowMessages(const TAssetWorksheet &sheet);

    // Opens the worksheet the frame's selection names (as the screen is made).
    void OpenSelectedWorksheet();

    std::unique_ptr<TCGTWorksheetPrint> print_;
    mutable QHash<int, TTaxEdit *> boxes_;
    bool depreciating_ = false;
    // Kept by the frame while another page shows.
    bool parked_ = false;
    // The grids' column widths and title heights as the first show fitted
    // them, for a kept screen to show its grids as a new one does.
    struct TGridShape {
        QList<int> widths;
        int titleHeight = 0;
    };
    QHash<TXGrid *, TGridShape> gridShapes_;
};

}  // namespace dulo::cgt
