#pragma once
// The net capital gain pages: the deferment, method and loss choice table
// (page 2103), whose Next writes the choices back and computes the CGT
// schedule, and the read-only CGT schedule (page 2107), the module's last
// page.
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/shell/ModuleScreen.h"

#include <QMap>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace dulo {
class TTaxEdit;
class TTextLbl;
class TXGrid;
class TXGridTotals;
}

namespace dulo::cgt {

class TQCGT_62 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_62(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void NextClick(QObject *sender);
    void CheckValid(QObject *sender, bool &canClose);
    void Recalculate();

    void ApplyLossBtnClick();
    void DeferBtnClick();
    void MethodBtnClick();
    void RestartBtnClick();
    void XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift);

    TChoiceTable &Table() { return *table_; }

    TTextLbl *TextLbl1 = nullptr;
    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TXGrid *XGrid2 = nullptr;
    TTextLbl *TextLbl2 = nullptr;
    QLabel *NetCapGainLabel = nullptr;
    QPushButton *ApplyLossBtn = nullptr;
    QPushButton *DeferBtn = nullptr;
    QPushButton *MethodBtn = nullptr;
    QPushButton *RestartBtn = nullptr;

private:
    bool Confirm(const QString &text);
    void RegisterHooks();
    std::unique_ptr<TChoiceTable> table_;
};

class TQCGT_67 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_67(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void NextClick(QObject *sender);
    void CheckValid(QObject *sender, bool &canClose);

    QScrollArea *ScrollBox = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Boxes whose leaving scrolls to the next part, with the position.
    QMap<QObject *, int> scrollOnExit_;
};

}  // namespace dulo::cgt
