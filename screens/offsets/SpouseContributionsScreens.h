#pragma once
// T7: the tax offset for super contributions made on behalf of a spouse with
// a low income: the conditions, the spouse's details and income, the
// contributions and the offset.
#include "screens/offsets/SeniorAustraliansScreens.h"

namespace dulo {

void RegisterSpouseContributionsScreens();

// The offset on `contributions` for a spouse whose assessable income plus
// reportable fringe benefits is `income`, in whole dollars (half up).
long SpouseContributionsOffset(long double income, long double contributions);

// The spouse-details checks of the contributions item's spouse screen.
const QList<TSpouseCheck> &SpouseContributionsChecks();

class TQr6_01 : public TQuestionScreen {  // 6101: contributions made?
    Q_OBJECT
public:
    explicit TQr6_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQr6_02 : public TQuestionScreen {  // 6102: the conditions
    Q_OBJECT
public:
    explicit TQr6_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQR6_02a : public TSpouseDetailsScreen {  // 6103: the spouse and income
    Q_OBJECT
public:
    explicit TQR6_02a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FullYearClicked() override;

private:
    bool overLimit_ = false;
};

class TQr6_03 : public TQuestionScreen {  // 6104: the contributions
    Q_OBJECT
public:
    explicit TQr6_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQr6_04 : public TQuestionScreen {  // 6105: the offset
    Q_OBJECT
public:
    explicit TQr6_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQr6_05 : public TQuestionScreen {  // 6106: income too high
    Q_OBJECT
public:
    explicit TQr6_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQR6_01_NOSPOUSE : public TQuestionScreen {  // 6107: no spouse
    Q_OBJECT
public:
    explicit TQR6_01_NOSPOUSE(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
