#pragma once
// The baby bonus claim after the eligibility questions: the base year, the
// child's details, the claim period, the spouse's details, the spouse for
// the whole period, the amount, the transfer to the spouse with its
// calculator, and the question after an amount of $0.
#include "screens/offsets/BabyBonusScreens.h"

#include <QDate>

class QPushButton;
class QMouseEvent;

namespace dulo {

void RegisterBabyBonusDetailsScreens();

// The dates a claim period variation may take: from the later of 01/07/2007
// and the event date (the date of birth when there is none) to 30/06/2008,
// or to the fifth birthday when that is earlier.
struct TDateRange {
    QDate from;
    QDate to;
};
TDateRange VariationRange(const QDate &birth, const QDate &event);
// The days of the claim period (both ends counted, never below 0) of the
// claim loaded: 0 without a valid date of birth. The period ends the day
// before the fifth birthday at the latest.
int UnadjustedClaimPeriod();
// The transfer calculator's text: the kept text with "????" replaced by the
// spouse's amount, or by "N/A" until the three amounts are given.
QString TransferResultText(const QString &kept, bool amountsGiven, long double amount);

class TQBB_08 : public TBabyBonusScreen {  // 7919, 7933: the base year
    Q_OBJECT
public:
    explicit TQBB_08(QWidget *parent = nullptr);
    // The highest base year the other boxes take: 2004 for the user's own
    // claim, 2007 on the transferee's page.
    int HighestBaseYear() const { return Pick(2004, 2007); }

protected:
    void FormShow() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Enabling();
    void BoxLeft();
    void CalculateTax();
    void LeaveCheck();
    QString BaseYear() const;
};

class TQBB_03 : public TBabyBonusScreen {  // 7920, 7934: the child's details
    Q_OBJECT
public:
    explicit TQBB_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void Locking();
    void FollowNext(QObject *sender);
    void LeaveCheck();
};

class TQBB_07 : public TBabyBonusScreen {  // 7921, 7935: the claim period's variation
    Q_OBJECT
public:
    explicit TQBB_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    // Whether pair 0, 1 or 2 of the date boxes is open.
    bool PairOpen(int pair) const;
    void DatesLeft();
    void ShowDays();
    void LeaveCheck();
};

class TQBB_18 : public TBabyBonusScreen {  // 7936: the spouse's details
    Q_OBJECT
public:
    explicit TQBB_18(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void FollowNameChange();
    void LeaveCheck();
};

class TQBB_11 : public TBabyBonusScreen {  // 7922, 7938: the amount
    Q_OBJECT
public:
    explicit TQBB_11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_16 : public TBabyBonusScreen {  // 7924: transfer to the spouse?
    Q_OBJECT
public:
    explicit TQBB_16(QWidget *parent = nullptr);
    TTextLbl *txtResult = nullptr;
    QPushButton *btnCalculate = nullptr;

protected:
    void FormShow() override;

private:
    void FollowYes();
    void WorkOutResult();
    bool AmountsGiven() const;
    QString keptText_;
};

class TQBB_17 : public TBabyBonusScreen {  // 7937: the spouse for the whole period?
    Q_OBJECT
public:
    explicit TQBB_17(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_17a : public TBabyBonusScreen {  // 7990: transferred in the base year?
    Q_OBJECT
public:
    explicit TQBB_17a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBBConfirm : public TBabyBonusScreen {  // 7992: an amount of $0
    Q_OBJECT
public:
    explicit TQBBConfirm(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
