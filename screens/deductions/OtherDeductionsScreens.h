#pragma once
// Interest and dividend deductions, gifts, the cost of managing tax affairs,
// film industry incentives, the deductible amount of the undeducted purchase
// price of foreign pensions, and other deductions: each a question followed
// by a table whose total becomes the item's amount.
#include "screens/deductions/DeductionTables.h"

namespace dulo {

class TTaxEdit;

// Page 4201.
class TQ29_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ29_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 4202.
class TQ29_02a : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ29_02a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 4203.
class TQ29_02 : public TDeductionTableScreen {
    Q_OBJECT
public:
    explicit TQ29_02(QWidget *parent = nullptr);
};

// Page 4301.
class TQ30_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ30_01(QWidget *parent = nullptr);
};

// Page 4302.
class TQ30_02 : public TDeductionTableScreen {
    Q_OBJECT
public:
    explicit TQ30_02(QWidget *parent = nullptr);
};

// Page 4501.
class TQ32_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ32_01(QWidget *parent = nullptr);
};

// Page 4502.
class TQ32_02 : public TDeductionTableScreen {
    Q_OBJECT
public:
    explicit TQ32_02(QWidget *parent = nullptr);

protected:
    void NextPassed() override;
};

// Page 4601.
class TQ27_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ27_01(QWidget *parent = nullptr);
};

// Page 4602.
class TQ27_02 : public TDeductionTableScreen {
    Q_OBJECT
public:
    explicit TQ27_02(QWidget *parent = nullptr);
};

// Page 4701.
class TQ31_03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ31_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 4702: the foreign pensions of the foreign income item, of which only
// the deductible amount is edited here.
class TQ31_04 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ31_04(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
    void NextPassed() override;

private:
    void XGrid1KeyUp();
};

// Page 4703.
class TQ31_05 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ31_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5001.
class TQ33_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ33_01(QWidget *parent = nullptr);
};

// Page 5002.
class TQ33_02 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ33_02(QWidget *parent = nullptr);
    TXGrid *ExpensesXGrid = nullptr;
    TTextLbl *AttentionTextLbl = nullptr;
    TTaxEdit *TaxEdit1 = nullptr;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;
};

}  // namespace dulo
