#pragma once
// Foreign entities (item 19): the three kinds of foreign interest, each with
// its question and its table of attributed foreign income.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TTextLbl;
class TXGrid;

// A question of the item: Yes ticks its "yes" answer and goes to its table;
// No clears its part and ticks its "no" answer.
class TForeignEntityQuestion : public TShownScreen {
    Q_OBJECT
public:
    struct TPart {
        int helpContext;
        QString text;
        int yesField, noField;
        QList<int> clears;
        QString gridScreen;
        int yesPage, noPage;
        bool calcOnNo;
    };

protected:
    TForeignEntityQuestion(QWidget *parent, const TPart &part);
    void FormShow() override;

    TPart part_;
};

// A table of the item: Next stores its totals and goes on.
class TForeignEntityGrid : public TShownScreen {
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
        QString questionScreen;
        int nextPage;
    };
    TForeignEntityGrid(QWidget *parent, const TTable &table);
    void FormShow() override;
    // The totals into the item fields.
    virtual void StoreTotals() = 0;
    // Whether a typed cell may keep its text: amounts only in named rows.
    virtual bool KeepsCell(int col, int row) const;

    TTable table_;
};

// Page 2201.
class TQ14_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ14_01(QWidget *parent = nullptr);
    TTextLbl *TextLbl1 = nullptr;

protected:
    void FormShow() override;
};

// Page 2202.
class TQ14_02 : public TForeignEntityQuestion {
    Q_OBJECT
public:
    explicit TQ14_02(QWidget *parent = nullptr);
};

// Page 2203.
class TQ14_04 : public TForeignEntityGrid {
    Q_OBJECT
public:
    explicit TQ14_04(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
};

// Page 2204.
class TQ14_05 : public TForeignEntityQuestion {
    Q_OBJECT
public:
    explicit TQ14_05(QWidget *parent = nullptr);
};

// Page 2205.
class TQ14_03a : public TForeignEntityGrid {
    Q_OBJECT
public:
    explicit TQ14_03a(QWidget *parent = nullptr);

protected:
    void StoreTotals() override;
    bool KeepsCell(int col, int row) const override;
};

// Page 2206.
class TQ14_07 : public TForeignEntityQuestion {
    Q_OBJECT
public:
    explicit TQ14_07(QWidget *parent = nullptr);
};

// Page 2207.
class TQ14_08 : public TForeignEntityGrid {
    Q_OBJECT
public:
    explicit TQ14_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void StoreTotals() override;

private:
    void CheckCredits();
};

}  // namespace dulo
