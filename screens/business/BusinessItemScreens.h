#pragma once
// Item 15, net income or loss from business: the opening question and what
// No clears, the main business, its status, internet sales, the payment
// summaries with tax withheld, the items P11 to P18, the trading stock
// election, the hours and the capital allowances schedule notices.
#include "screens/income/ScreenEvents.h"

class QComboBox;
class QLabel;
class QRect;

namespace dulo {

class TXGrid;

// The caption every screen of the item takes.
extern const QString kBusinessItemCaption;

// The notice of screens that a screen reader cannot fully explain: made as
// `lblVisionImpaired` at `geometry`, shown only in the vision-impaired mode.
QLabel *AddVisionImpairedNotice(QWidget *screen, const QRect &geometry);

// A screen of the item: caption, Prev and Close, and either Next or Yes/No.
class TBusinessScreen : public TShownScreen {
    Q_OBJECT
public:
    TBusinessScreen(QWidget *parent, const char *name, bool yesNo);

protected:
    // Next moves to `page`; `check` runs as the leave check (moving forward
    // only) and `passed` once it has passed, before the frame stores the
    // bound controls: a refused Next changes no field.
    void RegisterCheckedNext(int page, std::function<void()> check, std::function<void()> passed);

private:
    bool nextPressed_ = false;
};

// Page 1701.
class TQ11_01 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1702.
class TQ11_01a : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_01a(QWidget *parent = nullptr);
};

// Page 1703.
class TQ11_02 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_02(QWidget *parent = nullptr);
    QComboBox *DescriptionComboBox = nullptr;

protected:
    void FormShow() override;
};

// Page 1704.
class TQ11_03 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1705.
class TQ11_03a : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_03a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1706.
class TQ11_09 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_09(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;

private:
    void LeaveCheck();
    void Totals();
};

// Page 1728.
class TQ11_07 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1729.
class TQ11_07a : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_07a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1730.
class TQ11_08 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 1732 and 1733.
class TQ11_12 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQ11_12(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
