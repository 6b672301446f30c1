#pragma once
// The pages after the choice table: the small business concession
// elections (2104), the 15-year exemption list (2105) and scrip for scrip
// rollover (2106). Each writes its elections back into the assets'
// worksheets and its totals into the CGT schedule.
#include "modules/shell/ModuleScreen.h"

#include <QStringList>

namespace dulo {
class TTextLbl;
class TXGrid;
class TXGridTotals;
}

namespace dulo::cgt {

// The checks of one concession row: the message and the column to select,
// or an empty message when the row passes.
struct TConcessionFailure {
    QString message;
    int col = 0;
};
TConcessionFailure CheckConcessionRow(const QStringList &cells);

// The kinds of the asset worksheets (451-462), which keep the elections.
bool IsAssetWorksheetKind(int kind);
// The election offered on a row never elected: the small business 50%
// active asset reduction of the row's net gain (the first of the three gain
// cells that holds one), cut to the cent; empty without a gain. An asset
// the taxpayer registered as an active asset meets the conditions as far
// as the module knows them.
QString DefaultActiveAssetReduction(const QString &indexed, const QString &discount, const QString &other);

class TQCGT_64 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_64(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void LoadElections();
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void SaveElections();
    void StoreConcessionTotals();
    void XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift);

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
};

class TQCGT_65 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_65(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void FillExemptions();
    void NextClick(QObject *sender);
    void StoreExemption();

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
};

class TQCGT_66 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_66(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void FillRollovers();
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void SaveRollovers();
    void StoreRolloverTotals();
    void XGrid1Click();
    void XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void ShowLabelSection(int section);

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *YBLbl = nullptr;
};

}  // namespace dulo::cgt
