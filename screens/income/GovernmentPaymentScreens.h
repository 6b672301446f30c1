#pragma once
// Australian Government allowances and payments (item 5) and pensions and
// allowances (item 6): the two questions, the payment tables whose
// downloaded rows are kept apart from typed ones, the reasons the user gives
// for a downloaded record changed or deleted, and the beneficiary tax offset
// note.
#include "screens/income/ScreenEvents.h"

#include <QPoint>

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

// Page 801.
class TQ01_02 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ01_02(QWidget *parent = nullptr);
};

// Page 803.
class TQ01_04 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ01_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 901.
class TQ02_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ02_01(QWidget *parent = nullptr);
};

// The beneficiary tax offset of an item 5 gross total, whole dollars.
long double BeneficiaryOffset(long double gross);

// The payment table of item 5 or 6 (pages 802 and 902). Rows written by the
// download carry "Y" in their Down- loaded column and a record key in their
// Index column; leaving the table compares the downloaded records with the
// rows still shown.
class TGovtPaymentGrid : public TShownScreen {
    Q_OBJECT
public:
    ~TGovtPaymentGrid() override;

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *AttentionTextLbl = nullptr;

    // True when the download holds a record of the item that the table no
    // longer shows unchanged; keeps the item's reason table in step (a row
    // for each record changed or deleted, none for one shown unchanged).
    bool PrefilledRecordsChanged();

    void BeforeSave() override;

protected:
    TGovtPaymentGrid(QWidget *parent, int item, int field, int reasonsField, int indexColumn,
                     const QStringList &columns);

    void FormShow() override;
    // The row checks of a forward leave; a fault calls Fault().
    virtual void CheckRows() = 0;
    // Next: totals and the page that follows.
    virtual void NextPressed(QObject *sender) = 0;
    virtual void RowDefaults(int row) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The leave check; messages only while `messages_` is on.
    void CheckValid();
    // Runs the leave check without messages; true when it passed.
    bool CheckSilently();
    void Fault(const QString &text, bool warning, int col = -1, int row = -1);
    bool RowBlank(int row) const;
    bool Filled(int col, int row) const;

    static constexpr int kDescription = 0, kGross = 1, kTax = 2, kFlag = 3, kSource = 4;
    bool messages_ = true;
    bool failed_ = false;

private:
    // The cell remembered on entering it; one set per item.
    struct TRememberedCell {
        QString text;
        bool entered = false;
        bool contextMenu = false;
    };
    TRememberedCell &Remembered();

    int item_;
    int reasonsField_;
    int indexColumn_;
    bool cellRules_ = false;
};

// Page 802.
class TQ01_03 : public TGovtPaymentGrid {
    Q_OBJECT
public:
    explicit TQ01_03(QWidget *parent = nullptr);

    // The highest ID of the table's rows; -1 when no row has one.
    int getLastID() const;

protected:
    void FormShow() override;
    void CheckRows() override;
    void NextPressed(QObject *sender) override;
    void RowDefaults(int row) override;
};

// Page 902.
class TQ02_02 : public TGovtPaymentGrid {
    Q_OBJECT
public:
    explicit TQ02_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void CheckRows() override;
    void NextPressed(QObject *sender) override;
    void RowDefaults(int row) override;

private:
    bool grossWarningShown_ = false;
};

// The reasons for changed or deleted downloaded records (pages 804 and 903):
// the downloaded texts cannot be changed, each record needs a reason.
class TGovtPaymentReasons : public TShownScreen {
    Q_OBJECT
public:
    TXGrid *XGrid1 = nullptr;

protected:
    TGovtPaymentReasons(QWidget *parent, const QString &caption, int helpContext, int field, int nextPage);
    void FormShow() override;

private:
    void CheckValid();

    int nextPage_;
    QPoint enteredCell_{-1, -1};
    QString enteredText_;
};

// Page 804.
class TQ01_05 : public TGovtPaymentReasons {
    Q_OBJECT
public:
    explicit TQ01_05(QWidget *parent = nullptr);
};

// Page 903.
class TQ02_03a : public TGovtPaymentReasons {
    Q_OBJECT
public:
    explicit TQ02_03a(QWidget *parent = nullptr);
};

}  // namespace dulo
