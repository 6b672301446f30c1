#pragma once
// The unapplied net capital losses carried from earlier income years, split
// into losses from collectables and other losses. A zero is never stored: a
// box left holding 0 is emptied.
#include "modules/shell/ModuleScreen.h"

namespace dulo {
class TTaxEdit;
}

namespace dulo::cgt {

class TQCGT_56 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_56(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void ChildFormYesNoClick(QObject *sender);
    void ProceedsEditExit();
    void CostsEditExit();

    TTaxEdit *ProceedsEdit = nullptr;
    TTaxEdit *CostsEdit = nullptr;
};

}  // namespace dulo::cgt
