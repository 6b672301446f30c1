#pragma once
// The two identity checks before a first online lodgment: the tax file
// number check (TFNVALIDANDEXIST) and the registration (REGISTRATION), both
// signed GETs to the verification service.
#include "online/DuloCommunicator.h"

namespace dulo {

// The details the verification forms collect for the registration.
struct TRegistrationInput {
    QString Title;
    QString GivenName;
    QString OtherNames;
    QString FamilyName;
    QString BirthYear;
    QString AddressLine1;
    QString AddressLine2;
    QString Suburb;
    QString Postcode;
    QString State;
    QString Country;
    QString AreaCode;
    QString Phone;
    QString Email;
    QString LodgerKind;
    QString JobNumber;
    QString SequenceNumber;
    QString ReferenceNumber;
    QString IssueDate;
    QString NoticeName;

    // Address lines, suburb, postcode, state and country from the return
    // (fields 11 to 16, special characters encoded; "9999" and "VIC" for an
    // overseas address without them) and the year of birth (field 27).
    void FillFromReturn();
};

class TDuloVerify : public TDuloCommunicator {
public:
    void CheckTFN(const QString &taxFileNumber, const QString &year, const QString &applicationCode);
    void Register(const QString &taxFileNumber, const QString &year, bool priorLodger, const TRegistrationInput &input,
                  const QString &applicationCode);

    // The common elements, then F03 (first-time lodger) and F04 (passwords
    // issued). Raises EReplyUnreadable for an F03 that is not a boolean.
    void ReadReply();
    void ReadRegistrationReply();

    bool FirstTimeLodger = false;
    int PasswordsIssued = 0;
    QString NewPassword;
    QString RegistrationReference;

private:
    // address + "?" + the pairs, each value encoded, then X33, the URL
    // encoding and the signature.
    QString SignedURL(const QList<QPair<const char *, QString>> &params) const;
};

}  // namespace dulo
