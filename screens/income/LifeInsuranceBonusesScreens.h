#pragma once
// Bonuses from life insurance companies and friendly societies (item 22):
// the question and the table of assessable bonuses, which sets the item's
// amount and code.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TXGrid;

// Page 2501.
class TQ18_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ18_01(QWidget *parent = nullptr);
};

// Page 2502.
class TQ18_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ18_02(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
