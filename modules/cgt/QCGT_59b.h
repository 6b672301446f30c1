#pragma once
// The non-assessable payments worksheet of a trust interest (page 2028):
// the payments of one CGT event make one receipt.
#include "modules/cgt/QCGT_59a.h"

namespace dulo::cgt {

class TQCGT_59b : public TQCGT_59a {
    Q_OBJECT
public:
    explicit TQCGT_59b(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
};

}  // namespace dulo::cgt
