/*
 * Exercises the investment sections. Share dividends go to the dividend grid in field 508, twelve
 * cells a row. Managed fund distributions become 799 worksheets only once LoadManagedFunds is
 * called, and CGT advisories are only stored. Each test seeds the store, hands a built response to
 * a section through Give, calls Apply and checks rows, totals, marks and the Summary record. A
 * failing download must leave every field it checks as it was.
 */
#include "prefill/base/InvestmentSections.h"
#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"
#include "PrefillTestData.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::AddElement;
using test::DataOf;
using test::GridRows;
using test::SetGridRows;

// Joins rows with newlines so a failed comparison prints one row per line.
std::string Lines(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// The store is reset and the screens registered before each test. Give stores the data in 2391
// before handing over the response.
class InvestmentSections : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        RegisterReviewScreens();
    }

    static void Give(TPrefillSection &section, const TRemotable &response, const char *itemId)
    {
        StoreRemotableInField(DataOf(response), 2391);
        section.SetResponse(&response);
        section.ItemId = QLatin1String(itemId);
    }
};

// This is a twelve-cell user row with a lower-case y and a trailing 3, and it is expected to stay
// first.
const QString kInvestmentUserRow = QStringLiteral("Own shares|1.00|2.00|2.00|0.00|y|1|1.00|2.00|2.00|0.00|3");

TEST_F(InvestmentSections, DividendRows)
{
    // The Old Co row, with Y and a trailing 0, is an earlier download that Apply is expected to
    // remove.
    SetGridRows(508, {kInvestmentUserRow, QStringLiteral("Old Co|1.00|0.00|0.00|0.00|Y|1|1.00|0.00|0.00|0.00|0")});
    const auto response = test::NewPrefillResponse(QStringLiteral("SD"), 6);
    TRemotable &data = DataOf(*response);
    // Big Co carries both apportioned and full amounts for two holders, and its account number X12
    // is joined to its name.
    AddElement(data, "ShareDividend",
               {{"FinancialInstitutionName", "Big Co"}, {"BankDetail/AccountNumber", "X12"}, {"NumberOfInvestors", "2"},
                {"ApportFrankedDividend", "50.5"}, {"FrankedDividend", "101"}, {"ApportFranking", "21.64"},
                {"TotalFranking", "43.29"}});
    // Small Co has only a zero unfranked dividend and no holder count, so its row is all 0.00 with
    // one holder.
    AddElement(data, "ShareDividend", {{"FinancialInstitutionName", "Small Co"}, {"ApportUnfrankedDividend", "0"}});
    TSDPrefill section;
    Give(section, *response, "SD");
    ASSERT_TRUE(section.Apply().Ok);
    // Big Co's apportioned franked 50.50 and franking 21.64 sit in columns 2 and 3. The full
    // 101.00 and 43.29 sit in columns 8 and 9, after Y and the holder count.
    EXPECT_EQ(Lines(GridRows(508, 12)),
              Lines({kInvestmentUserRow, QStringLiteral("Big Co X12|0.00|50.50|21.64|0.00|Y|2|0.00|101.00|43.29|0.00|0"),
                     QStringLiteral("Small Co|0.00|0.00|0.00|0.00|Y|1|0.00|0.00|0.00|0.00|0")}));
    EXPECT_EQ(GetFieldInt(2288), 1);
    EXPECT_EQ(GetFieldInt(2289), 1);
    EXPECT_EQ(GetFieldInt(2290), 2);
    EXPECT_NEAR(static_cast<double>(GetFieldVal(77)), 23.64, 1e-9);   // franking credits, user row included
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ17_02")));
    // The key of a dividend without an account number ends in a blank: new.
    EXPECT_EQ(section.Summary().toStdString(), "SD|6|0|1|0|1|1|1|^");

    // A dividend without a name: nothing changes.
    const QStringList rows = *GetFieldLst(508);
    // These snapshots are taken after the good download. The failing one below must leave the
    // grid, the kept download in 2397 and counter 2290 exactly as this Apply left them.
    const QStringList kept = *GetFieldLst(2397);
    data.Clear(QStringLiteral("ShareDividend"));
    AddElement(data, "ShareDividend", {{"FinancialInstitutionName", "Big Co"}});
    AddElement(data, "ShareDividend", {{"NumberOfInvestors", "1"}});
    // The mark is cleared first, so the later check shows that the failed Apply does not set it.
    ClearReviewMark(QStringLiteral("TQ17_02"));
    TSDPrefill failing;
    Give(failing, *response, "SD");
    EXPECT_FALSE(failing.Apply().Ok);
    EXPECT_EQ(*GetFieldLst(508), rows);
    EXPECT_EQ(*GetFieldLst(2397), kept);
    EXPECT_EQ(GetFieldInt(2290), 2);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ17_02")));
}

