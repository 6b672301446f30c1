/*
 * Checks how the government, individual non-business and personal services prefill sections turn
 * downloaded payment summaries into grid rows, totals, review marks and summary lines. The fixture
 * empties all fields and registers the review screens before each test. Give stores the downloaded
 * data in field 2391 before handing the response and item id to a section. Grids are seeded with
 * user rows (flag N) and rows from earlier downloads (flag Y). The tests check which rows survive,
 * the ids new rows take, failure on missing mandatory data, removal of reasons tied to replaced
 * rows, and how withheld tax is split across a summary's amounts.
 */
#include "prefill/base/PaymentSummarySections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/TaxWithheldShare.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "PrefillTestData.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::AddElement;
using test::DataOf;
using test::GridRows;
using test::SetGridRows;

class PaymentSummaryRows : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        // Registering the review screens gives NeedsReview and the review marks the TQ screen
        // names these tests check.
        RegisterReviewScreens();
    }

    // Hands the section the response the way the download does: the
    // downloaded data kept in field 2391 first.
    static void Give(TPrefillSection &section, const TRemotable &response, const char *itemId)
    {
        StoreRemotableInField(DataOf(response), 2391);
        section.SetResponse(&response);
        section.ItemId = QLatin1String(itemId);
    }
};

// ---- government payments -----------------------------------------------------

test::TMembers Govt(const char *label, const char *description, const char *taxable, const char *withheld)
{
    // Every summary built here has benefit code NSA, group type G and a full-year period, which
    // appears in written descriptions as " from 01/07/2007 to 30/06/2008"; only the label,
    // description and two amounts vary.
    return {{"BenefitTypeCode", "NSA"},       {"BenefitTypeDescription", description},
            {"TaxReturnLabel", label},        {"GroupTypeCode", "G"},
            {"PaymentPeriodStartDate", "2007-07-01T00:00:00"},
            {"PaymentPeriodEndDate", "2008-06-30T00:00:00"},
            {"TaxableIncomeAmt", taxable},    {"TaxWithheldAmt", withheld}};
}

