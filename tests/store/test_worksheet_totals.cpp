/*
 * Checks the worksheet routines. WorksheetTotals sums a worksheet type's numbered worksheets into
 * return fields and sets the asset-in-use flags. Deletion renumbers the later worksheets, and the
 * two load routines differ in whether they mark the return changed. Managed fund worksheets drive
 * the beneficiary entries. Most cases run as tables, each loading inputs, calling the routine and
 * returning the mismatched expectations.
 */
#include "store/DuloFields.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

class WorksheetTotalsTest : public test::StoreTest {
protected:
    // Every fixture runs even after an earlier one fails, and all of one fixture's failures print
    // together, one per line.
    void RunTable(const std::vector<test::TRecalcFixture> &table)
    {
        for (const auto &fixture : table) {
            const QStringList failures = test::RunRecalcFixture(fixture);
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        }
    }
    static std::function<void()> Totals(int type)
    {
        return [type] { WorksheetTotals(type); };
    }
};

// 0.0011 is the value the cases call an answered zero. On its own it survives into the totals,
// beside real amounts it is absorbed, and a net result of exactly 0 is written as it. In the third
// case 195 sums 717 and 718 over both worksheets (12000 + 500 + 6000 = 18500), and 199 takes 196,
// 197 and 198 (4000, 1000 and 300 + 200.50) from it, leaving 12999.50.
TEST_F(WorksheetTotalsTest, RentalProperties)
{
    RunTable({
        {"rent and an answered zero", R"(
            ws 4/1: 717 = 10000
            ws 4/2: 717 = 0.0011
            expect 195 = 10000
            expect 199 = 10000
        )", Totals(4)},
        {"only the answered zero keeps the marker", R"(
            ws 4/1: 717 = 0.0011
            expect 195 = 0.0011
            expect 199 = 0.0011
        )", Totals(4)},
        {"interest, capital works and other deductions", R"(
            ws 4/1: 717 = 12000; 718 = 500; 720 = 300; 728 = 4000; 734 = 1000; 737 = 200.50
            ws 4/2: 717 = 6000; 728 = 0.0011
            expect 195 = 18500
            expect 196 = 4000
            expect 197 = 1000
            expect 198 = 500.50
            expect 199 = 12999.50
        )", Totals(4)},
        {"deductions wipe out the rent", R"(
            ws 4/1: 717 = 1000; 728 = 1000
            expect 195 = 1000
            expect 199 = 0.0011
        )", Totals(4)},
        {"no rental worksheets", R"(
            195 = 500
            199 = 500
            expect 195 = empty
            expect 199 = empty
        )", Totals(4)},
    });
    // The figures computed per property are not saved into its worksheet.
    test::LoadFixtureInputs("ws 4/1: 717 = 1000; 728 = 1000");
    WorksheetTotals(4);
    EXPECT_FALSE(WorksheetListHasField(WorksheetList(4), 740));
    EXPECT_TRUE(FieldIsEmpty(740));   // the current-worksheet fields are left empty
}

TEST_F(WorksheetTotalsTest, ProjectPoolsAndAssets)
{
    // For other assets, 927, 928 and 929 sum 719, 720 and 725 over all worksheets: 10 + 1, 20 + 2
    // and 300 + 30. For business assets, 952 is overwritten with the 1143 sum, 5 + 1 = 6,
    // replacing the preset 1000.
    RunTable({
        {"project pool, primary production", R"(
            ws 602/1: 715 = 500; 718 = 100; 719 = 200
            expect 1233 = 500
            expect 1666 = 300
        )", Totals(602)},
        {"project pool, non-primary production", R"(
            ws 605/1: 715 = 40
            ws 605/2: 715 = 60; 719 = 5
            expect 1234 = 100
            expect 1667 = 5
        )", Totals(605)},
        {"other depreciating assets split buildings from the rest", R"(
            ws 180/1: 1116 = "Buildings"; 719 = 10; 720 = 20; 725 = 300
            ws 180/2: 1116 = "Motor vehicles"; 719 = 1; 720 = 2; 725 = 30
            expect 927 = 11
            expect 928 = 22
            expect 929 = 330
            expect 2173 = 32
            expect 2174 = 320
        )", Totals(180)},
        {"business assets add their reconciliation amounts once in use", R"(
            ws 12/1: 719 = 100; 1143 = 5; 1147 = 7
            ws 12/2: 725 = 50; 1143 = 1
            952 = 1000
            expect 927 = 100
            expect 929 = 50
            expect 952 = 6
            expect 1363 = 7
        )", Totals(12)},
    });
    EXPECT_TRUE(BusinessAssetsInUse);

    // Work and other assets test raw amounts, business assets rounded ones,
    // so an answered zero counts only for the former.
    test::LoadFixtureInputs("ws 10/1: 719 = 0.0011\nws 12/1: 719 = 0.0011\nws 5/1: 726 = yes");
    // WorksheetTotals(12) also reads the tick on the type 5 worksheet into
    // BusinessLowCostAssetAnswer, even though its own amounts round to nothing.
    WorksheetTotals(10);
    EXPECT_TRUE(WorkAssetsInUse);
    WorksheetTotals(12);
    EXPECT_FALSE(BusinessAssetsInUse);
    EXPECT_TRUE(BusinessLowCostAssetAnswer);
    ClearAllFields();
    WorksheetTotals(10);   // a missing list: totals 0, flag false
    EXPECT_FALSE(WorkAssetsInUse);
    EXPECT_EQ(GetFieldVal(927, false), 0);
}

