#pragma once
// The amount screens of item 15: business income, business expenses and the
// reconciliation to net income or loss. Amounts that worksheets produce are
// read-only here; the PP and NPP buttons beside them open the depreciation
// summary or the project pool question, which return to the page.
#include "screens/business/BusinessItemScreens.h"

class QPushButton;

namespace dulo {

class TTaxEdit;
class TXGrid;

class TBusinessAmountScreen : public TBusinessScreen {
    Q_OBJECT
public:
    TBusinessAmountScreen(QWidget *parent, const char *name);

protected:
    // One line of a PP and an NPP box named edtPP<key> and edtNPP<key>.
    void AmountLine(const QString &key, const QString &caption, int ppField, int nppField, int top,
                    bool negative = false);
    // Makes a line's boxes worksheet-filled: read-only, typing shows the
    // message, and PP / NPP buttons (and a right-click on a box) open
    // their page for worksheet type `ppType` / `nppType`.
    void WorksheetLine(const QString &key, int ppPage, int nppPage, int ppType, int nppType,
                       const QString &ppMessage, const QString &nppMessage);
    // The vision-impaired look: the notice at `noticeTop`, read-only boxes
    // as enabled tab stops, the PP / NPP buttons captioned with their hints
    // and the static labels out of the tab order; the page, taller then,
    // scrolls. Runs once the screen is built.
    void ApplyVisionImpaired(int noticeTop);
    static constexpr int kPanelWidth = 625;
    TTaxEdit *PP(const QString &key) const;
    TTaxEdit *NPP(const QString &key) const;
    // Totals shown; recomputed on every change once the screen is built.
    virtual void Totals() {}
    void Changed();
    // True from a PP or NPP button's press until the screen is left.
    bool leavingThroughButton_ = false;
    bool building_ = true;

private:
    void OpenFor(int page, int type);
};

// Page 1707.
class TQ11_04 : public TBusinessAmountScreen {
    Q_OBJECT
public:
    explicit TQ11_04(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
    void Totals() override;
};

// Page 1708.
class TQ11_05 : public TBusinessAmountScreen {
    Q_OBJECT
public:
    explicit TQ11_05(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
    void Totals() override;

private:
    void LeaveCheck();
};

// Page 1727.
class TQ11_06 : public TBusinessAmountScreen {
    Q_OBJECT
public:
    explicit TQ11_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Totals() override;
};

}  // namespace dulo
