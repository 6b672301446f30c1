// T13: the entrepreneurs tax offset: the way through the pages by the sole
// trader and partnership and trust tests, the entity tables rebuilt from item
// 13, the checks of the figures and the qualifying entities recorded.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/offsets/EntrepreneursOffsetScreens.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// One row of the partnership (15 cells) or trust (13 cells) table of item 13.
QString EntityRow(int field, const QString &name, const QString &amount)
{
    QString row = QString::number(field) + QStringLiteral(" | ") + name + QStringLiteral(" | ") + amount;
    const int width = field == 894 ? 15 : 13;
    for (int c = 2; c < width; ++c)
        row += QStringLiteral(" |");
    return row + QLatin1Char('\n');
}
QString Partnership(const QString &name, const QString &amount = QStringLiteral("1000"))
{
    return EntityRow(894, name, amount);
}
QString TrustRow(const QString &name, const QString &amount = QStringLiteral("1000"))
{
    return EntityRow(895, name, amount);
}

// Business income of item 15 (163 as the recompute works it out from 285).
const QString kSoleTrader = QStringLiteral("163 = 1000\n285 = 1000\n274 = \"Plumbing\"\n");
using test::kDataExists;
const QString kOffsetIntegrity = QStringLiteral(
    "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next question.");
const QString kZeroTurnover = QStringLiteral(
    "Aggregated turnover must be greater than zero. For sole traders who are not grouped, this equals your small "
    "business entity turnover.\r\nSee the hyperlink on this page for further information about aggregated "
    "turnover.");
const QString kCellZero = QStringLiteral(
    "Aggregated turnover must be greater than zero. Click More\r\nfor further information about aggregated "
    "turnover.");
const QString kDeleteSoleTrader = QStringLiteral(
    "You have previously answered Yes at this screen and entered sole trader details\r\nat this item.  Are you "
    "sure you wish to delete this information?");

