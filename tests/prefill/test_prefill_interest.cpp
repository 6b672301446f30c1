/*
 * Exercises the bank interest and QLV interest sections against the interest grid in field 409, a
 * flat list of ten cells per row. It also checks the totals, counters and TQ09_02 mark kept beside
 * the grid. Each test seeds the grid, builds a prefill response, and hands it to a section with
 * Give, which also stores its data in 2391. It then calls Apply and checks the grid, totals, mark
 * and Summary record. Failure cases compare a Dump taken before and after Apply, so a rejected
 * download must write nothing.
 */
#include "../support/TestSupport.h"
#include "PrefillTestData.h"
#include "prefill/base/InterestSections.h"
#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"

#include <QDomElement>
#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::AddElement;
using test::DataOf;
using test::GridRows;
using test::SetGridRows;

// These are the row names the QLV section writes, and the dash is U+2013. Expected rows are built
// from these constants, so the text must match exactly.
const QString kEarly = QStringLiteral("Interest on early payment \u2013 Quarbel");
const QString kOver = QStringLiteral("Interest on overpayment \u2013 Quarbel");

// Every field is cleared and the screens are registered before each test, so marks such as TQ09_02
// can be queried.
class InterestSections : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        RegisterReviewScreens();
    }

    // Stores the response's ITR data in 2391, where downloaded items are copied from. Only then
    // does it give the section the response and the item id.
    static void Give(TPrefillSection &section, const TRemotable &response, const char *itemId)
    {
        StoreRemotableInField(DataOf(response), 2391);
        section.SetResponse(&response);
        section.ItemId = QLatin1String(itemId);
    }

    // Everything a bank interest download may change.
    static QStringList Dump()
    {
        // The grid rows come first, then totals 73 and 74, counters 2282 to 2284, the TQ09_02
        // state and the kept download in 2394. Any write that Apply makes shows up as a
        // difference.
        QStringList dump = GridRows(409, 10);
        for (int field : {73, 74})
            dump << QString::number(static_cast<double>(GetFieldVal(field)));
        for (int field : {2282, 2283, 2284})
            dump << QString::number(GetFieldInt(field));
        dump << (NeedsReview(QStringLiteral("TQ09_02")) ? QStringLiteral("marked") : QStringLiteral("unmarked"));
        if (const QStringList *kept = GetFieldLst(2394))
            dump << *kept;
        return dump;
    }
};

// This row was typed by the user: it has N where downloaded rows have Y, ends in 3 and has no
// source. Every download is expected to keep it first.
const QStringList kUserRow = {QStringLiteral("My savings|10.00|0.00|N|1|10.00|0.00|3||")};
// This is an earlier early-payment row with source QLVImposed. The bank interest section keeps it,
// while the QLV section replaces it.
const QString kEarlyRow = kEarly + QStringLiteral("|5.00|0.00|Y|1|5.00|0.00|0|QLVImposed|0");

