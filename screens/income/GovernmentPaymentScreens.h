#pragma once
// Australian Government allowances and payments (item 5) and pensions and
// allowances (item 6): the two questions and the beneficiary tax offset
// note. The payment tables and the reasons for changed downloads follow.
#include "screens/income/ScreenEvents.h"

namespace dulo {

// Pages 801 and 901: Yes to the item's table, anything else clears the
// item (when the user agrees) and goes on to the next section.
class TGovtPaymentQuestion : public TShownScreen {
    Q_OBJECT
public:
    TGovtPaymentQuestion(QWidget *parent, const QString &caption, int helpContext, const QString &text, int yesPage,
                         int otherPage, QList<int> fields);

protected:
    void FormShow() override;

private:
    int yesPage_;
    int otherPage_;
    QList<int> fields_;
};

// Page 801.
class TQ01_02 : public TGovtPaymentQuestion {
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
class TQ02_01 : public TGovtPaymentQuestion {
    Q_OBJECT
public:
    explicit TQ02_01(QWidget *parent = nullptr);
};

// The beneficiary tax offset of an item 5 gross total, whole dollars.
long double BeneficiaryOffset(long double gross);

}  // namespace dulo
