// The choice table's rows, automatic choices, checks, write-back and the
// CGT schedule, worked on a grid without its screen.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "store/CGTAnswers.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/WorksheetTotals.h"

#include <functional>
#include <optional>

namespace dulo {
namespace {

using namespace cgt::choicecol;

// One table row as the tests write it.
struct TRow {
    const char *type = "SN";
    const char *indexed = "";
    const char *discount = "";
    const char *other = "";
    const char *loss = "";
    const char *canDefer = "No";
    const char *deferChoice = "";
    const char *method = "";
};

class ChoiceTableTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }

    void SetUp() override
    {
        ModuleTest::SetUp();
        cgt::SetUpChoiceGrid(grid_);
        cgt::SetUpUnappliedLossesGrid(losses_);
    }

    // Fills the grid with rows in source order (kind 451, numbers 1..n).
    void Fill(const std::vector<TRow> &rows)
    {
        grid_.ClearRows();
        grid_.SetRowCount(int(rows.size()) + 1);
        int r = 1;
        for (const TRow &row : rows) {
            grid_.SetCells(Section, r, QStringLiteral("Shares"));
            grid_.SetCells(Description, r, QStringLiteral("Asset %1 - Disposal").arg(r));
            grid_.SetCells(Type, r, QLatin1String(row.type));
            grid_.SetCells(Indexed, r, QLatin1String(row.indexed));
            grid_.SetCells(Discount, r, QLatin1String(row.discount));
            const bool choice = *row.indexed && *row.discount;
            grid_.SetCells(ChoiceRequired, r, choice ? QStringLiteral("Yes") : QStringLiteral("No"));
            if (choice)
                grid_.SetCells(Factor, r,
                               FloatToFixed(QString(row.indexed).toDouble() / QString(row.discount).toDouble() * 100, 10, 5));
            grid_.SetCells(Method, r, QLatin1String(row.method));
            grid_.SetCells(Other, r, QLatin1String(row.other));
            grid_.SetCells(Loss, r, QLatin1String(row.loss));
            grid_.SetCells(CanDefer, r, QLatin1String(row.canDefer));
            grid_.SetCells(DeferChoice, r, QLatin1String(row.deferChoice));
            grid_.SetCells(Source, r, QStringLiteral("451"));
            grid_.SetCells(Record, r, QString::number(r));
            grid_.SetCells(PartCode, r, QStringLiteral("C"));
            ++r;
        }
    }
    QString Cell(int col, int row) { return grid_.Cells(col, row).trimmed(); }

    // Stores one asset worksheet of a kind.
    void StoreAsset(int kind, int number, const std::function<void()> &fields)
    {
        EmptyCurrentWorksheetFields();
        fields();
        TFieldCell *cell = FieldCell(cgt::WorksheetListField(kind));
        if (cell->type != dtWorksheet || !cell->worksheets) {
            ResetFieldCell(cgt::WorksheetListField(kind), dtWorksheet);
            cell->worksheets = std::make_unique<TWorksheetList>();
        }
        SaveWorksheet(kind, number);
        EmptyCurrentWorksheetFields();
    }

    TXGrid grid_;
    TXGrid losses_;
    cgt::TChoiceTable table_{grid_, &losses_};
};

