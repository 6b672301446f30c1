#pragma once
// The notice on the capital gains consequences of ceasing to be a resident.
#include "modules/shell/ModuleScreen.h"

namespace dulo::cgt {

class TQCGT_60 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_60(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void NextClick(QObject *sender);
};

}  // namespace dulo::cgt
