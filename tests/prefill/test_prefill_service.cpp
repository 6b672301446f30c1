// The pre-fill web service call against the test peer over TLS: the request
// as the peer receives it, the reply read back, faults raised.
#include "../online/TestPeer.h"

#include "online/DuloHTTP.h"
#include "online/base/ComputerInfo.h"
#include "prefill/PrefillProxyOuter.h"
#include "../support/TestSupport.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

// medicare adds the Medicare number and IRN to the search criteria. additionalIrns fills the
// further-IRN array, which is otherwise sent empty. session sends the ESID from the first reply.
// wrongPassword sends a bad service password.
struct RequestCase {
    const char *name;
    bool medicare;
    QStringList additionalIrns;
    bool session;          // an ESID kept from an earlier reply
    bool wrongPassword;
};

// The request as the download builds it.
std::unique_ptr<TRemotable> Request(const RequestCase &c, const QString &esid)
{
    // Top-level proxy fields first, then the nested ITRRequest; the peer logs both under "req/..."
    // paths.
    auto req = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyRequest"));
    req->SetText(QStringLiteral("TFN"), QStringLiteral("123456782"));
    req->SetText(QStringLiteral("PIC"), QStringLiteral("secret1"));
    req->SetText(QStringLiteral("CallingApplication"), QStringLiteral("dulo"));
    req->SetText(QStringLiteral("FileVersion"), QStringLiteral("1.0.0.7"));
    req->SetText(QStringLiteral("FileHash"), QStringLiteral("00"));
    req->SetText(QStringLiteral("userName"), PrefillServiceUserName());
    req->SetText(QStringLiteral("password"), c.wrongPassword ? QStringLiteral("wrong") : PrefillServicePassword());
    req->SetText(QStringLiteral("ESID"), esid);
    QString address, details;
    // Computer details are gathered only without a kept ESID. Both fields are set either way, so
    // with a session they are sent empty, which the first test checks.
    if (esid.isEmpty())
        GetEncryptedComputerInfo(address, details);
    req->SetText(QStringLiteral("ComputerInfo"), details);
    req->SetText(QStringLiteral("MacAddress"), address);
    TRemotable &inner = req->NewObject(QStringLiteral("ITRRequest"));
    TRemotable &sender = inner.NewObject(QStringLiteral("Sender"));
    sender.SetWrapped(QStringLiteral("SoftwareName"), QStringLiteral("dulo"));
    sender.SetWrapped(QStringLiteral("SoftwarePackageRelease"), QStringLiteral("1.0.0.0"));
    sender.SetWrapped(QStringLiteral("SoftwarePackageName"), QStringLiteral("dulo"));
    TRemotable &info = inner.NewObject(QStringLiteral("TransInfo"));
    // TransInfo members are sent with empty values, and the peer still logs them, as the
    // WSDLVersion check shows.
    for (const char *m : {"MsgVersion", "SenderTransRef", "TransCode", "WSDLVersion"})
        info.SetWrapped(QLatin1String(m), QString());
    TRemotable &search = inner.NewObject(QStringLiteral("GetPreFillSearchCriteria"));
    search.SetWrapped(QStringLiteral("TFN"), QStringLiteral("123456782"));
    search.SetWrapped(QStringLiteral("Year"), QStringLiteral("2008"));
    // TAN is sent as an empty object, and the peer still logs its path.
    search.NewObject(QStringLiteral("TAN"));
    if (c.medicare) {
        search.SetWrapped(QStringLiteral("MedicareNo"), QStringLiteral("2123456701"));
        search.SetWrapped(QStringLiteral("MedicareIRN"), QStringLiteral("1"));
        // The array is created before any items are added, so with no further IRNs the bare array
        // path is still logged. With items, only the item paths appear.
        search.SetEmptyArray(QStringLiteral("MedicareAdditionalIRNs"));
        for (const QString &irn : c.additionalIrns)
            search.AddItem(QStringLiteral("MedicareAdditionalIRNs")).SetText(QStringLiteral("Value"), irn);
    }
    return req;
}

class PrefillService : public test::StoreTest {};

}  // namespace