TEST_F(ChoiceTableTest, AutomaticChoices)
{
    struct Case {
        const char *name;
        std::vector<TRow> rows;
        long double collectable, other;
        // Expected per row: method, column 12, column 14, column 11.
        std::vector<std::array<const char *, 4>> expect;
    };
    const Case cases[] = {
        {"a tie takes the discount", {{"SN", "350", "700"}}, 0, 0, {{{"Discount", "", "0", ""}}}},
        {"the pool brings the discount under", {{"SN", "900", "1000"}}, 0, 300, {{{"Discount", "", "300", ""}}}},
        {"the pool covers the indexed gain", {{"SN", "500", "1000"}}, 0, 500, {{{"Indexed", "", "500", ""}}}},
        {"the indexed gain stays smaller", {{"SN", "400", "1000"}}, 0, 100, {{{"Indexed", "", "100", ""}}}},
        {"collectables share their pool in turn",
         {{"A", "80"}, {"A", "50"}},
         100,
         0,
         {{{"", "80", "", ""}}, {{"", "20", "", ""}}}},
        {"a deferrable gain with a loss is kept, without one deferred",
         {{"SN", "", "", "", "100", "Yes"}, {"SN", "100", "", "", "", "Yes"}, {"SN", "60"}},
         0,
         60,
         {{{"", "", "", "No"}}, {{"", "", "", "Yes"}}, {{"", "", "60", ""}}}},
        {"a personal use asset takes other losses", {{"P", "", "", "50"}}, 0, 50, {{{"", "", "50", ""}}}},
    };
    for (const Case &c : cases) {
        Fill(c.rows);
        table_.currentCollectable = table_.currentOther = 0;
        table_.priorCollectable = c.collectable;
        table_.priorOther = c.other;
        table_.MakeAllChoices();
        for (size_t i = 0; i < c.expect.size(); ++i) {
            const int row = int(i) + 1;
            SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(row));
            EXPECT_EQ(Cell(Method, row), QLatin1String(c.expect[i][0]));
            EXPECT_EQ(Cell(CollectApplied, row), QLatin1String(c.expect[i][1]));
            EXPECT_EQ(Cell(OtherApplied, row), QLatin1String(c.expect[i][2]));
            EXPECT_EQ(Cell(DeferChoice, row), QLatin1String(c.expect[i][3]));
        }
    }
}

// "Let Dulo make all choices" applies the losses as the income year's law
// allows and as is most favourable: collectable losses only to collectable
// gains; other losses to any gain, collectables included, first to the
// gains that take no discount (indexed and other gains, non-active assets
// and collectables before active assets), then to discount gains, each
// before the discount is taken. The amounts are worked by hand below; the
// net capital gain is the schedule's (the discount is half the discount
// net rounded up to the dollar, so cents never reach the return).
TEST_F(ChoiceTableTest, LossesAppliedAsTheLawAllows)
{
    struct Case {
        const char *name;
        std::vector<TRow> rows;
        long double priorCollectable, priorOther;
        // Per row: column 12, column 14 after the choices.
        std::vector<std::pair<const char *, const char *>> applied;
        long double netGain, collectableCarried, otherCarried;
    };
    const Case cases[] = {
        // Other losses 1,000; share discount gain 200, collectable other gain
        // 700. The collectable gain takes no discount, so it goes first: 700,
        // then 200 of the share gain; 1,000 - 900 = 100 carried forward and
        // nothing taxed.
        {"other losses reduce a collectable gain", {{"SN", "", "200"}, {"A", "", "", "700"}}, 0, 1000,
         {{"", "200"}, {"", "700"}}, 0, 0, 100},
        // Collectable gain 673 (held under a year), share discount gain 800;
        // current-year collectable loss 500, current-year share loss 200.
        // Collectable losses: 500 to the collectable gain, 173 left. Other
        // losses: 173 to the collectable gain, the remaining 27 to the
        // discount gain. Net: (800 - 27) / 2 = 386.50, which the schedule
        // takes as 773 - 387 (half rounded up) = 386.
        {"collectable and other losses, then the discount",
         {{"A", "", "", "673"}, {"SN", "", "800"}, {"A", "", "", "", "500"}, {"SN", "", "", "", "200"}}, 0, 0,
         {{"500", "173"}, {"", "27"}, {"", ""}, {"", ""}}, 386, 0, 0},
        // Indexed gain 300 and discount gain 1,000 on shares, other losses
        // 500: 300 to the indexed gain, 200 to the discount gain; net 0 +
        // (1,000 - 200) / 2 = 400 (against 550 had the discount gain come
        // first).
        {"gains without the discount first", {{"SN", "", "1000"}, {"SN", "300"}}, 0, 500,
         {{"", "200"}, {"", "300"}}, 400, 0, 0},
        // An active asset's other gain 300 and a share discount gain 400,
        // other losses 300: the gain without the discount takes them all;
        // net 0 + 400 / 2 = 200 (not 300 - 0 + (400 - 300) / 2 = 350).
        {"an active gain without the discount before a discount gain", {{"SN", "", "400"}, {"SA", "", "", "300"}},
         0, 300, {{"", ""}, {"", "300"}}, 200, 0, 0},
        // A collectable loss of 400 never reaches a share gain of 300: the
        // gain is taxed whole and the 400 carried forward as collectable.
        {"collectable losses stay with collectables", {{"SN", "300"}}, 400, 0, {{"", ""}}, 300, 400, 0},
        // A collectable's discount gain 1,000 takes collectable losses 300,
        // then other losses 200 on what is left; (1,000 - 500) / 2 = 250.
        {"both pools on one collectable discount gain", {{"A", "", "1000"}}, 300, 200, {{"300", "200"}}, 250, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows);
        table_.currentCollectable = table_.currentOther = 0;
        for (int r = 1; r < grid_.RowCount(); ++r)
            (Cell(Type, r) == "A" ? table_.currentCollectable : table_.currentOther) += StrToFloatOrDefault(Cell(Loss, r), 0);
        table_.priorCollectable = c.priorCollectable;
        table_.priorOther = c.priorOther;
        table_.MakeAllChoices();
        for (size_t i = 0; i < c.applied.size(); ++i) {
            EXPECT_EQ(Cell(CollectApplied, int(i) + 1), QLatin1String(c.applied[i].first)) << "row " << i + 1;
            EXPECT_EQ(Cell(OtherApplied, int(i) + 1), QLatin1String(c.applied[i].second)) << "row " << i + 1;
        }
        // The table's own check accepts what the choices made.
        const auto failure = table_.Check();
        EXPECT_FALSE(failure) << failure->message.toStdString();
        table_.WriteSchedule();
        const long double gain = GetFieldVal(1578, false);
        EXPECT_NEAR(double(gain), double(c.netGain), 0.002);
        LoadWorksheetFromList(WorksheetList(cgt::kKindSchedule), 1);
        EXPECT_EQ(GetFieldVal(1132, false), c.collectableCarried);
        EXPECT_EQ(GetFieldVal(1133, false), c.otherCarried);
        EmptyCurrentWorksheetFields();
    }

    // The check refuses other losses left over while a collectable gain
    // still has a net gain.
    Fill({{"A", "", "", "700"}});
    table_.currentCollectable = table_.currentOther = table_.priorCollectable = 0;
    table_.priorOther = 1000;
    table_.Recalculate();
    const auto failure = table_.Check();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, "Losses must be applied until available gains are exhausted.");
}

