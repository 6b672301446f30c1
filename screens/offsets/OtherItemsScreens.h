#pragma once
// A1 under 18, A2 part-year tax-free threshold and A3 family trust
// distribution tax: the other items after C1, ending at the other items
// summary.
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;

void RegisterOtherItemsScreens();

// The months of the income year that count for a part-year threshold and the
// date the threshold rests on: `became` and `stopped` are the dates the
// taxpayer became and stopped being a resident (texts; blank or unreadable
// ones count as absent, and both do when a government pension was received).
struct TPartYearThreshold {
    int months = 0;       // 0: the full threshold
    QString dateKept;     // the date of change kept in field 124
    int Threshold() const;  // (months, or 12) × 500, at most 6000
};
TPartYearThreshold PartYearThreshold(const QString &became, const QString &stopped, bool pension);
// Works the threshold out from fields 513, 515 and 458 into 123, 124, 125
// and 975; returns the threshold shown.
int CalcPartYearThreshold();

class TQ46_01 : public TQuestionScreen {  // 7001: an exemption category?
    Q_OBJECT
public:
    explicit TQ46_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQ46_02 : public TQuestionScreen {  // 7002: excepted income
    Q_OBJECT
public:
    explicit TQ46_02(QWidget *parent = nullptr);
    TTextLbl *exceptedIncomeTextLbl = nullptr;
    void DoCalc();

protected:
    void FormShow() override;

private:
    void LeaveCheck();
};

class TQ46_03 : public TQuestionScreen {  // 7003: 18 or older
    Q_OBJECT
public:
    explicit TQ46_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQ47_01 : public TQuestionScreen {  // 7101: residency changed?
    Q_OBJECT
public:
    explicit TQ47_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQ47_02 : public TQuestionScreen {  // 7102: the dates of change
    Q_OBJECT
public:
    explicit TQ47_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void LeaveCheck();
};

class TQ47_02b : public TQuestionScreen {  // 7103: a government pension?
    Q_OBJECT
public:
    explicit TQ47_02b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQ47_02a : public TQuestionScreen {  // 7105: the threshold
    Q_OBJECT
public:
    explicit TQ47_02a(QWidget *parent = nullptr);
    TTextLbl *TextLbl1 = nullptr;

protected:
    void FormShow() override;

private:
    int threshold_ = 6000;
};

class TQA5_01 : public TQuestionScreen {  // 7201: family trust distributions?
    Q_OBJECT
public:
    explicit TQA5_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQA5_02 : public TQuestionScreen {  // 7202: the distributions and deductions
    Q_OBJECT
public:
    explicit TQA5_02(QWidget *parent = nullptr);
    void WorkOutAmount();

protected:
    void FormShow() override;
};

}  // namespace dulo
