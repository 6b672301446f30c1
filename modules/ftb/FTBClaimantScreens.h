#pragma once
// The claimant's own details: the income the return does not hold, the
// periods overseas since 1 July 2004 and whether the last departure was
// permanent. The overseas table's check serves the dependants' table too.
#include "modules/ftb/FTBClaimScreen.h"

class QComboBox;

namespace dulo {
class TTaxEdit;
}

namespace dulo::ftb {

// The check of a periods-overseas table (departure, return) when its
// screen is left; false when the user is kept on the screen (the message
// shown, the offending row selected, the leave-allowed flag cleared).
bool CheckOverseasPeriods(TXGrid *grid, bool dependant);

// Screen 13: the claimant's income and overseas questions.
class TQFTB_05 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_05(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void ChildFormYesNoClick(QObject *sender);
    void CheckValid();

    TTaxEdit *TEPB = nullptr;
    TTaxEdit *TEFI = nullptr;
    TTaxEdit *TEME = nullptr;
    QComboBox *overseasThisYearComboBox = nullptr;
    QComboBox *periodOverseasExceedsMaxToReceivePartsAAndBComboBox = nullptr;
};

// Screen 14: the claimant's periods overseas (field 1249).
class TQFTB_28 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_28(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void FinalCheck();

    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;
};

// Screen 15: whether the open departure was permanent.
class TQFTB_41 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_41(QWidget *parent);

protected:
    bool Answer(bool yes) override;

private:
    QString departure_;
};

// The attention section of a cell of an overseas table.
int OverseasAttentionSection(int col, int row);
// The departure cell of the first row of a periods list (departure, return
// pairs after the title row) without a return.
QString OpenDepartureOf(const QStringList *periods);
// Puts the departure date in place of the first "00/00/0000" of the label's
// text (the permanent-departure questions).
void ShowDepartureDate(TTextLbl *label, const QString &departure);

void RegisterClaimantScreens();

}  // namespace dulo::ftb
