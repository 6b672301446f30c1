// The decline in value of one asset: rates from the effective life, days
// held, the two methods, disposals with their balancing adjustments, the
// business split and the indexation of further costs.
#include "store/DeclineInValue.h"
#include "store/Recalc.h"
#include "store/Rounding.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

QDate D(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")); }

TAssetEntries Asset(long double cost, const char *acquired)
{
    TAssetEntries e;
    e.cost = cost;
    e.costText = true;
    e.acquired = D(acquired);
    return e;
}

TEST(DeclineInValueTest, SmallCostWithoutLifeOrRateIsWrittenOffWhole)
{
    TAssetEntries e = Asset(300, "01/01/2008");
    e.primeCost = true;
    EXPECT_TRUE(ApplyAssetUpdateRules(e));
    EXPECT_EQ(e.life, 1);
    EXPECT_EQ(e.rate, 100);
    // Acquired within the year: opening values are the cost less adjustments.
    EXPECT_EQ(e.openWritten, 300);
    EXPECT_EQ(e.openAdjustable, 300);
    const TAssetResults r = CalcDeclineInValue(e);
    EXPECT_EQ(r.days, 182);   // part of the year, still the whole cost
    EXPECT_EQ(r.primeDecline, 300);
    EXPECT_EQ(r.deductible, 300);
    EXPECT_EQ(*r.closeAdjustable, kNoValueMarker);

    // A cost of 301 keeps its missing life.
    TAssetEntries big = Asset(301, "01/01/2008");
    big.primeCost = true;
    EXPECT_FALSE(ApplyAssetUpdateRules(big));
    EXPECT_EQ(big.life, 0);
}

TEST(DeclineInValueTest, DiminishingValueRateDependsOnTheAcquisitionDate)
{
    const struct {
        const char *acquired;
        long double life, rate;
    } cases[] = {
        {"09/05/2006", 3, 50.00L},
        {"10/05/2006", 3, 66.67L},
        {"09/05/2006", 1.5L, 100},
        {"10/05/2006", 1.5L, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.acquired);
        EXPECT_EQ(RateFromLife(c.life, false, true, D(c.acquired)), c.rate);
    }
    EXPECT_EQ(RateFromLife(3, true, false, D("10/05/2006")), 33.33L);
    EXPECT_EQ(RateFromLife(kNoValueMarker, true, false, D("10/05/2006")), 100);
}

TEST(DeclineInValueTest, MethodsOverTheDaysHeld)
{
    // Held all year, diminishing value at 200% / 3 on 1,000 with 20% private use.
    TAssetEntries e = Asset(2000, "01/07/2006");
    e.diminishingValue = true;
    e.life = 3;
    e.lifeText = true;
    e.openWritten = 1000;
    e.openAdjustable = 1000;
    e.usePercent = 20;
    ApplyAssetUpdateRules(e);
    EXPECT_EQ(e.rate, 66.67L);
    TAssetResults r = CalcDeclineInValue(e);
    EXPECT_EQ(r.days, 366);
    EXPECT_EQ(r.dimDecline, 667);   // 1000 * 66.67%
    EXPECT_EQ(r.deductible, 534);   // 80% of 667 = 533.6
    EXPECT_EQ(*r.closeWritten, 466);
    EXPECT_EQ(*r.closeAdjustable, 333);

    // Prime cost on the cost less adjustments for 182 days, ties to even.
    TAssetEntries p = Asset(3660, "01/01/2008");
    p.primeCost = true;
    p.rate = 10;
    p.rateText = true;
    ApplyAssetUpdateRules(p);
    r = CalcDeclineInValue(p);
    EXPECT_EQ(r.primeDecline, 182);   // 3660 * 10% * 182 / 366
    EXPECT_EQ(r.deductible, 182);

    // No opening values: no decline.
    TAssetEntries none = Asset(1000, "01/07/2005");
    none.primeCost = true;
    none.rate = 10;
    EXPECT_EQ(CalcDeclineInValue(none).primeDecline, 0);
}

TEST(DeclineInValueTest, DisposalDatesDecideTheEndOfHolding)
{
    // Disposed before it was acquired: held to the end of the year.
    TAssetEntries e = Asset(1000, "01/02/2008");
    e.disposed = D("01/01/2008");
    e.termination = 100;
    e.terminationText = true;
    e.primeCost = true;
    e.rate = 10;
    ApplyAssetUpdateRules(e);
    TAssetResults r = CalcDeclineInValue(e);
    EXPECT_FALSE(r.disposed);
    EXPECT_EQ(r.days, 151);   // 1 February to 30 June 2008
    EXPECT_TRUE(r.closeWritten.has_value());

    // Without a termination value the disposal date does not count.
    TAssetEntries f = Asset(1000, "01/07/2005");
    f.disposed = D("31/12/2007");
    EXPECT_FALSE(CalcDeclineInValue(f).disposed);
    f.terminationText = true;
    EXPECT_TRUE(CalcDeclineInValue(f).disposed);
    EXPECT_EQ(CalcDeclineInValue(f).days, 184);

    // Acquired after the year: nothing held.
    EXPECT_EQ(CalcDeclineInValue(Asset(1000, "01/07/2008")).days, 0);
}

TEST(DeclineInValueTest, BalancingAdjustmentOnDisposal)
{
    // Prime cost 10% held half a year; no private use, so the ratio is 1.
    auto disposed = [](long double termination) {
        TAssetEntries e = Asset(1000, "01/07/1998");
        e.primeCost = true;
        e.rate = 10;
        e.rateText = true;
        e.openWritten = 600;
        e.openAdjustable = 600;
        e.disposed = D("31/12/2007");
        e.termination = termination;
        e.terminationText = true;
        return e;
    };
    // 1000 * 10% * 184/366 = 50.27 → 50; closing 550.
    TAssetResults r = CalcDeclineInValue(disposed(700));
    EXPECT_TRUE(r.disposed);
    EXPECT_FALSE(r.closeWritten.has_value());
    EXPECT_EQ(r.primeDecline, 50);
    EXPECT_EQ(r.assessable, 150);
    EXPECT_EQ(*r.offsetsEnabled, true);
    EXPECT_EQ(*r.furtherDeductibleEnabled, false);
    EXPECT_EQ(*r.exclusionPairEnabled, false);
    EXPECT_EQ(*r.ratio, "1");
    EXPECT_EQ(r.totalAssessable, 150);

    // Below the closing value: a deductible adjustment.
    r = CalcDeclineInValue(disposed(500));
    EXPECT_EQ(r.assessable, 0);
    EXPECT_EQ(r.deductibleAdjustment, 50);
    EXPECT_EQ(r.totalDeductible, 50);

    // Above cost: the adjustment stops at cost, the rest asks for the
    // exclusion answer, and with No it is further assessable.
    TAssetEntries above = disposed(1300);
    r = CalcDeclineInValue(above);
    EXPECT_EQ(r.assessable, 450);
    EXPECT_EQ(*r.exclusionPairEnabled, true);
    EXPECT_FALSE(r.aboveCost.has_value());
    EXPECT_EQ(r.totalAssessable, 450);
    above.excludedNo = true;
    above.offsets = 50;
    r = CalcDeclineInValue(above);
    EXPECT_EQ(r.furtherAssessable, 300);
    EXPECT_EQ(*r.aboveCost, 300);
    EXPECT_EQ(r.totalAssessable, 450 - 50 + 300);

    // Private use: the ratio of written down to adjustable loss.
    TAssetEntries priv = disposed(700);
    priv.usePercent = 50;
    priv.type = 10;
    r = CalcDeclineInValue(priv);
    EXPECT_EQ(r.deductible, 25);
    // W = 575, A = 550, ratio = 425 / 450.
    EXPECT_EQ(r.capitalGainsSection, 1);
    EXPECT_EQ(r.assessable, RoundEven(425.0L / 450 * 150));
}

TEST(DeclineInValueTest, BusinessSplitNeedsAHundredPercent)
{
    TAssetEntries e = Asset(1000, "01/07/2007");
    e.type = 12;
    e.primeCost = true;
    e.rate = 100;
    e.ppPercent = 60;
    e.nppPercent = 40;
    ApplyAssetUpdateRules(e);
    TAssetResults r = CalcDeclineInValue(e);
    ASSERT_TRUE(r.split.has_value());
    EXPECT_EQ(*r.split, (std::vector<long double>{0, 0, 0, 0, 600, 400}));
    e.nppPercent = 30;
    EXPECT_FALSE(CalcDeclineInValue(e).split.has_value());
}

TEST(DeclineInValueTest, AdjustmentsAfterTheYearDoNotReduceTheCost)
{
    TAssetEntries e = Asset(1000, "01/07/2005");
    e.adjustment = 200;
    e.adjustmentText = true;
    e.adjustmentDateText = true;
    e.adjustmentDate = D("30/06/2008");
    EXPECT_EQ(CostLessAdjustments(e), 800);
    e.adjustmentDate = D("01/07/2008");
    EXPECT_EQ(CostLessAdjustments(e), 1000);
    e.adjustmentDate = D("01/01/2008");
    e.adjustment = 1500;
    bool zeroShown = false;
    EXPECT_EQ(CostLessAdjustments(e, &zeroShown), 0);
    EXPECT_TRUE(zeroShown);
}

TEST(DeclineInValueTest, IndexationOfFurtherCosts)
{
    // The cost row and one further cost, disposal indexed over the row's
    // own quarter; an unreadable date counts 123.4.
    std::vector<TFurtherCostRow> rows = {{D("01/07/1990"), 1000, 0}, {QDate(), 500, 100}};
    const TIndexationResult r = IndexFurtherCosts(rows, D("01/01/2008"), "1", 1000, 300);
    EXPECT_GE(rows[0].factor, 1);
    EXPECT_EQ(rows[1].cpi, 123.4L);
    EXPECT_EQ(rows[1].indexed, RoundEven(400 * rows[1].factor));
    // N = 1500 - 100 - 1000 = 400; I - C - N = indexed total - 1400.
    const long double expected =
        RoundEven(rows[0].indexed + rows[1].indexed - 1400) + 400;
    EXPECT_EQ(r.reduction, expected);
    EXPECT_EQ(r.reductionField, std::min<long double>(expected, 300));
    EXPECT_EQ(r.furtherAfterIndexation, 300 - expected < 0 ? kNoValueMarker : 300 - expected);

    // An unreadable ratio counts 0.
    std::vector<TFurtherCostRow> again = {{D("01/07/1990"), 1000, 0}};
    EXPECT_EQ(IndexFurtherCosts(again, D("01/01/2008"), "x", 1000, 300).reduction, 0);
}

}  // namespace
}  // namespace dulo
