#pragma once
// T1: the dependant offsets for a spouse, a child-housekeeper and a
// housekeeper. The screens write a code per offset (819, 818, 817) that the
// recompute turns into amounts. Eight of the classes also serve the zone
// offset's base amount in section 62: they take their title, codes and
// targets from the section of the page they were made for.
#include "screens/offsets/OffsetScreens.h"

class QCheckBox;
class QPlainTextEdit;

namespace dulo {

class TTextLbl;

void RegisterDependantOffsetScreens();

// The spouse period of the FTB Part B test, in days: the later of the
// resident-from and spouse-from dates to the earlier of the resident-to and
// spouse-to dates (empty dates take the year's bounds).
int SpousePeriodDays();

enum class TDependantKind { Spouse, ChildHousekeeper, Housekeeper, None };

// The screens of the item.
class TDependantScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TDependantScreen(QWidget *parent, const QString &name, TDependantKind kind, const char *buttons,
                     const QString &text, const QString &fixedTitle = QString());

protected:
    bool Zone() const { return CreatedSection() == 62; }
    // A page of the same run, counted from the page the screen was made for.
    int Ahead(int pages) const { return CreatedPage() + pages; }
    TTextLbl *Label() const;
};

// Page 5501.
class TQ36_00 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_00(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5501 for a non-resident (5532).
class TQ36_NON : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_NON(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5502.
class TQ36_01 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5504, 6223.
class TQ36_07 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5505, 6224.
class TQ36_08 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5506.
class TQ36_04 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5507.
class TQ36_06 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5508, 5509.
class TQ36_09a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_09a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5510.
class TQ36_09 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_09(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5511.
class TQ36_10 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_10(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5512, 6227.
class TQ36_11 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5513, 6228.
class TQ36_11a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_11a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5514, 6229.
class TQ36_12 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_12(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5515.
class TQ36_04a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_04a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5516.
class TQ36_06a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_06a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5517 to 5519.
class TQ36_12a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_12a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5520.
class TQ36_12b : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_12b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5521.
class TQ36_13a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_13a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5522, 6232.
class TQ36_13 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_13(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5523.
class TQ36_14 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_14(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5525.
class TQ36_16a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_16a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5526, 6233.
class TQ36_17b : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_17b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5527.
class TQ36_04b : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_04b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5528.
class TQ36_06b : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_06b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5529, 5530.
class TQ36_17a : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_17a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5531.
class TQ36_17 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_17(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5503 (6222): the spouse.
class TQR1_02 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQR1_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void CheckBoxClicked();
    void LeaveCheck();
    QCheckBox *CheckBox1 = nullptr;
    bool zeroWarned_ = false;
};

// Page 5524: the special circumstances. The memo is bound to no field: the
// screen loads it and its leave check stores it, one list entry a line.
class TQ36_15 : public TDependantScreen {
    Q_OBJECT
public:
    explicit TQ36_15(QWidget *parent = nullptr);
    QPlainTextEdit *Memo1 = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace dulo
