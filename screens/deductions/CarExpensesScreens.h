#pragma once
// Work-related car expenses: the question, the choice of the four claiming
// methods, one table per chosen method with its claim worked out as the user
// types, and the balancing adjustment of a car disposed of.
#include "screens/deductions/CarExpenseClaims.h"
#include "screens/income/SalaryAndWagesScreens.h"

class QCheckBox;

namespace dulo {

class TTextLbl;
class TXGrid;

// The chosen-method flags: program-wide, not saved, rebuilt from the check
// box fields 831 to 834 when the method page is shown.
bool CarMethodChosen(int method);   // method 1 to 4
void ClearCarMethodFlags();

// Field 81 from the method claims and the balancing loss, field 82 the code
// of the largest claim; then the other income totals (balancing profit).
void CarClaimTotals();
// Empties the tables, claims and review marks of the methods not chosen.
void ClearUnchosenCarMethods();

class TQ21_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ21_01(QWidget *parent = nullptr);
    TTextLbl *OccupationLbl = nullptr;

protected:
    void FormShow() override;
};

class TQ21_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ21_02(QWidget *parent = nullptr);
    QCheckBox *CheckBox[4] = {};

protected:
    void FormShow() override;

private:
    void CheckBoxesClick(int method);
};

// A page of explanation only.
class TCarTextScreen : public TShownScreen {
    Q_OBJECT
public:
    TCarTextScreen(QWidget *parent, const char *name, int helpContext, const QString &text);
};

class TQ21_04 : public TCarTextScreen {
    Q_OBJECT
public:
    explicit TQ21_04(QWidget *parent = nullptr);
};
class TQ21_06 : public TCarTextScreen {
    Q_OBJECT
public:
    explicit TQ21_06(QWidget *parent = nullptr);
};
class TQ21_08 : public TCarTextScreen {
    Q_OBJECT
public:
    explicit TQ21_08(QWidget *parent = nullptr);
};

// A method's table with its claim label.
class TCarTableScreen : public TCheckedNextScreen {
    Q_OBJECT
public:
    TXGrid *XGrid1 = nullptr;
    TTextLbl *ClaimLbl = nullptr;
    TTextLbl *YellowBoxLbl = nullptr;
    long double Claim = 0;

protected:
    TCarTableScreen(QWidget *parent, const char *name, int method, int helpContext, const QStringList &columns,
                    const char *claimLabel, const QString &notes);
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;
    // Works the claim out from the table, rewriting cells it corrects.
    virtual void Recompute() = 0;
    virtual int NextPage() const = 0;
    TCarRows Rows() const;
    void PutRows(const TCarRows &rows);
    void ShowClaim();

    int method_;
    QString incompleteText_ = QStringLiteral("The table must be completed before going to the next screen.");
    bool blanksAreEmpty_ = true;
};

class TQ21_03 : public TCarTableScreen {
    Q_OBJECT
public:
    explicit TQ21_03(QWidget *parent = nullptr);

protected:
    void Recompute() override;
    int NextPage() const override;
};

class TQ21_05 : public TCarTableScreen {
    Q_OBJECT
public:
    explicit TQ21_05(QWidget *parent = nullptr);

protected:
    void Recompute() override;
    int NextPage() const override;
};

class TQ21_07 : public TCarTableScreen {
    Q_OBJECT
public:
    explicit TQ21_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void NextPassed() override;
    void Recompute() override;
    int NextPage() const override;

private:
    void OdometerCheck();
    bool noticeShown_ = false;
    bool resetting_ = false;
};

class TQ21_09 : public TCarTableScreen {
    Q_OBJECT
public:
    explicit TQ21_09(QWidget *parent = nullptr);

protected:
    void Recompute() override;
    int NextPage() const override;
};

// Pages 3610 and 3611: Yes goes on, No empties the balancing adjustment.
class TCarBalancingQuestion : public TShownScreen {
    Q_OBJECT
public:
    TCarBalancingQuestion(QWidget *parent, const char *name, const QString &text, int yesPage);

protected:
    void FormShow() override;

private:
    int yesPage_;
};

class TQ21_10 : public TCarBalancingQuestion {
    Q_OBJECT
public:
    explicit TQ21_10(QWidget *parent = nullptr);
};
class TQ21_11 : public TCarBalancingQuestion {
    Q_OBJECT
public:
    explicit TQ21_11(QWidget *parent = nullptr);
};

class TQ21_12 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ21_12(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
