/*
 * Builds the two signed verification requests and reads their replies. SignedURL turns name/value
 * pairs into the query, adds X33, encodes the whole URL and signs it. CheckTFN and Register each
 * pass a URL builder and a reply reader to the inherited Exchange. ReadReply and
 * ReadRegistrationReply run the base reader first, then copy F03 and F04 into the public fields
 * that callers read after the exchange. FillFromReturn copies address and birth-year fields from
 * the return into the TRegistrationInput that Register sends.
 */
#include "online/DuloVerify.h"

#include "framework/base/DuloRegistry.h"
#include "online/base/RequestEncoding.h"
#include "store/DuloFields.h"
#include "store/PersonDetails.h"

namespace dulo {

namespace {

// The platform's text-to-boolean reading: "True"/"False" in any case or a
// number (non-zero true); anything else cannot be read.
bool ReadBoolean(const QString &text)
{
    // Numbers are tried before words, so " 0 " reads false and "2" reads true; text such as "yes"
    // falls through to the throw.
    const QString t = text.trimmed();
    bool isNumber = false;
    const long long n = t.toLongLong(&isNumber);
    if (isNumber)
        return n != 0;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // The throw leaves the exchange's caller to handle an F03 that is neither a number nor
    // True/False.
    throw EReplyUnreadable("first-time flag is not a boolean");
}

}  // namespace

void TRegistrationInput::FillFromReturn()
{
    // Only the address lines and suburb have special characters encoded; postcode, state and
    // country are copied as they stand.
    AddressLine1 = EncodeSpecialChars(GetFieldStr(11));
    AddressLine2 = EncodeSpecialChars(GetFieldStr(12));
    Suburb = EncodeSpecialChars(GetFieldStr(13));
    const QString country = GetFieldStr(16);
    Postcode = GetFieldStr(15);
    State = GetFieldStr(14);
    // Defaults apply only when a country is given: with country "NZ" and no postcode the postcode
    // becomes "9999", while an empty country leaves both fields empty.
    if (Postcode.isEmpty() && !country.isEmpty())
        Postcode = QStringLiteral("9999");
    if (State.isEmpty() && !country.isEmpty())
        State = QStringLiteral("VIC");
    Country = country;
    // mid(6, 4) takes characters 6 to 9, so "15/03/1970" gives "1970"; text shorter than 7
    // characters gives an empty year.
    BirthYear = GetFieldStr(27).mid(6, 4);
}

QString TDuloVerify::SignedURL(const QList<QPair<const char *, QString>> &params) const
{
    QString url = TDuloRegistry::GetVerificationURL(true);
    // The first pair is joined with '?' and every later one with '&'.
    QChar separator = QLatin1Char('?');
    for (const auto &[name, value] : params) {
        url += separator + QLatin1String(name) + QLatin1Char('=') + EncodeQueryValue(value);
        separator = QLatin1Char('&');
    }
    // X33 always comes after the caller's pairs.
    url += QStringLiteral("&X33=") + EncodeQueryValue(MachineDetails);
    // The whole URL is encoded before signing, so the signed and returned text is the encoded
    // form.
    url = EncodeRequestURL(url);
    SignRequest(url);
    return url;
}

void TDuloVerify::CheckTFN(const QString &taxFileNumber, const QString &year, const QString &applicationCode)
{
    // The lambda builds the URL for Exchange, and ReadReply reads the answer.
    Exchange(
        [&] {
            return SignedURL({{"X1", QStringLiteral("TFNVALIDANDEXIST")},
                              {"X2", taxFileNumber},
                              {"X3", year},
                              {"X26", ClientVersion},
                              {"X27", applicationCode},
                              {"X28", ProgramDigest},
                              {"X32", SessionId},
                              {"X35", MachineAddress}});
        },
        QStringLiteral("GET"), [this] { ReadReply(); });
}

void TDuloVerify::Register(const QString &taxFileNumber, const QString &year, bool priorLodger,
                           const TRegistrationInput &in, const QString &applicationCode)
{
    Exchange(
        [&] {
            // A new lodger sends title, given and other names and family name. A prior lodger
            // sends the notice details X4 to X6 and X29 instead, with the notice name in the X8
            // slot.
            if (!priorLodger)
                return SignedURL({{"X1", QStringLiteral("REGISTRATION")},
                                  {"X2", taxFileNumber},
                                  {"X3", year},
                                  {"X7", in.Title},
                                  {"X8", in.GivenName},
                                  {"X9", in.OtherNames},
                                  {"X10", in.FamilyName},
                                  {"X11", in.BirthYear},
                                  {"X12", in.AddressLine1},
                                  {"X13", in.AddressLine2},
                                  {"X16", in.Suburb},
                                  {"X17", in.Postcode},
                                  {"X18", in.State},
                                  {"X19", in.Country},
                                  {"X20", in.AreaCode},
                                  {"X21", in.Phone},
                                  {"X22", in.Email},
                                  {"X23", in.LodgerKind},
                                  {"X26", ClientVersion},
                                  {"X27", applicationCode},
                                  {"X28", ProgramDigest},
                                  {"X32", SessionId},
                                  {"X35", MachineAddress}});
            return SignedURL({{"X1", QStringLiteral("REGISTRATION")},
                              {"X2", taxFileNumber},
                              {"X3", year},
                              {"X4", in.JobNumber},
                              {"X5", in.SequenceNumber},
                              {"X6", in.IssueDate},
                              {"X8", in.NoticeName},
                              {"X11", in.BirthYear},
                              {"X12", in.AddressLine1},
                              {"X13", in.AddressLine2},
                              {"X16", in.Suburb},
                              {"X17", in.Postcode},
                              {"X18", in.State},
                              {"X19", in.Country},
                              {"X20", in.AreaCode},
                              {"X21", in.Phone},
                              {"X22", in.Email},
                              {"X23", in.LodgerKind},
                              {"X26", ClientVersion},
                              {"X27", applicationCode},
                              {"X28", ProgramDigest},
                              {"X29", in.ReferenceNumber},
                              {"X32", SessionId},
                              {"X35", MachineAddress}});
        },
        QStringLiteral("GET"), [this] { ReadRegistrationReply(); });
}

void TDuloVerify::ReadReply()
{
    TDuloCommunicator::ReadReply();
    QString f03, f04;
    // An empty F03 or F04 leaves FirstTimeLodger or PasswordsIssued at its previous value.
    HTTP->ReplyField(QStringLiteral("F03"), f03);
    HTTP->ReplyField(QStringLiteral("F04"), f04);
    if (!f03.trimmed().isEmpty())
        FirstTimeLodger = ReadBoolean(f03);
    if (!f04.trimmed().isEmpty()) {
        bool ok = false;
        const int n = f04.trimmed().toInt(&ok);
        // An F04 that is present but not an integer counts as 0 passwords.
        PasswordsIssued = ok ? n : 0;
    }
}

void TDuloVerify::ReadRegistrationReply()
{
    TDuloCommunicator::ReadReply();
    // In the registration reply F03 and F04 carry the new password and the reference, not the
    // flags that ReadReply reads.
    HTTP->ReplyField(QStringLiteral("F03"), NewPassword);
    HTTP->ReplyField(QStringLiteral("F04"), RegistrationReference);
}

}  // namespace dulo
