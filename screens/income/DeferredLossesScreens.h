#pragma once
// Deferred non-commercial business losses (item 16): one worksheet of type 6
// per business activity that made a loss, the questions that decide whether
// its loss is deferred, and the summary that fills the return's three
// activity slots from the largest losses.
#include "screens/income/ScreenEvents.h"

#include <functional>

class QCheckBox;
class QComboBox;

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;

// A page of the item. Activity pages (1805 to 1814) work on the remembered
// worksheet and name the activity through the variable of field 710.
class TDeferredLossScreen : public TShownScreen {
    Q_OBJECT
public:
    TDeferredLossScreen(QWidget *parent, const char *name, bool yesNo, const QString &text, int textHeight = 300);
    ~TDeferredLossScreen() override;

protected:
    void FormShow() override;
    // Opens the activity's worksheet and keeps field 710 in a hidden box, so
    // that the frame stores the worksheet of a page that has no amount box.
    void OpenActivity();
    std::function<void(QObject *sender)> answer_;
    std::function<void()> leaveCheck_;
    bool interviewButtonDisabled_ = false;
};

// Page 1801.
class TQDNCBL_02 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_02(QWidget *parent = nullptr);
};
// Page 1802.
class TQDNCBL_03 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_03(QWidget *parent = nullptr);
};
// Page 1803.
class TQDNCBL_05 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_05(QWidget *parent = nullptr);
};
// Page 1804.
class TQDNCBL_04 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_04(QWidget *parent = nullptr);
};

// Page 1805: the activity worksheet.
class TQDNCBL_06 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_06(QWidget *parent = nullptr);
    QComboBox *DescriptionComboBox = nullptr;
    QComboBox *TypeComboBox = nullptr;

protected:
    void FormShow() override;

private:
    void CheckActivity();
};

// Pages 1806 to 1815.
class TQDNCBL_17 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_17(QWidget *parent = nullptr);
};
class TQDNCBL_18 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_18(QWidget *parent = nullptr);
};
class TQDNCBL_07 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_07(QWidget *parent = nullptr);
};
class TQDNCBL_08 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_08(QWidget *parent = nullptr);
};
class TQDNCBL_09 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_09(QWidget *parent = nullptr);
};
class TQDNCBL_10 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_10(QWidget *parent = nullptr);
};
class TQDNCBL_11 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_11(QWidget *parent = nullptr);
};

// Page 1813: the Commissioner's ruling.
class TQDNCBL_12 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_12(QWidget *parent = nullptr);
    QComboBox *TypeComboBox = nullptr;
    QComboBox *YearComboBox = nullptr;
    TTextLbl *AttentionLbl = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CheckRuling();
    bool showing_ = false;
};

class TQDNCBL_13 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_13(QWidget *parent = nullptr);
};
class TQDNCBL_14 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_14(QWidget *parent = nullptr);
};

// Page 1816: the summary of all activities.
class TQDNCBL_15 : public TDeferredLossScreen {
    Q_OBJECT
public:
    explicit TQDNCBL_15(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
