#pragma once
// The capital allowances schedule (worksheet 1 of type 13): built from the
// business depreciation worksheets and then only shown, or typed in.
#include "screens/business/BusinessItemScreens.h"

class QScrollArea;

namespace dulo {

// Page 1731.
class TQdpr_BL : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQdpr_BL(QWidget *parent = nullptr);

    QScrollArea *ScrollBox = nullptr;
    bool FromWorksheets() const { return fromWorksheets_; }

protected:
    void FormShow() override;

private:
    bool fromWorksheets_ = false;
};

}  // namespace dulo
