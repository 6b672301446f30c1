#pragma once
// Gross interest (item 11): the question, the interest table whose
// downloaded rows show the account's figures for information, the question
// for non-residents and their interest without withholding tax.
#include "screens/income/ScreenEvents.h"

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

// Page 1301.
class TQ09_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ09_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1302.
class TQ09_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ09_02(QWidget *parent = nullptr);
    ~TQ09_02() override;

    TXGrid *GrossInterestGrid = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *AttentionDownloaded = nullptr;

    void BeforeSave() override;

protected:
    void FormShow() override;

private:
    void RowDefaults(int row);
    // Fields 73 (whole dollars) and 74 from the table.
    void StoreTotals();
    void CheckValid();

    TDownloadedRowsEditing *editing_ = nullptr;
};

// Page 1303.
class TQ09_02a : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ09_02a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1304.
class TQ09_03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ09_03(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;

protected:
    void FormShow() override;

private:
    void CheckValid();
};

}  // namespace dulo
