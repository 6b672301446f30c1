#pragma once
// The Medicare card details page (322), which runs the pre-fill download:
// one request to the pre-fill web service, then every item of the screen
// configuration's pre-fill list handed to its section, the outcome of each
// recorded and the response kept in the return. And the lock-out notice
// (323) the service's lock-out code leads to.
#include "framework/Child.h"

#include <memory>

class QCheckBox;
class QProgressBar;

namespace dulo {

class TRemotable;
class TTaxEdit;

class TMedicareDownload : public TChildForm {
    Q_OBJECT
public:
    explicit TMedicareDownload(QWidget *parent = nullptr);

    void UpdateControls();
    // The primary IRN typed (0 to 9), -1 for anything else.
    int PrimaryIRN() const;
    // The ticked further IRNs in ascending order, joined by ",".
    QString AdditionalIRNs() const;
    // Runs every check of the card details; true when one failed (the
    // screen must stay).
    bool CheckCardDetails();
    void NextClick(QObject *sender);
    void DownloadPrefill();
    std::unique_ptr<TRemotable> BuildPrefillRequest() const;
    // Hands every pre-fill item of the screen configuration to its section
    // (or records the service's error for each), keeps the response and
    // records the information-only items.
    void ProcessPrefillResponse(const TRemotable &response);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateIRNBox(int number);
    void ForEachIRNBox(const std::function<void(int)> &f);
    void StayOnNext();
    void AdvanceProgress(int by);

    QCheckBox *chkbxYes_ = nullptr;
    TTaxEdit *edtMedicare_ = nullptr;
    TTaxEdit *edtPrimaryIRN_ = nullptr;
    QCheckBox *chkbxIRN_[9] = {};
    QProgressBar *progress_ = nullptr;
    bool stay_ = false;
};

class TSecurityLockout : public TChildForm {
    Q_OBJECT
public:
    explicit TSecurityLockout(QWidget *parent = nullptr);
    void ChildFormYesNoClick(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace dulo