TEST_F(InterestSections, BankAccountsByHolders)
{
    // The rows are the user's, an earlier bank download whose source is the lower-case bi, and the
    // QLV row.
    SetGridRows(409, {kUserRow.front(), QStringLiteral("Old Bank|1.00|0.00|Y|1|1.00|0.00|0|bi|1"), kEarlyRow});
    const auto response = test::NewPrefillResponse(QStringLiteral("BI"), 7);
    TRemotable &data = DataOf(*response);
    // First Bank has an account number, which is appended to its name. Its 120.555 amounts are
    // expected as 120.56.
    AddElement(data, "BankInterest",
               {{"FinancialInstitutionName", "First Bank"}, {"BankDetail/AccountNumber", "1234"},
                {"NumberOfInvestors", "1"}, {"ApportionedInterestAmt", "120.555"}, {"GrossInterestAmt", "120.555"},
                {"ApportionedTFNWithheldCreditAmt", "0"}});
    // Second Bank shows the column split. Apportioned interest 30 and TFN 3.17 go in columns 1 and
    // 2, the three holders in column 4, and gross 90 and TFN 9.5 in columns 5 and 6.
    AddElement(data, "BankInterest",
               {{"FinancialInstitutionName", "Second Bank"}, {"NumberOfInvestors", "3"},
                {"ApportionedInterestAmt", "30"}, {"GrossInterestAmt", "90"}, {"TFNWithheldCreditAmt", "9.5"},
                {"ApportionedTFNWithheldCreditAmt", "3.17"}});

    TBankInterestPrefill section;
    Give(section, *response, "BI");
    ASSERT_TRUE(section.Apply().Ok);
    // The earlier bi row is gone even though its source is lower case, and the QLV row moves up.
    // The new rows get source BI and are numbered from 1 in download order.
    EXPECT_EQ(GridRows(409, 10), (QStringList{kUserRow.front(), kEarlyRow,
                                              QStringLiteral("First Bank 1234|120.56|0.00|Y|1|120.56|0.00|0|BI|1"),
                                              QStringLiteral("Second Bank|30.00|3.17|Y|3|90.00|9.50|0|BI|2")}));
    EXPECT_EQ(GetFieldInt(2282), 1);
    EXPECT_EQ(GetFieldInt(2283), 1);
    EXPECT_EQ(GetFieldInt(2284), 2);
    EXPECT_EQ(GetFieldVal(73), 165);   // whole dollars of 10 + 5 + 120.56 + 30
    // Field 74 totals the second column: 0 + 0 + 0 + 3.17.
    EXPECT_NEAR(static_cast<double>(GetFieldVal(74)), 3.17, 1e-9);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ09_02")));

    // The account without a number has no key: it counts as new.
    EXPECT_EQ(section.Summary(), QStringLiteral("BI|7|0|1|1|1|1|1|^"));
    (*GetFieldLst(409))[2 * 10 + 2] = QStringLiteral("1.00");
    // Summary reads the grid at each call. Setting list index 22, which is row 2 column 2 (the
    // First Bank TFN cell), moves a count into the first figure.
    EXPECT_EQ(section.Summary(), QStringLiteral("BI|7|1|1|1|1|0|1|^"));
}

TEST_F(InterestSections, BankAccountWithoutItsInstitutionLeavesTheReturnAsItWas)
{
    // An earlier BI row, set totals and counters, and a kept download in 2394 give Dump values
    // that Apply must not touch.
    SetGridRows(409, {kUserRow.front(), QStringLiteral("Old Bank|1.00|0.00|Y|1|1.00|0.00|0|BI|1")});
    SetFieldVal(73, 11);
    SetFieldVal(74, 0);
    SetFieldInt(2282, 0);
    SetFieldInt(2283, 1);
    SetFieldInt(2284, 1);
    SetFieldLst(2394, QStringList{QStringLiteral("earlier download")});
    const QStringList before = Dump();

    const auto response = test::NewPrefillResponse(QStringLiteral("BI"), 8);
    TRemotable &data = DataOf(*response);
    AddElement(data, "BankInterest", {{"FinancialInstitutionName", "A"}, {"NumberOfInvestors", "1"}});
    AddElement(data, "BankInterest", {{"FinancialInstitutionName", "B"}, {"NumberOfInvestors", "2"}});
    // The third account has no FinancialInstitutionName, and this makes Apply fail even though A
    // and B are complete.
    AddElement(data, "BankInterest", {{"NumberOfInvestors", "1"}, {"ApportionedInterestAmt", "5"}});
    TBankInterestPrefill section;
    Give(section, *response, "BI");
    EXPECT_FALSE(section.Apply().Ok);
    EXPECT_EQ(Dump(), before);

    // The same section object is applied again. The one remaining account now lacks
    // NumberOfInvestors, and this also fails with nothing written.
    data.Clear(QStringLiteral("BankInterest"));
    AddElement(data, "BankInterest", {{"FinancialInstitutionName", "A"}});
    EXPECT_FALSE(section.Apply().Ok) << "without its number of holders";
    EXPECT_EQ(Dump(), before);
}

TEST_F(InterestSections, ARaggedListKeepsItsStrayCells)
{
    // There are twelve cells: a full ten-cell user row plus two cells that make no whole row.
    QStringList cells = kUserRow.front().split(QLatin1Char('|'));
    cells << QStringLiteral("stray") << QStringLiteral("1.00");
    SetFieldLst(409, cells);
    const auto response = test::NewPrefillResponse();
    AddElement(DataOf(*response), "BankInterest", {{"FinancialInstitutionName", "A"}, {"NumberOfInvestors", "1"}});
    TBankInterestPrefill section;
    Give(section, *response, "BI");
    ASSERT_TRUE(section.Apply().Ok);
    const QStringList *list = GetFieldLst(409);
    // The 22 cells are the user row, the new row A with 0.00 for each missing amount, and then the
    // two stray cells, still last.
    ASSERT_EQ(list->size(), 22);
    EXPECT_EQ(list->mid(10, 10).join(QLatin1Char('|')), QStringLiteral("A|0.00|0.00|Y|1|0.00|0.00|0|BI|1"));
    EXPECT_EQ(list->mid(20), (QStringList{QStringLiteral("stray"), QStringLiteral("1.00")}));
}

