/*
 * Exercises the Medicare sections. The levy surcharge section writes private health policies to
 * the grid in field 972, eight cells a row. The Medicare section writes medical expense rows to
 * field 500, six cells a row. Tests build MedicareData with PHIDetails or MemberDetails items,
 * apply through Give, and check rows, marks, Summary and IsNewer. A failing download must leave
 * the rows, the kept data in 2399 and the marks unchanged.
 */
#include "prefill/base/MedicareSections.h"
#include "prefill/base/PrefillFramework.h"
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

// Joins rows with newlines so a mismatch prints one row per line.
std::string MedicareLines(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class MedicareSections : public test::StoreTest {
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

    // Returns the MedicareData object created in the response's ITR data, where PHIDetails and
    // MemberDetails items are added.
    static TRemotable &Medicare(TRemotable &response) { return DataOf(response).NewObject(QStringLiteral("MedicareData")); }
};

// Builds one HCF fund with the given cover type and policy number. The rows show its ISO start and
// end dates in day/month/year order.
test::TMembers Fund(const char *cover, const char *number)
{
    return {{"PolicyIdentityCode", "HCF"}, {"PolicyNumber", number}, {"PolicyCoverType", cover},
            {"CoverPeriodStartDate", "2007-07-01"}, {"CoverPeriodEndDate", "2008-06-30"}};
}

// This is a policy the user typed, with N and a trailing 3, and it is expected to stay first.
const QString kUserPolicy = QStringLiteral("01/07/2007|30/06/2008|H|ABC|999||N|3");

TEST_F(MedicareSections, PolicyRows)
{
    // The second row, with Y and a trailing 0, is an earlier download that is expected to be
    // replaced.
    SetGridRows(972, {kUserPolicy, QStringLiteral("01/07/2006|30/06/2007|H|OLD|1||Y|0")});
    const auto response = test::NewPrefillResponse(QStringLiteral("MLS"), 11);
    TRemotable &medicare = Medicare(*response);
    // There are two PHIDetails items and the second holds two funds, so rows come from each fund
    // of each item.
    AddElement(medicare.AddItem(QStringLiteral("PHIDetails")), "PHIFunds", Fund("H", "100"));
    TRemotable &second = medicare.AddItem(QStringLiteral("PHIDetails"));
    AddElement(second, "PHIFunds", Fund("B", "200"));
    AddElement(second, "PHIFunds", Fund("C", "300"));

    TMedicareLevySurchargePrefill section;
    Give(section, *response, "MLS");
    // IsNewer gives 1 for this response before Apply, 3 after it, and 0 for extras-only cover
    // below.
    EXPECT_EQ(section.IsNewer(nullptr), 1);
    ASSERT_TRUE(section.Apply().Ok);
    // Cover H stays H, while B and C are both written as C. The fund code and number fill columns
    // 3 and 4, and column 5 stays empty.
    EXPECT_EQ(MedicareLines(GridRows(972, 8)), MedicareLines({kUserPolicy, QStringLiteral("01/07/2007|30/06/2008|H|HCF|100||Y|0"),
                                              QStringLiteral("01/07/2007|30/06/2008|C|HCF|200||Y|0"),
                                              QStringLiteral("01/07/2007|30/06/2008|C|HCF|300||Y|0")}));
    for (const char *screen : {"TQM2_02", "TQM2_11", "TQM2_13"})
        EXPECT_TRUE(NeedsReview(QLatin1String(screen))) << screen;
    // Cover "B" was written as "C": changed on every comparison.
    EXPECT_EQ(section.Summary().toStdString(), "MLS|11|1|0|0|0|2|1|^");
    EXPECT_EQ(section.IsNewer(nullptr), 3) << "a second download is never unchanged";

    // The download's own RemovePrevious, outside Apply, keeps the policies.
    const QStringList policies = GridRows(972, 8);
    // A later section with no response calls RemovePrevious alone, and this must not touch the
    // policies.
    TMedicareLevySurchargePrefill later;
    later.RemovePrevious();
    EXPECT_EQ(GridRows(972, 8), policies);

    // Extras cover only: no data.
    const auto extras = test::NewPrefillResponse();
    AddElement(Medicare(*extras).AddItem(QStringLiteral("PHIDetails")), "PHIFunds", Fund("C", "1"));
    later.SetResponse(extras.get());
    EXPECT_EQ(later.IsNewer(nullptr), 0);
}

TEST_F(MedicareSections, APolicyLackingAMemberLeavesTheReturnAsItWas)
{
    SetGridRows(972, {kUserPolicy, QStringLiteral("01/07/2006|30/06/2007|H|OLD|1||Y|0")});
    SetFieldLst(2399, QStringList{QStringLiteral("earlier")});
    ClearReviewMark(QStringLiteral("TQM2_02"));
    const auto response = test::NewPrefillResponse(QStringLiteral("MLS"), 11);
    TRemotable &detail = Medicare(*response).AddItem(QStringLiteral("PHIDetails"));
    AddElement(detail, "PHIFunds", Fund("H", "100"));
    // The second fund lacks PolicyIdentityCode, and this makes the whole Apply fail.
    AddElement(detail, "PHIFunds", Fund("H", "200")).Clear(QStringLiteral("PolicyIdentityCode"));
    TMedicareLevySurchargePrefill section;
    Give(section, *response, "MLS");
    EXPECT_FALSE(section.Apply().Ok);
    // Both earlier rows, the user's and the old download, are still there.
    EXPECT_EQ(GridRows(972, 8).size(), 2);
    EXPECT_EQ(*GetFieldLst(2399), QStringList{QStringLiteral("earlier")});
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQM2_02")));

    // Nor does the next download's own RemovePrevious remove anything.
    TMedicareLevySurchargePrefill next;
    next.RemovePrevious();
    EXPECT_EQ(GridRows(972, 8).size(), 2);
}

TEST_F(MedicareSections, MedicalExpenseRowsNumberedAcrossMembers)
{
    // This is a user row and an earlier downloaded row numbered 1. The old row is removed and new
    // rows are numbered from 1 again, counting across members.
    SetGridRows(500, {QStringLiteral("Dentist|300|100|200|N|3"), QStringLiteral("1 - Medicare - Old - GP|5|0|5|Y|0")});
    const auto response = test::NewPrefillResponse(QStringLiteral("MEDINET"), 12);
    TRemotable &medicare = Medicare(*response);
    TRemotable &jo = medicare.AddItem(QStringLiteral("MemberDetails"));
    test::SetMembers(jo, {{"GivenName", "Jo"}});
    // Jo's GP charge of 2500.50 with 2000 paid becomes 2501 gross, 2000 refund and 501 net.
    AddElement(jo, "MedicalExpenses", {{"ServiceType", "GP"}, {"ChargeAmt", "2500.50"}, {"TotalBenefitsPaid", "2000"}});
    AddElement(jo, "MedicalExpenses", {{"ServiceType", "Specialist"}, {"ChargeAmt", "0"}});
    TRemotable &sam = medicare.AddItem(QStringLiteral("MemberDetails"));
    test::SetMembers(sam, {{"GivenName", "Sam"}});
    // TotalReceiptsPresented does not fill the refund column: Sam's row shows 0 refund and 80 net.
    AddElement(sam, "MedicalExpenses",
               {{"ServiceType", "Pathology"}, {"ChargeAmt", "80"}, {"TotalReceiptsPresented", "20.4"}});

    TMedicarePrefill section;
    Give(section, *response, "MEDINET");
    ASSERT_TRUE(section.Apply().Ok);
    EXPECT_EQ(MedicareLines(GridRows(500, 6)), MedicareLines({QStringLiteral("Dentist|300|100|200|N|3"),
                                              QStringLiteral("1 - Medicare - Jo - GP|2501|2000|501|Y|0"),
                                              QStringLiteral("2 - Medicare - Jo - Specialist|0|0|0|Y|0"),
                                              QStringLiteral("3 - Medicare - Sam - Pathology|80|0|80|Y|0")}));
    // (The expenses total fills the net column from gross less refund.)
    EXPECT_TRUE(FieldChecked(2455));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQT8_01")));
    // Three new rows are written and none changed, and IsNewer then gives 3.
    EXPECT_EQ(section.Summary().toStdString(), "MEDINET|12|0|0|0|0|3|1|^");
    EXPECT_EQ(section.IsNewer(nullptr), 3);

    // An expense without its service type: nothing changes.
    const QStringList rows = GridRows(500, 6);
    // Removing the service type from Sam's expense makes a fresh section's Apply fail and write
    // nothing.
    sam.Items(QStringLiteral("MedicalExpenses")).front()->Clear(QStringLiteral("ServiceType"));
    TMedicarePrefill failing;
    Give(failing, *response, "MEDINET");
    EXPECT_FALSE(failing.Apply().Ok);
    EXPECT_EQ(GridRows(500, 6), rows);
    // Field 2455 stays checked from the successful Apply above, because the failing one does not
    // clear it.
    EXPECT_TRUE(FieldChecked(2455));
}

}  // namespace
}  // namespace dulo
