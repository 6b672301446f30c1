#pragma once
// M1: the Medicare levy reduction for family income and the full and half
// levy exemptions from the days in the exemption categories.
#include "screens/offsets/OffsetScreens.h"

#include <QList>

class QCheckBox;

namespace dulo {

void RegisterMedicareReductionScreens();

// The pages after the first: they lock the form view button.
class TMedicareLevyScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TMedicareLevyScreen(QWidget *parent, const QString &name, int helpContext, const char *buttons,
                        bool plainTabOrder);

protected:
    void FormShow() override;
    // The day boxes of the screen, in order.
    QList<TTaxEdit *> boxes_;
    void AddDayBoxes(const QList<std::pair<int, QString>> &fieldsAndCaptions, int top);
    int BoxDays() const;        // the boxes added and truncated
    void ResetBoxes();          // every box to 0
    void Follow(int page, const QList<int> &cleared, QObject *sender);

private:
    bool plainTabOrder_;
};

// Page 7401.
class TQ48_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ48_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7402.
class TQ48_02 : public TMedicareLevyScreen {
    Q_OBJECT
public:
    explicit TQ48_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7403: the spouse.
class TQ48_02a : public TMedicareLevyScreen {
    Q_OBJECT
public:
    explicit TQ48_02a(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void FullYearClicked();
    void LeaveCheck();
    QCheckBox *spouseFullYearCheckBox = nullptr;
};

// Page 7404.
class TQ48_03a : public TMedicareLevyScreen {
    Q_OBJECT
public:
    explicit TQ48_03a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7405: days in the six categories.
class TQ48_03 : public TMedicareLevyScreen {
    Q_OBJECT
public:
    explicit TQ48_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 7406 to 7408: full exemption conditions.
class TFullExemptionScreen : public TMedicareLevyScreen {
    Q_OBJECT
public:
    TFullExemptionScreen(QWidget *parent, const QString &name, const QList<int> &fields);

protected:
    void FormShow() override;

private:
    bool hasAgreementBox_;
};

class TQ48_04 : public TFullExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_04(QWidget *parent = nullptr);
};
class TQ48_04a : public TFullExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_04a(QWidget *parent = nullptr);
};
class TQ48_04b : public TFullExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_04b(QWidget *parent = nullptr);
};

// Pages 7409 to 7413: half exemption conditions.
class THalfExemptionScreen : public TMedicareLevyScreen {
    Q_OBJECT
public:
    THalfExemptionScreen(QWidget *parent, const QString &name, const QList<int> &fields);

protected:
    void FormShow() override;
};

class TQ48_06 : public THalfExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_06(QWidget *parent = nullptr);
};
class TQ48_06a : public THalfExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_06a(QWidget *parent = nullptr);
};
class TQ48_06b : public THalfExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_06b(QWidget *parent = nullptr);
};
class TQ48_06c : public THalfExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_06c(QWidget *parent = nullptr);
};
class TQ48_06d : public THalfExemptionScreen {
    Q_OBJECT
public:
    explicit TQ48_06d(QWidget *parent = nullptr);
};

// Page 7414: the family agreement.
class TQ48_07 : public TMedicareLevyScreen {
    Q_OBJECT
public:
    explicit TQ48_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7415: a full year in categories 3 or 4.
class TQ48_05 : public TMedicareLevyScreen {
    Q_OBJECT
public:
    explicit TQ48_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 7416 and 7417: conditions for categories 3 to 6.
class TCategory3To6Screen : public TMedicareLevyScreen {
    Q_OBJECT
public:
    TCategory3To6Screen(QWidget *parent, const QString &name, int firstField, int secondField);

protected:
    void FormShow() override;
};

class TQ48_05a : public TCategory3To6Screen {
    Q_OBJECT
public:
    explicit TQ48_05a(QWidget *parent = nullptr);
};
class TQ48_05b : public TCategory3To6Screen {
    Q_OBJECT
public:
    explicit TQ48_05b(QWidget *parent = nullptr);
};

}  // namespace dulo
