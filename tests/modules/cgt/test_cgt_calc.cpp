// The worksheet calculations over the current worksheet's fields: the
// general asset worksheet, the depreciating asset's and the non-assessable
// payments worksheet.
#include "modules/cgt/CGTCalc.h"
#include "modules/cgt/CGTData.h"
#include "store/DuloFields.h"
#include "store/TaxYearConstants.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dulo {
namespace {

using namespace cgt;
using test::StoreTest;

// Expectations compare with EZ where the result must be an answered zero, not a plain 0. For
// example, 1115 to 1117 are EZ in the worked asset while 1136 to 1141 are 0.
constexpr long double EZ = cgt::kEnteredZero;

// Gives exactly eight entries: the element, the date twice, "Cost", the amount, the excluded
// amount and two empty columns. Appending further calls with << builds a multi-row list.
QStringList CostRow(const char *element, const char *date, const char *amount, const char *excluded = "")
{
    return {QString::fromUtf8(element), date, date, QStringLiteral("Cost"), amount, excluded, QString(), QString()};
}

// The worked asset: shares bought for 5000 on 10/10/1995, sold for 9000 on 01/08/2007.
void WorkedAsset()
{
    // Every CGTCalcTest case starts from these fields, reapplied after ClearAllFields.
    SetFieldStr(fld::Description, "Bhp Shares");
    SetFieldStr(fld::AssetCode, "SA");
    SetFieldStr(fld::AcquisitionDate, "10/10/1995");
    SetFieldLst(fld::CostElements, CostRow("1 \u2013 Purchase/Acquisition cost", "10/10/1995", "5000"));
    SetFieldStr(fld::EventDate, "01/08/2007");
    SetFieldVal(fld::Proceeds, 9000);
}

TEST(CGTCalc, IndexOfADate)
{
    struct Case { QDate date; long double index; };
    // The table covers the edges of each period. 15/03/1985 and 30/06/1985 give 0 while 31/12/1984
    // and 01/07/1985 give 71.3, and every date from 30/09/1999 on, 2007 included, gives 123.4.
    const Case cases[] = {
        {{1984, 12, 31}, 71.3L}, {{1985, 3, 15}, 0}, {{1985, 6, 30}, 0}, {{1985, 7, 1}, 71.3L},
        {{1990, 5, 15}, 102.5L}, {{1995, 10, 10}, 118.5L}, {{1999, 9, 30}, 123.4L}, {{1999, 12, 31}, 123.4L},
        {{2007, 8, 1}, 123.4L},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(double(CPIForDate(c.date)), double(c.index), 1e-9) << c.date.toString().toStdString();
}

TEST(CGTCalc, IndexationFactor)
{
    struct Case { QDate row; QDate event; long double factor; };
    const Case cases[] = {
        {{1995, 10, 10}, {2007, 8, 1}, 1.041L},
        {{1990, 5, 15}, {2007, 8, 1}, 1.204L},
        {{1995, 10, 10}, {1996, 12, 15}, 1.015L},
        {{1997, 2, 10}, {1997, 8, 15}, 1.000L},   // never below 1
        {{1985, 3, 15}, {2007, 8, 1}, 1.000L},    // no index: the event's
    };
    for (const Case &c : cases) {
        const long double eventIndex = CPIForDate(c.event);
        // The expected factors match the event's index over the row's index, taken to three places
        // and never below 1. For example, 123.4 / 118.5 = 1.0413 gives 1.041, and 123.4 / 102.5 =
        // 1.2039 gives 1.204.
        EXPECT_NEAR(double(IndexationFactor(RowIndex(c.row, eventIndex), eventIndex)), double(c.factor), 1e-9)
            << c.row.toString().toStdString();
    }
    // Halves round to the even dollar: 2.5 gives 2 and 3.5 gives 4. The half-disposal case relies
    // on this.
    EXPECT_EQ(RoundDollars(2.5L), 2);
    EXPECT_EQ(RoundDollars(3.5L), 4);
}

class CGTCalcTest : public StoreTest {};

TEST_F(CGTCalcTest, TheWorkedAsset)
{
    WorkedAsset();
    const TAssetWorksheet sheet = CalculateAssetWorksheet();
    // The fields and lists read below are only present once the calculated sheet has been stored.
    StoreAssetWorksheet(sheet);
    EXPECT_EQ(GetFieldStr(fld::BaseDate), "10/10/1995");
    // The indexed amount 5205.00 is 5000 x 1.041, from the indexes 118.5 and 123.4.
    const QStringList expected = {"10/10/1995", "Cost", "5000.00", "", "5000.00", "", "118.5", "123.4",
                                  "1.041", "5205.00", "", "5000.00"};
    EXPECT_EQ(*GetFieldLst(fld::CostBaseList), expected);
    struct Box { int field; long double value; };
    // 1132 is 9000 - 5205 = 3795, the indexed gain, and 1135 is 9000 - 5000 = 4000, the discount
    // gain. The loss columns 1136 to 1141 are plain 0.
    const Box boxes[] = {
        {1106, 5000}, {1107, 5205}, {1108, 5000}, {1112, 5000}, {1113, 5205}, {1114, 5000},
        {1115, EZ}, {1116, EZ}, {1117, EZ}, {1118, 5000}, {1119, 5205}, {1120, 5000},
        {1122, 123.4L}, {1123, 9000}, {1130, 9000}, {1131, 5205}, {1132, 3795},
        {1133, 9000}, {1134, 5000}, {1135, 4000},
        {1136, 0}, {1137, 0}, {1138, 0}, {1139, 0}, {1140, 0}, {1141, 0},
    };
    for (const Box &b : boxes)
        EXPECT_NEAR(double(GetFieldVal(b.field, false)), double(b.value), 1e-9) << b.field;
    // With a gain, the loss column boxes are greyed while the gain boxes 1130 to 1135 stay open.
    for (int f : {1136, 1137, 1138, 1139, 1140, 1141})
        EXPECT_TRUE(sheet.greyed.contains(f)) << f;
    for (int f : {1130, 1131, 1132, 1133, 1134, 1135})
        EXPECT_FALSE(sheet.greyed.contains(f)) << f;
    EXPECT_EQ(GetFieldStr(1121), "01/08/2007");
    EXPECT_TRUE(FieldChecked(fld::ProceedsRowShown));
    EXPECT_EQ(GetFieldStr(fld::FirstMessage), kSmallBusiness);
    EXPECT_EQ(GetFieldStr(fld::ChoiceNotice), kChooseMethod);
    // The register: the cost element and the proceeds.
    const QStringList reg = *GetFieldLst(fld::AssetRegister);
    // There is one register row for the cost element and one for the proceeds, each
    // kRegisterColumns wide. The second row starts at offset kRegisterColumns.
    ASSERT_EQ(reg.size(), 2 * kRegisterColumns);
    EXPECT_EQ(reg.mid(kRegisterColumns, 7),
              (QStringList{"01/08/2007", "01/08/2007", "", "Capital proceeds", "O", "O", "9000.00"}));
}

// Each case changes the worked asset; the results that tell its rule.
TEST_F(CGTCalcTest, EdgeCasesOfTheAssetWorksheet)
{
    // `change` runs after ClearAllFields and WorkedAsset, so each case alters only the worked
    // asset. `check` gets a freshly calculated sheet that has not been stored.
    struct Case {
        const char *name;
        std::function<void()> change;
        std::function<void(const TAssetWorksheet &)> check;
    };
    // The gains are listed in the order 1132, 1135, 1138, 1141.
    const auto gains = [](const TAssetWorksheet &s) {
        return std::vector<long double>{s.Amount(1132), s.Amount(1135), s.Amount(1138), s.Amount(1141)};
    };
    const Case cases[] = {
        {"held less than twelve months: only the other gain",
         [] {
             SetFieldStr(fld::AcquisitionDate, "01/07/2006");
             SetFieldLst(fld::CostElements, CostRow("1", "01/07/2006", "5000"));
             // The asset is held from 01/07/2006 to 01/07/2007. The whole 9000 - 5000 = 4000 goes
             // to 1138, and the indexed and discount gains are greyed at 0.
             SetFieldStr(fld::EventDate, "01/07/2007");
         },
         [&](const TAssetWorksheet &s) {
             EXPECT_EQ(gains(s), (std::vector<long double>{0, 0, 4000, 0}));
             EXPECT_TRUE(s.greyed.contains(1132) && s.greyed.contains(1135) && !s.greyed.contains(1138));
             EXPECT_TRUE(s.secondMessage.isEmpty());
         }},
        {"event before 21/09/1999: no discount",
         [] { SetFieldStr(fld::EventDate, "15/08/1999"); },
         [&](const TAssetWorksheet &s) {
             EXPECT_TRUE(s.noDiscount);
             EXPECT_EQ(s.Amount(1135), 0);
             EXPECT_GT(s.Amount(1132), 1);
         }},
        {"half disposed of: 2B costs whole, the rest halved, the part kept shown",
         [] {
             QStringList rows = CostRow("1", "10/10/1995", "5000");
             rows << CostRow("2B", "01/08/2007", "1000");
             SetFieldLst(fld::CostElements, rows);
             SetFieldVal(fld::PercentDisposed, 50);
         },
         [&](const TAssetWorksheet &s) {
             // 1119 = 5205 + 1000, 1118 = 6000, 1120 = 6000
             EXPECT_EQ(s.Amount(1131), 3602);   // (6205 - 1000) / 2 + 1000 = 3602.5, to even
             // 1134 is half of the 5000 purchase plus the whole 1000 of the 2B row.
             EXPECT_EQ(s.Amount(1134), 2500 + 1000);
             EXPECT_TRUE(s.greyed.contains(1139));
             EXPECT_TRUE(s.partKept);
             // The part kept is 5205 - 2602.5 = 2602.5, which rounds to even as 2602. The discount
             // and reduced amounts are 5000 / 2 = 2500.
             EXPECT_EQ(s.keptIndexed, 2602);
             EXPECT_EQ(s.keptDiscount, 2500);
             EXPECT_EQ(s.keptReduced, 2500);
         }},
        {"half disposed of at a loss: 2B reduced cost whole in 1139",
         [] {
             QStringList rows = CostRow("1", "10/10/1995", "20000");
             rows << CostRow("2B", "01/08/2007", "1000");
             SetFieldLst(fld::CostElements, rows);
             SetFieldVal(fld::PercentDisposed, 50);
         },
         [&](const TAssetWorksheet &s) {
             // The 20000 purchase is halved to 10000 and the 2B row's 1000 is added whole. The
             // loss in 1141 is 11000 - 9000 = 2000.
             EXPECT_EQ(s.Amount(1139), 10000 + 1000);
             EXPECT_EQ(s.Amount(1141), 2000);
         }},
        {"days not exempt 0: no apportionment",
         [] {
             // A zero in either day count leaves the worked gains of 3795 and 4000 unchanged.
             SetFieldVal(fld::DaysNotExempt, 0);
             SetFieldVal(fld::TotalDays, 400);
         },
         [&](const TAssetWorksheet &s) { EXPECT_EQ(gains(s), (std::vector<long double>{3795, 4000, 0, 0})); }},
        {"total days 0: no apportionment",
         [] { SetFieldVal(fld::DaysNotExempt, 100); },
         [&](const TAssetWorksheet &s) { EXPECT_EQ(gains(s), (std::vector<long double>{3795, 4000, 0, 0})); }},
        {"100 of 400 days: gains quartered",
         [] {
             // 100 of 400 days scales each gain by a quarter: 3795 / 4 = 948.75, which rounds to
             // 949, and 4000 / 4 = 1000.
             SetFieldVal(fld::DaysNotExempt, 100);
             SetFieldVal(fld::TotalDays, 400);
         },
         [&](const TAssetWorksheet &s) { EXPECT_EQ(gains(s), (std::vector<long double>{949, 1000, 0, 0})); }},
        {"personal use asset with a loss: the loss is an answered zero",
         [] {
             // A cost of 15000 against proceeds of 13000 is a loss of 2000, but 1141 holds an
             // answered zero with kPersonalUseLoss.
             SetFieldStr(fld::AssetCode, "P");
             SetFieldLst(fld::CostElements, CostRow("1", "10/10/1995", "15000"));
             SetFieldVal(fld::Proceeds, 13000);
         },
         [&](const TAssetWorksheet &s) {
             EXPECT_EQ(s.Amount(1141), EZ);
             EXPECT_EQ(s.firstMessage, kPersonalUseLoss);
             EXPECT_EQ(GetFieldStr(fld::FirstMessage), kPersonalUseLoss);
         }},
        {"everything below a dollar: no gain or loss",
         [] { SetFieldVal(fld::Proceeds, 5000); },
         [&](const TAssetWorksheet &s) {
             EXPECT_EQ(s.Amount(1135), EZ);
             EXPECT_EQ(s.firstMessage, kNoGainOrLoss);
             EXPECT_EQ(GetFieldStr(fld::FirstMessage), kNoGainOrLoss);
             EXPECT_TRUE(GetFieldStr(fld::ChoiceNotice).isEmpty());
         }},
        {"two 3B rows: only the first reaches 1111",
         [] {
             // The second 3B row, worth 200, adds nothing: 1114 is 5000 + 300.
             QStringList rows = CostRow("1", "10/10/1995", "5000");
             rows << CostRow("3B", "01/01/2000", "300") << CostRow("3B", "01/01/2001", "200");
             SetFieldLst(fld::CostElements, rows);
         },
         [&](const TAssetWorksheet &s) {
             EXPECT_EQ(s.Amount(1111), 300);
             EXPECT_EQ(s.Amount(1114), 5300);
             EXPECT_EQ(s.costRows.size(), 1);
         }},
        {"no proceeds but an event date: the date still rules",
         [] {
             // The index still comes from the event date, so the factor stays 1.041. With no
             // proceeds there is no proceeds register row, and 1123 is 0.
             SetFieldVal(fld::Proceeds, 0);
             SetFieldStr(fld::EventDate, "15/08/1999");
         },
         [&](const TAssetWorksheet &s) {
             EXPECT_NEAR(double(s.Amount(1122)), 123.4, 1e-9);   // 1999 Q3
             EXPECT_EQ(s.costRows[0][8], "1.041");
             EXPECT_TRUE(s.held);
             EXPECT_TRUE(s.noDiscount);
             EXPECT_EQ(s.Amount(1123), 0);
             EXPECT_FALSE(FieldChecked(fld::ProceedsRowShown));
             EXPECT_EQ(s.registerRows.size(), 1);
         }},
        {"no event date: every gain 0 and greyed",
         [] { ClearField(fld::EventDate); },
         [&](const TAssetWorksheet &s) {
             EXPECT_EQ(gains(s), (std::vector<long double>{0, 0, 0, 0}));
             EXPECT_TRUE(s.greyed.contains(1132) && s.greyed.contains(1135) && s.greyed.contains(1141));
             EXPECT_TRUE(s.texts.value(1121).isEmpty());
         }},
        {"an entered cost base opens the worksheet, 6C adjusts both cost bases",
         [] {
             // With entered cost bases of 5000 there are three cost rows, the first indexed to
             // 5205. The 500 of the 6C row lands in both 1109 and 1110, so 1113 = 5205 + 500 =
             // 5705 and 1112 = 5000 + 500 = 5500.
             SetFieldVal(fld::IndexedCostBase, 5000);
             SetFieldVal(fld::NonIndexedCostBase, 5000);
             SetFieldVal(fld::ReducedCostBase, 5000);
             SetFieldStr(fld::CostBaseDate, "10/10/1995");
             SetFieldLst(fld::CostElements, CostRow("6C", "01/01/2000", "500"));
         },
         [&](const TAssetWorksheet &s) {
             ASSERT_EQ(s.costRows.size(), 3);
             EXPECT_EQ(s.costRows[0][1], "Cost base - indexed");
             EXPECT_EQ(s.costRows[0][9], "5205.00");
             EXPECT_EQ(s.Amount(1109), 500);
             EXPECT_EQ(s.Amount(1110), 500);
             EXPECT_EQ(s.Amount(1113), 5705);
             EXPECT_EQ(s.Amount(1112), 5500);
         }},
    };
    for (const Case &c : cases) {
        // Names the failing case in any failure message from its check.
        SCOPED_TRACE(c.name);
        ClearAllFields();
        WorkedAsset();
        c.change();
        c.check(CalculateAssetWorksheet());
    }
}

// Small collectables and personal use assets make no capital gain or
// loss, and the worksheet says why. The worked asset's event is 01/08/2007;
// each case sets the asset's code, its purchase cost and its proceeds.
TEST_F(CGTCalcTest, SmallCollectablesAndPersonalUseAssets)
{
    struct Case {
        const char *name;
        const char *code;
        const char *cost;     // element 1 row; empty: the cost base entered instead
        long double proceeds;
        std::vector<long double> gains;   // 1132, 1135, 1138, 1141
        QString message;
    };
    const auto gains = [](const TAssetWorksheet &s) {
        return std::vector<long double>{s.Amount(1132), s.Amount(1135), s.Amount(1138), s.Amount(1141)};
    };
    const Case cases[] = {
        // Bought for 400, sold for 2,000: a gain the law disregards.
        // (The other gain and, with a gain, the loss stay greyed at 0.)
        {"collectable bought for 400", "A", "400", 2000, {EZ, EZ, 0, 0}, kCollectableUnder500},
        // The threshold itself counts as small.
        {"collectable bought for 500, sold at a loss", "A", "500", 100, {EZ, EZ, 0, EZ}, kCollectableUnder500},
        // Bought for 600 in 1995: indexed 600 x 1.041 = 625, gain 2,000 - 625
        // = 1,375; discount gain 2,000 - 600 = 1,400. Taxed.
        {"collectable bought for 600", "A", "600", 2000, {1375, 1400, 0, 0}, QString()},
        // Bought for 8,000, sold for 9,000: disregarded.
        {"personal use asset bought for 8,000", "P", "8000", 9000, {EZ, EZ, 0, 0}, kPersonalUseUnder10000},
        // Bought for 12,000, sold for 14,000: indexed 12,000 x 1.041 =
        // 12,492, gain 1,508; discount gain 2,000. Taxed.
        {"personal use asset bought for 12,000", "P", "12000", 14000, {1508, 2000, 0, 0}, QString()},
        // The cost base entered on the cost base screen counts when no
        // purchase row is there.
        {"collectable with its cost base entered", "A", "", 2000, {EZ, EZ, 0, 0}, kCollectableUnder500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllFields();
        WorkedAsset();
        SetFieldStr(fld::AssetCode, c.code);
        // An empty cost takes the other branch. No cost rows are set, and cost bases of 450 are
        // entered on the cost base date, which still falls under the collectable threshold.
        if (*c.cost) {
            SetFieldLst(fld::CostElements, CostRow("1 \u2013 Purchase/Acquisition cost", "10/10/1995", c.cost));
        } else {
            SetFieldLst(fld::CostElements, QStringList());
            SetFieldStr(fld::CostBaseDate, "10/10/1995");
            SetFieldVal(fld::IndexedCostBase, 450);
            SetFieldVal(fld::NonIndexedCostBase, 450);
            SetFieldVal(fld::ReducedCostBase, 450);
        }
        SetFieldVal(fld::Proceeds, c.proceeds);
        const TAssetWorksheet sheet = CalculateAssetWorksheet();
        EXPECT_EQ(gains(sheet), c.gains);
        // The sheet's message is checked only when the case names one; otherwise the expectation
        // compares the message with itself. A taxed case must instead leave disregardNote empty.
        EXPECT_EQ(sheet.firstMessage, c.message.isEmpty() ? sheet.firstMessage : c.message);
        if (!c.message.isEmpty())
            EXPECT_EQ(GetFieldStr(fld::FirstMessage), c.message);
        else
            EXPECT_TRUE(sheet.disregardNote.isEmpty());
    }
}

// A depreciating asset: cost, termination value and the use it was put to.
TEST_F(CGTCalcTest, DepreciatingAssets)
{
    // Each call clears the store first. The termination value goes into the proceeds field, and an
    // empty event date clears that field instead of setting it.
    const auto asset = [](long double cost, long double tv, const char *eventDate) {
        ClearAllFields();
        SetFieldStr(fld::AssetCode, "ON");
        SetFieldStr(fld::AcquisitionDate, "10/10/1995");
        SetFieldVal(fld::DepreciatingCost, cost);
        SetFieldVal(fld::Proceeds, tv);
        SetFieldStr(fld::EventDate, eventDate);
    };
    // At full taxable use, a termination value of 1500 over a cost of 1000 puts 500 in 749. The
    // gain boxes hold answered zeros.
    asset(1000, 1500, "01/08/2007");
    SetFieldVal(fld::TaxableUse, 100);
    TAssetWorksheet s = CalculateDepreciatingWorksheet();
    EXPECT_EQ(s.nonTaxableUse[0], 0);
    EXPECT_EQ(s.Amount(1132), EZ);
    EXPECT_EQ(s.Amount(1135), EZ);
    EXPECT_EQ(s.Amount(1141), 0);   // no loss: the column is emptied
    EXPECT_EQ(s.Amount(749), 500);

    // Reductions of 300 out of 1000 give 30 in the fourth column's non-taxable use. The 200 loss
    // (1000 - 800) at 30 percent gives 60 in 1141.
    asset(1000, 800, "01/08/2007");
    SetFieldVal(fld::SumOfReductions, 300);
    SetFieldVal(fld::TotalDecline, 1000);
    s = CalculateDepreciatingWorksheet();
    EXPECT_NEAR(double(s.nonTaxableUse[3]), 30, 1e-9);
    EXPECT_EQ(s.Amount(1144), 200);
    EXPECT_NEAR(double(s.Amount(1141)), 60, 1e-9);
    EXPECT_FALSE(s.columnEmptied[3]);
    EXPECT_TRUE(s.columnEmptied[2]);   // a loss leaves no other gain
    EXPECT_EQ(GetFieldVal(1139, false), 1000);
    EXPECT_TRUE(FieldIsEmpty(1137));

    // With no event date, all four columns are emptied and every amount is 0.
    asset(1000, 800, "");
    SetFieldVal(fld::TaxableUse, 50);
    s = CalculateDepreciatingWorksheet();
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(s.columnEmptied[col]) << col;
    for (int f : {1132, 1135, 1138, 1141, 1144, 749})
        EXPECT_EQ(s.Amount(f), 0) << f;
    for (int f : {1131, 1134, 1137, 1139})
        EXPECT_TRUE(FieldIsEmpty(f)) << f;

    // Indexed before 1999 and held: the indexation component comes off the indexed gain.
    asset(1000, 2000, "01/08/2007");
    SetFieldLst(fld::CostElements, CostRow("1", "10/10/1995", "1000"));
    SetFieldVal(fld::TaxableUse, 60);
    s = CalculateDepreciatingWorksheet();
    EXPECT_EQ(s.indexationComponent, 41);
    EXPECT_EQ(s.Amount(1166), 1000 - 41);
    EXPECT_NEAR(double(s.Amount(1132)), (1000 - 41) * 0.4, 1e-9);
    EXPECT_NEAR(double(s.Amount(1135)), 400, 1e-9);
    EXPECT_EQ(GetFieldVal(1131, false), 1041);
    EXPECT_EQ(s.firstMessage, QString());   // a non-active asset, no deferral question
}

// The non-assessable payments worksheet of shares and trust interests.
class PaymentsTest : public StoreTest {
protected:
    // Each payment takes six list entries: two dates, a description, the amount and two empty
    // columns. The cost bases are entered as 5000, with no cost rows.
    void Shares(const char *paid)
    {
        ClearAllFields();
        SetFieldStr(fld::AssetCode, "SN");
        SetFieldStr(fld::AcquisitionDate, "10/10/1995");
        SetFieldStr(fld::CostBaseDate, "10/10/1995");
        SetFieldVal(fld::IndexedCostBase, 5000);
        SetFieldVal(fld::NonIndexedCostBase, 5000);
        SetFieldVal(fld::ReducedCostBase, 5000);
        SetFieldStr(fld::PaymentsEventCode, "G1 - Capital payment");
        SetFieldLst(fld::Payments, QStringList{paid, paid, "Return of capital", "6000", "", ""});
    }
    static QStringList Column(const TPaymentsWorksheet &s, int col)
    {
        QStringList out;
        for (int r = 0; r < s.rows.Count(); ++r)
            out << s.rows[r][col];
        return out;
    }
};

TEST_F(PaymentsTest, APaymentAboveTheCostBase)
{
    struct Case { const char *paid; int discountBox; int indexedBox; bool thisYear; };
    // The two payment dates land in different boxes and set PaymentGainThisYear differently. Each
    // gives 6000 - 5000 = 1000 as the discount gain and 6000 - 5205 = 795 as the indexed gain.
    for (const Case &c : {Case{"01/08/2007", 1155, 1157, true}, Case{"30/06/2007", 1156, 1158, false}}) {
        SCOPED_TRACE(c.paid);
        Shares(c.paid);
        const TPaymentsWorksheet s = CalculatePaymentsWorksheet(kKindShares);
        EXPECT_EQ(s.receiptsProcessed, 1);
        EXPECT_EQ(s.rows[0][paycol::Factor], "1.041");
        EXPECT_EQ(s.rows[0][paycol::Indexed], "5205.00");
        for (int f : {1152, 1153, 1154})
            EXPECT_EQ(s.amounts.value(f, -1), 0) << f;
        EXPECT_EQ(s.amounts.value(c.discountBox), 1000);
        EXPECT_EQ(s.amounts.value(c.indexedBox), 795);
        EXPECT_EQ(FieldChecked(fld::PaymentGainThisYear), c.thisYear);
        EXPECT_EQ(s.effectiveDate, c.paid);
        // Sorted by date, then code: the three openings, the receipt and its
        // totals, adjustments and the opening of the next receipt.
        EXPECT_EQ(Column(s, paycol::Code), (QStringList{"1A", "1B", "1C", "1A", "1B", "1C", "9", "B", "X", "Y"}));
        for (int r = 0; r < s.rows.Count(); ++r)
            EXPECT_EQ(s.rows[r].size(), 23);
        StorePaymentsWorksheet(s);
        // Storing flattens all ten rows of 23 columns each into one list of 230 entries.
        EXPECT_EQ(GetFieldLst(fld::PaymentsWorksheet)->size(), 23 * 10);
        EXPECT_EQ(GetFieldStr(1151), c.paid);
    }
}

TEST_F(PaymentsTest, RowsAndEnds)
{
    // A cost element after the latest payment is left out; one before it is indexed.
    Shares("01/08/2007");
    QStringList costs = CostRow("2A", "10/10/1995", "100");
    costs << CostRow("4", "01/09/2007", "700");
    SetFieldLst(fld::CostElements, costs);
    TPaymentsWorksheet s = CalculatePaymentsWorksheet(kKindShares);
    EXPECT_FALSE(Column(s, paycol::SortDate).contains("01/09/2007"));
    // Only the 2A row's 100 is added to the cost base, because the row dated after the payment is
    // left out: 6000 - 5100 = 900.
    EXPECT_EQ(s.amounts.value(1155), 900);

    // A first receipt whose sums are all 0 or below ends the calculation.
    ClearAllFields();
    // The first payment of 0 stops the calculation before the 500 payment. Only one row is marked
    // "*", and storing leaves the 77 already in 1152 untouched.
    SetFieldLst(fld::Payments, QStringList{"01/08/2007", "01/08/2007", "Nothing", "0", "", "",
                                           "01/09/2007", "01/09/2007", "Later", "500", "", ""});
    SetFieldVal(1152, 77);
    s = CalculatePaymentsWorksheet(kKindShares);
    EXPECT_EQ(s.receiptsProcessed, 0);
    EXPECT_TRUE(s.amounts.isEmpty());
    EXPECT_EQ(Column(s, paycol::Processed).count("*"), 1);
    StorePaymentsWorksheet(s);
    EXPECT_EQ(GetFieldVal(1152, false), 77);

    // Not held twelve months: no indexed or discount gain, the gains are other gains.
    Shares("01/08/2007");
    SetFieldStr(fld::AcquisitionDate, "01/01/2007");
    SetFieldStr(fld::CostBaseDate, "01/01/2007");
    SetFieldStr(fld::EventDate, "01/09/2007");
    s = CalculatePaymentsWorksheet(kKindShares);
    EXPECT_FALSE(s.held);
    EXPECT_EQ(s.amounts.value(1155), 0);
    EXPECT_EQ(s.amounts.value(1157), 0);
    EXPECT_EQ(s.amounts.value(1159), 1000);
    for (int f : {1155, 1156, 1157, 1158})
        EXPECT_TRUE(s.disabled.contains(f)) << f;
}

TEST_F(PaymentsTest, TrustPaymentsOfOneEventMakeOneReceipt)
{
    ClearAllFields();
    SetFieldStr(fld::AssetCode, "UN");
    SetFieldStr(fld::AcquisitionDate, "10/10/2000");
    SetFieldStr(fld::CostBaseDate, "10/10/2000");
    SetFieldVal(fld::IndexedCostBase, 1000);
    SetFieldVal(fld::NonIndexedCostBase, 1000);
    SetFieldVal(fld::ReducedCostBase, 1000);
    // Each trust payment takes eight entries. Both distributions share the paid date 30/06/2004.
    SetFieldLst(fld::Payments, QStringList{"15/08/2003", "30/06/2004", "Distribution", "500", "100", "50", "", "200",
                                           "20/03/2004", "30/06/2004", "Distribution", "600", "300", "70", "", "400"});
    const TPaymentsWorksheet s = CalculatePaymentsWorksheet(kKindUnitTrust);
    int receipts = 0;
    for (int r = 0; r < s.rows.Count(); ++r) {
        if (s.rows[r][paycol::Code] != "B")
            continue;
        ++receipts;
        // The single receipt takes the later sort date of the two payments and their common paid
        // date.
        EXPECT_EQ(s.rows[r][paycol::SortDate], "20/03/2004");
        EXPECT_EQ(s.rows[r][paycol::DatePaid], "30/06/2004");
        EXPECT_EQ(s.rows[r][paycol::ReceiptCostBase], "-1000");
        EXPECT_EQ(s.rows[r][paycol::ReceiptReduced], "-1120");
    }
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(s.amounts.value(1152), 0);   // 1000 - 1000
    EXPECT_EQ(s.amounts.value(1156), 0);
}

}  // namespace
}  // namespace dulo
