#pragma once
// Item 24's entry: the special professional income questions and amounts,
// whether there was any other income, and the other category 1 income
// table. The categories chosen (bits of field 552) lead from one category
// page to the next.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;

// The page after a category page of item 24 (2604, 2606, 2607, 2609): field
// 552 shifted right by (screen − 5) bits (left by one from the category
// choice on screen 4); none left goes to the next section (2701), else the
// screen moves on by the position, counted from 1, of the lowest set bit.
// A computed screen 8 has no page and also goes to the next section.
int NextOtherIncomeCategoryPage(int screen);

// Page 2601.
class TQ19_05 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ19_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2602.
class TQ19_06 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ19_06(QWidget *parent = nullptr);

    TTextLbl *ResultLbl = nullptr;
    long double ProfessionalIncome = 0;
    long double AveragingIncome = 0;

protected:
    void FormShow() override;

private:
    void Recalculate();
};

// Page 2603.
class TQ19_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ19_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2607.
class TQ19_08 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ19_08(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