TEST_F(PaymentSummaryRows, GovernmentPaymentsFillItemsFiveSixAndOtherIncome)
{
    // Grid 401 has 8 columns and holds three rows: a user row (N), a CDEP row from another source
    // (PAYG1, id 4), and an earlier CL row (CL1, id 3) that the new download replaces.
    SetGridRows(401, {QStringLiteral("Pension supplement|50|5|N|3|||2"),
                      QStringLiteral("CDEP from Community Org 333|1000|201|Y|0|PAYG|PAYG1|4"),
                      QStringLiteral("Earlier download|10|0|Y|0|N|CL1|3")});
    // The earlier CL row in grid 402 is replaced by the age pension.
    SetGridRows(402, {QStringLiteral("Earlier pension|10|0|Y|0|CL1")});
    const auto response = test::NewPrefillResponse(QStringLiteral("CL"), 7);
    TRemotable &data = DataOf(*response);
    data.SetWrapped(QStringLiteral("GovtPaymentSummaryLastUpdatedDate"), QStringLiteral("2008-07-10T00:00:00"));
    AddElement(data, "GovtPaymentSummary", Govt("5", "Newstart allowance", "1234.50", "100"));
    AddElement(data, "GovtPaymentSummary", Govt("5", "Sickness allowance", "0", "0"));
    AddElement(data, "GovtPaymentSummary", Govt("5", "Youth allowance", "0.00", "12"));
    AddElement(data, "GovtPaymentSummary", Govt("6", "Age pension", "8000", "0"));
    AddElement(data, "GovtPaymentSummary", Govt("24", "Parenting payment", "0", "0"));
    // Labels route the payments: 5 to grid 401, 6 to grid 402 and 24 to grid 847, while label 7
    // writes no row.
    AddElement(data, "GovtPaymentSummary", Govt("7", "Carer payment", "10", "0"));

    TCLPrefill section;
    Give(section, *response, "CL");
    ASSERT_TRUE(section.Apply().Ok);

    // Amounts are rounded to whole units, so 1234.50 becomes 1235. Sickness allowance, with both
    // amounts zero, writes no row, while Youth allowance with a zero taxable amount but 12
    // withheld does.
    const QString year = QStringLiteral(" from 01/07/2007 to 30/06/2008");
    // The user's row and the CDEP row stay; new ids follow the highest left.
    EXPECT_EQ(GridRows(401, 8), (QStringList{QStringLiteral("Pension supplement|50|5|N|3|||2"),
                                             QStringLiteral("CDEP from Community Org 333|1000|201|Y|0|PAYG|PAYG1|4"),
                                             "Newstart allowance" + year + "|1235|100|Y|0|N|CL1|5",
                                             "Youth allowance" + year + "|0|12|Y|0|N|CL2|6"}));
    EXPECT_EQ(GridRows(402, 6), QStringList{"Age pension" + year + "|8000|0|Y|0|CL1"});
    // The label 24 payment goes to grid 847 with "O" in its second column.
    EXPECT_EQ(GridRows(847, 5), QStringList{"Parenting payment" + year + "|O|0|Y|0"});
    EXPECT_TRUE(FieldChecked(2447));
    // Field 65 totals the taxable column of grid 401: 50 + 1000 + 1235 + 0 = 2285.
    EXPECT_EQ(GetFieldVal(65), 2285);
    // Field 64 totals the withheld column, 5 + 201 + 100 + 12 = 318, and field 67 takes the 8000
    // from grid 402.
    EXPECT_EQ(GetFieldVal(64), 318);
    EXPECT_EQ(GetFieldVal(67), 8000);
    for (const char *screen : {"TQ01_03", "TQ02_02", "TQ19_02", "TQ19_10"})
        EXPECT_TRUE(NeedsReview(QLatin1String(screen))) << screen;
    ASSERT_NE(GetFieldLst(2405), nullptr);

    // The label "5" payment without amounts wrote no row: it counts as new;
    // the label "7" payment is not counted.
    EXPECT_EQ(section.Summary(), QStringLiteral("CL|7|0|1|0|0|4|1|^"));
    EXPECT_FALSE(section.Changed);
    // The list is flattened row by row with 8 columns, so index 8 * 2 + 2 is the withheld amount
    // of the third row, the Newstart allowance row.
    QStringList *rows = GetFieldLst(401);
    (*rows)[8 * 2 + 2] = QStringLiteral(" 101 ");
    // Changing that one downloaded value turns the summary's third field from 0 to 1 and its
    // seventh from 4 to 3, and sets Changed.
    EXPECT_EQ(section.Summary(), QStringLiteral("CL|7|1|1|0|0|3|1|^"));
    EXPECT_TRUE(section.Changed);

    // A second download of the same payments takes ids after the highest.
    TCLPrefill again;
    Give(again, *response, "CL");
    ASSERT_TRUE(again.Apply().Ok);
    EXPECT_EQ(GridRows(401, 8).mid(2), (QStringList{"Newstart allowance" + year + "|1235|100|Y|0|N|CL1|5",
                                                    "Youth allowance" + year + "|0|12|Y|0|N|CL2|6"}));
}

// The first summary is complete and the second lacks GroupTypeCode. Apply reports the error, yet
// the Newstart row and its total of 100 in field 65 remain, and the age pension writes nothing to
// grid 402.
TEST_F(PaymentSummaryRows, GovernmentPaymentWithoutMandatoryDataFailsAfterTheCompleteOnes)
{
    const auto response = test::NewPrefillResponse();
    TRemotable &data = DataOf(*response);
    AddElement(data, "GovtPaymentSummary", Govt("5", "Newstart allowance", "100", "0"));
    AddElement(data, "GovtPaymentSummary", Govt("6", "Age pension", "200", "0")).Clear(QStringLiteral("GroupTypeCode"));
    TCLPrefill section;
    Give(section, *response, "CL");
    const TPrefillApplyResult result = section.Apply();
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, QStringLiteral("Mandatory data not supplied"));
    EXPECT_EQ(GridRows(401, 8).size(), 1);
    EXPECT_TRUE(GridRows(402, 6).isEmpty());
    EXPECT_EQ(GetFieldVal(65), 100);
}

