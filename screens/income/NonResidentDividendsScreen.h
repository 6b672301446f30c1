#pragma once
// The dividends question for those who were non-residents for part or all
// of the year.
#include "screens/income/ScreenEvents.h"

namespace dulo {

// Page 1403.
class TDividends_NonResident : public TShownScreen {
    Q_OBJECT
public:
    explicit TDividends_NonResident(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
