#pragma once
// The capital gains item (item 18) as the program asks it: whether a capital
// gains event happened (with help to decide), the downloaded advisories,
// whether the event concerns a forestry scheme interest, whether the gains
// were already calculated and their direct entry, and the losses carried
// forward. The asset register and worksheets are the capital gains module's.
#include "screens/income/ScreenEvents.h"

#include <functional>

namespace dulo {

class TTaxEdit;
class TTextLbl;

// A yes/no page of the item.
class TCGTQuestion : public TShownScreen {
    Q_OBJECT
public:
    TCGTQuestion(QWidget *parent, const char *name, int helpContext, const QString &text, int textHeight = 300);

protected:
    void FormShow() override;
    std::function<void(QObject *sender)> answer_;
};

// Page 2001.
class TQCGT_01 : public TCGTQuestion {
    Q_OBJECT
public:
    explicit TQCGT_01(QWidget *parent = nullptr);
    TTextLbl *AdvisoriesLbl = nullptr;

protected:
    void FormShow() override;

private:
    void ShowAdvisories();
    // The downloaded texts the advisory lines show through value tags.
    QStringList values_;
};

// Page 2002.
class TQCGT_02 : public TCGTQuestion {
    Q_OBJECT
public:
    explicit TQCGT_02(QWidget *parent = nullptr);
};

// Page 2003.
class TQCGT_03 : public TCGTQuestion {
    Q_OBJECT
public:
    explicit TQCGT_03(QWidget *parent = nullptr);
};

// Page 2120.
class TQCGT_FMISRelated : public TCGTQuestion {
    Q_OBJECT
public:
    explicit TQCGT_FMISRelated(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2122.
class TQCGT_CalculatedGain : public TCGTQuestion {
    Q_OBJECT
public:
    explicit TQCGT_CalculatedGain(QWidget *parent = nullptr);
};

// Page 2123: the direct entry of 18A, 18H and 18V.
class TQCGT_70 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQCGT_70(QWidget *parent = nullptr);
    TTaxEdit *Label17ATaxEdit = nullptr;
    TTaxEdit *Label17HTaxEdit = nullptr;
    TTaxEdit *Label17VTaxEdit = nullptr;
    TTextLbl *AttentionLbl = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CheckAmounts();
    bool nextPressed_ = false;
};

// Page 2124: net capital losses carried forward.
class TQCGT_72 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQCGT_72(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
