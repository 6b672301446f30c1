#pragma once
// T9: the tax offset on net medical expenses over the threshold, with the
// table of expenses whose downloaded rows are kept apart from typed ones.
#include "framework/MyGrids.h"
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

void RegisterMedicalExpensesScreens();

// The offset on a total of net medical expenses: 20% above the threshold,
// rounded to the even dollar, never below 0.
long double MedicalExpensesOffset(long double netTotal);

// Page 6301 for a resident.
class TQT8_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQT8_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6301 for a non-resident (recorded as 6303).
class TQ40_02 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ40_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6302: the expenses table.
class TQ40_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ40_01(QWidget *parent = nullptr);
    ~TQ40_01() override;

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;
    TTextLbl *TextLbl3 = nullptr;
    TTextLbl *AttentionBox = nullptr;

    void BeforeSave() override;
    // Works the net column and the offset (field 221) out.
    void WorkOutTable();

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InsertNewRowDefaults(int row);
    GridEventResult EnterCell(int col, int row);

    QString savedText_;
    bool cellEntered_ = false;
    bool popup_ = false;
    bool skip_ = false;
    bool ready_ = false;
};

}  // namespace dulo