TEST_F(ChoiceTableTest, DeferralNoSurvivesAllChoicesButNotTheDeferralButton)
{
    Fill({{"SN", "100", "", "", "", "Yes", "No"}});
    table_.MakeAllChoices();
    EXPECT_EQ(Cell(DeferChoice, 1), "No");
    table_.MakeDeferralChoicesAfresh();
    EXPECT_EQ(Cell(DeferChoice, 1), "Yes");
    EXPECT_EQ(Cell(NetGain, 1), "0");
    grid_.SetCells(DeferChoice, 1, QStringLiteral("No"));
    table_.ResetChoices();
    EXPECT_EQ(Cell(DeferChoice, 1), "");
}

TEST_F(ChoiceTableTest, OtherLossesGoToNonActiveGainsBeforeActiveOnes)
{
    // Source order puts the active asset first; the pool still goes to the
    // non-active gain first, and the table ends in source order.
    Fill({{"SA", "300"}, {"SN", "200"}});
    table_.priorOther = 250;
    table_.MakeAllChoices();
    EXPECT_EQ(Cell(OtherApplied, 1), "50");
    EXPECT_EQ(Cell(OtherApplied, 2), "200");
    EXPECT_EQ(Cell(Record, 1), "1");
    EXPECT_EQ(Cell(NetGain, 1), "250.00");
    EXPECT_EQ(Cell(NetGain, 2), "0");
    EXPECT_EQ(GetFieldVal(1578, false), 250);
}

