#pragma once
// Net farm management deposits or withdrawals (item 17): the question, the
// deposits and withdrawals table, and the notice for a return without
// primary production income.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TXGrid;

// Page 1901.
class TQ12_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ12_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1902.
class TQ12_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ12_02(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

// Page 1903.
class TQ12_02a : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ12_02a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
