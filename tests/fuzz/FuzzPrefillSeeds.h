#pragma once
// Pre-fill replies for the pre-fill entries' seeds.
#include "prefill/base/PrefillMessages.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>
#include <QList>

namespace dulo::fuzz {

// The pre-fill fixtures as the service sends them: the members of
// GetITRDataResult in its envelope, in the namespaces this program expects.
inline QList<QByteArray> PrefillReplySeeds()
{
    QList<QByteArray> seeds;
    const QByteArray service = PrefillServiceNamespace().toUtf8();
    const QByteArray data = PrefillDataNamespace().toUtf8();
    for (const char *name : {"response_full_download", "response_bank_interest", "response_baby_bonus_transfer"}) {
        QByteArray members = TestFile(QStringLiteral("prefill/fixtures/%1.xml").arg(QLatin1String(name)));
        if (members.isEmpty())
            continue;
        members.replace("https://localhost/WebServices/ITRWebServices/2008/3/5", data);
        seeds << Envelope("<GetITRDataResponse xmlns=\"" + service + "\"><GetITRDataResult>" + members +
                                      "</GetITRDataResult></GetITRDataResponse>");
    }
    seeds << Envelope("<GetITRDataResponse xmlns=\"" + service +
                                  "\"><GetITRDataResult><ErrorCode>1201</ErrorCode><ErrorMessage>Busy</ErrorMessage>"
                                  "</GetITRDataResult></GetITRDataResponse>");
    seeds << Envelope("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>refused</faultstring>"
                                  "</soap:Fault>");
    return seeds;
}

}  // namespace dulo::fuzz