TEST_F(ChoiceTableTest, Recalculation)
{
    // A discount row of 101 halves to 50.50; the net line truncates.
    Fill({{"SN", "", "101"}, {"SA", "", "", "40"}});
    const long double total = table_.Recalculate();
    EXPECT_EQ(Cell(NetGain, 1), "50.50");
    EXPECT_EQ(Cell(NetGain, 2), "40.00");
    EXPECT_EQ(total, 90);
    EXPECT_EQ(table_.netGainText, "$90");
    // Only the active row reaches the concession list, in its method's slot.
    const QStringList *concessions = GetFieldLst(cgt::kConcessionListField);
    ASSERT_TRUE(concessions);
    EXPECT_EQ(*concessions, (QStringList{"Asset 2 - Disposal", "", "", "     40.00", "", "", "", "451", "2"}));
}

TEST_F(ChoiceTableTest, RowChecks)
{
    struct Case {
        TRow row;
        const char *net;      // column 16 after Recalculate is overwritten with this, when set
        const char *message;
    };
    const Case cases[] = {
        {{"SN", "100", "", "", "", "Yes", ""}, nullptr, "You must advise if you wish to defer a gain that can be deferred."},
        {{"SN", "100", "", "", "", "Yes", "Yes"}, "5", "If gain is deferred, net gain must be zero."},
        {{"SN", "100", "200"}, nullptr, "You must choose the method you wish to use."},
        {{"SN", "100"}, "-1", "A loss applied cannot result in a negative gain."},
    };
    for (const Case &c : cases) {
        Fill({{"SN", "10"}, c.row});
        table_.priorOther = 0;
        table_.Recalculate();
        if (c.net)
            grid_.SetCells(NetGain, 2, QLatin1String(c.net));
        const auto failure = table_.Check();
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, QLatin1String(c.message));
        EXPECT_EQ(failure->row, 2);
    }
    // A loss applied against a deferred gain.
    Fill({{"SN", "100", "", "", "", "Yes", "Yes"}});
    grid_.SetCells(OtherApplied, 1, QStringLiteral("5"));
    grid_.SetCells(NetGain, 1, QStringLiteral("0"));
    ASSERT_TRUE(table_.Check());
    EXPECT_EQ(table_.Check()->message, "A loss cannot be applied against a deferred gain.");
}

TEST_F(ChoiceTableTest, PoolChecks)
{
    struct Case {
        long double priorCollectable, priorOther, transferredIn;
        TRow row;
        const char *collectApplied, *otherApplied, *transferApplied;
        const char *message;
    };
    const Case cases[] = {
        {100, 0, 0, {"A", "50"}, "", "", "", "Collectable losses must be applied until available collectable gains are exhausted."},
        {0, 100, 0, {"SN", "50"}, "", "", "", "Losses must be applied until available gains are exhausted."},
        {10, 0, 0, {"A", "50"}, "20", "", "", "Collectable losses applied cannot be more than available."},
        {0, 10, 0, {"SN", "50"}, "", "20", "", "Other losses applied cannot be more than available."},
        {0, 0, 30, {"SN", "50"}, "", "", "20",
         "Check Capital losses transferred in. Losses cannot be transferred in unless they can be applied."},
        {0, 0, 10, {"SN", "50"}, "", "", "20",
         "Check Capital losses transferred in applied. Capital losses transferred in applied cannot be more than "
         "available.\rIf necessary click prev and adjust the amount of capital losses transferred in.\rTotal capital "
         "losses transferred in applied are 20"},
        {0, 0, 0, {"SN", "50"}, "", "", "", nullptr},
    };
    for (const Case &c : cases) {
        Fill({{"SN", "10"}, c.row});
        table_.priorCollectable = c.priorCollectable;
        table_.priorOther = c.priorOther;
        table_.transferredIn = c.transferredIn;
        grid_.SetCells(CollectApplied, 2, QLatin1String(c.collectApplied));
        grid_.SetCells(OtherApplied, 2, QLatin1String(c.otherApplied));
        grid_.SetCells(TransferApplied, 2, QLatin1String(c.transferApplied));
        table_.Recalculate();
        const auto failure = table_.Check();
        if (!c.message) {
            EXPECT_FALSE(failure) << failure->message.toStdString();
            continue;
        }
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, QLatin1String(c.message));
        EXPECT_EQ(failure->row, 1);
    }
}

