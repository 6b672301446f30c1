#pragma once
// Foreign source income and foreign assets (item 20): foreign pensions and
// annuities, foreign employment income, other foreign income by class, the
// net foreign capital gain with its foreign tax, excess foreign tax credits,
// gifts relevant to the credit and the foreign assets question. Most answers
// end by running the foreign income summary.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;

// A question of the item: Yes goes on to its table, No clears its part.
class TForeignIncomeQuestion : public TShownScreen {
    Q_OBJECT
public:
    struct TPart {
        int helpContext;
        QString text;
        int yesPage, noPage;
        QList<int> clears;
        QStringList marks;
        bool field2006 = false;   // the NZ franking credits total is redone
        bool showButtons = false; // Yes and No are shown explicitly
    };

protected:
    TForeignIncomeQuestion(QWidget *parent, const TPart &part);
    void FormShow() override;

    TPart part_;
};

// A table of the item: checks its rows forward, stores its totals on Next,
// runs the foreign income summary and goes on.
class TForeignIncomeGrid : public TShownScreen {
    Q_OBJECT
public:
    TXGrid *XGrid1 = nullptr;

protected:
    struct TTable {
        int helpContext;
        QString text;
        QStringList columns;
        int titleLines;
        int field;
        QList<int> widths;
        QStringList marks;   // cleared on Next
        int nextPage;
    };
    TForeignIncomeGrid(QWidget *parent, const TTable &table);
    void FormShow() override;
    virtual void StoreTotals() = 0;
    // The first fault of a row (empty when the row passes).
    virtual QString RowFault(int row) const;
    // The column of the amount a row's deductions may not exceed (-1: none).
    int incomeColumn_ = -1;
    int deductionColumn_ = -1;

    TTable table_;

private:
    void CheckRows();
};

// Page 2301.
class TQ15_09 : public TForeignIncomeQuestion {
    Q_OBJECT
public:
    explicit TQ15_09(QWidget *parent = nullptr);
};

// Page 2302.
class TQ15_10 : public TForeignIncomeQuestion {
    Q_OBJECT
public:
    explicit TQ15_10(QWidget *parent = nullptr);
};

// Pages 2303 (no undeducted purchase price, field 441) and 2305 (with it,
// field 442).
class TForeignPensionGrid : public TForeignIncomeGrid {
    Q_OBJECT
protected:
    TForeignPensionGrid(QWidget *parent, const TTable &table);
    QString RowFault(int row) const override;
};

class TQ15_12 : public TForeignPensionGrid {
    Q_OBJECT
public:
    explicit TQ15_12(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
};

// Page 2304.
class TQ15_10a : public TForeignIncomeQuestion {
    Q_OBJECT
public:
    explicit TQ15_10a(QWidget *parent = nullptr);
};

class TQ15_12a : public TForeignPensionGrid {
    Q_OBJECT
public:
    explicit TQ15_12a(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
};

// Page 2306.
class TQ15_13 : public TForeignIncomeQuestion {
    Q_OBJECT
public:
    explicit TQ15_13(QWidget *parent = nullptr);
};

// Page 2307: exempt foreign employment income.
class TQ15_14 : public TForeignIncomeGrid {
    Q_OBJECT
public:
    explicit TQ15_14(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void StoreTotals() override;
};

// Page 2308: assessable foreign employment income.
class TQ15_16 : public TForeignIncomeGrid {
    Q_OBJECT
public:
    explicit TQ15_16(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
};

// Page 2311.
class TQ15_21 : public TForeignIncomeQuestion {
    Q_OBJECT
public:
    explicit TQ15_21(QWidget *parent = nullptr);
};

// Page 2312: foreign superannuation lump sums.
class TQ15_24 : public TForeignIncomeGrid {
    Q_OBJECT
public:
    explicit TQ15_24(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
};

// Pages 2313 (interest, field 443), 2315 (offshore banking, 493) and 2316
// (other foreign income, 845): the page the screen is made for picks its
// table field and texts.
class TQ15_23 : public TForeignIncomeGrid {
    Q_OBJECT
public:
    explicit TQ15_23(QWidget *parent = nullptr);

    TTextLbl *ColumnHelpLbl = nullptr;
    int GridField() const { return table_.field; }

protected:
    void FormShow() override;
    void StoreTotals() override;

private:
    QString reviewKey_;
    int screen_ = 13;
};

// Page 2314: modified passive income.
class TQ15_23A : public TForeignIncomeGrid {
    Q_OBJECT
public:
    explicit TQ15_23A(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
};

// Page 2317: net foreign capital gain.
class TQ15_26 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ15_26(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void CheckGain();
    void NextPressed(QObject *sender);
};

// Page 2318: excess foreign tax credits.
class TQ15_27 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ15_27(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2319: gifts and donations for the credit calculation.
class TQ15_28 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ15_28(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2320: the foreign assets question.
class TQ15_25 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ15_25(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
