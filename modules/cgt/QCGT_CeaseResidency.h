#pragma once
// The question whether the taxpayer ceased to be an Australian resident
// during the year: Yes leads to the ceasing-residency notice (page 2088),
// No to the shares question (page 2006). It binds no field.
#include "modules/shell/ModuleScreen.h"

namespace dulo::cgt {

class TQCGT_CeaseResidency : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_CeaseResidency(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void AnswerClick(QObject *sender);
};

}  // namespace dulo::cgt
