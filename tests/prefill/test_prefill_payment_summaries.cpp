/*
 * Checks the prefill section classes that handle voluntary agreement payment summaries, and the
 * information-only sections that sit beside the download sections. The fixture empties every field
 * and registers the section classes before each test, so creation by class name and the stored
 * fields start from a known state. Response builds a proxy response whose ITRData holds a chosen
 * number of voluntary summaries and an optional last-updated date. Data reaches that ITRData, and
 * SetPrefillStatus rewrites a class's prefillStatus attribute in the saved screen config. The
 * tests cover which interface each class offers, what Apply stores, the IsNewer codes and how
 * information-only statuses are derived.
 */
#include "../support/TestSupport.h"
#include "prefill/base/PaymentSummarySections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "store/DuloFields.h"
#include "store/ScreenConfig.h"

#include <QDomElement>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dulo {
namespace {

class PrefillSections : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        // Registration lets CreatePrefillSection build sections from their class names in
        // EachClassOffersItsInterface.
        RegisterPrefillSectionClasses();
    }

    // A response whose downloaded data holds `voluntary` voluntary agreement
    // summaries (when >= 0) and the given last-updated date (when not empty).
    static std::unique_ptr<TRemotable> Response(int voluntary, const QString &date)
    {
        auto response = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyResponse"));
        TRemotable &data = response->NewObject(QStringLiteral("ITRResponse")).NewObject(QStringLiteral("ITRData"));
        // A negative count leaves the member out entirely, while 0 writes an empty array;
        // StandardComparison tells these apart, since -1 gives code 0 and an empty array gives 3.
        if (voluntary >= 0)
            data.SetEmptyArray(QStringLiteral("VoluntaryPaymentSummary"));
        for (int i = 0; i < voluntary; ++i) {
            TRemotable &s = data.AddItem(QStringLiteral("VoluntaryPaymentSummary"));
            // Amounts run 100, 200, 300 and so on, so each summary differs from the others.
            s.SetWrapped(QStringLiteral("GrossPaymentAmt"), QString::number(100 * (i + 1)));
        }
        if (!date.isEmpty())
            data.SetWrapped(QStringLiteral("VoluntaryLastUpdatedDate"), date);
        // The HELP object sits beside the voluntary summaries so that
        // KeptOnlyItemsStoreTheirMemberAndNothingElse can show it is left out of field 2439.
        data.NewObject(QStringLiteral("HELP")).SetWrapped(QStringLiteral("HECSBalance"), QStringLiteral("10"));
        return response;
    }

    static const TRemotable &Data(const TRemotable &response)
    {
        // Both objects are dereferenced without a check, so the response must carry the
        // ITRResponse/ITRData nesting that Response builds.
        return *response.Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData"));
    }

    static void SetPrefillStatus(const QString &className, const QString &status)
    {
        // Edits go through the stored screen config: every Prefill child whose class attribute
        // matches gets the status, a class with no entry gets none, and the result is saved so
        // sections created later read it.
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.attribute(QStringLiteral("class")) == className)
                e.setAttribute(QStringLiteral("prefillStatus"), status);
        SaveScreenConfig(config.get());
    }
};

TEST_F(PrefillSections, EachClassOffersItsInterface)
{
    struct Case {
        const char *className;
        bool prefill;
        bool info;
    };
    // Each class is expected to offer exactly one of the two interfaces: the two download sections
    // the prefill one, and the payment-summary and welfare sections the information one.
    for (const Case &c : {Case{"TDBUSPrefill", true, false}, Case{"TDLHOPrefill", true, false},
                          Case{"TDBUSPaymentSummaries", false, true}, Case{"TDLHOPaymentSummaries", false, true},
                          Case{"TWelfarePayments", false, true}, Case{"TDINBPaymentSummaries", false, true},
                          Case{"TDAIPPaymentSummaries", false, true}}) {
        const auto section = CreatePrefillSection(QLatin1String(c.className));
        ASSERT_NE(section, nullptr) << c.className;
        EXPECT_EQ(AsPrefillSection(section.get()) != nullptr, c.prefill) << c.className;
        EXPECT_EQ(AsPrefillInfoSection(section.get()) != nullptr, c.info) << c.className;
    }
}

