#pragma once
// T8, first part: whether the zone or overseas forces offsets apply, the
// zone eligibility tests with their day counts, the days per zone, the
// remote area allowance and the overseas forces days.
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

void RegisterZoneEligibilityScreens();

// The zone eligibility steps, from truncated day counts: the page that
// follows each day page (the clearing is the screens').
int ZonePageAfterThisYear(int thisYear);                      // page 6203
int ZonePageAfterPreviousYear(int previousYear, int thisYear);  // page 6204
int ZonePageAfterFirstYear(int firstYear, int thisYear);        // page 6207
// The total the days per zone must come to on pages 6210 to 6212, at most 366.
long double ZoneExpectedDays(int page);

class TZoneScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TZoneScreen(QWidget *parent, const QString &name, const char *buttons, const QString &text);
};

// Page 6201.
class TQT7_00 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQT7_00(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6202.
class TQT7_01 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQT7_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6203.
class TQ38_01 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6204.
class TQ38_01a : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_01a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6205.
class TQ38_02 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6206.
class TQ38_02b : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_02b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6207.
class TQ38_01b : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_01b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6208.
class TQ38_02c : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_02c(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6209.
class TQ38_02a : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_02a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6213.
class TQ38_06 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6214.
class TQT7_02 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQT7_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6216.
class TQ38_08 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 6210 to 6212: the days per zone.
class TZoneDaysScreen : public TZoneScreen {
    Q_OBJECT
public:
    TZoneDaysScreen(QWidget *parent, const QString &name);

protected:
    void FormShow() override;

private:
    int Total() const;
    void ShowTotal();
    void KeyUp();
    long double expected_ = 0;
};

class TQ38_03 : public TZoneDaysScreen {
    Q_OBJECT
public:
    explicit TQ38_03(QWidget *parent = nullptr);
};
class TQ38_03a : public TZoneDaysScreen {
    Q_OBJECT
public:
    explicit TQ38_03a(QWidget *parent = nullptr);
};
class TQ38_03b : public TZoneDaysScreen {
    Q_OBJECT
public:
    explicit TQ38_03b(QWidget *parent = nullptr);
};

// Page 6215: the overseas forces days.
class TQ38_07 : public TZoneScreen {
    Q_OBJECT
public:
    explicit TQ38_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Enable();
    void PairKeyUp(const char *overseas, const char *remote);
};

}  // namespace dulo