TEST_F(PaymentSummaryRows, ReasonsForChangedRowsGoUnlessTheDownloadIsUnchanged)
{
    // Reason rows end with the id of the row they refer to. The lower-case cl2 is removed along
    // with CL1 when the government rows go, so that match ignores case.
    const QStringList reasons = {QStringLiteral("a|1|0|||CL1"), QStringLiteral("b|2|0|||PAYG1"),
                                 QStringLiteral("c|3|0|||cl2")};
    const auto response = test::NewPrefillResponse();
    TRemotable &data = DataOf(*response);
    data.SetWrapped(QStringLiteral("GovtPaymentSummaryLastUpdatedDate"), QStringLiteral("2008-07-10T00:00:00"));
    data.SetWrapped(QStringLiteral("IndividualNonBusinessLastUpdatedDate"), QStringLiteral("2008-07-10T00:00:00"));
    AddElement(data, "GovtPaymentSummary", Govt("5", "Newstart allowance", "100", "0"));
    AddElement(data, "IndividualNonBusinessPaymentSummary",
               {{"PaymentSummaryType", "I"}, {"PayerABN", "1"}, {"PayerName", "P"}, {"TotalAmtTaxPaid", "0"},
                {"IncomeType", "S"}, {"CDEPPaymentAmt", "10"}});
    // When unchanged is true, the response is passed as its own previous, giving code 2; otherwise
    // null is passed, giving 1.
    for (bool unchanged : {true, false}) {
        SetGridRows(2367, reasons);
        SetGridRows(2368, {QStringLiteral("p|1|0|||CL1")});
        // Keeping the same data in fields 2405 and 2406 lets both sections find their earlier
        // items equal to the current ones.
        StoreRemotableInField(data, 2405);
        StoreRemotableInField(data, 2406);
        TCLPrefill government;
        government.SetResponse(response.get());
        TDINBPrefill nonBusiness;
        nonBusiness.SetResponse(response.get());
        ASSERT_EQ(government.IsNewer(unchanged ? response.get() : nullptr), unchanged ? 2 : 1);
        ASSERT_EQ(nonBusiness.IsNewer(unchanged ? response.get() : nullptr), unchanged ? 2 : 1);
        government.RemovePrevious();
        // After a fresh download, the government section drops the CL reasons and empties grid
        // 2368, leaving the PAYG1 reason, which the non-business section then removes. With code 2
        // nothing is removed.
        EXPECT_EQ(GridRows(2367, 6), unchanged ? reasons : reasons.mid(1, 1)) << unchanged;
        EXPECT_EQ(GridRows(2368, 6).size(), unchanged ? 1 : 0) << unchanged;
        nonBusiness.RemovePrevious();
        EXPECT_EQ(GridRows(2367, 6), unchanged ? reasons : QStringList()) << unchanged;
    }
}

// ---- individual non-business payment summaries ----------------------------------

TEST_F(PaymentSummaryRows, WithheldTaxIsAttributedToTheSummarysRows)
{
    struct Case {
        const char *what;
        test::TMembers members;
        long long salary, allowances, cdep, lumpSumE;
    };
    // TaxWithheldShare returns amounts scaled by 10000, so 9000 becomes 90000000. Index 0 is
    // salary, 1 allowances, 2 CDEP and 4 lump sum E; index 3 is 0 in every case.
    const Case cases[] = {
        {"salary takes it all", {{"GrossPaymentAmt", "50000"}, {"TotalAllowancesAmt", "300"}, {"TotalAmtTaxPaid", "9000"}},
         90000000, 0, 0, 0},
        {"allowances one short", {{"TotalAllowancesAmt", "300"}, {"TotalAmtTaxPaid", "500"}}, 0, 2990000, 0, 0},
        {"allowances then CDEP",
         {{"TotalAllowancesAmt", "300"}, {"CDEPPaymentAmt", "1000"}, {"TotalAmtTaxPaid", "500"}},
         0, 2990000, 2010000, 0},
        {"CDEP then lump sum E", {{"CDEPPaymentAmt", "101"}, {"LumpSumE", "50"}, {"TotalAmtTaxPaid", "300"}},
         0, 0, 1000000, 500000},
        {"allowances leave only the marker",
         {{"TotalAllowancesAmt", "600"}, {"CDEPPaymentAmt", "1000"}, {"TotalAmtTaxPaid", "500"}},
         0, 5000000, 0, 0},
        {"no tax paid: the marker", {{"GrossPaymentAmt", "100"}}, 11, 0, 0, 0},
        {"a zero salary counts as none", {{"GrossPaymentAmt", "0"}, {"LumpSumE", "20"}, {"TotalAmtTaxPaid", "5"}},
         0, 0, 0, 50000},
        {"a negative salary amount", {{"LumpSumA", "-5"}, {"TotalAllowancesAmt", "300"}, {"TotalAmtTaxPaid", "500"}},
         0, 0, 0, 0},
    };
    // Worked case: with 300 allowances, 1000 CDEP and 500 tax paid, allowances take 299 and CDEP
    // the remaining 201. With 600 allowances instead, allowances take all 500 and CDEP gets 0.
    // With 101 CDEP, 50 lump sum E and 300 tax, they take 100 and 50.
    for (const Case &c : cases) {
        TRemotable summary{QStringLiteral("IndividualNonBusinessPaymentSummaryType")};
        test::SetMembers(summary, c.members);
        EXPECT_EQ(TaxWithheldShare(summary, 0), c.salary) << c.what;
        EXPECT_EQ(TaxWithheldShare(summary, 1), c.allowances) << c.what;
        EXPECT_EQ(TaxWithheldShare(summary, 2), c.cdep) << c.what;
        EXPECT_EQ(TaxWithheldShare(summary, 4), c.lumpSumE) << c.what;
        EXPECT_EQ(TaxWithheldShare(summary, 3), 0) << c.what;
    }
}

