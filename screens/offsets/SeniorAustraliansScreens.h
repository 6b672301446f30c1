#pragma once
// T2: the senior Australians tax offset. The screens take the user through
// the four conditions, the spouse's details, the veteran pension age
// question and the veteran code, and end with the offset code letter; the
// amount itself is worked out in the tax estimate. The veteran question
// class also serves the pensioner item.
#include "screens/offsets/OffsetScreens.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;

namespace dulo {

void RegisterSeniorAustraliansScreens();

// ---- the age rules (ages at 30/06/2008 in years plus whole months / 12) ----

struct TSeniorAges {
    bool male = false;
    bool female = false;
    long double user = -1;              // blank or invalid: below every threshold
    std::optional<long double> spouse;  // none without a valid date of birth

    // Read from fields 4, 5, 27 and 265.
    static TSeniorAges FromFields();

    bool UserUnderVeteranAge() const;
    bool UserInVeteranBand() const;
    bool UserOfPensionAge() const;
    // The spouse against the thresholds of the other sex; a missing spouse
    // age counts as under.
    bool SpouseUnderVeteranAge() const;
    bool SpouseInVeteranBand() const;
    bool SpouseOfPensionAge() const;
};

// The veteran pension age question: the attention label's section and
// whether Yes may be pressed (first matching row of the table).
struct TVeteranQuestion {
    int section = 5;
    bool yesEnabled = true;
};
TVeteranQuestion VeteranQuestionRow(const TSeniorAges &ages, bool pensionerPage);

// Whether code letters B and D may be chosen (field 1311 holds the veteran
// code).
bool CodeLettersBAndDEnabled(const TSeniorAges &ages, const QString &veteranCode);
// The offset code letter of the ticked flags (A 1, B 2, C 4, D 8, E 16);
// reads the spouse's incomes 270, 809 and 271 and the spouse's pension age
// test. Empty when no box is ticked.
QString SeniorCodeLetter(int flags);

// The spouse-details checks of the spouse screens: the same kinds of check,
// run in the order and with the wording of each screen's list.
struct TSpouseBoxes {
    QWidget *fullYear = nullptr;  // the full-year check box (may be none)
    bool fullYearTicked = false;
    QString familyName;
    QString from, to;  // the date boxes' texts
    QWidget *fromBox = nullptr, *toBox = nullptr;
    QList<std::pair<QString, QWidget *>> amounts;  // box name → box (text tested)
};
struct TSpouseCheck {
    enum Kind {
        NoPeriod,           // no full year and both dates blank
        NamedNeedsAmount,   // a family name given and the amount box empty
        PeriodNeedsAmount,  // full year or a "to" date, and the amount box empty
        FromNeedsTo,        // "from" filled, "to" not
        FromInYear,         // both filled, "from" outside the year
        ToNeedsFrom,        // "to" filled, "from" not
        ToInYear,           // both filled, "to" outside the year
    };
    Kind kind;
    const char *box;  // the amount box (amount kinds)
    QString message;
};
// The first failing check of the list: its message and the box to focus;
// none when all pass.
std::optional<std::pair<QString, QWidget *>> FirstSpouseRefusal(const TSpouseBoxes &boxes,
                                                                const QList<TSpouseCheck> &checks);
// The list of the senior offset's spouse screen.
const QList<TSpouseCheck> &SeniorSpouseChecks();

// The Veterans' Affairs web site: a setting with a built-in default.
QString VeteransWebAddress();

// ---- the screens ----

// Page 5601: the four conditions explained.
class TQ41_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ41_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 5602 to 5605: the four conditions, one question each.
class TSeniorCondition : public TQuestionScreen {
    Q_OBJECT
public:
    TSeniorCondition(QWidget *parent, const QString &name, const QString &text);
    TTextLbl *TextLbl1 = nullptr;

protected:
    void FormShow() override;
    // Yes on the condition: the page reached.
    virtual int YesPage() const = 0;
    virtual void Showing() {}
};

class TQ41_03 : public TSeniorCondition {  // 5602: age
    Q_OBJECT
public:
    explicit TQ41_03(QWidget *parent = nullptr);

protected:
    int YesPage() const override { return 5603; }
    void Showing() override;
};

class TQ41_02 : public TSeniorCondition {  // 5603: eligibility for a pension
    Q_OBJECT
public:
    explicit TQ41_02(QWidget *parent = nullptr);

protected:
    int YesPage() const override { return 5604; }
};

class TQ41_04 : public TSeniorCondition {  // 5604: the income threshold
    Q_OBJECT
public:
    explicit TQ41_04(QWidget *parent = nullptr);

protected:
    int YesPage() const override { return 5605; }
    void Showing() override;
};

class TQSen_01 : public TSeniorCondition {  // 5605: not in jail all year
    Q_OBJECT
public:
    explicit TQSen_01(QWidget *parent = nullptr);

protected:
    int YesPage() const override;
};

// An amount box of a spouse's details screen.
struct TSpouseAmountBox {
    const char *name;
    int field;
    const char *caption;
};

// The spouse's details screens: names, the period and the spouse's amounts
// (the boxes and their fields differ between the screens); `birthBox` adds
// the date of birth box TaxEdit9 (field 265).
class TSpouseDetailsScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TSpouseDetailsScreen(QWidget *parent, const QString &name, const QString &title, int helpContext,
                         const QList<TSpouseAmountBox> &amounts, bool birthBox, int fullYearField);
    QCheckBox *spouseFullYearCheckBox = nullptr;

protected:
    // The full-year box's effect on the period: 267 unticked, the dates
    // emptied and disabled while the box is ticked.
    virtual void FullYearClicked();
    void ShowFullYearCaption();
    // The boxes as the spouse-details checks read them.
    TSpouseBoxes Boxes() const;
    // 266 from the box, 267 from the "to" date, 263 the joined given names.
    void StorePeriodAndNames();

private:
    QStringList amountNames_;
};

// Page 5606: the spouse's details.
class TQ41_02B : public TSpouseDetailsScreen {
    Q_OBJECT
public:
    explicit TQ41_02B(QWidget *parent = nullptr);
    QCheckBox *CheckBox2 = nullptr;

protected:
    void FormShow() override;

private:
    void StoreAnswers();
};

// Pages 5607 and 5305: the veteran pension age question.
class TQ41_07 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ41_07(QWidget *parent = nullptr);
    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *YellowLbl = nullptr;

protected:
    void FormShow() override;

private:
    bool Pensioner() const { return CreatedSection() == 53; }
    int codeField_ = 1311;
};

// Page 5608: the veteran code.
class TQSen_02 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQSen_02(QWidget *parent = nullptr);
    QComboBox *VeteranCodeCombobox = nullptr;

protected:
    void FormShow() override;

private:
    QString search_;
};

// Page 5609: the tax offset code letters.
class TQSen_03 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQSen_03(QWidget *parent = nullptr);
    QCheckBox *cbxA = nullptr, *cbxB = nullptr, *cbxC = nullptr, *cbxD = nullptr, *cbxE = nullptr;

protected:
    void FormShow() override;
};

// Page 5610: eligible; the offset is worked out in the estimate.
class TQ41_05 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ41_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5611: not entitled.
class TQ41_06 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ41_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