TEST_F(ChoiceTableTest, LoadingAnEmptyReturn)
{
    SetFieldChecked(cgt::kCapitalGainsAnswerField);
    table_.LoadChoiceTable();
    table_.LoadUnappliedLosses();
    table_.Recalculate();
    EXPECT_EQ(grid_.RowCount(), 2);
    EXPECT_EQ(Cell(Description, 1), "");
    EXPECT_EQ(losses_.Cells(1, 2).trimmed(), "0");
    EXPECT_EQ(losses_.Cells(2, 2).trimmed(), "0");
    EXPECT_EQ(GetFieldVal(1578, false), 0);
    EXPECT_FALSE(FieldChecked(cgt::kCapitalGainsAnswerField));
}

TEST_F(ChoiceTableTest, LoadingTrustDistributions)
{
    QStringList trusts(2 * cgt::kTrustValues);
    trusts[0] = QStringLiteral("Empty Trust");
    trusts[41] = QStringLiteral("Fund");
    const char *amounts[9] = {"10", "20", "30", "40", "50", "60", "70", "80", "90"};
    for (int i = 1; i <= 9; ++i)
        trusts[41 + i] = QLatin1String(amounts[i - 1]);
    trusts[41 + 11] = QStringLiteral(" 7 ");
    SetFieldLst(cgt::kTrustTableField, trusts);
    table_.LoadChoiceTable();
    EXPECT_TRUE(FieldChecked(cgt::kCapitalGainsAnswerField));
    ASSERT_EQ(grid_.RowCount(), 10);
    struct Expect { const char *suffix, *type; int col; const char *amount, *part; };
    const Expect expect[9] = {
        {"Oth/Ind", "ON", Indexed, "10", "A2"},   {"Oth/Dis", "ON", Discount, "40", "A5"},
        {"Oth/Oth", "ON", Other, "30", "A8"},     {"Col/Ind", "A", Indexed, "40", "A1"},
        {"Col/Dis", "A", Discount, "100", "A4"},  {"Col/Oth", "A", Other, "60", "A7"},
        {"SBAA/Ind", "OA", Indexed, "140", "A3"}, {"SBAA/Dis", "OA", Discount, "320", "A6"},
        {"SBAA/Oth", "OA", Other, "180", "A9"},
    };
    for (int r = 1; r <= 9; ++r) {
        const Expect &e = expect[r - 1];
        SCOPED_TRACE(r);
        EXPECT_EQ(grid_.Cells(Description, r), QStringLiteral("Fund - Trust ") + QLatin1String(e.suffix));
        EXPECT_EQ(Cell(Section, r), "Other trust");
        EXPECT_EQ(Cell(Type, r), QLatin1String(e.type));
        EXPECT_EQ(Cell(e.col, r), QLatin1String(e.amount));
        EXPECT_EQ(Cell(PartCode, r), QLatin1String(e.part));
        EXPECT_EQ(Cell(Source, r), "1215");
        EXPECT_EQ(Cell(Record, r), "1");
    }
    EXPECT_EQ(grid_.Cells(CollectApplied, 1), "7");
    // The write-back puts the applied losses into the trust's values by part code.
    grid_.SetCells(OtherApplied, 8, QStringLiteral("12"));
    table_.StoreChoices();
    const QStringList *stored = GetFieldLst(cgt::kTrustTableField);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at(41 + 19 + 8), "12");
    EXPECT_EQ(stored->at(41 + 11), "7");
}

