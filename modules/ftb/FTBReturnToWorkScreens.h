#pragma once
// Return to work: each period in which the lower income earner returned to
// paid work after a child came into care (one return-to-work worksheet
// each) and the other employment-related income received in it.
#include "modules/ftb/FTBClaimScreen.h"

#include <QDate>

class QComboBox;

namespace dulo {
class TTaxEdit;
}

namespace dulo::ftb {

// Screen 60: claim a return to work.
class TQFTB_RTW01 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_RTW01(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 61: one return-to-work period.
class TQFTB_RTW02 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_RTW02(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void NextClick();
    void PeriodCheck();
    bool PeriodBlank() const;

    QComboBox *LowerIncomeEarnerComboBox = nullptr;
    QComboBox *DependantComboBox = nullptr;
    QComboBox *ReturnToWorkCodeComboBox = nullptr;
    TTaxEdit *DateStoppedPaidWorkTaxEdit = nullptr;
    TTaxEdit *DateReturnedToWorkTaxEdit = nullptr;
    TTaxEdit *PeriodNumberTaxEdit = nullptr;
    TTaxEdit *SpouseNumberTaxEdit = nullptr;
    TTaxEdit *LIENumberTaxEdit = nullptr;
    TTaxEdit *DependantNumberTaxEdit = nullptr;
    TTextLbl *AttentionLbl = nullptr;

private:
    void MarkPeriod();
    QList<int> dependantNumbers_;
};

// Screen 62: other employment-related income in the period?
class TQFTB_RTW03 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_RTW03(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 63: the periods of other employment-related income (field 717).
class TQFTB_RTW04 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_RTW04(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void IncomeCheck();
    // The date test of one cell; false (the message shown) when refused.
    bool DateTest(int col, int row);

    TXGrid *XGrid1 = nullptr;

private:
    QString earner_;
    QDate stopped_, returned_;
};

// Screen 64: another period.
class TQFTB_RTW05 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_RTW05(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

void RegisterReturnToWorkScreens();

}  // namespace dulo::ftb
