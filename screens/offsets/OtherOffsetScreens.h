#pragma once
// T14: other tax offsets: the offset on rebatable interest from the land
// transport facilities scheme or infrastructure borrowings, and the offset a
// user works out by hand for work in the joint petroleum development area.
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;

void RegisterOtherOffsetScreens();

// 30% of the interest, to the even dollar.
long double InterestOffset(long double interest);

class TQT11_01 : public TQuestionScreen {  // 6601: any other offsets?
    Q_OBJECT
public:
    explicit TQT11_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQ42_09 : public TQuestionScreen {  // 6604: the interest
    Q_OBJECT
public:
    explicit TQ42_09(QWidget *parent = nullptr);
    TTextLbl *TextLbl1 = nullptr;

protected:
    void FormShow() override;

private:
    void WorkOut();
    QString offsetText_;
};

class TQT11_04 : public TQuestionScreen {  // 6605: the hand-worked offset
    Q_OBJECT
public:
    explicit TQT11_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