TEST_F(PaymentSummaryRows, NonBusinessSummariesFillTheirGrids)
{
    // Grid 404 (11 columns) holds a user row and an earlier downloaded row with id 1; grid 401
    // holds a CL row and an earlier PAYG1 CDEP row.
    SetGridRows(404, {QStringLiteral("99999999999|Own job|100|0||0|10||N|3|"),
                      QStringLiteral("88888888888||5|0||0|0||Y|0|1")});
    SetGridRows(401, {QStringLiteral("Newstart|100|0|Y|0|N|CL1|0"),
                      QStringLiteral("CDEP from Old 1|5|0|Y|0|PAYG|PAYG1|1")});
    const auto response = test::NewPrefillResponse(QStringLiteral("DINB"), 3);
    TRemotable &data = DataOf(*response);
    // A 40-character payer name shows where names are cut: it is kept whole in grid 403 but cut to
    // 36 characters in grid 447.
    const QByteArray longName(40, 'N');
    const auto summary = [&](test::TMembers extra) {
        TRemotable &e = AddElement(data, "IndividualNonBusinessPaymentSummary",
                                   {{"PaymentSummaryType", "I"}, {"IncomeType", "S"}});
        test::SetMembers(e, extra);
    };
    summary({{"PayerABN", "12345678901"}, {"PayerName", "Acme Pty Ltd"}, {"GrossPaymentAmt", "50000"},
             {"TotalAllowancesAmt", "300"}, {"TotalAmtTaxPaid", "9000"}});
    summary({{"PayerABN", "222"}, {"PayerName", "Helpers"}, {"TotalAllowancesAmt", "300"}, {"TotalAmtTaxPaid", "500"}});
    summary({{"PayerABN", "333"}, {"PayerName", "Community Org"}, {"TotalAllowancesAmt", "300"},
             {"CDEPPaymentAmt", "1000"}, {"TotalAmtTaxPaid", "500"}});
    summary({{"PayerABN", "444"}, {"PayerName", longName.constData()}, {"LumpSumE", "2000"},
             {"ReportedFringeBenefits", "1500"}, {"TotalAmtTaxPaid", "0"}});
    summary({{"PayerABN", "555"}, {"PayerName", "Business"}, {"IncomeType", "B"}, {"GrossPaymentAmt", "100"},
             {"TotalAmtTaxPaid", "0"}});
    // TQ19_04 is marked beforehand; it is still marked after this Apply and cleared by the next
    // one.
    MarkForReview(QStringLiteral("TQ19_04"));

    TDINBPrefill section;
    Give(section, *response, "DINB");
    ASSERT_TRUE(section.Apply().Ok);

    const QString cut = QString::fromLatin1(longName.left(36));
    // The earlier downloaded salary row is replaced by the Acme row (50000 gross, 9000 withheld,
    // id 1), and the user row stays.
    EXPECT_EQ(GridRows(404, 11), (QStringList{QStringLiteral("99999999999|Own job|100|0||0|10||N|3|"),
                                              QStringLiteral("12345678901||50000|0||0|9000||Y|0|1")}));
    // Allowance rows take the withheld shares traced in WithheldTaxIsAttributedToTheSummarysRows,
    // 0, 299 and 299, with ids 1 to 3.
    EXPECT_EQ(GridRows(405, 6), (QStringList{QStringLiteral("Acme Pty Ltd 12345678901|300|0|Y|0|1"),
                                             QStringLiteral("Helpers 222|300|299|Y|0|2"),
                                             QStringLiteral("Community Org 333|300|299|Y|0|3")}));
    // The CDEP row now names Community Org 333 and carries 1000 with the remaining 201 withheld,
    // keeping the PAYG1 id.
    EXPECT_EQ(GridRows(401, 8), (QStringList{QStringLiteral("Newstart|100|0|Y|0|N|CL1|0"),
                                             QStringLiteral("CDEP from Community Org 333|1000|201|Y|0|PAYG|PAYG1|1")}));
    EXPECT_EQ(GridRows(403, 5), QStringList{"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN 444|1500|Y|0|1"});
    EXPECT_EQ(GridRows(447, 6), QStringList{cut + "|2000|0|Y|0|1"});
    EXPECT_TRUE(FieldChecked(2446));
    for (const char *screen : {"TQ03_07", "TQ03_11", "TQ01_03", "TQ08_02", "TQ19_02", "TQ19_04"})
        EXPECT_TRUE(NeedsReview(QLatin1String(screen))) << screen;

    // The business summary qualifies for the salary comparison and has no row.
    EXPECT_EQ(section.Summary(), QStringLiteral("DINB|3|0|1|0|0|7|1|^"));

    // A download with salary rows only clears the marks of the other grids.
    data.Clear(QStringLiteral("IndividualNonBusinessPaymentSummary"));
    // Only a salary summary remains, so grid 405 and the CDEP row are removed. Of the screens
    // marked before, only TQ03_07 stays marked.
    summary({{"PayerABN", "12345678901"}, {"PayerName", "Acme Pty Ltd"}, {"GrossPaymentAmt", "50000"},
             {"TotalAmtTaxPaid", "9000"}});
    TDINBPrefill again;
    Give(again, *response, "DINB");
    ASSERT_TRUE(again.Apply().Ok);
    EXPECT_EQ(GridRows(405, 6), QStringList());
    EXPECT_EQ(GridRows(401, 8), QStringList{QStringLiteral("Newstart|100|0|Y|0|N|CL1|0")});
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ03_07")));
    for (const char *screen : {"TQ03_11", "TQ01_03", "TQ08_02", "TQ19_02", "TQ19_04"})
        EXPECT_FALSE(NeedsReview(QLatin1String(screen))) << screen;
}

