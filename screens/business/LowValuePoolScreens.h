#pragma once
// The project pool question of item 15 and the low-value pool (worksheet 1
// of type 5), reached from the depreciation summary or from deduction D6.
#include "screens/business/BusinessItemScreens.h"

class QAbstractButton;

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;

// Pages 1734 and 1739.
class TQUCA_01 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQUCA_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 4101.
class TQLPD_01 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQLPD_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    bool businessOnly_ = false;
    bool answeredYes_ = false;
};

// Pages 1749 and 4102.
class TQLPD_02 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQLPD_02(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;

private:
    void Recompute();
    void YesNoClicked(QAbstractButton *box);
    void LeaveCheck();
    void Next(QObject *sender);
    QString ReviewKey() const;
    bool yesRefusalShown_ = false;
};

// Pages 1750 and 4103.
class TQLPD_03 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQLPD_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void Apportion();
};

// Goes to the low-value pool's return page, or to the next section's first
// screen when none is set.
void ReturnFromLowValuePool(QObject *sender);

}  // namespace dulo
