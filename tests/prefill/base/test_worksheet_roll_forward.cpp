#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "prefill/base/WorksheetRollForward.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class RollForward : public test::StoreTest {};

// A depreciation asset as last year left it, in the current-worksheet fields.
struct TAsset {
    const char *name;
    bool primeCost;
    const char *rate;            // 721
    const char *life;            // 1120
    long double cost;            // 746 (714 follows from it)
    long double closing;         // last year's 726 and 727
    const char *disposed;        // 717
    long double termination;     // 718
    const char *privateUse;      // 724
};

void Enter(const TAsset &a)
{
    SetFieldStr(710, QString::fromLatin1(a.name));
    if (a.primeCost)
        SetFieldChecked(745);
    else
        SetFieldChecked(1115);
    SetFieldStr(721, QString::fromLatin1(a.rate));
    SetFieldStr(1120, QString::fromLatin1(a.life));
    SetFieldVal(746, a.cost);
    SetFieldVal(726, a.closing);
    SetFieldVal(727, a.closing);
    SetFieldStr(717, QString::fromLatin1(a.disposed));
    SetFieldVal(718, a.termination);
    SetFieldStr(724, QString::fromLatin1(a.privateUse));
}

TEST_F(RollForward, DepreciationAssets)
{
    struct TCase {
        TAsset asset;
        bool deleted;
        long double decline;        // 722 (prime cost) or 723
        long double closingWritten; // 726
        long double assessable;     // 719
        long double deductible;     // 720
    };
    const TCase cases[] = {
        // Disposed of last year: gone.
        {{"sold", true, "20", "", 3660, 2000, "30/06/2007", 0, ""}, true, 0, 0, 0, 0},
        // 20 % prime cost on 3,660 with openings of 2,000, all year.
        {{"desk", true, "20", "", 3660, 2000, "", 0, ""}, false, 732, 1268, 0, 0},
        // Effective life 3: 33.33 % prime cost, 50 % diminishing value.
        {{"pc3", true, "", "3", 3000, 3000, "", 0, ""}, false, 1000, 2000, 0, 0},
        {{"dv3", false, "", "3", 3000, 3000, "", 0, ""}, false, 1500, 1500, 0, 0},
        // Life 1 with diminishing value: 100 %, the whole base.
        {{"dv1", false, "", "1", 3000, 3000, "", 0, ""}, false, 3000, 0.0011L, 0, 0},
        // Zero openings: no decline.
        {{"zero", true, "20", "", 3000, 0, "", 0, ""}, false, 0, 0, 0, 0},
        // Disposed of on the first day of the year: one day's decline and a
        // balancing adjustment.
        {{"day1", true, "20", "", 2000, 1000, "01/07/2007", 1500, ""}, false, 1, 0, 501, 0},
        // No decline on the adjustable side (cost equals the closing value):
        // the taxable-use share stands in for the ratio.
        {{"even", true, "", "", 1000, 1000, "01/07/2007", 400, "20"}, false, 0, 0, 0, 480},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.asset.name);
        ClearAllFields();
        LoadWorksheet(10, 1);
        Enter(c.asset);
        TRollForward state;
        const bool deleted = RollOverDepreciationAsset(10, state);
        EXPECT_EQ(deleted, c.deleted);
        if (deleted)
            continue;
        EXPECT_EQ(GetFieldVal(c.asset.primeCost ? 722 : 723, false), c.decline);
        EXPECT_EQ(GetFieldVal(726, false), c.closingWritten);
        EXPECT_EQ(GetFieldVal(719, false), c.assessable);
        EXPECT_EQ(GetFieldVal(720, false), c.deductible);
    }
}

TEST_F(RollForward, DeletingAWorksheetRenumbersTheLaterOnes)
{
    const char *disposed[] = {"", "30/06/2007", "", ""};
    for (int i = 1; i <= 4; ++i) {
        LoadWorksheet(10, i);
        Enter({"", true, "20", "", 1000, 1000, disposed[i - 1], 0, ""});
        SetFieldStr(710, QStringLiteral("Asset %1").arg(i));
        SaveWorksheet(10, i);
    }
    TRollForward state;
    RollOverWorksheets(10, state);
    ASSERT_EQ(HighestWorksheetNumber(10), 3);
    const QString names[] = {"Asset 1", "Asset 3", "Asset 4"};
    for (int i = 1; i <= 3; ++i) {
        LoadWorksheet(10, i);
        EXPECT_EQ(GetFieldText(710), names[i - 1]);
        SaveWorksheet(10, i);
    }
}

TEST_F(RollForward, LowValuePool)
{
    SetFieldVal(712, 1000);
    SetFieldVal(717, 400);
    CalculateLowValuePool();
    EXPECT_EQ(GetFieldVal(721), 375);
    EXPECT_EQ(GetFieldVal(722), 75);
    EXPECT_EQ(GetFieldVal(724), 950);
}

TEST_F(RollForward, ProjectPoolOpeningAtZero)
{
    LoadWorksheet(16, 1);
    SetFieldStr(710, QStringLiteral("Mine"));
    SetFieldVal(720, 0);
    SetFieldVal(713, 5);
    SetFieldStr(717, QStringLiteral("30/06/2010"));
    SaveWorksheet(16, 1);
    TRollForward state;
    RollOverFilteredWorksheets(16, state);
    ASSERT_EQ(HighestWorksheetNumber(16), 1);
    LoadWorksheet(16, 1);
    EXPECT_EQ(GetFieldVal(721, false), 0.0011L);
    EXPECT_EQ(GetFieldVal(720, false), 0);
}

TEST_F(RollForward, PropertyNamingItsOwnKindIsNotFollowed)
{
    // A property naming a kind outside the depreciation kinds is carried
    // without following that kind (a file could name the property kind).
    LoadWorksheet(4, 1);
    SetFieldStr(710, QStringLiteral("Flat"));
    SetFieldChecked(741);
    SetFieldVal(744, 4);
    SaveWorksheet(4, 1);
    TRollForward state;
    RollOverWorksheets(4, state);
    EXPECT_EQ(HighestWorksheetNumber(4), 1);
    EXPECT_TRUE(RolledOverPropertyKey.isEmpty());
}

}  // namespace
