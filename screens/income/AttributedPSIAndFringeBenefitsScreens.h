#pragma once
// Attributed personal services income (item 9) and reportable fringe
// benefits (item 10): the two questions and the two payment summary tables,
// whose downloaded rows are kept apart from typed ones.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

// Page 1101.
class TQ08_11 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ08_11(QWidget *parent = nullptr);
};

// Page 1102.
class TQ08_12 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ08_12(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *AttentionDownloaded = nullptr;

    void BeforeSave() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RowDefaults(int row);
    void CheckValid();
    void NextPressed(QObject *sender);

    QString savedText_;
    bool cellEntered_ = false;
    bool contextMenu_ = false;
};

// Page 1201.
class TQ08_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ08_01(QWidget *parent = nullptr);
};

// Page 1202.
class TQ08_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ08_02(QWidget *parent = nullptr);
    ~TQ08_02() override;

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *AttentionDownloaded = nullptr;

    void BeforeSave() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RowDefaults(int row);
    void CheckValid();
    // Asks whether a small amount is right; true for Yes.
    bool SmallAmountConfirmed();

    QString savedText_;
    bool armed_ = false;
    bool asking_ = false;
    bool cellEntered_ = false;
    bool contextMenu_ = false;
};

// An amount below the reporting threshold of fringe benefits from one
// employer: a whole number from 1 to 3737.
bool SmallFringeBenefitsAmount(const QString &cell);

}  // namespace dulo
