#pragma once
// T11 and T12: the landcare and water facility offset brought forward from
// an earlier year, and the mature age worker screen that tells the user
// whether the net income from working qualifies (the offset itself is worked
// out in the tax estimate).
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;

void RegisterMatureAgeWorkerScreens();

// The section of the mature age worker text: 1 not a resident, 2 under 55 at
// the end of the income year, 3 net income from working outside 1 to 62,999,
// 4 eligible.
int MatureAgeWorkerSection(bool resident, int age, long double netIncomeFromWorking);

class TQR11_03 : public TQuestionScreen {  // 6501: an offset brought forward?
    Q_OBJECT
public:
    explicit TQR11_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQR11_04 : public TQuestionScreen {  // 6502: the amount brought forward
    Q_OBJECT
public:
    explicit TQR11_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TMAWTO_01 : public TQuestionScreen {  // 6510: net income from working
    Q_OBJECT
public:
    explicit TMAWTO_01(QWidget *parent = nullptr);
    TTextLbl *mawtoTextLbl = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
