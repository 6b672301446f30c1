// Pre-fill items driven through their sections: the status each records,
// and one download from the test peer over TLS handed to every section.
#include "../online/TestPeer.h"

#include "../support/TestSupport.h"
#include "PrefillTestData.h"
#include "online/base/ComputerInfo.h"
#include "platform/DateFormats.h"
#include "prefill/PrefillProxyOuter.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"

#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::AddElement;
using test::DataOf;
using test::GridRows;
using test::SetGridRows;

// Every test starts from an empty store with the review screens and the pre-fill section classes
// registered.
class PrefillDownload : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        RegisterReviewScreens();
        RegisterPrefillSectionClasses();
    }

    // Runs the item of `className` and returns its recorded attributes.
    static QString Run(const QString &className, const TRemotable *response, bool *applied = nullptr)
    {
        // Applies only the configuration elements whose class attribute is className, then joins
        // prefillStatus, lastDownloaded and errorMessage with '|', as in "1|14/7/2008|". With no
        // match it returns an empty string, and with several the last one's attributes. The
        // configuration is saved back, so later runs see the recorded attributes.
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        QString attributes;
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.attribute(QStringLiteral("class")) != className)
                continue;
            const bool done = ApplyPrefillItem(response, nullptr, e);
            // applied is written only when an element matched, so otherwise it keeps its earlier
            // value.
            if (applied)
                *applied = done;
            attributes = e.attribute(QStringLiteral("prefillStatus")) + QLatin1Char('|')
                + e.attribute(QStringLiteral("lastDownloaded")) + QLatin1Char('|')
                + e.attribute(QStringLiteral("errorMessage"));
        }
        SaveScreenConfig(config.get());
        return attributes;
    }
};

TEST_F(PrefillDownload, EachItemRecordsItsOutcome)
{
    // A fixed today so lastDownloaded can be compared; it is reset with a null date at the end.
    SetTodayForTesting(QDate(2008, 7, 14));
    const QString bank = QStringLiteral("TBankInterestPrefill");
    // Adds one BankInterest account and the last-updated date; named false leaves out the
    // institution name, which is the case that records status 5 below.
    const auto account = [](TRemotable &data, bool named) {
        TRemotable &e = AddElement(data, "BankInterest", {{"NumberOfInvestors", "1"}, {"ApportionedInterestAmt", "5"}});
        if (named)
            e.SetWrapped(QStringLiteral("FinancialInstitutionName"), QStringLiteral("Bank"));
        data.SetWrapped(QStringLiteral("BankInterestLastUpdatedDate"), QStringLiteral("2008-07-10"));
    };

    // Downloaded: applied, dated today.
    auto response = test::NewPrefillResponse();
    account(DataOf(*response), true);
    // The response data is also stored in field 2391 before the item runs.
    StoreRemotableInField(DataOf(*response), 2391);
    bool applied = false;
    // Status 1 with today's date, written without leading zeros.
    EXPECT_EQ(Run(bank, response.get(), &applied).toStdString(), "1|14/7/2008|");
    EXPECT_TRUE(applied);
    const QStringList rows = GridRows(409, 10);
    ASSERT_EQ(rows.size(), 1);

    // A section that fails: status 5, the earlier date and rows kept.
    SetTodayForTesting(QDate(2008, 8, 1));
    auto faulty = test::NewPrefillResponse();
    account(DataOf(*faulty), false);
    StoreRemotableInField(DataOf(*faulty), 2391);
    // Today is now 1 August, yet the date stays 14/7/2008 and grid 409 keeps its row.
    EXPECT_EQ(Run(bank, faulty.get(), &applied).toStdString(), "5|14/7/2008|");
    EXPECT_TRUE(applied);
    EXPECT_EQ(GridRows(409, 10), rows);

    // The service's "no data" message for the item: status 0, and what the
    // earlier download wrote is removed.
    auto none = test::NewPrefillResponse();
    // The process message is added to the first response, the one from the downloaded case.
    TRemotable &message = response->Object(QStringLiteral("ITRResponse"))->AddItem(QStringLiteral("ProcessMessages"));
    message.SetText(QStringLiteral("MessageCode"), QStringLiteral("APS101_1N"));
    message.SetText(QStringLiteral("Description"), QStringLiteral("No data"));
    message.SetText(QStringLiteral("SeverityCode"), QStringLiteral("Informational"));
    // Code APS101_1N gives status 0 with the description as errorMessage, applied comes back false
    // and grid 409 is emptied.
    EXPECT_EQ(Run(bank, response.get(), &applied).toStdString(), "0|14/7/2008|No data");
    EXPECT_FALSE(applied);
    EXPECT_EQ(GridRows(409, 10), QStringList());

    // A general error: status 4; the study debts screen loses its mark.
    MarkForReview(QStringLiteral("TQDownloadedHELPSFSSData"));
    // The same message element is reused with code APE101: status 4, no date, and the review mark
    // set just before is cleared.
    message.SetText(QStringLiteral("MessageCode"), QStringLiteral("APE101"));
    message.SetText(QStringLiteral("Description"), QStringLiteral("Service unavailable"));
    EXPECT_EQ(Run(QStringLiteral("THELPSFSSPrefill"), response.get()).toStdString(), "4||Service unavailable");
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
    // Resets the test date with a null QDate.
    SetTodayForTesting(QDate());
}