TEST_F(ChoiceTableTest, LoadingManualRows)
{
    QStringList manual(3 * cgt::kManualValues);
    // Row 0 has no description; row 1 two gains; row 2 an indexed gain and a zero discount.
    manual[Indexed] = QStringLiteral("5");
    const auto put = [&](int k, int col, const char *text) { manual[k * cgt::kManualValues + col] = QLatin1String(text); };
    put(1, Description, "Painting");
    put(1, Type, "SN");
    put(1, Indexed, "300");
    put(1, Discount, "400");
    put(1, Method, " Indexed ");
    put(2, Description, "Land");
    put(2, Type, "RN");
    put(2, Indexed, "300");
    put(2, Discount, "0");
    SetFieldLst(cgt::kManualTableField, manual);
    table_.LoadChoiceTable();
    ASSERT_EQ(grid_.RowCount(), 3);
    EXPECT_EQ(Cell(Description, 1), "Painting");
    EXPECT_EQ(Cell(ChoiceRequired, 1), "Yes");
    EXPECT_EQ(Cell(Factor, 1), "75.00000");
    EXPECT_EQ(grid_.Cells(Method, 1), "Indexed");
    EXPECT_EQ(Cell(Record, 1), "1");
    EXPECT_EQ(Cell(ChoiceRequired, 2), "Yes");
    EXPECT_EQ(Cell(Factor, 2), "");
    // The write-back puts the choices into the manual row.
    grid_.SetCells(OtherApplied, 1, QStringLiteral("9"));
    table_.StoreChoices();
    EXPECT_EQ(GetFieldLst(cgt::kManualTableField)->at(1 * 21 + OtherApplied), "9");
    EXPECT_EQ(GetFieldLst(cgt::kManualTableField)->at(1 * 21 + Method), "Indexed");
}

TEST_F(ChoiceTableTest, LoadingAssetWorksheets)
{
    using namespace cgt;
    // 1: a share disposal with both methods; 2: an active asset with the
    // 15-year exemption and no loss; 3: a marriage breakdown rollover.
    StoreAsset(kKindShares, 1, [] {
        SetFieldStr(fld::Description, QStringLiteral("Bhp Shares"));
        SetFieldStr(fld::AssetCode, QStringLiteral("SA"));
        SetFieldChecked(fld::ProceedsRowShown);
        SetFieldVal(1132, 3795);
        SetFieldVal(1135, 4000);
    });
    StoreAsset(kKindShares, 2, [] {
        SetFieldStr(fld::Description, QStringLiteral("Exempt"));
        SetFieldStr(fld::AssetCode, QStringLiteral("SA"));
        SetFieldChecked(fld::ProceedsRowShown);
        SetFieldChecked(fld::FifteenYearExemption);
        SetFieldVal(1138, 500);
    });
    StoreAsset(kKindRealEstate, 1, [] {
        SetFieldStr(fld::Description, QStringLiteral("House"));
        SetFieldStr(fld::AssetCode, QStringLiteral("RN"));
        SetFieldChecked(fld::ProceedsRowShown);
        SetFieldChecked(fld::RolloverYes);
        SetFieldChecked(fld::MarriageYes);
        SetFieldVal(1138, 700);
    });
    table_.LoadChoiceTable();
    table_.SortBySource();
    table_.Recalculate();
    ASSERT_EQ(grid_.RowCount(), 3);
    EXPECT_EQ(grid_.Cells(Description, 1), "Bhp Shares - Disposal");
    EXPECT_EQ(Cell(Section, 1), "Shares");
    EXPECT_EQ(grid_.Cells(Indexed, 1), "      3795");
    EXPECT_EQ(Cell(Discount, 1), "4000");
    EXPECT_EQ(Cell(ChoiceRequired, 1), "Yes");
    EXPECT_EQ(Cell(Factor, 1), "94.87500");
    EXPECT_EQ(Cell(Method, 1), "");
    EXPECT_EQ(grid_.Cells(Description, 2), "House - Disposal");
    EXPECT_EQ(Cell(CanDefer, 2), "Yes");
    EXPECT_EQ(Cell(DeferAuto, 2), "Yes");
    EXPECT_EQ(Cell(NetGain, 2), "0");
    grid_.SetCells(OtherApplied, 2, QStringLiteral("3"));
    table_.Recalculate();
    EXPECT_EQ(Cell(OtherApplied, 2), "");

    // All choices, then Next's write-back and schedule.
    table_.MakeAllChoices();
    EXPECT_EQ(Cell(Method, 1), "Discount");
    EXPECT_EQ(Cell(NetGain, 1), "2000.00");
    EXPECT_EQ(table_.netGainText, "$2,000");
    table_.StoreChoices();
    table_.WriteSchedule();
    LoadWorksheetFromList(WorksheetList(kKindShares), 1);
    EXPECT_EQ(GetFieldStr(kMethodField), "Discount");
    EXPECT_EQ(GetFieldStr(kDeferralField), "");
    const QStringList *applied = GetFieldLst(kLossesAppliedField);
    ASSERT_TRUE(applied);
    ASSERT_EQ(applied->size(), 34);
    EXPECT_EQ(applied->at(0), "Losses Applied");
    EXPECT_EQ(applied->at(2), "0");
    EXPECT_EQ(applied->at(5), " ");
    EXPECT_EQ(GetFieldVal(1135, false), 4000);
    LoadWorksheetFromList(WorksheetList(kKindSchedule), 1);
    EXPECT_EQ(GetFieldStr(710), kScheduleName);
    for (int f : {724, 733, 1109, 1112})
        EXPECT_EQ(GetFieldVal(f, false), 4000) << f;
    for (int f : {1115, 1126, 1129, 1131})
        EXPECT_EQ(GetFieldVal(f, false), 2000) << f;
    EmptyCurrentWorksheetFields();
    EXPECT_EQ(GetFieldVal(1578, false), 2000);
    EXPECT_EQ(GetFieldVal(1579, false), 4000);
}

