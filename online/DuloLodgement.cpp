/*
 * Builds and reads the two lodgment-service requests on top of the communicator's Exchange.
 * RequestToken sends GETTOKEN as a GET with its parameters in the query, and SendReturn sends
 * LODGEMENT as a form POST through HTTP->PostParams. Exchange calls each reader only when the
 * transfer returned. The readers fill this request's members from F03 to F05, then read the common
 * elements.
 */
#include "online/DuloLodgement.h"

#include "framework/base/DuloRegistry.h"
#include "online/base/RequestEncoding.h"

namespace dulo {

// The base is built anew because its copy is deleted. Status, Message and the client and session
// fields therefore start empty, and only the members listed here come from source.
TDuloLodgement::TDuloLodgement(const TDuloLodgement &source)
    : TDuloCommunicator(),
      ServerKey(source.ServerKey),
      TokenStamp(source.TokenStamp),
      Token(source.Token),
      LodgmentReference(source.LodgmentReference),
      LodgmentDate(source.LodgmentDate),
      LodgmentTime(source.LodgmentTime),
      Package(source.Package),
      WrappedKey(source.WrappedKey)
{
}

void TDuloLodgement::RequestToken(const QString &taxFileNumber, const QString &password,
                                  const QString &applicationCode)
{
    // The address is built inside Exchange, so a build that fails ends as the local failure status
    // instead of raising to the caller.
    Exchange(
        [&] {
            // The pairs go out in this order, with X35 before X33.
            const QList<QPair<const char *, QString>> params = {
                {"X1", QStringLiteral("GETTOKEN")}, {"X2", taxFileNumber},    {"X3", password},
                {"X26", ClientVersion},             {"X27", applicationCode}, {"X28", ProgramDigest},
                {"X32", SessionId},                 {"X35", MachineAddress},  {"X33", MachineDetails}};
            QString url = TDuloRegistry::GetLodgementURL(true);
            // The first pair joins with '?' and each later one with '&', as in
            // URL?X1=GETTOKEN&X2=…. Each value is encoded alone, then the whole address once more.
            QChar separator = QLatin1Char('?');
            for (const auto &[name, value] : params) {
                url += separator + QLatin1String(name) + QLatin1Char('=') + EncodeQueryValue(value);
                separator = QLatin1Char('&');
            }
            return EncodeRequestURL(url);
        },
        QStringLiteral("GET"), [this] { ReadTokenReply(); });
}

void TDuloLodgement::SendReturn(const QString &taxFileNumber, const QString &applicationCode,
                                const TLodgementInput &in)
{
    Exchange(
        [&] {
            // Set inside the builder so the form body is in place before sending. The token and
            // stamp come from the input, not from this request's members.
            HTTP->PostParams = {{QStringLiteral("X1"), QStringLiteral("LODGEMENT")},
                                {QStringLiteral("X2"), taxFileNumber},
                                {QStringLiteral("X3"), in.GivenName},
                                {QStringLiteral("X4"), in.FamilyName},
                                {QStringLiteral("X5"), in.LodgmentDay},
                                {QStringLiteral("X6"), in.DateOfBirth},
                                {QStringLiteral("X7"), in.PackageLength},
                                {QStringLiteral("X8"), in.Token},
                                {QStringLiteral("X9"), ClientVersion},
                                {QStringLiteral("X10"), in.TokenStamp},
                                {QStringLiteral("X11"), in.ReturnKind},
                                {QStringLiteral("X12"), in.Postcode},
                                {QStringLiteral("X13"), in.Package},
                                {QStringLiteral("X14"), in.WrappedKey},
                                {QStringLiteral("X15"), in.SystemInfo},
                                {QStringLiteral("X16"), in.PrefillSummary},
                                {QStringLiteral("X26"), ClientVersion},
                                {QStringLiteral("X27"), applicationCode},
                                {QStringLiteral("X28"), ProgramDigest},
                                {QStringLiteral("X29"), in.IncomeYear},
                                {QStringLiteral("X30"), in.PaymentSummaryRecords},
                                {QStringLiteral("X31"), in.PrefillFlags},
                                {QStringLiteral("X32"), SessionId},
                                {QStringLiteral("X34"), in.RefundOrPayable},
                                {QStringLiteral("X35"), MachineAddress},
                                {QStringLiteral("X33"), MachineDetails}};
            // A POST carries its parameters in the body, so the bare address is sent.
            return TDuloRegistry::GetLodgementURL(true);
        },
        QStringLiteral("POST"), [this] { ReadLodgementReply(); });
}

// These members are written before the common elements are read, so a reply without a numeric F01
// still overwrites them before it raises.
void TDuloLodgement::ReadTokenReply()
{
    HTTP->ReplyField(QStringLiteral("F03"), Token);
    HTTP->ReplyField(QStringLiteral("F04"), ServerKey);
    HTTP->ReplyField(QStringLiteral("F05"), TokenStamp);
    TDuloCommunicator::ReadReply();
}

// Here F03 to F05 carry the receipt, not the token fields they fill in a GETTOKEN reply.
void TDuloLodgement::ReadLodgementReply()
{
    HTTP->ReplyField(QStringLiteral("F03"), LodgmentReference);
    HTTP->ReplyField(QStringLiteral("F04"), LodgmentDate);
    HTTP->ReplyField(QStringLiteral("F05"), LodgmentTime);
    TDuloCommunicator::ReadReply();
}

}  // namespace dulo
