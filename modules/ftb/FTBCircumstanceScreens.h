#pragma once
// A dependant's circumstances: the state at the start of the claim, the
// shared care calculator, and the table of changes through the year, which
// is kept consistent as the user edits it.
#include "modules/ftb/FTBClaimScreen.h"

#include <QDate>

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;
class QLabel;
class QWidget;

namespace dulo {
class TTaxEdit;
}

namespace dulo::ftb {

// The first day the claim covers for a dependant: the birth when after 1 July
// 2007, else 1 July 2007.
QDate DependantDayZero(const QDate &born);

// One status of the change table: the event that starts it (entered while
// it is off), the one that ends it, and its initial-code field.
struct TCircumstance {
    const char *startEvent;
    const char *endEvent;
    const char *textOff;
    const char *textOn;
    int field;
};
const std::vector<TCircumstance> &Circumstances();
// The other event of a pair; empty for care changes and death.
QString OppositeEvent(const QString &event);

// Screen 32: the dependant's initial circumstances.
class TQFTB_49 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_49(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void CheckVal();

    QComboBox *ftEdComboBox = nullptr, *ssComboBox = nullptr, *awolComboBox = nullptr, *aussieComboBox = nullptr,
              *peComboBox = nullptr;
    TTaxEdit *TaxEditFTEd = nullptr, *TaxEditSS = nullptr, *TaxEditAWOL = nullptr, *TaxEditAussie = nullptr,
             *TaxEditPE = nullptr;
    TTaxEdit *TaxEditAgreedPer = nullptr;
    TTaxEdit *tedAWOLDate = nullptr;
    QRadioButton *rbFullCare = nullptr, *rbNoCare = nullptr, *rbSharedCare = nullptr;
    QPushButton *btnCalculate = nullptr;

private:
    void ComboChanged(QComboBox *combo, TTaxEdit *code);
    void ComboChosen(QComboBox *combo);
    void CareTyped();
    QDate born_;
};

// Screen 34: the shared care calculator.
class TQFTB_35 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_35(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void ButtonCalcClick();

    TTaxEdit *edtNightsInCare = nullptr;
    TTaxEdit *edtNightsInPeriod = nullptr;
    QLabel *lblResult = nullptr;

private:
    QString result_;
    int percentage_ = -1;
};

// Screen 33: the change-of-circumstance table (field 732).
class TQFTB_13_Alternative : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_13_Alternative(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    // The checks after a row changed; false when one of them changed or
    // refused something. Without report, no message is shown.
    bool RowCheck(int row, bool report = true);

    TXGrid *XGrid1 = nullptr;
    TTextLbl *MessageLbl = nullptr;
    TTextLbl *AttentionLbl = nullptr;

private:
    void DropDown(int row, QStringList &list);
    void EnterCell(int col, int row);
    bool ExitCell(int col, int row);
    bool Redundancy(bool report);
    bool SameDay(bool report);
    bool CarePercentages(int checkedRow, bool report);
    bool DeathLast(bool report);
    void SortByDate();
    // Data rows in date order (ties in table order).
    QList<int> RowsByDate() const;
    QDate RowDate(int row) const;
    bool RowFilled(int row) const;
    QDate dayZero_;
    QString enteredText_;
    int careBefore_ = 0;
};

void RegisterCircumstanceScreens();

}  // namespace dulo::ftb
