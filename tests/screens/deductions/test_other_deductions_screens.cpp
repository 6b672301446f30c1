// Interest and dividend deductions, gifts, tax affairs, film incentives, the
// deductible amount of foreign pensions and other deductions: the questions,
// the tables' totals and their checks.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
const QString kTooLarge =
    QStringLiteral("Deductible amount cannot be greater than the amount received less deductions.");
const QString kNoType = QStringLiteral("Expense type for other deductions required.");

TEST_F(ScreenFlowTest, InterestGiftsTaxAffairsAndFilmFlow)
{
    const QString d7 = QStringLiteral("830 | Fees | 40\n89 = 40\n");
    const TFlowCase cases[] = {
        {"no interest or dividends asks for a zero", "", 4201, "Yes", 4202, "", {}},
        {"an entered zero interest still asks", "73 = 0.0011\n", 4201, "Yes", 4202, "", {}},
        {"interest shown goes to the table", "73 = 100\n", 4201, "Yes", 4203, "", {}},
        {"Yes inserts the entered zeros", "", 4202, "Yes", 4203, "73 = 0.0011; 75 = 0.0011; 76 = empty", {}},
        {"No empties the deductions without asking", d7, 4202, "No", 4301, "830 = empty; 89 = empty", {}},
        {"the table's total, a half to even", "73 = 100\n830 | Fees | 40.5\n830 | Interest | 60\n", 4203, "Next",
         4301, "89 = 100", {}},
        // The grid takes the focus in its first column, so the first step
        // types there; the amount then goes into a row without a description.
        {"an amount without a description is emptied", "73 = 100\n830 | Fees | 10\n", 4203,
         "cell XGrid1 0 1 Fees; cell XGrid1 1 2 40; Next", 4301, "89 = 10", {}},
        {"D7 No with data", d7, 4201, "answer Yes; No", 4301, "830 = empty; 89 = empty", {kDataExists}},
        {"D8 No goes to D9", "", 4301, "No", 4501, "", {}},
        {"gifts totalled", "", 4302, "cell XGrid1 0 1 Charity; cell XGrid1 1 1 25; Next", 4501, "90 = 25", {}},
        {"D8 No with data", "459 | Charity | 25 |\n90 = 25\n", 4301, "answer Yes; No", 4501,
         "459 = empty; 90 = empty", {kDataExists}},
        {"tax affairs totalled", "", 4501, "Yes; cell XGrid1 0 1 Agent; cell XGrid1 1 1 150; Next", 4601,
         "93 = 150; 461 | Agent | 150", {}},
        {"film incentives not rounded", "510 | Film | 10.5\n", 4601, "Yes; Next", 4701, "210 = 10.5", {}},
        {"D10 No with data", "510 | Film | 10 \n210 = 10\n", 4601, "answer No; No", 4701, "210 = 10",
         {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignPensionDeductionFlow)
{
    const QString pension = QStringLiteral("189 = 1000\n442 | Pension | P | 1000 | 200 | 0 |\n");
    const TFlowCase cases[] = {
        {"no foreign pension income", "211 = 50\n", 4701, "Yes", 4703, "211 = empty", {}},
        {"the notice moves on", "", 4703, "Next", 4801, "", {}},
        {"pension income shows the pensions", pension, 4701, "Yes", 4702, "", {}},
        {"the deductible amount", pension, 4702, "cell XGrid1 5 1 300; Next", 4801,
         "211 = 300; 442 | Pension | P | 1000 | 200 | 0 | 300", {}},
        {"above received less deductions", pension, 4702, "answer OK; cell XGrid1 5 1 900; Next", 4801,
         "211 = 0", {kTooLarge}},
        {"No empties the deduction", "211 = 50\n", 4701, "answer Yes; No", 4801, "211 = empty", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignPensionTableFollowsItsRows)
{
    Preset(QStringLiteral("442 | A | P | 10 | 0 | 0 |\n442 | B | A | 20 | 0 | 0 |\n"));
    ShowFresh(4702);
    auto *grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->height(), 130);
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(grid->ColumnIsReadOnly(c)) << c;
    EXPECT_FALSE(grid->ColumnIsReadOnly(5));
    EXPECT_FALSE(grid->RowAutoInc);

    Preset(QStringLiteral("442 | A | P | 10 | 0 | 0 |\n"));
    ShowFresh(4702);
    grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->height(), 2 * 22 + 65);
}

TEST_F(ScreenFlowTest, OtherDeductionsFlow)
{
    const TFlowCase cases[] = {
        {"Yes to the table", "", 5001, "Yes", 5002, "", {}},
        {"one claim gives its description", "", 5002,
         "cell ExpensesXGrid 0 1 Premiums; cell ExpensesXGrid 1 1 I; cell ExpensesXGrid 2 1 500; Next", 5101,
         "215 = \"Premiums\"; 217 = 500; 2061 = 500; 2053 = 500", {}},
        {"two claims go to the attachments", "", 5002,
         "cell ExpensesXGrid 0 1 Premiums; cell ExpensesXGrid 1 1 I; cell ExpensesXGrid 2 1 500; "
         "cell ExpensesXGrid 0 2 Other; cell ExpensesXGrid 1 2 O; cell ExpensesXGrid 2 2 100; Next",
         5101, "215 = \"See Attachments\"; 217 = 600; 2061 = 500; 2053 = 500", {}},
        {"a row without a type", "", 5002,
         "cell ExpensesXGrid 0 1 Premiums; cell ExpensesXGrid 2 1 500; answer OK; Next", 5002, "217 = empty",
         {kNoType}},
        {"a row without a type also going back", "462 | Premiums | | 500\n", 5002, "answer OK; Prev", 5002, "",
         {kNoType}, {5001}},
        {"a row without an amount", "462 | Premiums | O |\n", 5002, "answer OK; Next", 5002, "",
         {QStringLiteral("Amount of other deductions required.")}},
        {"leaving an empty description empties its row", "462 | | O | 50\n", 5002,
         "cell ExpensesXGrid 0 1 \"\"; Next", 5101, "217 = 0; 215 = empty", {}},
        {"the election expenses", "", 5002, "type TaxEdit1 75; Next", 5101, "216 = 75", {}},
        {"No with data", "462 | Premiums | I | 500\n217 = 500\n216 = 10\n", 5001, "answer Yes; No", 5101,
         "462 = empty; 217 = empty; 216 = empty", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, OtherDeductionsCheckSelectsTheMissingCell)
{
    Preset(QStringLiteral("462 | Premiums | | 500\n"));
    ShowFresh(5002);
    dialogs_.answer(mrOk);
    EXPECT_EQ(Step("Next"), "");
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), 5002);
    EXPECT_EQ(dialogs_.texts(), QStringList{kNoType});
    auto *grid = Control<TXGrid>("ExpensesXGrid");
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    const QString hint = Control<TTaxEdit>("TaxEdit1")->toolTip();
    EXPECT_TRUE(hint.startsWith("Enter the total of your allowable election expenses.")) << hint.toStdString();
    EXPECT_FALSE(hint.contains("<@")) << hint.toStdString();
}

TEST_F(ScreenFlowTest, OtherDeductionPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {
        {4201, "TQ29_01"}, {4202, "TQ29_02a"}, {4203, "TQ29_02"}, {4301, "TQ30_01"}, {4302, "TQ30_02"},
        {4501, "TQ32_01"}, {4502, "TQ32_02"},  {4601, "TQ27_01"}, {4602, "TQ27_02"}, {4701, "TQ31_03"},
        {4702, "TQ31_04"}, {4703, "TQ31_05"},  {5001, "TQ33_01"}, {5002, "TQ33_02"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QString::fromLatin1(cls));
    }
}

}  // namespace
}  // namespace dulo
