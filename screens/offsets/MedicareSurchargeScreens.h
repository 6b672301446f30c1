/*
 * Declares the Medicare levy surcharge question screens, pages 7501 to 7510, and
 * RegisterMedicareSurchargeScreens, which RegisterOffsetScreens calls to add them to the frame's
 * screen registry. Each screen is a TQuestionScreen that takes an optional parent and overrides
 * FormShow. Only TQM2_04 keeps extra state: a scroll area, a spouse full-year check box and
 * private helpers for its own leave check.
 */
#pragma once
// M2: the Medicare levy surcharge questions around the policy grids.
#include "screens/offsets/OffsetScreens.h"

class QCheckBox;
class QScrollArea;

namespace dulo {

void RegisterMedicareSurchargeScreens();

// Page 7501.
class TQM2_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7503.
class TQM2_03 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7504.
class TQM2_02A : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_02A(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7505: the spouse and the spouse's income.
class TQM2_04 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_04(QWidget *parent = nullptr);
    // Public, unlike the check box below, and null until something assigns it.
    QScrollArea *ScrollBox1 = nullptr;

protected:
    void FormShow() override;

private:
    void ShowForBox(bool full, bool onShow);
    void LeaveCheck();
    QCheckBox *chkSpouseFullYear = nullptr;
};

// Page 7508.
class TQM2_15 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_15(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7510.
class TQM2_06 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
