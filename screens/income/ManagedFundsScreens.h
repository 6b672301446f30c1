#pragma once
// The managed funds section: the question, the exclusion questions, the fund
// worksheet and the question for another fund statement.
#include "screens/income/ScreenEvents.h"

class QCheckBox;

#include <memory>

namespace dulo {

class TPrintedFormsData;

// Page 301.
class TQManagedFunds01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 307.
class TQManagedFunds07 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds07(QWidget *parent = nullptr);

    // True when no fund worksheet exists.
    static bool DownloadedDataOnly();

protected:
    void FormShow() override;

private:
    void CheckboxClick(QCheckBox *box);
    bool AllAnswered() const;
    bool AnyYes() const;
    void NextPressed(QObject *sender);
    // Writes the downloaded funds as worksheets.
    static void WriteDownloadedFunds();

    QList<QCheckBox *> yes_;
    QList<QCheckBox *> no_;
};

// Page 302: one fund worksheet.
class TQManagedFunds02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds02(QWidget *parent = nullptr);

    // True when no downloaded worksheet still waits for its review.
    static bool AllDownloadedReviewed();

protected:
    void FormShow() override;
    // The frame shows the screen again for every worksheet it loads.
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void NameOfFundTaxEditEnter();
    void NameOfFundTaxEditExit();
    void NextPressed(QObject *sender);
    void LeaveCheck();
    void ShowDownloadColumns(bool show);

    int worksheetsAtCreation_ = 0;
    bool foreignCreditWarningShown_ = false;
    bool cancelled_ = false;
    bool shownOnce_ = false;
    QString nameOnEnter_;
    QList<QWidget *> readOnlyBoxes_;
};

// Page 308: preview or print the downloaded funds.
class TQManagedFunds08 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds08(QWidget *parent = nullptr);
    ~TQManagedFunds08() override;

protected:
    void FormShow() override;

private:
    void btnPreviewClick();
    void btnPrintSetupClick();
    void DuloRvSystemPrint();
    void ShowPrinter(const QString &name);

    std::unique_ptr<TPrintedFormsData> data_;
};

// Page 304.
class TQManagedFunds04 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
