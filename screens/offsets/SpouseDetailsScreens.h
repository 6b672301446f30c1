#pragma once
// The spouse details summary of section 77: the names, the spouse period and
// the date of birth entered elsewhere in the interview, then the spouse's
// amounts; a page of its own when no spouse was recorded.
#include "screens/offsets/SeniorAustraliansScreens.h"

#include <QString>

class QCheckBox;

namespace dulo {

void RegisterSpouseDetailsScreens();

// Page 7701: names, period, date of birth and sex (shown only).
class TSpouseScr1 : public TSpouseDetailsScreen {
    Q_OBJECT
public:
    explicit TSpouseScr1(QWidget *parent = nullptr);
    QCheckBox *ChkMale = nullptr;
    QCheckBox *ChkFemale = nullptr;

protected:
    void FormShow() override;
    void FullYearClicked() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void LeaveCheck();
};

// Page 7702: the spouse's amounts.
class TSpouseScr2 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TSpouseScr2(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7703: no spouse was recorded.
class TSpouseScr1_NOSPOUSE : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TSpouseScr1_NOSPOUSE(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
