/*
 * Tests alert requests end to end: each request is sent through the SOAP proxy to a loopback
 * TestPeer, and the test checks both the elements the peer logged and the response that came back.
 * SetUp clears the session id and the singleton TAlertsData response, puts a number in field 1 and
 * writes a program file with a version block for the requests to describe. Send queues an optional
 * peer script, calls DoAlertAction and keeps the peer's record in logged_. Element and Has then
 * read that record by slash-separated paths. Steps within a test depend on one another through the
 * session id and the response kept in TAlertsData.
 */
#include "online/AlertsProxyOuter.h"
#include "online/DuloHTTP.h"
#include "online/base/AlertsData.h"
#include "platform/VersionBlock.h"
#include "prefill/base/PrefillMessages.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "tests/online/TestPeer.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dulo {
namespace {

using alerts::Action;

class AlertsRequests : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearServerSessionId();
        TAlertsData::Instance().ClearResponse();
        SetFieldStr(1, QStringLiteral("123 456 782"));
        QFile f(dir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The version written here is the one the request must report as req/FileVersion.
        f.write("program " + BuildVersionBlock({{"StringFileInfo\\0C0904E4\\FileVersion", "2008.1.0.848"}}));
        program_ = f.fileName();
    }
    void TearDown() override
    {
        ClearServerSessionId();
        TAlertsData::Instance().ClearResponse();
        test::StoreTest::TearDown();
    }

    // Sends the request as the pages do and returns the response; the
    // peer's record of it in `logged`.
    alerts::AlertResponse Send(const alerts::AlertRequest &req, const QJsonObject &script = {})
    {
        // With an empty script nothing is queued, and the peer answers the request unscripted.
        if (!script.isEmpty())
            peer_.Next(script);
        QString errorMessage;
        auto service = GetAlertsProxyOuterSoap(false, AlertsEndpoint());
        const alerts::AlertResponse r = service->DoAlertAction(req, errorMessage);
        logged_ = peer_.LastRequest();
        return r;
    }
    QJsonObject Elements() const { return logged_.value("alerts").toObject(); }
    // An absent element also reads as an empty string, so checks that must tell absent from empty
    // use Elements().contains instead.
    QString Element(const char *path) const { return Elements().value(QLatin1String(path)).toString(); }
    // The slash makes the match a whole path step: "req/DeleteRequestData" matches
    // "req/DeleteRequestData/Identifier/Value" but not "req/DeleteRequestDataX".
    bool Has(const char *path) const
    {
        // A present element is either logged itself or has logged members.
        const QJsonObject elements = Elements();
        for (auto it = elements.begin(); it != elements.end(); ++it)
            if (it.key() == QLatin1String(path) || it.key().startsWith(QLatin1String(path) + QLatin1Char('/')))
                return true;
        return false;
    }
    // Returns empty when there is no message array, when it is empty, or when the first message
    // has no code.
    static QString FirstCode(const alerts::ArrayOfProcessMessage &m)
    {
        return m && !m->empty() ? m->front().MessageCode.value_or(QString()) : QString();
    }

    QTemporaryDir dir_;
    QString program_;
    test::TestPeer peer_;
    // Declared after peer_, so the port already exists when the peer settings are built.
    test::PeerSettings settings_{peer_.Port()};
    QJsonObject logged_;
};

TEST_F(AlertsRequests, RetrieveAsThePeerReceivesIt)
{
    const alerts::AlertResponse r = Send(BuildRetrieveRequest("0123456789ABCDEF", program_), {{"session", true}});
    EXPECT_FALSE(logged_.contains("error")) << logged_.value("error").toString().toStdString();
    EXPECT_EQ(logged_.value("action").toString(), "Retrieve");
    EXPECT_EQ(Element("req/CallingApplication"), "dulo");
    EXPECT_EQ(Element("req/TFN"), "123456782");
    EXPECT_EQ(Element("req/PIC"), "0123456789ABCDEF");
    EXPECT_EQ(Element("req/FileVersion"), "2008.1.0.848");
    // Only the length is checked; a 32-character hash is expected.
    EXPECT_EQ(Element("req/FileHash").size(), 32);
    EXPECT_EQ(Element("req/RetrieveRequestData/Identifier/Value"), "123456782");
    EXPECT_TRUE(Element("req/RetrieveRequestData/TerminationDate/Value").startsWith("2009-06-30T00:00:00"));
    // A retrieve must carry none of the other actions' data blocks.
    for (const char *absent : {"req/AddRequestData", "req/DeleteRequestData", "req/UpdateRequestData"})
        EXPECT_FALSE(Has(absent)) << absent;
    EXPECT_FALSE(Element("req/ComputerInfo").isEmpty());  // no session yet: the machine details

    // The reply: code 0, not subscribed (no DeliveryType), a session id.
    EXPECT_EQ(r.ErrorCode, 0);
    ASSERT_TRUE(r.RetrieveResponseData);
    EXPECT_EQ(FirstCode(r.RetrieveResponseData->ProcessMessages), "APS005");
    EXPECT_EQ(r.RetrieveResponseData->UpdateCount, 0u);
    TAlertsData::Instance().SetResponse(r);
    EXPECT_FALSE(TAlertsData::Instance().IsSubscribed());
    // Keeping the returned session id changes what the next request sends for the machine details.
    SetServerSessionId(r.ESID.value_or(QString()));

    // With a session id kept, the machine details are empty elements.
    Send(BuildRetrieveRequest("0123456789ABCDEF", program_), {{"omitErrorCode", true}});
    EXPECT_FALSE(logged_.contains("error")) << logged_.value("error").toString().toStdString();
    EXPECT_TRUE(Elements().contains("req/ComputerInfo"));
    EXPECT_EQ(Element("req/ComputerInfo"), "");
    EXPECT_TRUE(Elements().contains("req/MacAddress"));
    EXPECT_EQ(Element("req/MacAddress"), "");
}

