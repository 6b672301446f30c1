#pragma once
// Forestry managed investment schemes: item 23, one worksheet per forestry
// interest from which proceeds were received, with the interest's income
// worked out from the participant's amounts; and item D14, the payments made
// to schemes with the ruling that covers each interest.
#include "screens/income/ScreenEvents.h"

class QComboBox;
class QWidget;

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;

// The income of a subsequent participant's interest: the thinning proceeds
// plus, after a CGT event, the part of the market value the deductions leave
// (scaled by the change while the interest is still held). Amounts that are
// empty or negative count as 0.
struct TSubsequentInterest {
    long double thinning = 0, deductions = 0, receipts = 0, marketValue = 0;
    bool event = false, held = false;
    long double percentage = 0, decrease = 0, beforeEvent = 0;
};
long long SubsequentParticipantIncome(const TSubsequentInterest &interest);

// Field 2465 := the two participant totals (2463, 2464), each at least 0.
void UpdateFMISTotal();
// Fields 2463 and 2464 from the incomes of all interests of each kind, then
// the total. A worksheet open in the current-worksheet fields is left as it
// was saved; with none open, none is left open.
void SumInitialParticipantIncome();
void SumSubsequentParticipantIncome();

// A forestry screen whose Next may keep the page: the leave check then
// refuses before it runs anything.
class TForestryScreen : public TShownScreen {
    Q_OBJECT
protected:
    using TShownScreen::TShownScreen;
    void RegisterNext(std::function<void(QObject *sender)> next, std::function<void()> check);
    // Keeps the page after a message of Next.
    void Stay(QObject *sender);
    void DisableMainButtons();

private:
    bool stay_ = false;
};

// Page 3001.
class TQFMIS_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQFMIS_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 3002: one forestry interest.
class TQFMISIncomeDataEntry : public TForestryScreen {
    Q_OBJECT
public:
    explicit TQFMISIncomeDataEntry(QWidget *parent = nullptr);

    TTaxEdit *NameOfFundTaxEdit = nullptr;
    QComboBox *ParticipantTypeComboBox = nullptr;
    QComboBox *CGTEventOccurredComboBox = nullptr;
    QComboBox *InterestHeldComboBox = nullptr;

protected:
    void FormShow() override;

private:
    void CGTEventOccurredComboBoxChange();
    void NextPressed(QObject *sender);
    void CheckParticipation();
};

// Page 3003.
class TQFMISIncomeInitialParticipant : public TForestryScreen {
    Q_OBJECT
public:
    explicit TQFMISIncomeInitialParticipant(QWidget *parent = nullptr);

    TTextLbl *TextLbl = nullptr;

protected:
    void FormShow() override;

private:
    void calcText();
    void clearBlankFields();
    void NextPressed(QObject *sender);
    bool event_ = false, held_ = false;
};

// Page 3004.
class TQFMISIncomeSubsequentParticipant : public TForestryScreen {
    Q_OBJECT
public:
    explicit TQFMISIncomeSubsequentParticipant(QWidget *parent = nullptr);

    TTextLbl *TextLbl = nullptr;

protected:
    void FormShow() override;

private:
    void clearHiddenFields();
    void PercentageRule();
    void Recalculate();
    void ChangeLeft(TTaxEdit *box);
    void NextPressed(QObject *sender);
    bool event_ = false, held_ = false;
};

// Page 3005.
class TQFMISIncomeAnotherInterest : public TShownScreen {
    Q_OBJECT
public:
    explicit TQFMISIncomeAnotherInterest(QWidget *parent = nullptr);

    TTextLbl *TextLbl1 = nullptr;

protected:
    void FormShow() override;
};

// Page 5901.
class TFMISDeductionsCheck : public TShownScreen {
    Q_OBJECT
public:
    explicit TFMISDeductionsCheck(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5902.
class TQFMISDeductionsDetails : public TShownScreen {
    Q_OBJECT
public:
    explicit TQFMISDeductionsDetails(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TTextLbl *lblGridInformation = nullptr;

protected:
    void FormShow() override;

private:
    void XGrid1Click();
    void FormClose();
};

}  // namespace dulo
