#pragma once
// The business depreciation summary (by method, PP and NPP, typed or filled
// by worksheets), the reconciliation with the accounts and the small
// business entity page. All three return to the page that opened the
// summary.
#include "screens/business/BusinessItemScreens.h"

namespace dulo {

class TColorButton;
class TTaxEdit;

// Goes back to the page that opened the depreciation summary (1708 when
// none did).
void ReturnFromDepreciation(QObject *sender);

// Page 1745.
class TQDpr_Sum03 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQDpr_Sum03(QWidget *parent = nullptr);

    bool WorksheetMode() const { return worksheetMode_; }
    bool ManualFigures() const { return manualFigures_; }

protected:
    void FormShow() override;

private:
    void ApplyReadOnlyState();
    void WorksheetButton(int page, TColorButton *pressed, bool generalPoolColour);
    void Next(QObject *sender);
    QList<TTaxEdit *> Boxes(bool pools) const;

    bool worksheetMode_ = false;
    bool manualFigures_ = false;
};

// Page 1720.
class TQDprReconciledSum : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQDprReconciledSum(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1744.
class TQBus_01 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQBus_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