TEST_F(AlertsRequests, SubscriptionChangesAndTheUpdateCount)
{
    TAlertsData &data = TAlertsData::Instance();
    // A reply without ErrorCode reads 0.
    data.SetResponse(Send(BuildRetrieveRequest("0123456789ABCDEF", program_), {{"omitErrorCode", true}}));
    EXPECT_EQ(data.Response()->ErrorCode, 0);

    // Passing true with an address selects email delivery, which the peer must log as EMAIL.
    alerts::AlertResponse r = Send(BuildAlertRequest(Action::Add, true, "a@b.c", "0123456789ABCDEF", program_));
    EXPECT_FALSE(logged_.contains("error")) << logged_.value("error").toString().toStdString();
    EXPECT_EQ(Element("req/AddRequestData/DeliveryType/Value"), "EMAIL");
    EXPECT_EQ(Element("req/AddRequestData/DeliveryValue/Value"), "a@b.c");
    EXPECT_EQ(Element("req/AddRequestData/ConsumerId/Value"), "DULO");
    ASSERT_TRUE(r.AddDeleteResponseData);
    EXPECT_EQ(FirstCode(r.AddDeleteResponseData->ProcessMessages), "APS001");
    // These flags change without a SetResponse call, so the action call itself updates
    // TAlertsData.
    EXPECT_TRUE(data.Subscribed());
    EXPECT_TRUE(data.EmailChosen());
    EXPECT_EQ(data.EmailAddress(), "a@b.c");

    // The next retrieve finds the subscription and its count.
    data.SetResponse(Send(BuildRetrieveRequest("0123456789ABCDEF", program_)));
    EXPECT_TRUE(data.IsSubscribed());
    EXPECT_EQ(data.KeptDeliveryValue(), "a@b.c");
    EXPECT_EQ(FirstCode(data.Response()->RetrieveResponseData->ProcessMessages), "APS004");

    r = Send(BuildAlertRequest(Action::Update, false, "0412345678", "0123456789ABCDEF", program_));
    // The count of 1 comes from the retrieve kept just above.
    EXPECT_EQ(Element("req/UpdateRequestData/UpdateCount/Value"), "1");
    ASSERT_TRUE(r.UpdateResponseData);
    EXPECT_EQ(FirstCode(r.UpdateResponseData->ProcessMessages), "APS002");
    EXPECT_FALSE(data.EmailChosen());
    EXPECT_EQ(data.PhoneNumber(), "0412345678");
    EXPECT_EQ(data.EmailAddress(), "a@b.c");  // the other text keeps its value

    // The kept count is now stale: the service refuses the change.
    r = Send(BuildAlertRequest(Action::Update, true, "x@y.z", "0123456789ABCDEF", program_));
    EXPECT_EQ(FirstCode(r.UpdateResponseData->ProcessMessages), "APE020");

    // A count of 0 is still written with its value.
    data.ClearResponse();
    Send(BuildAlertRequest(Action::Update, true, "x@y.z", "0123456789ABCDEF", program_));
    EXPECT_TRUE(Elements().contains("req/UpdateRequestData/UpdateCount/Value"));
    EXPECT_EQ(Element("req/UpdateRequestData/UpdateCount/Value"), "0");

    // A delete sends no delivery value, and its data block must carry no DeliveryType.
    r = Send(BuildAlertRequest(Action::Delete, false, {}, "0123456789ABCDEF", program_));
    EXPECT_TRUE(Has("req/DeleteRequestData"));
    EXPECT_FALSE(Has("req/DeleteRequestData/DeliveryType"));
    EXPECT_EQ(FirstCode(r.AddDeleteResponseData->ProcessMessages), "APS003");
    // The delete reply alone clears the subscription, without a new retrieve.
    EXPECT_FALSE(data.Subscribed());
}

TEST_F(AlertsRequests, ErrorCodesAndFaults)
{
    alerts::AlertResponse r = Send(BuildRetrieveRequest("0123456789ABCDEF", program_),
                                   {{"errorCode", 5041}, {"ErrorMessage", "Try again tomorrow."}});
    EXPECT_EQ(r.ErrorCode, 5041);
    EXPECT_EQ(r.ErrorMessage.value_or(QString()), "Try again tomorrow.");
    // When the reply carries an error code, no retrieve data comes back.
    EXPECT_FALSE(r.RetrieveResponseData);
    r = Send(BuildRetrieveRequest("0123456789ABCDEF", program_), {{"errorCode", 3052}});
    EXPECT_EQ(r.ErrorCode, 3052);

    // A SOAP fault from the peer reaches the caller as an ESoapFault exception, not as an error
    // code.
    EXPECT_THROW(Send(BuildRetrieveRequest("0123456789ABCDEF", program_), {{"fault", "Service down"}}), ESoapFault);
    // A wrong service password makes the peer refuse access, and the fault string must reach the
    // caller unchanged.
    settings_.settings.SetEnciphered("Services\\Password", "not-it!!");
    try {
        Send(BuildRetrieveRequest("0123456789ABCDEF", program_));
        ADD_FAILURE() << "no fault";
    } catch (const ESoapFault &fault) {
        EXPECT_EQ(fault.FaultString(), "Server was unable to process request. Access denied.");
    }
}

}  // namespace
}  // namespace dulo
