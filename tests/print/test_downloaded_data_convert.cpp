// The downloaded-data collections of the printed return, built from the
// downloads the return keeps.
#include "print/DuloConvert.h"

#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

namespace dulo {
namespace {

using test::StoreTest;

// Returns the value of the named string field in one row of a collection; property names are
// passed as Latin-1 C strings.
QString Text(TDuloCollection &c, int row, const char *prop)
{
    return FieldAt<TDuloStringField>(*c.Items(row), QString::fromLatin1(prop))->Value();
}

// Reads a root property as a collection and dereferences it, so each call relies on the conversion
// having put a collection under that name.
TDuloCollection &Collection(TDuloData &root, const char *name)
{
    return *root.PropAs<TDuloCollection>(name);
}

TEST_F(StoreTest, DividendsAndTheirTotals)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    // Two franked amounts are chosen to show the printed format: 10.5 becomes "10.50" and 1000
    // becomes "1,000.00", with two decimals and a thousands separator.
    for (const char *franked : {"10.5", "1000"}) {
        TRemotable &d = data.AddItem(QStringLiteral("ShareDividend"));
        d.SetWrapped(QStringLiteral("FrankedDividend"), QString::fromLatin1(franked));
        d.SetWrapped(QStringLiteral("NumberOfInvestors"), QStringLiteral("2"));
    }
    // Only the first dividend gets bank details, so only row 0 gets a CompanyName, built from the
    // account name and number as "Acme 42"; row 1 keeps a null one.
    TRemotable &bank = data.Items(QStringLiteral("ShareDividend"))[0]->NewObject(QStringLiteral("BankDetail"));
    bank.SetWrapped(QStringLiteral("AccountName"), QStringLiteral("Acme"));
    bank.SetWrapped(QStringLiteral("AccountNumber"), QStringLiteral("42"));
    // Stores the whole download under field 2397, where the TSDPrefill conversion below reads it.
    StoreRemotableInField(data, 2397);

    TDuloData root;
    // Builds the "SD" collection on the root from the stored download; the row order follows the
    // order of the items.
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TSDPrefill")});
    TDuloCollection &sd = Collection(root, "SD");
    ASSERT_EQ(sd.Count(), 2);
    EXPECT_EQ(Text(sd, 0, "FrankedDividend"), "10.50");
    EXPECT_EQ(Text(sd, 1, "FrankedDividend"), "1,000.00");
    EXPECT_EQ(Text(sd, 0, "CompanyName"), "Acme 42");
    EXPECT_TRUE(FieldAt<TDuloStringField>(*sd.Items(1), u"CompanyName")->IsNull());
    EXPECT_TRUE(FieldAt<TDuloStringField>(*sd.Items(0), u"UnfrankedDividend")->IsNull());
    // The franked total adds the two rows: 10.50 + 1,000.00 = "1,010.50". The unfranked total
    // prints "0.00" even though no row carries an unfranked amount.
    EXPECT_EQ(FieldAt<TDuloStringField>(sd, u"FrankedDividendTotal")->Value(), "1,010.50");
    EXPECT_EQ(FieldAt<TDuloStringField>(sd, u"UnfrankedDividendTotal")->Value(), "0.00");
    // No recorded download date.
    EXPECT_TRUE(FieldAt<TDuloDateTimeField>(sd, u"DateDownloaded")->IsNull());

