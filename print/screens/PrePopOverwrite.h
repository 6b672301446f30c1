#pragma once
// "Previously downloaded data detected" (page 326): asks whether to
// download again.
#include "framework/Child.h"

namespace dulo {

class TQPrePopOver : public TChildForm {
    Q_OBJECT
public:
    explicit TQPrePopOver(QWidget *parent = nullptr);
    void Answer(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool shown_ = false;
};

}  // namespace dulo
