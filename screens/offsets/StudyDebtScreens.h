#pragma once
// The HELP and Financial Supplement (SFSS) debts of section 79, screens 1 to
// 7: the questions, the detail screens that work each debt out, the choice
// after a download and the pre-filled balances.
#include "screens/offsets/OffsetScreens.h"

#include <QStringList>

class QLabel;
class QRadioButton;

namespace dulo {

class TTextLbl;

void RegisterStudyDebtScreens();

// A debt from its statement (a), later debts (b), later repayments (c) and
// the later compulsory amount (d): never below 0.
long double StudyDebt(long double a, long double b, long double c, long double d);
// The HELP debt (fields 544, 2117, 546, 547) and the Financial Supplement
// debt (824, 825, 976, 971) from the store; `round` as GetFieldVal.
long double HELPDebtOfFields(bool round);
long double FSDebtOfFields(bool round);

// The detail screens: four boxes, the attention label that follows the box
// entered, F8 showing its text, and the debt worked out on show and on
// leaving each box.
class TStudyDebtDetails : public TQuestionScreen {
    Q_OBJECT
public:
    TStudyDebtDetails(QWidget *parent, const QString &name, int helpContext);
    TTextLbl *YellowBoxLbl = nullptr;

    // The debt of the four boxes.
    long double BoxesDebt() const;

protected:
    // Declares the four boxes (names, fields) and the hooks.
    void DeclareBoxes(const QStringList &names, const QList<int> &fields, int top, int pitch = 50);
    virtual void ShowDebt() = 0;
    virtual void Entered(int box) { YellowBoxLbl->SetCurrentSection(box + 1); }
    bool eventFilter(QObject *watched, QEvent *event) override;

    QStringList boxes_;
};

class TQHECS_01 : public TQuestionScreen {  // 7901: introduction
    Q_OBJECT
public:
    explicit TQHECS_01(QWidget *parent = nullptr);
};

class TQHECS_02 : public TQuestionScreen {  // 7902: a HELP debt?
    Q_OBJECT
public:
    explicit TQHECS_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQHECS_03 : public TStudyDebtDetails {  // 7903: the HELP debt
    Q_OBJECT
public:
    explicit TQHECS_03(QWidget *parent = nullptr);
    TTextLbl *DebtLbl = nullptr;

protected:
    void FormShow() override;
    void ShowDebt() override;
};

class TQHECS_04 : public TQuestionScreen {  // 7904: a Financial Supplement debt?
    Q_OBJECT
public:
    explicit TQHECS_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQHECS_05 : public TStudyDebtDetails {  // 7905: the Financial Supplement debt
    Q_OBJECT
public:
    explicit TQHECS_05(QWidget *parent = nullptr);
    QLabel *lbDebt = nullptr;

protected:
    void FormShow() override;
    void ShowDebt() override;
    void Entered(int box) override;
};

class TQDownloadedHELPSFSSData : public TQuestionScreen {  // 7906: the choice after a download
    Q_OBJECT
public:
    explicit TQDownloadedHELPSFSSData(QWidget *parent = nullptr);
    QRadioButton *RadioButtonH = nullptr;
    QRadioButton *RadioButtonI = nullptr;
    QRadioButton *RadioButtonJ = nullptr;

protected:
    void FormShow() override;

private:
    void Answer(QObject *sender);
};

class TQPreFilledHELPSFSSData : public TQuestionScreen {  // 7907: the pre-filled balances
    Q_OBJECT
public:
    explicit TQPreFilledHELPSFSSData(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
