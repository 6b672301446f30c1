#pragma once
// The two requests of an online lodgment to the lodgment service: GETTOKEN
// (a token, its stamp and the server's public key) and LODGEMENT (the
// enciphered return and the details that go with it; the receipt back).
#include "online/DuloCommunicator.h"

namespace dulo {

// The LODGEMENT parameters the sending screen assembles from the return.
struct TLodgementInput {
    QString GivenName;        // X3
    QString FamilyName;       // X4
    QString LodgmentDay;      // X5
    QString DateOfBirth;      // X6
    QString PackageLength;    // X7
    QString TokenStamp;       // X10
    QString Token;            // X8
    QString ReturnKind;       // X11
    QString Postcode;         // X12
    QString Package;          // X13
    QString WrappedKey;       // X14
    QString SystemInfo;       // X15
    QString PrefillSummary;   // X16
    QString PrefillFlags;     // X31
    QString IncomeYear;       // X29
    QString PaymentSummaryRecords;   // X30
    QString RefundOrPayable;  // X34
};

class TDuloLodgement : public TDuloCommunicator {
public:
    TDuloLodgement() = default;
    // A fresh request (with its own HTTP client) carrying the token, stamp,
    // server key, receipt texts, package and wrapped key of `source`.
    explicit TDuloLodgement(const TDuloLodgement &source);

    // GETTOKEN, a GET; the password travels in the query, as the service
    // expects.
    void RequestToken(const QString &taxFileNumber, const QString &password, const QString &applicationCode);
    // LODGEMENT, a form POST.
    void SendReturn(const QString &taxFileNumber, const QString &applicationCode, const TLodgementInput &input);

    // F03, F04 and F05 into the members, then the common elements.
    void ReadTokenReply();
    void ReadLodgementReply();

    QString ServerKey;
    QString TokenStamp;
    QString Token;
    QString LodgmentReference;
    QString LodgmentDate;
    QString LodgmentTime;
    QString Package;
    QString WrappedKey;
};

}  // namespace dulo
