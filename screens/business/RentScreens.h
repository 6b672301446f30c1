#pragma once
// Rent (item 21): one rental property schedule per property, each a
// worksheet with its income, expense labels D to V and net rent, and each
// linked to its own set of decline-in-value worksheets.
#include "screens/income/ScreenEvents.h"

class QPushButton;
class QScrollArea;

namespace dulo {

class TTaxEdit;

// Page 2401.
class TQ16_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ16_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2402.
class TQ16_01a : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ16_01a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 2403: the schedule of one property.
class TQ16_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ16_02(QWidget *parent = nullptr);

    QPushButton *DepreciationBtn = nullptr;
    QScrollArea *ScrollBox = nullptr;

    // The depreciation button (also a right click on box I).
    void DepreciationClick();

protected:
    void FormShow() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TTaxEdit *Box(const char *name) const;
    void Refresh();
    void Totals();
    void ApplyReadOnlyIR();
    bool NewWorksheetSelected() const;
    void NextPressed(QObject *sender);
};

// Page 2407.
class TQ16_03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ16_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
