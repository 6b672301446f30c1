#pragma once
// Registration of one asset or event of the kind being entered: starts a new
// worksheet of the kind, or reopens the asset being entered, and takes its
// description, its asset type code and its acquisition date. Next on an
// untouched screen skips the kind's asset screens.
#include "modules/shell/ModuleScreen.h"

class QComboBox;

namespace dulo {
class TTaxEdit;
class TTextLbl;
}

namespace dulo::cgt {

class TQCGT_08 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_08(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void NextClick(QObject *sender);
    void CheckValid(QObject *sender, bool &canClose);
    bool AssetEntered();
    void DescEditExit();

    TTaxEdit *DescEdit = nullptr;
    QComboBox *TypeTextComboBox = nullptr;
    TTaxEdit *DateofAcqEdit = nullptr;

private:
    void Refuse(const QString &text, QWidget *focus);
    int kind_ = 0;
};

}  // namespace dulo::cgt
