#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "store/DuloFields.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ScreenConfig.h"
#include "store/Worksheets.h"

#include "../support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dulo;

namespace {

// A kept object as the download stores it: one child of the root, the
// text one element a line.
void StoreKept(int field, const QString &object)
{
    const QString text = QStringLiteral(
                             "<?xml version=\"1.0\"?>\n"
                             "<Root xmlns=\"urn:TestNamespace\" xmlns:Pre1=\"Namespace1\" xmlns:Pre2=\"Namespace2\">\n")
        + object + QStringLiteral("\n</Root>");
    SetFieldLst(field, text.split(QLatin1Char('\n')));
}

const char *const kWithFamilyName =
    "<PrefillProxyResponse xmlns=\"urn:svc\"><ErrorCode>0</ErrorCode>\n"
    "<ITRResponse xmlns=\"urn:data\">\n<ITRData>\n<Client>\n<ClientDetail>\n"
    "<GivenName><Value>Ann</Value></GivenName>\n<FamilyName><Value>Lee</Value></FamilyName>\n"
    "</ClientDetail>\n</Client>\n</ITRData>\n</ITRResponse>\n</PrefillProxyResponse>";

class PersonDetailsPrefillTest : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
    }
};

TEST_F(PersonDetailsPrefillTest, AlertsOfferNeedsTheClientsFamilyName)
{
    EXPECT_FALSE(PrefillHasAlertsOffer());   // nothing kept

    StoreKept(2338, QString::fromUtf8(kWithFamilyName));
    EXPECT_TRUE(PrefillHasAlertsOffer());
    {
        const std::unique_ptr<TRemotable> kept = LoadPrefillResponseObject();
        const TRemotable *detail = kept->Object(QStringLiteral("ITRResponse"))
                                       ->Object(QStringLiteral("ITRData"))
                                       ->Object(QStringLiteral("Client"))
                                       ->Object(QStringLiteral("ClientDetail"));
        EXPECT_EQ(detail->Wrapped(QStringLiteral("FamilyName")), QStringLiteral("Lee"));
    }

    // Any missing link of the path gives no offer.
    StoreKept(2338, QStringLiteral("<PrefillProxyResponse><ITRResponse><ITRData><Client><ClientDetail>"
                                   "<GivenName><Value>Ann</Value></GivenName>"
                                   "</ClientDetail></Client></ITRData></ITRResponse></PrefillProxyResponse>"));
    EXPECT_FALSE(PrefillHasAlertsOffer());
    StoreKept(2338, QStringLiteral("<PrefillProxyResponse><ErrorCode>5041</ErrorCode></PrefillProxyResponse>"));
    EXPECT_FALSE(PrefillHasAlertsOffer());

    // Unreadable text and documents with a type declaration are not read.
    SetFieldLst(2338, QStringList{QStringLiteral("<Root><PrefillProxyResponse>")});
    EXPECT_FALSE(PrefillHasAlertsOffer());
    SetFieldLst(2338, QStringList{
                          QStringLiteral("<?xml version=\"1.0\"?>"),
                          QStringLiteral("<!DOCTYPE Root [<!ENTITY n \"Lee\">]>"),
                          QStringLiteral("<Root><PrefillProxyResponse><ITRResponse><ITRData><Client><ClientDetail>"
                                         "<FamilyName><Value>&n;</Value></FamilyName>"
                                         "</ClientDetail></Client></ITRData></ITRResponse></PrefillProxyResponse></Root>"),
                      });
    EXPECT_FALSE(PrefillHasAlertsOffer());
    EXPECT_THROW(LoadPrefillResponseObject(), EPrefillXmlError);
}