TEST_F(ChoiceTableTest, Schedule)
{
    using namespace cgt;
    struct Case {
        const char *name;
        std::vector<TRow> rows;
        long double priorOther;
        std::function<void()> adjust;
        std::vector<std::pair<int, long double>> expect;
    };
    const Case cases[] = {
        {"one non-active discount row",
         {{"SN", "", "1001"}},
         0,
         nullptr,
         {{712, 1001}, {733, 1001}, {1106, 1001}, {1114, 501}, {1126, 501}, {1129, 500}, {1131, 500}, {1578, 500}}},
        {"losses only",
         {{"SN", "", "", "", "300"}, {"A", "", "", "", "40"}},
         25,
         nullptr,
         {{732, 0}, {733, 0}, {734, 0}, {735, 300}, {737, 40}, {738, 340}, {1579, 0}, {1132, 40}, {1133, 325}, {175, 365}}},
        {"other losses split between the years",
         {{"SN", "", "", "", "250"}, {"SN", "200"}, {"SN", "", "400"}},
         50,
         [this] {
             grid_.SetCells(OtherApplied, 2, QStringLiteral("200"));
             grid_.SetCells(OtherApplied, 3, QStringLiteral("100"));
         },
         {{739, 200}, {740, 50}, {742, 250}, {743, 0}, {744, 50}, {746, 50}, {1101, 200}, {1102, 100}}},
        {"a deferred row adds nothing",
         {{"SN", "300", "", "", "", "Yes", "Yes"}},
         0,
         nullptr,
         {{711, 0}, {732, 0}, {1105, 0}, {1131, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.rows);
        table_.currentCollectable = table_.currentOther = 0;
        for (int r = 1; r < grid_.RowCount(); ++r)
            (Cell(Type, r) == "A" ? table_.currentCollectable : table_.currentOther) += StrToFloatOrDefault(Cell(Loss, r), 0);
        table_.priorCollectable = 0;
        table_.priorOther = c.priorOther;
        if (c.adjust)
            c.adjust();
        table_.Recalculate();
        table_.WriteSchedule();
        const long double gain = GetFieldVal(1578, false), gains = GetFieldVal(1579, false), losses = GetFieldVal(175, false);
        LoadWorksheetFromList(WorksheetList(kKindSchedule), 1);
        for (const auto &[field, value] : c.expect) {
            const long double got = field == 1578 ? gain : field == 1579 ? gains : field == 175 ? losses : GetFieldVal(field, false);
            EXPECT_EQ(got, value) << field;
        }
        EmptyCurrentWorksheetFields();
    }
}

}  // namespace
}  // namespace dulo
