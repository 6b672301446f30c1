#pragma once
// Special professional income and other income (item 24): the special
// professional questions, whether there was other income, the category
// choice (field 552 holds the chosen categories as bits) and the page of
// each chosen category in turn.
#include "screens/income/ScreenEvents.h"

#include <functional>

class QCheckBox;

namespace dulo {

class TTextLbl;
class TXGrid;

// The page that follows `screen` of section 26 (4, 6 or 7) among the chosen
// categories of field 552: the bits above those the screen has dealt with
// are shifted down and the lowest one left decides; none (or the unused bit
// value 4) leads to the next section.
int NextOtherIncomePage(int screen, int categories);

// A page of the item.
class TOtherIncomeScreen : public TShownScreen {
    Q_OBJECT
public:
    TOtherIncomeScreen(QWidget *parent, const char *name, const QString &caption, int helpContext, bool yesNo,
                       const QString &text, int textHeight = 300);

protected:
    void FormShow() override;
    std::function<void(QObject *sender)> answer_;
    std::function<void()> leaveCheck_;
};

// Page 2601.
class TQ19_05 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_05(QWidget *parent = nullptr);
};

// Page 2602: the special professional amounts.
class TQ19_06 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_06(QWidget *parent = nullptr);
    TTextLbl *ResultLbl = nullptr;

protected:
    void FormShow() override;

private:
    void Recompute();
    long double taxable_ = 0;
    long double averaging_ = 0;
};

// Page 2603.
class TQ19_01 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_01(QWidget *parent = nullptr);
};

// Page 2604: the category choice. The boxes are bound to no field; each
// keeps its bit value in a property of the screen.
class TQ19_02 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_02(QWidget *parent = nullptr);
    QCheckBox *category1LSPACheckBox = nullptr;
    QCheckBox *category1OtherCheckBox = nullptr;
    QCheckBox *category2CheckBox = nullptr;

    // The bit value a box stands for.
    int CategoryBit(const QCheckBox *box) const;

protected:
    void FormShow() override;

private:
    void categoryCheckBoxClick(QCheckBox *box);
    QList<QCheckBox *> boxes_;
};

// Page 2606: category 1 lump sum payments in arrears.
class TQ19_04 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_04(QWidget *parent = nullptr);
    ~TQ19_04() override;
    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionDownloaded = nullptr;
    void BeforeSave() override;

protected:
    void FormShow() override;

private:
    void CheckRows();
    TDownloadedRowsEditing *editing_ = nullptr;
    bool taxWarningShown_ = false;
};

// Page 2607: other category 1 income.
class TQ19_08 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_08(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;
};

// Page 2609: category 2 income.
class TQ19_10 : public TOtherIncomeScreen {
    Q_OBJECT
public:
    explicit TQ19_10(QWidget *parent = nullptr);
    ~TQ19_10() override;
    TXGrid *Category2IncomeXGrid = nullptr;
    TTextLbl *InstructionLbl = nullptr;
    TTextLbl *AttentionDownloaded = nullptr;
    void BeforeSave() override;

protected:
    void FormShow() override;

private:
    void CheckRows();
    TDownloadedRowsEditing *editing_ = nullptr;
};

}  // namespace dulo