TEST_F(PaymentSummaryRows, NonBusinessComparison)
{
    const QString date = QStringLiteral("2008-07-10T00:00:00");
    const auto make = [&](test::TMembers first, bool dated) {
        auto response = test::NewPrefillResponse();
        TRemotable &data = DataOf(*response);
        if (dated)
            data.SetWrapped(QStringLiteral("IndividualNonBusinessLastUpdatedDate"), date);
        AddElement(data, "IndividualNonBusinessPaymentSummary", first);
        return response;
    };
    const test::TMembers complete = {{"PaymentSummaryType", "I"}, {"PayerABN", "1"}, {"PayerName", "P"},
                                     {"TotalAmtTaxPaid", "0"}, {"IncomeType", "S"}};
    const test::TMembers business = {{"PaymentSummaryType", "I"}, {"PayerABN", "1"}, {"PayerName", "P"},
                                     {"TotalAmtTaxPaid", "0"}, {"IncomeType", "B"}};
    const test::TMembers noName = {{"PaymentSummaryType", "I"}, {"PayerABN", "1"}, {"TotalAmtTaxPaid", "0"},
                                   {"IncomeType", "S"}};
    const auto previous = make(complete, true);
    struct Case {
        const char *what;
        test::TMembers members;
        bool dated;
        bool withPrevious;
        unsigned char expected;
    };
    // The codes traced are: no date gives 0; a summary without PayerName gives 5; only a business
    // summary gives 2 after an earlier download and 0 on the first; a complete first download
    // gives 1.
    const Case cases[] = {
        {"no date", complete, false, true, 0},
        {"a summary lacks its payer's name", noName, true, true, 5},
        {"no salary summary after an earlier download", business, true, true, 2},
        {"no salary summary on the first", business, true, false, 0},
        {"first download", complete, true, false, 1},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        const auto response = make(c.members, c.dated);
        TDINBPrefill section;
        section.SetResponse(response.get());
        // The data goes into field 2391 before IsNewer runs, as Give does before Apply.
        StoreRemotableInField(DataOf(*response), 2391);
        EXPECT_EQ(section.IsNewer(c.withPrevious ? previous.get() : nullptr), c.expected) << c.what;
        // The faulty item is kept at once, as the download then skips Apply.
        EXPECT_EQ(GetFieldLst(2406) != nullptr, c.expected == 5) << c.what;
    }
}

