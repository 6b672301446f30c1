/*
 * Declares the worksheet screens for the small business pools. TSmallBusinessPoolScreen is the
 * shared abstract base: it holds the grid and the two percentage edits, and it declares the grid
 * and percentage helpers the worksheets share. TQSTS_imm and TSmallBusinessPool derive from it and
 * override FormShow, Recompute and HasResult. TSmallBusinessPool also overrides SplitMessage.
 * TQSTS_gen and TQSTS_lng only pass false or true as the long-life flag, so everything that
 * differs between them rests on longLife_.
 */
#pragma once
// The small business pool worksheets reached from the depreciation summary:
// the immediate write-off of low-cost assets and the general and long-life
// pools, all parts of worksheet 1 of type 17.
#include "screens/business/BusinessItemScreens.h"

namespace dulo {

class TTaxEdit;
class TTextLbl;
class TXGrid;

class TSmallBusinessPoolScreen : public TBusinessScreen {
    Q_OBJECT
public:
    // The grid field, column count and the two percentage fields come from each subclass, so one
    // base serves worksheets with different layouts.
    TSmallBusinessPoolScreen(QWidget *parent, const char *name, int gridField, int columns, int ppField,
                             int nppField);

    TXGrid *XGrid1 = nullptr;
    TTaxEdit *edtPP = nullptr;
    TTaxEdit *edtNPP = nullptr;

protected:
    void FormShow() override;
    // The empty default lets a worksheet with nothing to work out skip overriding it.
    virtual void Recompute() {}
    // Pure virtual, so the base cannot be created on its own; each worksheet must say whether it
    // has a result.
    virtual bool HasResult() const = 0;
    virtual QString SplitMessage() const;
    void LeaveCheck();
    long double Cell(int col, int row) const;
    void Put(int col, int row, const QString &text);
    long double Percent(TTaxEdit *box) const;
    int DataRows() const;
};

// Page 1746.
class TQSTS_imm : public TSmallBusinessPoolScreen {
    Q_OBJECT
public:
    explicit TQSTS_imm(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Recompute() override;
    bool HasResult() const override;
};

// Pages 1747 and 1748.
class TSmallBusinessPool : public TSmallBusinessPoolScreen {
    Q_OBJECT
public:
    TSmallBusinessPool(QWidget *parent, const char *name, bool longLife);

    TTextLbl *ResultLbl = nullptr;

protected:
    void FormShow() override;
    void Recompute() override;
    bool HasResult() const override;
    QString SplitMessage() const override;

private:
    void RowSetUp(int row);
    void CellLeft(int col, int row, int &toCol, int &toRow, bool &enter);
    // Set once by the constructor; false for TQSTS_gen and true for TQSTS_lng.
    bool longLife_;
    bool cellRefused_ = false;
};

class TQSTS_gen : public TSmallBusinessPool {
    Q_OBJECT
public:
    explicit TQSTS_gen(QWidget *parent = nullptr) : TSmallBusinessPool(parent, "TQSTS_gen", false) {}
};

class TQSTS_lng : public TSmallBusinessPool {
    Q_OBJECT
public:
    explicit TQSTS_lng(QWidget *parent = nullptr) : TSmallBusinessPool(parent, "TQSTS_lng", true) {}
};

}  // namespace dulo
