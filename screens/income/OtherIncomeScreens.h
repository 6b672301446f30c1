#pragma once
// Other income categories (item 24): the category choice (field 552 holds
// the chosen categories as bits), the lump sum payments in arrears of
// category 1 and the category 2 income.
#include "screens/income/ScreenEvents.h"

#include <functional>

class QCheckBox;

namespace dulo {

class TTextLbl;
class TXGrid;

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