    // A download without dividends: an empty collection with empty totals.
    StoreRemotableInField(TRemotable(QStringLiteral("ITRDataType")), 2397);
    // Converting again into the same root replaces "SD" with a collection built from the newly
    // stored, empty download.
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TSDPrefill")});
    TDuloCollection &none = Collection(root, "SD");
    EXPECT_EQ(none.Count(), 0);
    // With no rows the totals are empty text, not "0.00". Unlike the first conversion, the
    // download date is set here.
    EXPECT_EQ(FieldAt<TDuloStringField>(none, u"FrankedDividendTotal")->Value(), "");
    EXPECT_FALSE(FieldAt<TDuloDateTimeField>(none, u"DateDownloaded")->IsNull());
}

TEST_F(StoreTest, PaymentSummariesAndGovernmentPayments)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    TRemotable &s = data.AddItem(QStringLiteral("IndividualNonBusinessPaymentSummary"));
    // A 40-character payer name is stored so the check below can show it cut to 36 characters.
    s.SetWrapped(QStringLiteral("PayerName"), QString(40, QLatin1Char('N')));
    s.SetWrapped(QStringLiteral("OtherIncome"), QStringLiteral("5"));
    s.SetWrapped(QStringLiteral("IncomeType"), QStringLiteral("S"));
    s.SetWrapped(QStringLiteral("PaymentPeriodEndDate"), QStringLiteral("2008-06-30"));
    // The second summary has no income type but still becomes a row, which is why the DINB count
    // below is 2.
    data.AddItem(QStringLiteral("IndividualNonBusinessPaymentSummary"))
        .SetWrapped(QStringLiteral("OtherIncome"), QStringLiteral("7"));   // no income type
    // Three government summaries: labelled 5 with a remote area allowance, labelled 6 with taxable
    // income, and unlabelled with a zero tax withheld. The TCLPrefill conversion keeps all three.
    TRemotable &remote = data.AddItem(QStringLiteral("GovtPaymentSummary"));
    remote.SetWrapped(QStringLiteral("RemoteAreaAllowanceAmt"), QStringLiteral("12"));
    remote.SetWrapped(QStringLiteral("TaxReturnLabel"), QStringLiteral("5"));
    TRemotable &labelled = data.AddItem(QStringLiteral("GovtPaymentSummary"));
    labelled.SetWrapped(QStringLiteral("TaxReturnLabel"), QStringLiteral("6"));
    labelled.SetWrapped(QStringLiteral("TaxableIncomeAmt"), QStringLiteral("100"));
    TRemotable &unlabelled = data.AddItem(QStringLiteral("GovtPaymentSummary"));
    unlabelled.SetWrapped(QStringLiteral("TaxWithheldAmt"), QStringLiteral("0"));
    // The same download is stored under both fields, so each section reads its own items from one
    // tree.
    StoreRemotableInField(data, 2406);
    StoreRemotableInField(data, 2405);

    TDuloData root;
    // One call converts two sections, and each fills its own root property.
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TDINBPrefill"), QStringLiteral("TCLPrefill")});
    TDuloCollection &dinb = Collection(root, "DINB");
    ASSERT_EQ(dinb.Count(), 2);
    EXPECT_EQ(Text(dinb, 0, "PayerName"), QString(36, QLatin1Char('N')));
    // A lump sum that was never given prints "0.00", while the missing tax paid stays null.
    EXPECT_EQ(Text(dinb, 0, "LumpSumB"), "0.00");
    EXPECT_TRUE(FieldAt<TDuloStringField>(*dinb.Items(0), u"TotalAmtTaxPaid")->IsNull());
    // The period end date is compared as the number the date field holds for 2008-06-30.
    EXPECT_EQ(FieldAt<TDuloDateTimeField>(*dinb.Items(0), u"PaymentPeriodEndDate")->Value(), 39629.0);
    TDuloCollection &cl = Collection(root, "CL");
    ASSERT_EQ(cl.Count(), 3);
    // The label "5" is printed with a "Q" prefix.
    EXPECT_EQ(Text(cl, 0, "TaxReturnLabel"), "Q5");

    // The information-only twins keep only some summaries; a later entry
    // for the same collection wins, and a name with no builder is skipped.
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TBabyBonusPrefill"), QStringLiteral("TDINBPaymentSummaries"),
                                                QStringLiteral("TWelfarePayments")});
    ASSERT_EQ(Collection(root, "DINB").Count(), 1);
    TDuloCollection &welfare = Collection(root, "CL");
    // The welfare builder drops the summary labelled 6 and keeps the other two, in their download
    // order.
    ASSERT_EQ(welfare.Count(), 2);   // the remote area allowance and the unlabelled zero
    EXPECT_EQ(Text(welfare, 0, "RemoteAreaAllowanceAmt"), "12.00");
    EXPECT_EQ(Text(welfare, 1, "TaxWithheldAmt"), "0.00");
}

