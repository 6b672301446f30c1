#pragma once
// The two tables of gains the module does not work out itself: capital
// gains in trust distributions (page 2019) and the manual calculation table
// (page 2101). The choice table reads both and writes its results into their
// hidden columns.
#include "modules/shell/ModuleScreen.h"

namespace dulo {
class TXGrid;
class TXGridTotals;
}

namespace dulo::cgt {

// The section of a manual table row by its trimmed asset type.
QString ManualRowSection(const QString &type);

class TQCGT02_04 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT02_04(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void XGrid1Click();

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
};

class TQCGT02_05 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT02_05(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void XGrid1Click();
    void XGrid1ExitCell(int col, int row, int &aCol, int &aRow, bool &enter);

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
};

}  // namespace dulo::cgt
