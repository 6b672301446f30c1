#pragma once
// Dividends (item 12): the question, the dividends table whose downloaded
// rows show the account's figures for information, and the dividends a
// non-resident received without withholding tax.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

// Page 1401.
class TQ17_01 : public TItemQuestion {
    Q_OBJECT
public:
    explicit TQ17_01(QWidget *parent = nullptr);
};

// Page 1402.
class TQ17_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ17_02(QWidget *parent = nullptr);
    ~TQ17_02() override;

    TXGrid *DividendsGrid = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *HelpLbl = nullptr;

    void BeforeSave() override;

protected:
    void FormShow() override;

private:
    void RowDefaults(int row);
    // Fields 75 to 78 from the table.
    void StoreItemFields();

    TDownloadedRowsEditing *editing_ = nullptr;
};

// Page 1404.
class TQ17_02a : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ17_02a(QWidget *parent = nullptr);

    TXGrid *AdditionalInfoXGrid = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
