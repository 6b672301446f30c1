#pragma once
// The sending screen of an online lodgment (page 8213) and the details it
// sends with the return: system information, the pre-fill summary and
// flags, the changed downloaded payment summaries and the refund or amount
// payable.
#include "online/DuloLodgement.h"
#include "online/screens/VerificationScreens.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dulo {

class TLodgeScrJ : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrJ(QWidget *parent = nullptr);

    QLineEdit *edtPIC = nullptr;
    QPushButton *btnLodge = nullptr;
    QPushButton *btnNewPassword = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *Progress1 = nullptr;

    // The whole lodgment of the open return, run by "&Lodge to the Quarbel".
    void Lodge();
    // Exactly 16 characters pass; anything else is refused with its message
    // and the password box focused.
    bool CheckPassword(const QString &password);
    // Text, package and key live only in memory: nothing to delete.
    static void DeleteWorkFiles() {}

    // X15: "SI|", "Vision|" in vision-impaired mode, the primary screen's
    // size, depth and logical dots per inch, the title-bar height, the
    // system version and the memory in kB, each ended by "|".
    static QString SystemInfo();
    // X16: the summary records of the pre-fill items with data; `changed`
    // is set when any section reports a change.
    static QString PrefillSummary(bool &changed);
    // X31: five "1|" or "0|" flags.
    static QString PrefillFlags(bool summaryChanged);
    // X30: the downloaded payment summaries whose entered row differs.
    static QString PaymentSummaryRecords();
    // X34: the estimated refund or amount payable (field 675), "#,##0.00".
    static QString RefundOrPayable();
    // Every LODGEMENT parameter, from the return and the token request.
    static TLodgementInput BuildLodgementInput(const TDuloLodgement &request);

protected:
    void Answer(QObject *) override {}
    void showEvent(QShowEvent *event) override;

private:
    // LODGEMENT after a token; sets the page to show and posts it, except
    // for a reply that keeps the user here.
    void SendLodgement(TDuloLodgement &token, const QString &applicationCode);
    // The receipt stored and the return saved; a failed save still ends as a
    // lodgment (the receipt page shows) and offers a save under another name.
    void StoreReceipt(const TDuloLodgement &lodgement);
    void EndProgress();
};

void RegisterLodgeScrJ();

}  // namespace dulo
