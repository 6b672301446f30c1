#pragma once
// T3: the pensioner tax offset. The screens record the code letter from the
// user's living circumstances, the spouse's details the letter needs and the
// veteran code; the amount is worked out in the tax estimate. Page 5305 is
// the veteran pension age question of the senior Australians item.
#include "screens/offsets/SeniorAustraliansScreens.h"

namespace dulo {

void RegisterPensionerOffsetScreens();

// The code letter of the ticked boxes S, P and I (empty when none) and the
// value of field 411 (S 1000, P 100, I 10).
struct TPensionerCode {
    QString letter;
    int boxes = 0;
};
TPensionerCode PensionerCode(bool s, bool p, bool i);

// The spouse-details checks of the pensioner item's spouse screen.
const QList<TSpouseCheck> &PensionerSpouseChecks();

// Page 5301: may the user claim the senior Australians offset?
class TQT3_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQT3_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5302: the pensions at item 6 decide what follows.
class TQT3_02 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQT3_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5303: the code letter boxes.
class TQ02_03 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ02_03(QWidget *parent = nullptr);
    QCheckBox *cbxS = nullptr, *cbxP = nullptr, *cbxI = nullptr;

protected:
    void FormShow() override;

private:
    QString letter_;
};

// Page 5304: the spouse's details.
class TQ02_04A : public TSpouseDetailsScreen {
    Q_OBJECT
public:
    explicit TQ02_04A(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void FullYearClicked() override;
};

// Page 5306: the veteran code.
class TQSen_02b : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQSen_02b(QWidget *parent = nullptr);
    QComboBox *cbobxVeteranCode = nullptr;

protected:
    void FormShow() override;

private:
    QString search_;
};

// Pages 5307, 5308 and 5309: notices that lead on to the next item.
class TQ02_05 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ02_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQT3_08 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQT3_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQT3_09 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQT3_09(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