TEST_F(ScreenFlowTest, EntrepreneursOffsetFlow)
{
    const QString sole = kSoleTrader;
    const QString partnership = Partnership(QStringLiteral("Alpha Partners"));
    const QString answeredYes = partnership + "2110 | Partnership | Alpha Partners | YES\n";
    const TFlowCase cases[] = {
        // 6551
        {"Yes without business or distribution income", "2116 = 2\n2120 = 5000\n", 6551, "Yes", 6557,
         "2116 = 1; 2120 = empty", {}},
        {"Yes with a sole trader", sole, 6551, "Yes", 6552, "2116 = empty", {}},
        {"Yes with a partnership only", partnership, 6551, "Yes", 6552, "", {}},
        {"No declined keeps the data", sole + "2120 = 5000\n2109 | 5000 | 1000 | S\n", 6551, "answer No; No", 6601,
         "2120 = 5000; 2109 | 5000 | 1000 | S", {kDataExists}},
        {"No accepted empties the item", sole + "2120 = 5000\n2109 | 5000 | 1000 | S\n", 6551, "answer Yes; No",
         6601, "2120 = empty; 2109 = empty", {kDataExists}},
        // 6552
        {"both tests lead to the sole trader question", sole + partnership, 6552, "Next", 6558, "", {}},
        {"the sole trader test alone", sole, 6552, "Next", 6553, "", {}},
        {"partnerships alone empty the sole trader", partnership + "2121 = 4000\n", 6552, "Next", 6554,
         "2121 = empty", {}},
        // 6553
        {"sole trader over the limit", sole, 6553,
         "type STSGroupTurnoverTaxEdit 80000; type STSAnnualTurnoverTaxEdit 60000; Next", 6557,
         "2116 = 3; 2120 = 80000; 2121 = 60000", {}},
        {"sole trader under the limit", sole, 6553,
         "type STSGroupTurnoverTaxEdit 74999; type STSAnnualTurnoverTaxEdit 60000; Next", 6556,
         "2119 = \"Plumbing\"; 2123 = 60000; 2114 | Plumbing | Sole trader | 74999 | 60000 | 0.00;"
         "2109 | 74999 | 60000 | S; 2105 = 74999; 2107 = 60000; 2108 = \"S\"",
         {}},
        {"aggregated turnover blank", sole, 6553, "type STSAnnualTurnoverTaxEdit 60000; Next", 6553, "",
         {"Aggregated turnover must be completed to proceed."}},
        {"aggregated turnover typed as 0", sole, 6553,
         "type STSGroupTurnoverTaxEdit 0; type STSAnnualTurnoverTaxEdit 60000; Next", 6553, "", {kZeroTurnover}},
        {"small business entity turnover blank", sole, 6553, "type STSGroupTurnoverTaxEdit 5000; Next", 6553, "",
         {"Small business entity turnover must be completed to proceed."}},
        {"turnover below the business income", sole, 6553,
         "type STSGroupTurnoverTaxEdit 5000; type STSAnnualTurnoverTaxEdit 999; Next", 6553, "",
         {"The small business entity turnover you entered is less than the net business income you declared in "
          "your return.\r\nCheck that you have entered the correct amount."}},
        {"deductions above the turnover give an entered zero", sole, 6553,
         "type STSGroupTurnoverTaxEdit 20000; type STSAnnualTurnoverTaxEdit 20000; "
         "type AllowableDeductionsTaxEdit 25000; Next",
         6556, "2123 = 0.0011", {}},
        {"a sole trader with partnerships goes on to them", sole + partnership + "2110 | Partnership | X | NO\n",
         6553, "type STSGroupTurnoverTaxEdit 90000; type STSAnnualTurnoverTaxEdit 60000; Next", 6554,
         "2110 | Partnership | Alpha Partners | ", {}},
        // 6554
        {"a partnership answered NO and no sole trader", partnership + "2121 = 4000\n2112 | Partnership | A | 1 | 2\n",
         6554, "cell EntitiesXGrid 2 1 NO; Next", 6557,
         "2116 = 4; 2121 = empty; 2112 = empty; 2111 = no; 2110 | Partnership | Alpha Partners | NO", {}},
        {"NO with a sole trader over the limit", partnership + "2380 = yes\n2120 = 80000\n", 6554,
         "cell EntitiesXGrid 2 1 NO; Next", 6557, "2116 = 3; 2120 = 80000", {}},
        {"NO with a sole trader under the limit", partnership + "2380 = yes\n2120 = 70000\n163 = 10\n", 6554,
         "cell EntitiesXGrid 2 1 NO; Next", 6556, "2120 = 70000", {}},
        {"a YES answer", partnership, 6554, "cell EntitiesXGrid 2 1 YES; Next", 6555, "2111 = yes", {}},
        {"an entity without an answer", partnership + TrustRow(QStringLiteral("Beta Trust")) + "2112 | Trust | B | 1 | 2\n",
         6554, "cell EntitiesXGrid 2 1 NO; Next", 6554, "2112 | Trust | B | 1 | 2",
         {"You must indicate for all entities in the table whether they are small business entities."}},
        // 6555
        {"a partnership turnover of 0 refused at the cell", answeredYes, 6555, "cell STSEntitiesXGrid 2 1 500; cell STSEntitiesXGrid 3 1 0; Next",
         6555, "", {kCellZero}},
        {"figures missing", answeredYes, 6555, "cell STSEntitiesXGrid 2 1 500; Next", 6555, "",
         {"Net small business income and aggregated turnover must be completed for all partnerships and trusts "
          "before you can proceed."}},
        {"an entity under the limit", answeredYes, 6555,
         "cell STSEntitiesXGrid 2 1 500; cell STSEntitiesXGrid 3 1 60000; Next", 6556,
         "2112 | Partnership | Alpha Partners | 500 | 60000;"
         "2114 | Alpha Partners | Partnership | 60000 | 500 | 0.00;"
         "2109 | 60000 | 500 | P",
         {}},
        {"every entity over the limit", answeredYes, 6555,
         "cell STSEntitiesXGrid 2 1 500; cell STSEntitiesXGrid 3 1 75000; Next", 6557, "2116 = 3", {}},
        // 6556, 6557
        {"results lead to the next item", answeredYes, 6556, "Next", 6601, "2124 = no", {}},
        {"not entitled leads to the next item", "2116 = 3\n2115 = 10\n2109 | 1 | 2 | S\n", 6557, "Next", 6601,
         "2115 = empty; 2109 = empty", {}},
        // 6558
        {"Yes to the sole trader question", "", 6558, "Yes", 6553, "2380 = yes", {}},
        {"No without figures", "2380 = yes\n", 6558, "No", 6554, "2380 = no", {}},
        {"No after figures, declined", "2380 = yes\n2120 = 50000\n2121 = 40000\n", 6558, "answer No; No", 6558,
         "2380 = yes; 2120 = 50000; 2121 = 40000", {kDeleteSoleTrader}},
        {"No after figures, accepted", "2380 = yes\n2120 = 50000\n2121 = 40000\n", 6558, "answer Yes; No", 6554,
         "2380 = no; 2120 = empty; 2121 = empty", {kDeleteSoleTrader}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, EntrepreneursPrevFromTheIntroduction)
{
    const QList<int32_t> before = {6510, 6551};
    // With data the page stays and the history is as it was.
    ASSERT_THAT(RunFlow({"Prev with data", "2110 | Partnership | A | YES\n", 6552, "Prev", 6552, "",
                         {kOffsetIntegrity}, before}),
                IsEmpty());
    EXPECT_EQ(InterviewHistory, QList<int32_t>({6510, 6551, 6552}));
    EXPECT_FALSE(FrameWnd->GoingBack);
    // Next still works afterwards.
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 6554);

    EXPECT_THAT(RunFlow({"Prev without data", "", 6552, "Prev", 6551, "", {}, before}), IsEmpty());
}

TEST_F(ScreenFlowTest, EntrepreneursSoleTraderBoxes)
{
    Preset(kSoleTrader);
    ShowFresh(6553);
    auto *deductions = Control<TTaxEdit>("AllowableDeductionsTaxEdit");
    auto *net = Control<TTaxEdit>("NetIncomeTaxEdit");
    auto *attention = Control<TTextLbl>("AttentionTextTextLbl");
    EXPECT_EQ(Control<TTaxEdit>("NameTaxEdit")->text(), "Plumbing");
    EXPECT_FALSE(deductions->isEnabled());

    EXPECT_TRUE(Step("type STSAnnualTurnoverTaxEdit 20000").isEmpty());
    EXPECT_TRUE(deductions->isEnabled());
    EXPECT_EQ(attention->CurrentSection(), 2);
    EXPECT_TRUE(attention->isVisible());
    EXPECT_TRUE(Step("type AllowableDeductionsTaxEdit 5000").isEmpty());
    EXPECT_EQ(net->text(), "15000");
    EXPECT_EQ(attention->CurrentSection(), 3);
    EXPECT_TRUE(Step("type AllowableDeductionsTaxEdit 25000").isEmpty());
    EXPECT_EQ(net->text(), "0");
    EXPECT_TRUE(Step("type STSGroupTurnoverTaxEdit 1").isEmpty());
    EXPECT_EQ(attention->CurrentSection(), 1);
    Control<TTaxEdit>("NameTaxEdit")->setFocus();
    EXPECT_FALSE(attention->isVisible());

    EXPECT_TRUE(Step("type STSAnnualTurnoverTaxEdit \"\"").isEmpty());
    EXPECT_EQ(net->text(), "");
    EXPECT_FALSE(deductions->isEnabled());
}

TEST_F(ScreenFlowTest, EntrepreneursEntityTablesKeepEarlierAnswers)
{
    // The partnership of no amount is left out; the trust that has gone
    // takes its answer with it; an answer goes with its type and name.
    Preset(Partnership("Alpha") + Partnership("Nil", "0") + TrustRow("Alpha") + TrustRow("Beta") +
           "2110 | Partnership | Alpha | YES\n2110 | Trust | Gone | NO\n2110 | Trust | Beta | no\n"
           "2112 | Partnership | Alpha | 100 | 2000\n2112 | Trust | Beta | 5 | 6\n");
    RebuildEntityAnswers();
    EXPECT_THAT(Expect("2110 | Partnership | Alpha | YES; 2110 | Trust | Alpha | ; 2110 | Trust | Beta | no"),
                IsEmpty());
    // Figures go with the entities answered Yes, found by name.
    RebuildEntityFigures();
    EXPECT_THAT(Expect("2112 | Partnership | Alpha | 100 | 2000; 2112 | Trust | Alpha | | "), IsEmpty());

    Preset(Partnership("Alpha") + TrustRow("Beta"));
    ShowFresh(6554);
    ASSERT_EQ(ShownClass(), "TQEntrepreneurs03");
    auto *grid = Control<TXGrid>("EntitiesXGrid");
    EXPECT_EQ(grid->Cells(1, 1), "Alpha");
    EXPECT_EQ(grid->Cells(0, 2), "Trust");
    // Prev with no answer given empties the table.
    InterviewHistory = {6552, 6554};
    EXPECT_TRUE(Step("Prev").isEmpty());
    EXPECT_TRUE(FieldIsEmpty(2110));
}

TEST_F(ScreenFlowTest, EntrepreneursQualifyingEntities)
{
    QString results;
    for (int i = 1; i <= 26; ++i)
        results += QStringLiteral("2114 | Entity %1 | Trust | %2 | 100 | \n").arg(i).arg(1000 + i);
    // Rows over the limit or without income do not qualify.
    Preset("2114 | Big | Partnership | 75000 | 100 | \n2114 | Loss | Partnership | 100 | 0 | \n" + results +
           "2105 = 1\n");
    RecordQualifyingEntities();
    ASSERT_TRUE(GetFieldLst(2109));
    ASSERT_TRUE(GetFieldLst(2125));
    EXPECT_EQ(GetFieldLst(2109)->size(), 75);
    EXPECT_EQ(GetFieldLst(2109)->mid(0, 3), QStringList({"1001", "100", "T"}));
    EXPECT_EQ(*GetFieldLst(2125), QStringList({"1026", "100", "T"}));
    EXPECT_THAT(Expect("2105 = 1001; 2107 = 100; 2108 = \"T\""), IsEmpty());

    Preset("2114 | Big | Partnership | 80000 | 100 | \n2105 = 1\n2108 = \"P\"\n");
    RecordQualifyingEntities();
    EXPECT_THAT(Expect("2105 = empty; 2108 = empty; 2109 = empty; 2125 = empty"), IsEmpty());
}

TEST_F(ScreenFlowTest, EntrepreneursResultsShowEachOffset)
{
    Preset("2 = yes\n163 = 30000\n285 = 30000\n661 = 5000\n2380 = yes\n2119 = \"Plumbing\"\n2120 = 40000\n2123 = 30000\n" +
           Partnership("Alpha", "20000") + "2112 | Partnership | Alpha | 20000 | 60000\n");
    ShowFresh(6556);
    ASSERT_EQ(ShownClass(), "TQEntrepreneurs07");
    auto *grid = Control<TXGrid>("OffsetXGrid");
    EXPECT_EQ(grid->Cells(0, 1), "Plumbing");
    EXPECT_EQ(grid->Cells(1, 2), "Partnership");
    const long double sole = StrToFloatOrDefault(grid->Cells(4, 1), 0);
    const long double partnership = StrToFloatOrDefault(grid->Cells(4, 2), 0);
    EXPECT_GT(sole, 0);
    EXPECT_GT(partnership, 0);
    EXPECT_NEAR(double(GetFieldVal(2115, false)), double(sole + partnership), 0.001);
    QString text;
    auto *total = Control<TTextLbl>("TotalTaxOffsetTextLbl");
    total->OnScreenTag(total, 2115, text);
    EXPECT_EQ(text, FormatCurrency(GetFieldVal(2115), 2));
    EXPECT_EQ(GetFieldLst(2109)->size(), 6);
}

TEST_F(ScreenFlowTest, EntrepreneursPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {6551, "TQEntrepreneurs01"}, {6552, "TQEntrepreneurs02"}, {6553, "TQEntrepreneurs05"},
        {6554, "TQEntrepreneurs03"}, {6555, "TQEntrepreneurs06"}, {6556, "TQEntrepreneurs07"},
        {6557, "TQEntrepreneurs08"}, {6558, "TQEntrepreneurs09"}};
    for (auto [page, name] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), name) << page;
        EXPECT_EQ(FrameWnd->CurrentScreen()->windowTitle(), "T13 – Tax offsets – Entrepreneurs tax offset") << page;
    }
    // The not-entitled page shows the reason's section, 0 for one out of range.
    for (auto [reason, section] : {std::pair{1, 1}, {4, 4}, {9, 0}}) {
        Preset(QStringLiteral("2116 = %1\n").arg(reason));
        ShowFresh(6557);
        EXPECT_EQ(Control<TTextLbl>("InformationTextLbl")->CurrentSection(), section) << reason;
    }
}

}  // namespace
}  // namespace dulo