TEST_F(PrefillSections, KeptOnlyItemsStoreTheirMemberAndNothingElse)
{
    const auto response = Response(2, QStringLiteral("2008-07-01T00:00:00"));
    // The downloaded data goes into field 2391 and is copied beforehand, so the test can show that
    // Apply leaves that field as it was.
    StoreRemotableInField(Data(*response), 2391);
    // Field 2440 holds a value the section must not touch.
    SetFieldLst(2440, QStringList{QStringLiteral("kept")});
    const QStringList before2391 = *GetFieldLst(2391);

    TDBUSPrefill section;
    section.SetResponse(response.get());
    section.ItemId = QStringLiteral("DBUS");
    section.RemovePrevious();
    EXPECT_TRUE(section.Apply().Ok);
    // This section reports no summary line after Apply.
    EXPECT_TRUE(section.Summary().isEmpty());

    // Only the voluntary agreement summaries, as downloaded, in field 2439.
    TRemotable expected{QStringLiteral("ITRDataType")};
    // The expected text holds only the GrossPaymentAmt of each voluntary summary under an
    // ITRDataType root, without the date or the HELP object.
    for (const auto &s : Data(*response).Items(QStringLiteral("VoluntaryPaymentSummary")))
        expected.AddItem(QStringLiteral("VoluntaryPaymentSummary"))
            .SetWrapped(QStringLiteral("GrossPaymentAmt"), *s->Wrapped(QStringLiteral("GrossPaymentAmt")));
    ASSERT_NE(GetFieldLst(2439), nullptr);
    // Field 2439 keeps the XML text one line per list entry, so joining with newlines rebuilds it
    // for comparison with the trimmed serialised form.
    EXPECT_EQ(GetFieldLst(2439)->join(QLatin1Char('\n')), RemotableToXMLText(expected).trimmed());
    EXPECT_EQ(*GetFieldLst(2440), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(*GetFieldLst(2391), before2391);
}

TEST_F(PrefillSections, StandardComparison)
{
    const QString july = QStringLiteral("2008-07-01T00:00:00");
    const QString august = QStringLiteral("2008-08-01T00:00:00");
    struct Case {
        const char *what;
        int current;             // summaries now (-1: member absent)
        QString currentDate;
        bool previousGiven;
        int previous;            // summaries before, also kept in field 2439 (-2: nothing kept)
        QString previousDate;
        unsigned char expected;
    };
    // The codes seen here are: 0 when the current response lacks the member or its date; 1 when
    // there is no usable previous download; 3 when the count or the date differs from what was
    // kept; 2 when both match.
    const Case cases[] = {
        {"current lacks the member", -1, july, true, 2, july, 0},
        {"current lacks the date", 2, QString(), true, 2, july, 0},
        {"first download", 2, july, false, 2, july, 1},
        {"previous without the date", 2, july, true, 2, QString(), 1},
        {"nothing kept", 2, july, true, -2, july, 1},
        {"kept without the member", 2, july, true, -1, july, 1},
        {"grown", 3, july, true, 2, july, 3},
        {"an empty array now", 0, july, true, 2, july, 3},
        {"newer date", 2, august, true, 2, july, 3},
        {"unchanged", 2, july, true, 2, july, 2},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        // For -2, an empty-array response is built only so that previous is not null; it is never
        // stored, so field 2439 stays empty after ClearAllFields.
        const auto previous = Response(c.previous == -2 ? 0 : c.previous, c.previousDate);
        if (c.previous != -2) {
            StoreRemotableInField(Data(*previous), 2391);
            // The previous summaries reach field 2439 by way of field 2391.
            StoreDownloadedItem(QStringLiteral("VoluntaryPaymentSummary"), 2439);
        }
        const auto current = Response(c.current, c.currentDate);
        TDBUSPrefill section;
        section.SetResponse(current.get());
        // A false previousGiven passes a null previous response.
        EXPECT_EQ(section.IsNewer(c.previousGiven ? previous.get() : nullptr), c.expected) << c.what;
    }

    // A previous response without downloaded data counts as a first download.
    ClearAllFields();
    TRemotable bare{QStringLiteral("PrefillProxyResponse")};
    const auto current = Response(1, july);
    // StandardIsNewer takes the member, the date member and the field that keeps the earlier
    // items; with a bare previous response it gives 1, and with a null current response it gives
    // 0.
    EXPECT_EQ(StandardIsNewer(current.get(), &bare, QStringLiteral("VoluntaryPaymentSummary"),
                              QStringLiteral("VoluntaryLastUpdatedDate"), 2439),
              1);
    EXPECT_EQ(StandardIsNewer(nullptr, &bare, QStringLiteral("VoluntaryPaymentSummary"),
                              QStringLiteral("VoluntaryLastUpdatedDate"), 2439),
              0);
}

TEST_F(PrefillSections, InformationOnlyPartnersReportTheirItemsStatus)
{
    struct Case {
        const char *status;
        unsigned char raw;
        unsigned char recorded;
    };
    // An empty or non-numeric status reads as 0. Statuses 3 and 6 pass through both readings,
    // while 9 is returned by Status but recorded as 0 by InfoSectionStatus.
    for (const Case &c : {Case{"", 0, 0}, Case{"3", 3, 3}, Case{"6", 6, 6}, Case{"9", 9, 0}, Case{"x", 0, 0}}) {
        SetPrefillStatus(QStringLiteral("TDBUSPrefill"), QLatin1String(c.status));
        // Setting TDLHOPrefill to 4 on every pass shows that each information-only section reads
        // its own partner class's status, whatever TDBUSPrefill holds.
        SetPrefillStatus(QStringLiteral("TDLHOPrefill"), QStringLiteral("4"));
        TDBUSPaymentSummaries voluntary;
        EXPECT_EQ(voluntary.Status(), c.raw) << c.status;
        EXPECT_EQ(InfoSectionStatus(voluntary), c.recorded) << c.status;
        TDLHOPaymentSummaries labourHire;
        EXPECT_EQ(labourHire.Status(), 4);
    }
}

TEST_F(PrefillSections, InformationOnlyDataDecidesWhetherTheStatusIsShown)
{
    // The distinct partner statuses 3, 1 and 2 show whether each section passes its partner's
    // status through or replaces it with 0.
    SetPrefillStatus(QStringLiteral("TCLPrefill"), QStringLiteral("3"));
    SetPrefillStatus(QStringLiteral("TDINBPrefill"), QStringLiteral("1"));
    SetPrefillStatus(QStringLiteral("TDAIPPrefill"), QStringLiteral("2"));
    using Members = std::vector<std::pair<const char *, const char *>>;
    // One government payment summary kept in field 2405.
    const auto welfare = [](const Members &members) {
        TRemotable data{QStringLiteral("ITRDataType")};
        TRemotable &e = data.AddItem(QStringLiteral("GovtPaymentSummary"));
        for (const auto &[member, value] : members)
            e.SetWrapped(QLatin1String(member), QLatin1String(value));
        StoreRemotableInField(data, 2405);
        // Status is read right after this one summary is stored in field 2405, so each case sees
        // only its own data.
        return TWelfarePayments().Status();
    };
    struct Case {
        const char *what;
        Members members;
        unsigned char expected;
    };
    // By these cases, each of the following shows the partner's 3: a remote area allowance under
    // label 5, an exempt amount under label 6, a taxable amount with no label, and tax withheld
    // under an empty label. Zero amounts, a taxable amount under label 5 and an amount that does
    // not parse give 0.
    const Case welfareCases[] = {
        {"remote area allowance", {{"TaxReturnLabel", "5"}, {"RemoteAreaAllowanceAmt", "12.50"}}, 3},
        {"exempt amount", {{"TaxReturnLabel", "6"}, {"TaxExemptAmt", "1"}}, 3},
        {"zero amounts only", {{"RemoteAreaAllowanceAmt", "0"}, {"TaxExemptAmt", "0"}, {"TaxableIncomeAmt", "0"}}, 0},
        {"labelled taxable payment", {{"TaxReturnLabel", "5"}, {"TaxableIncomeAmt", "900"}}, 0},
        {"unlabelled taxable payment", {{"TaxableIncomeAmt", "900"}}, 3},
        {"empty label, tax withheld", {{"TaxReturnLabel", ""}, {"TaxWithheldAmt", "10"}}, 3},
        {"unreadable amount", {{"TaxExemptAmt", "ten"}}, 0},
    };
    for (const Case &c : welfareCases)
        EXPECT_EQ(welfare(c.members), c.expected) << c.what;
    // An empty list in field 2405 gives 0.
    SetFieldLst(2405, QStringList());
    EXPECT_EQ(TWelfarePayments().Status(), 0) << "nothing kept";

    const auto nonBusiness = [](const Members &members) {
        TRemotable data{QStringLiteral("ITRDataType")};
        TRemotable &e = data.AddItem(QStringLiteral("IndividualNonBusinessPaymentSummary"));
        for (const auto &[member, value] : members)
            e.SetWrapped(QLatin1String(member), QLatin1String(value));
        StoreRemotableInField(data, 2406);
        return TDINBPaymentSummaries().Status();
    };
    // Only a salary summary (IncomeType S) with a non-zero OtherIncome shows the partner's 1; a
    // zero, another income type or no OtherIncome member gives 0.
    const Case nonBusinessCases[] = {
        {"other income on a salary summary", {{"IncomeType", "S"}, {"OtherIncome", "40"}}, 1},
        {"a downloaded zero", {{"IncomeType", "S"}, {"OtherIncome", "0"}}, 0},
        {"another income type", {{"IncomeType", "B"}, {"OtherIncome", "40"}}, 0},
        {"no other income", {{"IncomeType", "S"}, {"GrossPaymentAmt", "40"}}, 0},
    };
    for (const Case &c : nonBusinessCases)
        EXPECT_EQ(nonBusiness(c.members), c.expected) << c.what;

    // TDAIPPaymentSummaries returns its partner's 2 with no personal services data stored in this
    // test.
    EXPECT_EQ(TDAIPPaymentSummaries().Status(), 2);
}

}  // namespace
}  // namespace dulo