TEST_F(InvestmentSections, ManagedFundWorksheetsOnlyWhenAskedFor)
{
    // Worksheet 1 is the user's. Worksheet 2 carries the (PRE-FILL) name prefix and has 725 set to
    // 1.
    for (int number : {1, 2}) {
        LoadWorksheet(799, number);
        SetFieldStr(710, number == 1 ? QStringLiteral("My fund") : QStringLiteral("(PRE-FILL) Old"));
        if (number == 2)
            SetFieldVal(725, 1);
        SaveWorksheet(799, number);
    }
    const auto response = test::NewPrefillResponse(QStringLiteral("MFD"), 3);
    TRemotable &data = DataOf(*response);
    // Fund A's name has spaces around it and account number 77. Its amounts cover the rounding
    // cases and a present zero.
    AddElement(data, "ManagedFundDistribution",
               {{"FinancialInstitutionName", " Fund A "}, {"BankDetail/AccountNumber", "77"}, {"NumberOfInvestors", "1"},
                {"ApportionedNonPrimaryProductionIncomeAmt", "100.99"}, {"ApportionedFrankingCreditsAmt", "12.345"},
                {"ApportionedNetCapitalGainsAmt", "0"}, {"NetCapitalGainsAmt", "30.5"}});
    // This distribution has no NumberOfInvestors and gets no worksheet.
    AddElement(data, "ManagedFundDistribution", {{"FinancialInstitutionName", "No holders"}});
    AddElement(data, "ManagedFundDistribution",
               {{"FinancialInstitutionName", "Fund B"}, {"NumberOfInvestors", "2"}, {"ApportionedForeignTaxCreditAmt", "4"}});

    TManagedFundsPrefill section;
    Give(section, *response, "MFD");
    ASSERT_TRUE(section.Apply().Ok);
    // Apply has removed prefilled worksheet 2 but written none yet, so only the user's worksheet
    // remains.
    ASSERT_EQ(HighestWorksheetNumber(799), 1);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQManagedFunds02")));
    EXPECT_TRUE(FieldChecked(2360));
    EXPECT_TRUE(FieldChecked(2363) == false);

    // LoadManagedFunds writes the two distributions as worksheets 2 and 3, after the user's.
    section.LoadManagedFunds();
    ASSERT_EQ(HighestWorksheetNumber(799), 3);
    LoadWorksheet(799, 2);
    EXPECT_EQ(GetFieldText(710).toStdString(), "(PRE-FILL) Fund A 77");
    // The expectations are that 100.99 becomes 100 and 30.5 becomes 30, while franking of 12.345
    // becomes 12.35. The present zero in 717 becomes 0.0011.
    EXPECT_EQ(static_cast<double>(GetFieldVal(711, false)), 100);
    EXPECT_NEAR(static_cast<double>(GetFieldVal(713, false)), 12.35, 1e-9);
    EXPECT_NEAR(static_cast<double>(GetFieldVal(717, false)), 0.0011, 1e-9);
    EXPECT_EQ(static_cast<double>(GetFieldVal(732, false)), 30);
    // The trimmed name and the account also go unprefixed into 723 and 724. Field 725 holds the
    // holder count and 740 the PRE-FILL tag.
    EXPECT_EQ(GetFieldText(723).toStdString(), "Fund A");
    EXPECT_EQ(GetFieldText(724).toStdString(), "77");
    EXPECT_EQ(static_cast<double>(GetFieldVal(725, false)), 1);
    EXPECT_EQ(GetFieldText(740).toStdString(), "PRE-FILL");
    SaveWorksheet(799, 2);
    LoadWorksheet(799, 3);
    EXPECT_EQ(GetFieldText(710).toStdString(), "(PRE-FILL) Fund B");
    EXPECT_EQ(static_cast<double>(GetFieldVal(725, false)), 2);
    SaveWorksheet(799, 3);
    EXPECT_EQ(GetFieldInt(2285), 1);
    EXPECT_EQ(GetFieldInt(2286), 1);
    // Worksheet 2 of TQManagedFunds02 is expected to be flagged as needing a save.
    EXPECT_TRUE(LookupRequiresSave(QStringLiteral("TQManagedFunds02|2")));

    // Worksheets are found by position: the skipped distribution meets the
    // worksheet with id 2 (changed), the last one finds none (new). The one
    // holder of the distribution without a number of holders counts single.
    EXPECT_EQ(section.Summary().toStdString(), "MFD|3|1|1|2|1|1|1|^");

    // A second download removes only the pre-filled worksheets.
    TManagedFundsPrefill again;
    Give(again, *response, "MFD");
    ASSERT_TRUE(again.Apply().Ok);
    ASSERT_EQ(HighestWorksheetNumber(799), 1);
    LoadWorksheet(799, 1);
    EXPECT_EQ(GetFieldText(710).toStdString(), "My fund");
}

TEST_F(InvestmentSections, AdvisoriesAreOnlyKept)
{
    // Advisories are stored in field 2396 and set the TQCGT_01 mark but write no rows, so Summary
    // is empty.
    const auto response = test::NewPrefillResponse(QStringLiteral("RENTALAD"), 1);
    AddElement(DataOf(*response), "CGTRentalSales", {{"Suburb", "Hobart"}});
    TRentalCGTAdvisoriesPrefill section;
    Give(section, *response, "RENTALAD");
    ASSERT_TRUE(section.Apply().Ok);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQCGT_01")));
    ASSERT_NE(GetFieldLst(2396), nullptr);
    EXPECT_TRUE(GetFieldLst(2396)->join(QString()).contains(QStringLiteral("Hobart")));
    EXPECT_TRUE(section.Summary().isEmpty());

    ClearReviewMark(QStringLiteral("TQCGT_01"));
    // The dividends advisory section is given a response holding only rental sales, and it leaves
    // the cleared mark unset.
    TDividendsCGTAdvisoriesPrefill shares;
    Give(shares, *response, "DIVIDENDSAD");
    ASSERT_TRUE(shares.Apply().Ok);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQCGT_01")));
}

}  // namespace
}  // namespace dulo
