// Kept downloads printed as they came: the fixture download converted by
// section name, row by row and field by field.
#include "print/DuloConvert.h"

#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "tests/print/PrintFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QMap>

using namespace Qt::StringLiterals;

namespace dulo {
namespace {

using test::StoreTest;

// Every section name the conversion knows, in one list; it drives both the field-by-field test and
// the test with an empty store.
const QStringList kAllSections = {
    u"TDINBPrefill"_s, u"TCLPrefill"_s, u"TBankInterestPrefill"_s, u"TSDPrefill"_s, u"TManagedFundsPrefill"_s,
    u"THELPSFSSPrefill"_s, u"TDAIPPrefill"_s, u"TDBUSPrefill"_s, u"TDLHOPrefill"_s, u"TDeductionsPrefill"_s,
    u"TQLVImposedPrefill"_s, u"TMedicareLevySurchargePrefill"_s, u"TComplianceProfilingPrefill"_s,
    u"TMedicarePrefill"_s, u"TEmpTerminationPaymentPrefill"_s, u"TQLVImposedInfo"_s,
    u"TRentalCGTAdvisoriesPrefill"_s, u"TDividendsCGTAdvisoriesPrefill"_s};

// The dump of the root as path -> "set|tag|value" / "null|tag|value".
QMap<QString, QString> Dumped(const TDuloData &root)
{
    // Splits each dump line at its first bar into the path and the rest. A repeated path keeps the
    // later line, because QMap::insert overwrites. A line with no bar maps to itself, since
    // left(-1) and mid(0) both return the whole string.
    QMap<QString, QString> byPath;
    for (const QString &line : test::DumpTree(root)) {
        const qsizetype bar = line.indexOf(u'|');
        byPath.insert(line.left(bar), line.mid(bar + 1));
    }
    return byPath;
}

// Formats a date through the same conversion and float formatting the dump uses for date fields,
// so expected and dumped text compare equal.
QString Day(int y, int m, int d) { return FormatGeneralFloat(DuloDateTimeFromDate(QDate(y, m, d))); }

TEST_F(StoreTest, KeptDownloadsPrintFieldByField)
{
    test::StoreFixtureDownloads();
    // The recorded date "1/7/2008" is read day first, as 1 July 2008, which the download date
    // expectations below rely on.
    test::RecordDownloadDates(u"1/7/2008"_s);
    TDuloData root;
    // Converts every section in one call; the super payments are then added by hand, because they
    // come from the whole return and not from a section name.
    TDuloConvert::ConvertPrefillSections(root, kAllSections);
    // Built by the whole return only.
    TDuloConvert::Store(root, "SuperLumpSum", TDuloConvert::ConvertSuperLumpSum(root));
    TDuloConvert::Store(root, "SuperIncomeStream", TDuloConvert::ConvertSuperIncomeStream(root));
    // The dump is taken once, after all conversions, and every case below looks its path up in it.
    const QMap<QString, QString> dump = Dumped(root);

    // Each DateDownloaded field is expected as set, with an empty tag, and holding 1 July 2008.
    const QString downloaded = u"set||"_s + Day(2008, 7, 1);
    const struct {
        const char *path;
        QString expected;
    } cases[] = {
        // Managed funds: the distribution without bank details is skipped.
        {"ManagedFunds", "rows|1"},
        {"ManagedFunds.DateDownloaded", downloaded},
        {"ManagedFunds[0].CGNetCapGainsYourShare", "set||617.25"},
        {"ManagedFunds[0].CGNetCapGainsTotAmt", "set||1,234.50"},
        {"ManagedFunds[0].TrustFrankingCreditsTotAmt", "set||0.00"},
        {"ManagedFunds[0].TrustFrankingCreditsYourShare", "null||"},
        {"ManagedFunds[0].FundName", "set||Growth Trust"},
        {"ManagedFunds[0].AccountNumber", "set||MF-77"},
        {"ManagedFunds[0].NumOfAccHolders", "set||2"},
        // Private health insurance: hospital cover only, "B" printed as "C".
        {"PrivateHealthInsurance", "rows|2"},
        {"PrivateHealthInsurance[0].PolicyCoverType", "set||C"},
        {"PrivateHealthInsurance[0].PolicyNumber", "set||B-2"},
        {"PrivateHealthInsurance[0].FirstName", "set||Ann"},
        {"PrivateHealthInsurance[0].DateOfBirth", u"set||"_s + Day(1970, 3, 4)},
        {"PrivateHealthInsurance[0].TotalDaysCovered", "set||366"},
        {"PrivateHealthInsurance[0].CoverPeriodEndDate", u"set||"_s + Day(2008, 6, 30)},
        {"PrivateHealthInsurance[1].PolicyCoverType", "set||H"},
        {"PrivateHealthInsurance[1].CoverPeriodStartDate", "null||0"},
        {"PrivateHealthInsurance[1].DaysCovered", "set||20"},
        // Interest and charges, twice.
        {"QLVImposed.IEPAmount", "set||12.50"},
        {"QLVImposed.GICDebitAmount", "set||0.00"},
        {"QLVImposed.SICCreditAmount", "null||"},
        {"QLVImposed.DateDownloaded", downloaded},
        {"QLVImposedPrefill.IEPAmount", "set||12.50"},
        {"CarryForwardCapitalLosses.PriorYearCapitalLosses", "set||$3,000.00"},
        {"CarryForwardCapitalLosses.DateDownloaded", downloaded},
        {"RentalCGTAdvisories", "rows|1"},
        {"RentalCGTAdvisories[0].Suburb", "set||Sydney"},
        {"RentalCGTAdvisories[0].StreetAddressLine2", "null||"},
        {"DividendsCGTAdvisories[0].QLVRuling", "set||R"},
        {"DividendsCGTAdvisories.DateDownloaded", downloaded},
        // Bank interest: the account without bank details is neither a row
        // nor counted in the totals.
        {"BankInterest", "rows|1"},
        {"BankInterest[0].NumOfAccountHolders", "set||2"},
        {"BankInterest[0].AccountName", "set||Joint saver"},
        {"BankInterest[0].ShareGrossInterest", "set||1,234.10"},
        {"BankInterest.TotalGrossInterestTotal", "set||2,468.20"},
        {"BankInterest.ShareTFNAmountsWithheldTotal", "set||5.00"},
        // Termination payments: long payer names cut; the flags as pairs.
        {"EmploymentTermination", "rows|2"},
        {"EmploymentTermination[0].PayerName",
         "set||Northern Territory Regional Workforce Transition and Redeployment Services P"},
        {"EmploymentTermination[0].TaxWithheld", "set||4,500.00"},
        {"EmploymentTermination[0].TransitionalTermination", "set||Y"},
        {"EmploymentTermination[0].TransitionalYes", "set||True"},
        {"EmploymentTermination[0].RelatedToPriorPayment", "set||N"},
        {"EmploymentTermination[0].DeathBenefitType", "set||D"},
        {"EmploymentTermination[0].DependantYes", "set||True"},
        {"EmploymentTermination[0].DependantNo", "set||False"},
        {"EmploymentTermination[1].DeathBenefitType", "set||N/A"},
        {"EmploymentTermination[1].DeathBenefitNo", "set||True"},
        {"EmploymentTermination[1].DependantYes", "set||False"},
        {"EmploymentTermination[1].DependantNo", "set||False"},
        {"EmploymentTermination[1].TransitionalNo", "set||True"},
        {"EmploymentTermination[1].TaxWithheld", "null||"},
        {"SuperLumpSum[0].DeathBenefitType", "set||N"},
        {"SuperLumpSum[0].DeathBenefitYes", "set||True"},
        {"SuperLumpSum[0].UntaxedElement", "set||250.00"},
        {"SuperLumpSum[0].TaxFreeComponent", "set||0.00"},
        {"SuperLumpSum[0].PayerCAC", "set||"},
        {"SuperLumpSum[0].PaymentDate", u"set||"_s + Day(2008, 5, 1)},
        {"SuperIncomeStream[0].TaxOffsetAmount", "set||150.00"},
        {"SuperIncomeStream[0].LumpSumTaxedElement", "set||400.00"},
        {"SuperIncomeStream[0].LumpSumUntaxedElement", "null||"},
        {"SuperIncomeStream[0].PayerCAC", "set||"},
        {"SuperIncomeStream[0].PaymentPeriodEndDate", u"set||"_s + Day(2008, 6, 30)},
        // Medicare statement: one row per expense; the member without
        // expenses adds none; a name without a title starts with a blank.
        {"MedicalExpense", "rows|3"},
        {"MedicalExpense[0].PatientsName", "set|| Ann Lee"},
        {"MedicalExpense[1].PatientsName", "set|| Ann Lee"},
        {"MedicalExpense[2].PatientsName", "set||Dr Cy J Lee"},
        {"MedicalExpense[0].GrossAmnt", "set||150.00"},
        {"MedicalExpense[0].NetExpense", "set||50.00"},
        {"MedicalExpense[1].NetExpense", "null||"},
        {"MedicalExpense[1].UnpresentedExpense", "set||75.25"},
        {"MedicalExpense[0].MemberFromDate", u"set||"_s + Day(2007, 7, 1)},
        {"MedicalExpense[0].MemberToDate", "set||0"},   // absent: untouched
        {"MedicalExpense[2].MemberToDate", u"set||"_s + Day(2008, 6, 30)},
        {"MedicalExpense.DateDownloaded", downloaded},
        // Prior-year deductions.
        {"DownloadedDeductions.WorkRelatedCarExpenses", "set||1,850.00"},
        {"DownloadedDeductions.WorkRelatedCarExpenseActionCode", "set||A"},
        {"DownloadedDeductions.GiftOrDonations", "set||0.00"},
        {"DownloadedDeductions.OtherDeductions", "null||"},
        {"DownloadedDeductions.DateDownloaded", downloaded},
        {"DownloadedHELP.HELPBalance", "set||12,000.00"},
    };
    // Each path is traced on failure. A path that is absent from the dump reads "<missing>", so it
    // fails with readable text instead of matching an empty value.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(dump.value(QString::fromLatin1(c.path), u"<missing>"_s).toStdString(), c.expected.toStdString());
    }
}

TEST_F(StoreTest, DownloadDatesAreReadAsDateTimes)
{
    test::StoreFixtureDownloads();
    // The base value for 1 July 2008. A time adds its fraction of a day: 18:00 gives +0.75 and
    // 06:00 gives +0.25, whether it is written in 24-hour, 12-hour PM or ISO form.
    const double july1 = DuloDateTimeFromDate(QDate(2008, 7, 1));
    const struct {
        const char *recorded;
        bool isNull;
        double value;
    } cases[] = {
        {"1/7/2008", false, july1},
        {"01/07/2008 18:00:00", false, july1 + 0.75},
        {"1/7/2008 6:00:00 PM", false, july1 + 0.75},
        {"2008-07-01T06:00:00", false, july1 + 0.25},
        {"", true, 0.0},
        {"soon", true, 0.0},
        {"31/2/2008", true, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.recorded);
        // The same recorded text is used for every download, so both sections below read the same
        // date.
        test::RecordDownloadDates(QString::fromLatin1(c.recorded));
        TDuloData root;
        // Converts two sections, so the check covers date parsing in more than one builder.
        TDuloConvert::ConvertPrefillSections(root, {u"TBankInterestPrefill"_s, u"TMedicarePrefill"_s});
        for (const char *name : {"BankInterest", "MedicalExpense"}) {
            auto &c2 = *root.PropAs<TDuloCollection>(name);
            const auto *date = FieldAt<TDuloDateTimeField>(c2, u"DateDownloaded");
            // An empty, non-date or impossible date such as 31/2/2008 gives a null field holding
            // 0.
            EXPECT_EQ(date->IsNull(), c.isNull) << name;
            EXPECT_DOUBLE_EQ(date->Value(), c.value) << name;
            // The row counts are the same whichever date was recorded: a date that fails to parse
            // drops only the date, not the rows.
            EXPECT_EQ(c2.Count(), name == QLatin1String("BankInterest") ? 1 : 3);   // rows either way
        }
    }
}

TEST_F(StoreTest, KeptItemsWithoutTheirMember)
{
    // No stored item: every section as created.
    {
        // With nothing stored, every section gives its empty shape: each collection dumps as
        // "rows|0" and every other field as set with an empty tag.
        TDuloData root;
        TDuloConvert::ConvertPrefillSections(root, kAllSections);
        for (const QString &line : test::DumpTree(root)) {
            if (line.contains(u"|rows|"))
                EXPECT_TRUE(line.endsWith(u"|rows|0")) << line.toStdString();
            else
                EXPECT_TRUE(line.contains(u"|set||")) << line.toStdString();
        }
    }
    // A stored item without bank interest: no rows, the totals empty; with
    // only an account without bank details: no rows, the totals "0.00".
    TRemotable data(u"ITRDataType"_s);
    // A download with no bank interest items is stored under field 2394, the field the
    // TBankInterestPrefill conversion reads.
    StoreRemotableInField(data, 2394);
    TDuloData root;
    TDuloConvert::ConvertPrefillSections(root, {u"TBankInterestPrefill"_s});
    auto *interest = root.PropAs<TDuloCollection>("BankInterest");
    EXPECT_EQ(interest->Count(), 0);
    // With no items at all, the total is empty text rather than "0.00".
    EXPECT_EQ(FieldAt<TDuloStringField>(*interest, u"TotalGrossInterestTotal")->Value(), "");

    // An account without bank details is not printed as a row and is not added to the totals, but
    // its presence turns the totals into "0.00".
    data.AddItem(u"BankInterest"_s).SetWrapped(u"GrossInterestAmt"_s, u"50"_s);
    StoreRemotableInField(data, 2394);
    TDuloConvert::ConvertPrefillSections(root, {u"TBankInterestPrefill"_s});
    // The pointer is fetched again because the second conversion may put a new collection under
    // "BankInterest".
    interest = root.PropAs<TDuloCollection>("BankInterest");
    EXPECT_EQ(interest->Count(), 0);
    for (const char *total : {"ShareGrossInterestTotal", "ShareTFNAmountsWithheldTotal", "TotalGrossInterestTotal",
                              "TotalTFNAmountsWithheldTotal"})
        EXPECT_EQ(FieldAt<TDuloStringField>(*interest, QString::fromLatin1(total))->Value(), "0.00") << total;
}

}  // namespace
}  // namespace dulo