// ---- attributed personal services payment summaries ---------------------------

TEST_F(PaymentSummaryRows, PersonalServicesRowsAndTheirFailure)
{
    // Grid 102 (7 columns) holds a user row and an earlier downloaded row, and field 2453 starts
    // at 1.
    SetGridRows(102, {QStringLiteral("11111111111|Own entity|500|50|N|3|"),
                      QStringLiteral("22222222222|Old|5|0|Y|0|1")});
    SetFieldInt(2453, 1);
    const auto response = test::NewPrefillResponse(QStringLiteral("DAIP"), 4);
    TRemotable &data = DataOf(*response);
    AddElement(data, "PersonalServicesPaymentSummary",
               {{"PayerABN", "53004085616"}, {"PayerName", "Entity One"}, {"GrossPaymentAmt", "1200.40"},
                {"TotalAmtTaxPaid", "300"}});
    AddElement(data, "PersonalServicesPaymentSummary",
               {{"PayerABN", "33333333333"}, {"PayerName", "Entity Two"}, {"TotalAmtTaxPaid", "0"}});

    TDAIPPrefill section;
    Give(section, *response, "DAIP");
    ASSERT_TRUE(section.Apply().Ok);
    // Gross 1200.40 is written as 1200 and a missing gross as 0; new ids run 1 and 2 once the
    // earlier row is replaced.
    const QStringList written = {QStringLiteral("11111111111|Own entity|500|50|N|3|"),
                                 QStringLiteral("53004085616|Entity One|1200|300|Y|0|1"),
                                 QStringLiteral("33333333333|Entity Two|0|0|Y|0|2")};
    EXPECT_EQ(GridRows(102, 7), written);
    EXPECT_EQ(GetFieldInt(2453), 2);
    // Field 386 totals the gross column (500 + 1200 + 0 = 1700) and field 385 the withheld column
    // (50 + 300 + 0 = 350).
    EXPECT_EQ(GetFieldVal(386), 1700);
    EXPECT_EQ(GetFieldVal(385), 350);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ08_12")));
    EXPECT_EQ(section.Summary(), QStringLiteral("DAIP|4|0|0|0|0|2|1|^"));
    (*GetFieldLst(102))[7 + 1] = QStringLiteral("Entity 1");
    // Index 7 + 1 is the second row's payer name. Renaming it turns the summary's third field to 1
    // and its seventh from 2 to 1, and the name is restored before the next part.
    EXPECT_EQ(section.Summary(), QStringLiteral("DAIP|4|1|0|0|0|1|1|^"));
    (*GetFieldLst(102))[7 + 1] = QStringLiteral("Entity One");

    // A summary without its payer's name: nothing of the return changes.
    ClearReviewMark(QStringLiteral("TQ08_12"));
    // Field 2404 is copied so the failed Apply can be shown to leave it unchanged.
    const QStringList kept = *GetFieldLst(2404);
    const auto faulty = test::NewPrefillResponse(QStringLiteral("DAIP"), 5);
    AddElement(DataOf(*faulty), "PersonalServicesPaymentSummary",
               {{"PayerABN", "44444444444"}, {"PayerName", "Entity Three"}, {"TotalAmtTaxPaid", "1"}});
    AddElement(DataOf(*faulty), "PersonalServicesPaymentSummary", {{"PayerABN", "5"}, {"TotalAmtTaxPaid", "1"}});
    TDAIPPrefill failing;
    Give(failing, *faulty, "DAIP");
    // Unlike the government section, which keeps the complete rows written before its error, this
    // section writes nothing when one summary lacks its payer's name, even though the first
    // summary is complete.
    const TPrefillApplyResult result = failing.Apply();
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Error, QStringLiteral("Mandatory data not supplied"));
    EXPECT_EQ(GridRows(102, 7), written);
    EXPECT_EQ(GetFieldInt(2453), 2);
    EXPECT_EQ(GetFieldVal(386), 1700);
    EXPECT_EQ(*GetFieldLst(2404), kept);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ08_12")));

    // Before any pre-filled row: every complete summary is new.
    SetGridRows(102, {QStringLiteral("11111111111|Own entity|500|50|N|3|")});
    // With only the user row left, the fourth field counts both complete summaries, and the
    // seventh and eighth fields drop to 0.
    EXPECT_EQ(section.Summary(), QStringLiteral("DAIP|4|0|2|0|0|0|0|^"));
}

}  // namespace
}  // namespace dulo