// Deleting worksheet 2 of 3 moves the third to number 2 and leaves no number 3.
// WorksheetFieldsUnused is true for a type with no worksheets, and false once any listed field is
// used, as 715 is for type 16.
TEST_F(WorksheetTotalsTest, DeleteRenumbersTheLaterWorksheets)
{
    test::LoadFixtureInputs("ws 16/1: 715 = 1\nws 16/2: 715 = 2\nws 16/3: 715 = 3");
    EXPECT_TRUE(DeleteWorksheet(16, 2));
    LoadWorksheetRaw(WorksheetList(16), 2);
    EXPECT_EQ(GetFieldVal(715), 3);
    LoadWorksheetRaw(WorksheetList(16), 3);
    EXPECT_TRUE(FieldIsEmpty(715));
    EXPECT_TRUE(DeleteWorksheet(16, 7));   // nothing to remove still succeeds
    EXPECT_FALSE(DeleteWorksheet(17, 1));  // no list
    EXPECT_TRUE(WorksheetFieldsUnused(17, {715}));
    EXPECT_FALSE(WorksheetFieldsUnused(16, {714, 715}));
}

// LoadWorksheetRaw fills the current-worksheet fields without touching DataChanged.
// LoadWorksheetFromList goes through the setters, so it sets the flag, and a null list empties the
// fields.
TEST_F(WorksheetTotalsTest, LoadingThroughTheSettersMarksTheReturnChanged)
{
    test::LoadFixtureInputs("ws 16/1: 715 = 12.5; 716 = \"Pool\"; 717 = yes");
    DataChanged = false;
    LoadWorksheetRaw(WorksheetList(16), 1);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(GetFieldVal(715), 12.5L);
    LoadWorksheetFromList(WorksheetList(16), 1);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(GetFieldStr(716), QStringLiteral("Pool"));
    EXPECT_TRUE(FieldChecked(717));
    LoadWorksheetFromList(nullptr, 1);
    EXPECT_TRUE(FieldIsEmpty(715));
}

