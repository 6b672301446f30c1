#pragma once
// The baby bonus claim (worksheet 1 of type 18): the eligibility questions
// asked in two runs, the user's own (screens below 24) and, after the
// spouse transfers eligibility, the spouse's (screens above 25); the pages
// that report the person is not eligible; the transfer question; and the
// pages after a download.
#include "framework/ControlRoutines.h"
#include "screens/offsets/OffsetScreens.h"

class QCheckBox;

namespace dulo {

class TTextLbl;

void RegisterBabyBonusScreens();

// Every claim screen: the item's title, the claim worksheet opened at
// creation (the frame stores and closes it), and the run it belongs to,
// which picks the texts, help contexts, reason codes and targets.
class TBabyBonusScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TBabyBonusScreen(QWidget *parent, const QString &name, int taxpayerHelp, int spouseHelp, const char *buttons);
    // True on the spouse's run.
    virtual bool SpouseRun() const;
    int Screen() const { return CreatedPage() % 100; }

protected:
    // The taxpayer's or the spouse's choice of the two.
    template <class T> T Pick(T taxpayer, T spouse) const { return SpouseRun() ? spouse : taxpayer; }
    // Sets the not-eligible reason (the spouse's run takes the second code)
    // and goes to the screen the frame turns into its page.
    void NotEligible(int taxpayerCode, int spouseCode, QObject *sender);
    // A pair of one-choice check boxes in a panel of their own.
    void DeclareChoice(const QString &panel, const QRect &bounds, const QString &yes, int yesField,
                       const QString &no, int noField, const QString &yesCaption = QStringLiteral("Yes"),
                       const QString &noCaption = QStringLiteral("No"));
    // Registers the handler and the check; keeps the claim stored when the
    // screen holds no entered text of its own.
    void HandleClaim(std::function<void(QObject *sender)> answer, std::function<void()> check = {});
    QCheckBox *Box(const char *name) const;
    // The help context of the run; a class that tells its runs apart by
    // its own rule calls it from its constructor.
    void RefreshHelp() { HelpContext = Pick(taxpayerHelp_, spouseHelp_); }

private:
    TTaxEdit *claimKept_ = nullptr;
    int taxpayerHelp_ = 0;
    int spouseHelp_ = 0;
};

// Leaves the claim: its review mark and every stored claim gone, the
// interview at section 61; with `trim` the history is cut back to the last
// visit of page 7910.
void AbandonBabyBonusClaim(bool trim);
// Whether field 710 holds nothing a user gave (empty, or the default name
// of an unnamed worksheet).
bool ClaimNameIsDefault();

class TQBB_00 : public TBabyBonusScreen {  // 7910
    Q_OBJECT
public:
    explicit TQBB_00(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_01 : public TBabyBonusScreen {  // 7911: claim the bonus?
    Q_OBJECT
public:
    explicit TQBB_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_02 : public TBabyBonusScreen {  // 7912, 7926: step 1
    Q_OBJECT
public:
    explicit TQBB_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_13 : public TBabyBonusScreen {  // 7913, 7927: step 2
    Q_OBJECT
public:
    explicit TQBB_13(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_21 : public TBabyBonusScreen {  // 7914, 7928: step 3
    Q_OBJECT
public:
    explicit TQBB_21(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_14 : public TBabyBonusScreen {  // 7915, 7929: step 4
    Q_OBJECT
public:
    explicit TQBB_14(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_06 : public TBabyBonusScreen {  // 7916, 7930: step 5
    Q_OBJECT
public:
    explicit TQBB_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_06A : public TBabyBonusScreen {  // 7988, 7989: the other person's care
    Q_OBJECT
public:
    explicit TQBB_06A(QWidget *parent = nullptr);
    bool SpouseRun() const override { return CreatedPage() == 7989; }

protected:
    void FormShow() override;
};

class TQBB_04 : public TBabyBonusScreen {  // 7917, 7931: step 6
    Q_OBJECT
public:
    explicit TQBB_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_05 : public TBabyBonusScreen {  // 7918, 7932: step 7
    Q_OBJECT
public:
    explicit TQBB_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBB_09 : public TBabyBonusScreen {  // 7925: the spouse transfers?
    Q_OBJECT
public:
    explicit TQBB_09(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// The not-eligible pages 7971 to 7987: section 1 on the taxpayer's pages,
// 2 on the spouse's.
class TNotEligibleScreen : public TBabyBonusScreen {
    Q_OBJECT
public:
    TNotEligibleScreen(QWidget *parent, const QString &name, int taxpayerHelp, int spouseHelp, const QString &text);
    bool SpouseRun() const override { return Screen() > 80; }
    TTextLbl *ScrnTextLbl = nullptr;
    TTextLbl *YellowBoxLbl = nullptr;

protected:
    void FormShow() override;
};

class TQBB_12a : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12a(QWidget *parent = nullptr);
};

class TQBB_12b : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12b(QWidget *parent = nullptr);
};

class TQBB_12c : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12c(QWidget *parent = nullptr);
};

class TQBB_12d : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12d(QWidget *parent = nullptr);
};

class TQBB_12e : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12e(QWidget *parent = nullptr);
};

class TQBB_12f : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12f(QWidget *parent = nullptr);
};

class TQBB_12g : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12g(QWidget *parent = nullptr);
};

class TQBB_12j : public TNotEligibleScreen {
    Q_OBJECT
public:
    explicit TQBB_12j(QWidget *parent = nullptr);
};


class TAutoScrAA : public TBabyBonusScreen {  // 7991: the same child as last year?
    Q_OBJECT
public:
    explicit TAutoScrAA(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQBBNoPrePop : public TBabyBonusScreen {  // 7993: the details could not be pre-filled
    Q_OBJECT
public:
    explicit TQBBNoPrePop(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
