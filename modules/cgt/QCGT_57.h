#pragma once
// The notice before the summary of capital gains and losses: how the choices
// of the next screen can be made.
#include "modules/shell/ModuleScreen.h"

namespace dulo::cgt {

class TQCGT_57 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_57(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
};

}  // namespace dulo::cgt