TEST_F(PrefillService, RequestsAsThePeerReceivesThem)
{
    TestPeer peer;
    // The settings take the peer's port and live for the whole test, so each PrefillEndpoint()
    // below is read while they are in force.
    test::PeerSettings settings(peer.Port());
    const QString criteria = QStringLiteral("req/ITRRequest/GetPreFillSearchCriteria/");

    // A first call issues a session id the later cases keep.
    peer.Next(QJsonObject{{QStringLiteral("session"), true}});
    auto first = GetPrefillProxyOuterSoap(PrefillEndpoint())->GetITRData(*Request({"first", false, {}, false, false}, {}));
    const QString esid = first->Text(QStringLiteral("ESID"));
    // The issued ESID is 32 characters; the session cases below send it back.
    ASSERT_EQ(esid.size(), 32);
    ASSERT_FALSE(peer.LastRequest().contains(QLatin1String("error")));

    const RequestCase cases[] = {
        {"no Medicare tick", false, {}, false, false},
        {"session kept", false, {}, true, false},
        {"Medicare without further IRNs", true, {}, false, false},
        {"Medicare with further IRNs", true, {QStringLiteral("2"), QStringLiteral("4")}, true, false},
        {"wrong credentials", false, {}, false, true},
    };
    for (const RequestCase &c : cases) {
        // Failures inside the loop are tagged with the case name.
        SCOPED_TRACE(c.name);
        // A reply matching the TFN and PIC in the request, with error code 0.
        peer.Next(QJsonObject{{QStringLiteral("tfn"), QStringLiteral("123456782")},
                              {QStringLiteral("pic"), QStringLiteral("secret1")},
                              {QStringLiteral("errorCode"), 0}});
        auto soap = GetPrefillProxyOuterSoap(PrefillEndpoint());
        auto req = Request(c, c.session ? esid : QString());
        if (c.wrongPassword) {
            // The peer rejects the credentials, GetITRData raises ESoapFault, and the peer's log
            // records why.
            EXPECT_THROW(soap->GetITRData(*req), ESoapFault);
            EXPECT_EQ(peer.LastRequest().value(QLatin1String("error")).toString(), QStringLiteral("credentials"));
            continue;
        }
        std::unique_ptr<TRemotable> response = soap->GetITRData(*req);
        const QJsonObject log = peer.LastRequest();
        EXPECT_FALSE(log.contains(QLatin1String("error"))) << log.value(QLatin1String("error")).toString().toStdString();
        // The peer logs the request it received as a flat map from element path to text.
        const QJsonObject e = log.value(QLatin1String("prefill")).toObject();
        EXPECT_EQ(e.value(criteria + QStringLiteral("TFN/Value")).toString(), QStringLiteral("123456782"));
        EXPECT_EQ(e.value(criteria + QStringLiteral("Year/Value")).toString(), QStringLiteral("2008"));
        EXPECT_TRUE(e.contains(criteria + QStringLiteral("TAN")));
        EXPECT_EQ(e.contains(criteria + QStringLiteral("MedicareNo/Value")), c.medicare);
        EXPECT_EQ(e.contains(criteria + QStringLiteral("MedicareIRN/Value")), c.medicare);
        // The bare array path appears only when Medicare is ticked with no further IRNs, because
        // the empty array is then sent as it is.
        EXPECT_EQ(e.contains(criteria + QStringLiteral("MedicareAdditionalIRNs")), c.medicare && c.additionalIrns.isEmpty());
        // This item path appears only in the case that sends two further IRNs.
        EXPECT_EQ(e.contains(criteria + QStringLiteral("MedicareAdditionalIRNs/StringItemType[1]/Value")),
                  c.additionalIrns.size() == 2);
        // Always sent, empty while a session id is kept.
        EXPECT_TRUE(e.contains(QStringLiteral("req/ComputerInfo")));
        EXPECT_TRUE(e.contains(QStringLiteral("req/MacAddress")));
        EXPECT_EQ(e.value(QStringLiteral("req/ComputerInfo")).toString().isEmpty(), c.session);
        EXPECT_EQ(e.value(QStringLiteral("req/ITRRequest/TransInfo/WSDLVersion/Value")), QString());
        // Every accepted case reads ErrorCode 0 back from the reply.
        EXPECT_EQ(response->Int(QStringLiteral("ErrorCode")), 0);
    }
}

TEST_F(PrefillService, ReplyReadBackAndFailuresRaise)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    const RequestCase plain{"plain", false, {}, false, false};

    // The peer answers with a stored reply file holding one bank-interest account.
    peer.Next(QJsonObject{{QStringLiteral("fixture"),
                           QStringLiteral(DULO_TEST_PREFILL_FIXTURES "/response_bank_interest.xml")}});
    auto response = GetPrefillProxyOuterSoap(PrefillEndpoint())->GetITRData(*Request(plain, {}));
    EXPECT_EQ(response->Int(QStringLiteral("ErrorCode")), 0);
    EXPECT_EQ(response->Text(QStringLiteral("InformationContinue")), QString());
    // InformationContinue is present with empty text: Has tells it apart from an absent member,
    // which Text alone cannot.
    EXPECT_TRUE(response->Has(QStringLiteral("InformationContinue")));
    ASSERT_EQ(response->Items(QStringLiteral("PrefillDownloadIds")).size(), 1u);
    EXPECT_EQ(response->Items(QStringLiteral("PrefillDownloadIds"))[0]->Int(QStringLiteral("downloadId")), 7);
    const TRemotable *data = response->Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData"));
    ASSERT_NE(data, nullptr);
    const auto &accounts = data->Items(QStringLiteral("BankInterest"));
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->Wrapped(QStringLiteral("GrossInterestAmt")), QStringLiteral("120.55"));
    EXPECT_EQ(accounts[0]->Wrapped(QStringLiteral("TFNWithheldCreditAmt")), QStringLiteral("0"));
    // An absent wrapped member gives nullopt, not an empty string.
    EXPECT_EQ(accounts[0]->Wrapped(QStringLiteral("ApportionedInterestAmt")), std::nullopt);

    // A scripted fault, an HTTP error status without a fault, a refused
    // plain-http address.
    peer.Next(QJsonObject{{QStringLiteral("fault"), QStringLiteral("Service unavailable")}});
    try {
        GetPrefillProxyOuterSoap(PrefillEndpoint())->GetITRData(*Request(plain, {}));
        ADD_FAILURE() << "no fault raised";
    } catch (const ESoapFault &f) {
        // The fault's text reaches the caller through FaultString.
        EXPECT_EQ(f.FaultString(), QStringLiteral("Service unavailable"));
    }
    // The scripted TFN differs from the one in the request, and the call raises ESoapFault.
    peer.Next(QJsonObject{{QStringLiteral("tfn"), QStringLiteral("999999999")}});
    EXPECT_THROW(GetPrefillProxyOuterSoap(PrefillEndpoint())->GetITRData(*Request(plain, {})), ESoapFault);
    // The same peer reached through a plain http address raises ETransportError rather than
    // ESoapFault.
    EXPECT_THROW(GetPrefillProxyOuterSoap(QStringLiteral("http://localhost:%1/PrefillProxyOuter/PrefillProxyOuter.asmx")
                                              .arg(peer.Port()))
                     ->GetITRData(*Request(plain, {})),
                 ETransportError);
}
