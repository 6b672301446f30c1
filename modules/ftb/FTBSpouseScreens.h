#pragma once
// The claimant's spouses (one spouse worksheet each), the marital status
// over the year and the blind pension special circumstance.
#include "modules/ftb/FTBClaimScreen.h"

class QCheckBox;
class QScrollArea;
class QComboBox;
class QLineEdit;

namespace dulo {
class TTaxEdit;
}

namespace dulo::ftb {

// The name tables use for a spouse: given, other and family name and the
// tax file number (or the exemption) in brackets; empty while none of the
// names and the number is filled.
QString SpouseDisplayName(const QString &given, const QString &other, const QString &family, const QString &tfn,
                          bool exempt);

// Screen 17: a spouse at any time.
class TQFTB_05a : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_05a(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

protected:
    bool Answer(bool yes) override;
};

// Screen 18: one spouse's details (a spouse worksheet).
class TQFTB_06 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_06(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void ChildFormYesNoClick(QObject *sender);
    void CloseProc();
    // Rebuilds the hidden display name from the name parts.
    void RebuildName();

    TTaxEdit *TaxEditCalcedName = nullptr;
    TTaxEdit *TaxEditFamily = nullptr;
    TTaxEdit *TaxEditGiven1 = nullptr;
    TTaxEdit *TaxEditGiven2 = nullptr;
    TTaxEdit *TaxEditDOB = nullptr;
    TTaxEdit *TaxEditDOD = nullptr;
    TTaxEdit *TaxeditTFN = nullptr;
    QCheckBox *CheckBoxTFNExemption = nullptr;
    QCheckBox *chbSexMale = nullptr;
    QCheckBox *chbSexFemale = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QList<TTaxEdit *> Amounts;

private:
    bool NamePartsFilled() const;
    void ExemptionChanged();
    QLineEdit *TaxEditAddress() const;
};

// Screen 19: another spouse.
class TQFTB_06a : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_06a(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 20: spouse at the start, widowed or separated, blended family.
class TQFTB_06b : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_06b(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void CloseProc();

    QComboBox *cboSpouseAtStart = nullptr;
    QComboBox *cboWidowedOrSeparated = nullptr;
    QComboBox *cboBlendedFamily = nullptr;
};

// Screen 21: the marital status table (field 1250).
class TQFTB_08 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_08(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void ChildFormClose();

    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;

private:
    void EnterCell(int col, int row);
    // False keeps the focus in the cell.
    bool ExitCell(int col, int row);
};

// Screen 23: blind pension.
class TQFTB_42 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_42(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 24: blind pension periods (field 1291).
class TQFTB_43 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_43(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

    TXGrid *XGrid1 = nullptr;
};

// Screen 25: waiver information.
class TQFTB_58 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_58(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
};

void RegisterSpouseScreens();

}  // namespace dulo::ftb