QString BabyBonusItem(bool spouseBorn)
{
    return QStringLiteral(
               "<ITRDataType xmlns=\"urn:data\">\n<BabyBonus>\n"
               "<BaseYearTaxableIncome><Value>45678.90</Value></BaseYearTaxableIncome>\n"
               "<ChildEventDate><Value>2008-04-01T00:00:00</Value></ChildEventDate>\n"
               "<ClaimType><Value>C</Value></ClaimType>\n"
               "<ChildDetail>\n<GivenName><Value>Mia</Value></GivenName>\n"
               "<DateOfBirth><Value>2008-03-05</Value></DateOfBirth>\n"
               "<FamilyName><Value> Lee </Value></FamilyName>\n</ChildDetail>\n"
               "<SpouseDetail>\n<GivenName><Value>Sam</Value></GivenName>\n")
        + (spouseBorn ? QStringLiteral("<DateOfBirth><Value>1975-11-30</Value></DateOfBirth>\n") : QString())
        + QStringLiteral("<FamilyName><Value>Lee</Value></FamilyName>\n</SpouseDetail>\n"
                         "<BaseYear><Value>2006</Value></BaseYear>\n"
                         "<BaseYearGrossTax><Value>0</Value></BaseYearGrossTax>\n"
                         "</BabyBonus>\n</ITRDataType>");
}

void MarkBabyBonusDownloaded()
{
    std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.attribute(QStringLiteral("id")) == QLatin1String("BB"))
            e.setAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("10/07/2008 09:30:00"));
    SaveScreenConfig(config.get());
}

TEST_F(PersonDetailsPrefillTest, BabyBonusScreenByRoleDownloadAndFit)
{
    struct Case {
        const char *role;
        bool downloaded;
        bool spouseBorn;   // the kept data fits a claimant without it, a transfer with it
        int screen;
    };
    const Case cases[] = {
        {"Claimant", true, false, 19},  {"Claimant", true, true, 93}, {"Transfer", true, true, 91},
        {"Transfer", true, false, 93},  {"Claimant", false, true, 19}, {"Transfer", false, true, 33},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.role << " downloaded=" << c.downloaded << " spouseBorn=" << c.spouseBorn);
        ClearAllFields();
        InterviewPosition = {};
        SetFieldStr(1494, QString::fromLatin1(c.role));
        StoreKept(2393, BabyBonusItem(c.spouseBorn));
        if (c.downloaded)
            MarkBabyBonusDownloaded();
        ChooseBabyBonusScreen();
        EXPECT_EQ(InterviewPosition.section, 79);
        EXPECT_EQ(InterviewPosition.screen, c.screen);
    }
}

TEST_F(PersonDetailsPrefillTest, BabyBonusWorksheetTakesTheKeptData)
{
    SetFieldStr(1494, QStringLiteral("Claimant"));
    StoreKept(2338, QString::fromUtf8(kWithFamilyName));
    StoreKept(2393, BabyBonusItem(true));
    ChooseBabyBonusScreen();
    EXPECT_FALSE(FieldChecked(2279));   // a claimant's data with a spouse's birth date does not fit

    LoadWorksheet(18, 1);
    EXPECT_EQ(GetFieldText(710), QStringLiteral(" Lee "));
    EXPECT_EQ(GetFieldText(712), QStringLiteral("Mia"));
    EXPECT_TRUE(FieldIsEmpty(713));   // absent middle name
    EXPECT_EQ(GetFieldText(714), QStringLiteral("05/03/2008"));
    EXPECT_EQ(GetFieldText(715), QStringLiteral("01/04/2008"));
    EXPECT_EQ(GetFieldVal(719, false), 2006.0L);
    EXPECT_EQ(GetFieldVal(721, false), 45678.0L);
    EXPECT_EQ(GetFieldVal(722, false), kNoValueMarker);
    EXPECT_EQ(GetFieldText(726), QStringLiteral("Sam"));
    EXPECT_EQ(GetFieldText(727), QStringLiteral("30/11/1975"));

    // Nothing kept: no worksheet, and the fit box is cleared.
    ClearAllFields();
    SetFieldStr(1494, QStringLiteral("Claimant"));
    SetFieldChecked(2279);
    ChooseBabyBonusScreen();
    EXPECT_FALSE(FieldChecked(2279));
    EXPECT_TRUE(WorksheetListEmpty(18));
    EXPECT_EQ(InterviewPosition.screen, 19);
}

}  // namespace