TEST_F(InterestSections, EarlyPaymentAndOverpaymentInterest)
{
    SetGridRows(409, {kUserRow.front(), kEarlyRow, QStringLiteral("Bank|1.00|0.00|Y|1|1.00|0.00|0|BI|1")});
    const auto response = test::NewPrefillResponse(QStringLiteral("TORI"), 2);
    // IEPAmount is a present zero and IOPAmount holds 12.34. Only the non-zero overpayment is
    // expected to produce a row.
    TRemotable &imposed = DataOf(*response).NewObject(QStringLiteral("QLVImposed"));
    test::SetMembers(imposed, {{"IEPAmount", "0"}, {"IOPAmount", "12.34"}});

    TQLVImposedPrefill section;
    Give(section, *response, "TORI");
    ASSERT_TRUE(section.Apply().Ok);
    // The earlier early-payment row is removed. The overpayment row is appended after the bank
    // row, with source QLVImposed and a trailing 0.
    EXPECT_EQ(GridRows(409, 10),
              (QStringList{kUserRow.front(), QStringLiteral("Bank|1.00|0.00|Y|1|1.00|0.00|0|BI|1"),
                           kOver + QStringLiteral("|12.34|0.00|Y|1|12.34|0.00|0|QLVImposed|0")}));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ09_02")));
    // The downloaded zero early payment is there, without a row: new.
    EXPECT_EQ(section.Summary(), QStringLiteral("TORI|2|0|1|0|0|1|1|^"));

    // Nothing to write and no interest left: the earlier mark goes.
    SetGridRows(409, {kEarlyRow});
    // With IOPAmount removed, only the zero early payment remains. The section writes no row and
    // drops the old QLV row from the grid.
    imposed.Clear(QStringLiteral("IOPAmount"));
    TQLVImposedPrefill again;
    Give(again, *response, "TORI");
    ASSERT_TRUE(again.Apply().Ok);
    EXPECT_EQ(GridRows(409, 10), QStringList());
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ09_02")));
    EXPECT_EQ(again.Summary(), QStringLiteral("TORI|2|0|2|0|0|0|0|^"));
}

TEST_F(InterestSections, InterestChargesReportTheStatusOnlyWhenThereAreAny)
{
    // Sets prefillStatus on every Prefill entry whose class is TQLVImposedPrefill and saves the
    // screen config, so each case sees the status it sets.
    const auto setStatus = [](const QString &status) {
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.attribute(QStringLiteral("class")) == QLatin1String("TQLVImposedPrefill"))
                e.setAttribute(QStringLiteral("prefillStatus"), status);
        SaveScreenConfig(config.get());
    };
    struct Case {
        const char *status;
        test::TMembers charges;
        unsigned char expected;
    };
    // An empty status gives 0, and 1 with a non-zero charge gives 1. With 3, a 0.01 SIC credit
    // keeps 3, but a zero GIC credit plus an IEP amount, or no members at all, give 0. A status of
    // 4 is reported with no charges.
    const Case cases[] = {
        {"", {{"GICDebitAmount", "5"}}, 0},
        {"1", {{"GICDebitAmount", "5"}}, 1},
        {"3", {{"SICCreditAmount", "0.01"}}, 3},
        {"3", {{"GICCreditAmount", "0"}, {"IEPAmount", "5"}}, 0},
        {"3", {}, 0},
        {"4", {}, 4},
    };
    for (const Case &c : cases) {
        setStatus(QLatin1String(c.status));
        const auto response = test::NewPrefillResponse();
        test::SetMembers(DataOf(*response).NewObject(QStringLiteral("QLVImposed")), c.charges);
        // Each case gets a new info object and response, so no expectation depends on the one
        // before.
        TQLVImposedInfo info;
        info.SetResponse(response.get());
        EXPECT_EQ(info.Status(), c.expected) << c.status;
    }
}

}  // namespace
}  // namespace dulo
