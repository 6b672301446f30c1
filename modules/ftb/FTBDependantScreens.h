#pragma once
// The dependant children, one dependant worksheet each: name, birth, study
// and overseas answers, periods overseas, the child's income when it
// matters, the size of the birth, and whether there is another child.
#include "modules/ftb/FTBClaimScreen.h"

class QCheckBox;
class QRadioButton;

namespace dulo {
class TTaxEdit;
}

namespace dulo::ftb {

// Given and other names and family name, then the date of birth in
// brackets; empty while the family name or the date of birth is blank.
QString DependantDisplayName(const QString &given, const QString &other, const QString &family,
                             const QString &born);

// Screen 27: one dependant's details.
class TQFTB_09 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_09(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void ChildFormYesNoClick(QObject *sender);
    void CheckValid();
    void RebuildName();

    TTaxEdit *ID = nullptr;
    TTaxEdit *TaxEditFamily = nullptr;
    TTaxEdit *TaxEditGiven1 = nullptr;
    TTaxEdit *TaxEditGiven2 = nullptr;
    TTaxEdit *TaxEditDOB = nullptr;
    QCheckBox *chbMale = nullptr, *chbFemale = nullptr;
    QCheckBox *chbStudyYes = nullptr, *chbStudyNo = nullptr;
    QCheckBox *chbLongOverseasYes = nullptr, *chbLongOverseasNo = nullptr;
    QCheckBox *chbOverseasYes = nullptr, *chbOverseasNo = nullptr;
};

// Screen 28: the dependant's periods overseas (field 747).
class TQFTB_39 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_39(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;
};

// Screen 29: whether the dependant's open departure was permanent.
class TQFTB_40 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_40(QWidget *parent);

protected:
    bool Answer(bool yes) override;

private:
    QString departure_;
};

// Screen 30: the dependant's income.
class TQFTB_11 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_11(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void Cdlg();

    QList<TTaxEdit *> Amounts;   // 725, 718, 719, 720, 723, 724
};

// Screen 31: the dependant does not qualify.
class TQFTB_12 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_12(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

    TTextLbl *AttentionLbl = nullptr;
};

// Screen 35: single or multiple birth.
class TQFTB_14 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_14(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

    QList<QRadioButton *> Births;
};

// Screen 36: another dependant.
class TQFTB_15 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_15(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Opens the current dependant's worksheet in the frame (none: nothing).
void OpenCurrentDependant(bool showPanel);

void RegisterDependantScreens();

}  // namespace dulo::ftb