TEST_F(StoreTest, LabourHireAndStudyDebt)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    TRemotable &s = data.AddItem(QStringLiteral("LabourHirePaymentSummary"));
    // A payment type of "1" is given so the check below can show it padded to three digits, "001".
    s.SetWrapped(QStringLiteral("PaymentType"), QStringLiteral("1"));
    s.SetWrapped(QStringLiteral("TotalAmtTaxPaid"), QStringLiteral("1234.5"));
    // The HELP balance sits in a single object, not in a list of items.
    data.NewObject(QStringLiteral("HELP")).SetWrapped(QStringLiteral("HECSBalance"), QStringLiteral("2500"));
    StoreRemotableInField(data, 2440);
    StoreRemotableInField(data, 2401);

    TDuloData root;
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TDLHOPrefill"), QStringLiteral("THELPSFSSPrefill")});
    TDuloCollection &dlho = Collection(root, "DLHO");
    ASSERT_EQ(dlho.Count(), 1);
    EXPECT_EQ(Text(dlho, 0, "PaymentType"), "001");
    // The tax paid amount 1234.5 is printed as "1,234.50" in the differently spelled
    // TotalAmtTaxPayed property.
    EXPECT_EQ(Text(dlho, 0, "TotalAmtTaxPayed"), "1,234.50");
    EXPECT_TRUE(FieldAt<TDuloStringField>(*dlho.Items(0), u"PayerName")->IsNull());
    // The HELP section fills an object, not a collection; the SFSS balance is absent from the
    // download and stays null.
    auto &help = *root.PropAs<TDuloObject>("DownloadedHELP");
    EXPECT_EQ(FieldAt<TDuloStringField>(help, u"HELPBalance")->Value(), "2,500.00");
    EXPECT_TRUE(FieldAt<TDuloStringField>(help, u"SFSSBalance")->IsNull());
}

TEST_F(StoreTest, ADownloadThatDoesNotReadLosesOnlyItsOwnEntry)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    data.AddItem(QStringLiteral("GovtPaymentSummary")).SetWrapped(QStringLiteral("TaxReturnLabel"), QStringLiteral("1"));
    StoreRemotableInField(data, 2405);
    // Field 2397 holds text that cannot be read as a download, so the SD section fails.
    SetFieldLst(2397, {QStringLiteral("<not xml")});

    TDuloData root;
    // The pointer is kept so the checks can show that the failed section leaves the root's
    // existing SD object in place.
    TDuloObject *sdBefore = root.PropAs<TDuloObject>("SD");
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TSDPrefill"), QStringLiteral("TCLPrefill")});
    EXPECT_EQ(root.PropAs<TDuloObject>("SD"), sdBefore);
    // The failure of one section does not stop the conversion of the next one in the same call.
    EXPECT_EQ(Collection(root, "CL").Count(), 1);

    TDuloObject *clBefore = root.PropAs<TDuloObject>("CL");
    // An empty section list converts nothing and leaves every property as it was.
    TDuloConvert::ConvertPrefillSections(root, {});
    EXPECT_EQ(root.PropAs<TDuloObject>("CL"), clBefore);
}

TEST_F(StoreTest, TheLaterEntryForACollectionWins)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    // A voluntary summary feeds the DBUS sections; of the two DINB summaries, only the first has
    // an income type.
    data.AddItem(QStringLiteral("VoluntaryPaymentSummary")).SetWrapped(QStringLiteral("PayerName"), QStringLiteral("V"));
    TRemotable &kept = data.AddItem(QStringLiteral("IndividualNonBusinessPaymentSummary"));
    kept.SetWrapped(QStringLiteral("OtherIncome"), QStringLiteral("5"));
    kept.SetWrapped(QStringLiteral("IncomeType"), QStringLiteral("S"));
    data.AddItem(QStringLiteral("IndividualNonBusinessPaymentSummary"));
    StoreRemotableInField(data, 2439);
    StoreRemotableInField(data, 2406);

    // Each case lists the same two sections in the opposite order. The DINB row count shows which
    // builder's collection survived, because the later entry wins.
    const struct {
        QStringList names;
        int dinbRows;
    } cases[] = {
        {{QStringLiteral("TDINBPrefill"), QStringLiteral("TDINBPaymentSummaries")}, 1},
        {{QStringLiteral("TDINBPaymentSummaries"), QStringLiteral("TDINBPrefill")}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names.join(u' ').toStdString());
        // A fresh root for each case, so no collection carries over from the previous ordering.
        TDuloData root;
        TDuloConvert::ConvertPrefillSections(root, c.names);
        EXPECT_EQ(Collection(root, "DINB").Count(), c.dinbRows);
    }

    TDuloData root;
    // For DBUS both builders give the one voluntary row, and the later entry still prints the
    // payer name "V".
    TDuloConvert::ConvertPrefillSections(root, {QStringLiteral("TDBUSPrefill"), QStringLiteral("TDBUSPaymentSummaries")});
    ASSERT_EQ(Collection(root, "DBUS").Count(), 1);
    EXPECT_EQ(Text(Collection(root, "DBUS"), 0, "PayerName"), "V");
}

}  // namespace
}  // namespace dulo