TEST_F(PrefillDownload, InformationOnlyItemsRecordTheirStatus)
{
    // With field 2466 set to 1, only TCarryForwardCapitalLosses reports hasData true, and the
    // Prefill node records that some information-only item has data.
    SetFieldInt(2466, 1);
    ProcessInformationOnlyItems(nullptr);
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement info = config->GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement e = info.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const bool reminder = e.attribute(QStringLiteral("class")) == QLatin1String("TCarryForwardCapitalLosses");
        EXPECT_EQ(e.attribute(QStringLiteral("hasData")), reminder ? QStringLiteral("true") : QStringLiteral("false"))
            << e.attribute(QStringLiteral("class")).toStdString();
    }
    EXPECT_EQ(config->GetNode(QStringLiteral("Prefill")).attribute(QStringLiteral("hasInformationOnlyData")),
              QStringLiteral("true"));
}

// Every item of the configuration run over the response, then what the
// sections wrote.
std::string DownloadDump(const TRemotable &response)
{
    // Starts from an empty store, so equal responses give equal dumps. Each item's class and
    // status are listed in configuration order, then the rows of six grids and six field values
    // printed as doubles.
    ClearAllFields();
    RegisterReviewScreens();
    StoreRemotableInField(DataOf(response), 2391);
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    QStringList dump;
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        ApplyPrefillItem(&response, nullptr, e);
        dump << e.attribute(QStringLiteral("class")) + QLatin1Char('=') + e.attribute(QStringLiteral("prefillStatus"));
    }
    SaveScreenConfig(config.get());
    // Each grid field paired with the number of columns GridRows reads from it.
    const std::pair<int, int> grids[] = {{401, 8}, {402, 6}, {405, 6}, {409, 10}, {500, 6}, {972, 8}};
    for (const auto &[field, columns] : grids)
        dump << QString::number(field) + QStringLiteral(": ") + GridRows(field, columns).join(QStringLiteral(" / "));
    for (int field : {64, 65, 73, 544, 2284, 2339})
        dump << QString::number(field) + QLatin1Char('=') + QString::number(static_cast<double>(GetFieldVal(field, false)));
    return dump.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrefillDownload, OneDownloadFromThePeerHandedToEverySection)
{
    test::TestPeer peer;
    test::PeerSettings settings(peer.Port());
    const QString fixture = QStringLiteral(DULO_TEST_PREFILL_FIXTURES "/response_full_download.xml");
    // The peer's next reply is built from this fixture file.
    peer.Next(QJsonObject{{QStringLiteral("fixture"), fixture}});
    TRemotable request{QStringLiteral("PrefillProxyRequest")};
    request.SetText(QStringLiteral("TFN"), QStringLiteral("123456782"));
    request.SetText(QStringLiteral("PIC"), QStringLiteral("secret1"));
    request.SetText(QStringLiteral("CallingApplication"), QStringLiteral("dulo"));
    request.SetText(QStringLiteral("userName"), PrefillServiceUserName());
    request.SetText(QStringLiteral("password"), PrefillServicePassword());
    QString address, details;
    GetEncryptedComputerInfo(address, details);
    // ESID is sent empty, alongside the encrypted computer details and address.
    request.SetText(QStringLiteral("ESID"), QString());
    request.SetText(QStringLiteral("ComputerInfo"), details);
    request.SetText(QStringLiteral("MacAddress"), address);
    TRemotable &search = request.NewObject(QStringLiteral("ITRRequest")).NewObject(QStringLiteral("GetPreFillSearchCriteria"));
    search.SetWrapped(QStringLiteral("TFN"), QStringLiteral("123456782"));
    search.SetWrapped(QStringLiteral("Year"), QStringLiteral("2008"));
    search.NewObject(QStringLiteral("TAN"));
    const std::unique_ptr<TRemotable> downloaded = GetPrefillProxyOuterSoap(PrefillEndpoint())->GetITRData(request);
    // The reply must hold downloaded data before any section is run on it.
    ASSERT_NE(PrefillDownloadedData(downloaded.get()), nullptr);

    // The fixture read here, without the service between.
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Wraps the fixture in a SOAP envelope with a GetITRDataResult element in the service
    // namespace, so ReadGetITRDataReply parses it without the network.
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><GetITRDataResponse xmlns=\"" + PrefillServiceNamespace().toUtf8() + "\"><GetITRDataResult>"
        + file.readAll() + "</GetITRDataResult></GetITRDataResponse></soap:Body></soap:Envelope>";
    const std::unique_ptr<TRemotable> local = ReadGetITRDataReply(envelope);

    const std::string fromPeer = DownloadDump(*downloaded);
    // Both dumps must match: going through the peer changes nothing the sections write.
    EXPECT_EQ(fromPeer, DownloadDump(*local));
    // Spot checks of the dump: six items with status 1, TSDPrefill with 0, two rows in grid 401,
    // one in 409 and field 2339 at 12000; the whole dump is printed if one is missing.
    for (const char *expected : {"TCLPrefill=1", "TDINBPrefill=1", "TBankInterestPrefill=1", "TMedicarePrefill=1",
                                 "TMedicareLevySurchargePrefill=1", "THELPSFSSPrefill=1", "TSDPrefill=0",
                                 "401: CDEP from Community Org 53004085616|1000|201|Y|0|PAYG|PAYG1|1 / "
                                 "Newstart allowance from 01/07/2007 to 30/06/2008|4200|300|Y|0|N|CL1|2",
                                 "409: First Bank 1234|120.55|0.00|Y|1|120.55|0.00|0|BI|1", "2339=12000"})
        EXPECT_NE(fromPeer.find(expected), std::string::npos) << expected << "\n" << fromPeer;
}

}  // namespace
}  // namespace dulo