// Managed fund worksheets feed the partnership and trust item and the
// capital gains item.
TEST_F(WorksheetTotalsTest, ManagedFundsFeedPartnershipAndTrustIncome)
{
    // In the first case, 1551 sums 711 (100 + 50.40 = 150.40), and 152 is 25 more, at 175.40. A
    // fund's capital gain ticks 1584, 170 and 2449, while foreign amounts leave 1584 unticked. In
    // the foreign case 2006 comes to 10 from the preset 6 and 722's 4.
    RunTable({
        {"trust income and its parts", R"(
            ws 799/1: 739 = "Alpha"; 711 = 100; 712 = 200; 713 = 30; 714 = 40; 716 = 6
            ws 799/2: 739 = "Beta"; 711 = 50.40; 712 = 0.0011
            1568 = 25
            1569 = 10
            1570 = 1
            1571 = 2
            1567 = 3
            1573 = 4
            2071 = 9
            expect 1551 = 150.40
            expect 152 = 175.40
            expect 422 = 210
            expect 905 = 31
            expect 906 = 42
            expect 1583 = 13
            expect 2006 = 9
        )", Totals(799)},
        {"answered zeros keep the marker in the trust share", R"(
            ws 799/1: 739 = "Alpha"; 711 = 0.0011
            expect 1551 = 0
            expect 152 = 0
        )", Totals(799)},
        {"a trust row holding an amount keeps the marker", R"(
            895 | T | 5 | 8 | | | | | | | | | |
            ws 799/1: 739 = "Alpha"; 711 = 0.0011
            expect 152 = 0.0011
        )", Totals(799)},
        {"capital gains of a fund", R"(
            ws 799/1: 739 = "Alpha"; 717 = 0.0011; 718 = 80
            expect 1557 = 0.0011
            expect 1558 = 80
            expect 1584 = yes
            expect 170 = yes
            expect 2449 = yes
            expect 174 = 0.0011
            expect 169 = 80
        )", Totals(799)},
        {"foreign amounts", R"(
            ws 799/1: 739 = "Alpha"; 719 = 1; 720 = 2; 721 = 3; 722 = 4
            2071 = 6
            expect 1559 = 1
            expect 2070 = 4
            expect 2006 = 10
            expect 1584 = no
        )", Totals(799)},
        {"beneficiary entries", R"(
            ws 799/1: 739 = "Alpha"; 715 = 100
            ws 799/2: 739 = "Beta"; 715 = 0.0011
            expect 1563 | Alpha | | | 100.00
            expect 1555 = 0
        )", Totals(799)},
    });
    // A fund with only 715 counts as a managed fund worksheet but has none of the amounts the
    // three predicates test.
    test::LoadFixtureInputs("ws 799/1: 739 = \"Alpha\"; 715 = 70");
    EXPECT_TRUE(HasManagedFundWorksheets());
    EXPECT_FALSE(ManagedFundsHaveTrustAmounts());
    EXPECT_FALSE(ManagedFundsHaveCapitalGains());
    EXPECT_FALSE(ManagedFundsHaveForeignIncome());
}

// SyncManagedFundEntries keeps one four-cell 1563 entry for each fund with a 715 amount. It
// matches entries to funds by name, ignoring case, keeps a matched entry's cells, and adds new
// entries with the amount in two decimals. Entries whose fund has no 715 amount are dropped, and a
// renamed fund's entry is replaced without its other cells.
TEST_F(WorksheetTotalsTest, BeneficiaryEntriesFollowTheFunds)
{
    // Renaming a fund replaces its entry.
    test::LoadFixtureInputs("ws 799/1: 739 = \"New name\"; 715 = 100\n"
                            "1563 | Old name | Legal disability | x | 100.00");
    SyncManagedFundEntries();
    EXPECT_EQ(*GetFieldLst(1563), (QStringList{"New name", "", "", "100.00"}));

    // Two funds of one name: the entry matches the first; the second gets its own.
    test::LoadFixtureInputs("ws 799/1: 739 = \"Same\"; 715 = 10\n"
                            "ws 799/2: 739 = \"Same\"; 715 = 20\n"
                            "1563 | same | Legal disability | x | 10");
    SyncManagedFundEntries();
    EXPECT_EQ(*GetFieldLst(1563), (QStringList{"same", "Legal disability", "x", "10", "Same", "", "", "20.00"}));
    EXPECT_EQ(GetFieldVal(1555), 10);
    EXPECT_EQ(GetFieldVal(2072), 10);

    // A fund whose amount fell to 0 loses its entry.
    test::LoadFixtureInputs("ws 799/1: 739 = \"Gone\"; 714 = 5\n1563 | Gone | Legal disability | x | 10");
    SyncManagedFundEntries();
    EXPECT_TRUE(GetFieldLst(1563)->isEmpty());

    test::LoadFixtureInputs("1563 | A | LEGAL DISABILITY | | 10 | B | Non-resident beneficiary | | 5 | C | Other | | 7 | "
                            "D | Legal disability | | n/a");
    // The second cell is read ignoring case. 1555 takes both the legal-disability and non-resident
    // rows (10 + 5 = 15), 2072 only the legal-disability 10, and 1566 only the non-resident 5. The
    // Other row's 7 counts nowhere, and n/a adds nothing.
    BeneficiaryEntryTotals();
    EXPECT_EQ(GetFieldVal(1555), 15);
    EXPECT_EQ(GetFieldVal(2072), 10);
    EXPECT_EQ(GetFieldVal(1566), 5);
}

}  // namespace
}  // namespace dulo
