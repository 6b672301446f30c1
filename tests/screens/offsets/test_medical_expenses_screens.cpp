// T9: the net medical expenses question, the non-resident's page and the
// expenses table with its offset.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "screens/offsets/MedicalExpensesScreens.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

QString Expense(const QString &description, const QString &gross, const QString &refund = QString())
{
    return QStringLiteral("500 | %1 | %2 | %3 | | N | 3\n").arg(description, gross, refund);
}

using test::kDataExists;

TEST_F(ScreenFlowTest, MedicalExpensesOffsetOnScreenAndAtTheRecompute)
{
    const std::pair<const char *, long double> totals[] = {
        {"1000", 0}, {"1500", 0}, {"1502", 0}, {"1503", 1}, {"1502.5", 0}, {"2000", 100}, {"1512.5", 2}};
    for (auto [gross, offset] : totals) {
        // Split over two rows, one of them with a refund.
        const long double total = QString::fromLatin1(gross).toDouble();
        Preset(Expense("Doctor", QString::number(double(total - 400))) + Expense("Dentist", "500", "100"));
        ShowFresh(6302);
        EXPECT_EQ(GetFieldVal(221), offset) << gross;
        EXPECT_TRUE(Step("Next").isEmpty());
        EXPECT_EQ(Shown(), 6401);
        RecalculateReturnToFixedPoint();
        EXPECT_EQ(GetFieldVal(221), offset) << gross << " after the recompute";
    }
    EXPECT_EQ(MedicalExpensesOffset(1503), 1);
    EXPECT_EQ(MedicalExpensesOffset(-20), 0);
}

TEST_F(ScreenFlowTest, MedicalExpensesFlow)
{
    const QString rows = Expense("Doctor", "2000");
    const TFlowCase cases[] = {
        {"Yes", "", 6301, "Yes", 6302, "2118 = 1", {}},
        {"No with rows, declined: kept, on to the next section", rows + "221 = 100\n", 6301, "answer No; No", 6401,
         "500 | Doctor | 2000 | | | N | 3; 221 = 100", {kDataExists}},
        {"No with rows, accepted", rows + "221 = 100\n", 6301, "answer Yes; No", 6401, "500 = empty; 221 = empty",
         {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, MedicalExpensesTableStoresSourceCodes)
{
    Preset(Expense("Doctor", "2000") + "500 | Chemist | 10 | | | Y | 0\n");
    ShowFresh(6302);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(5, 1), "PRE-FILL");
    EXPECT_EQ(grid->Cells(5, 2), "MANUAL");
    EXPECT_TRUE(Step("Next").isEmpty());
    const QStringList *rows = GetFieldLst(500);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 12);
    EXPECT_EQ((*rows)[0], "Chemist");
    EXPECT_EQ((*rows)[5], "0");
    EXPECT_EQ((*rows)[11], "3");
    EXPECT_EQ(GetFieldVal(221), 102);
}

TEST_F(ScreenFlowTest, MedicalExpensesNonResidentSeesTheirPage)
{
    Preset("3 = yes\n221 = 50\n");
    ShowFresh(6301);
    EXPECT_EQ(Shown(), 6303);
    EXPECT_EQ(ShownClass(), "TQ40_02");
    EXPECT_TRUE(FieldIsEmpty(221));
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 6406);   // the next section's page for a non-resident

    Preset(QString());
    ShowFresh(6301);
    EXPECT_EQ(ShownClass(), "TQT8_01");
    ShowFresh(6302);
    EXPECT_EQ(ShownClass(), "TQ40_01");
}

TEST_F(ScreenFlowTest, MedicalExpensesTypedRows)
{
    Preset(QString());
    ShowFresh(6302);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    QCoreApplication::processEvents();
    // An amount in a row without a description is emptied at once.
    EXPECT_TRUE(Step("cell XGrid1 1 1 100").isEmpty());
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(3, 1), "");
    // A described row gets its flag and source once another cell is entered.
    EXPECT_TRUE(Step("cell XGrid1 0 1 Doctor").isEmpty());
    EXPECT_TRUE(Step("cell XGrid1 1 1 1800").isEmpty());
    grid->FocusCell(2, 1, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(4, 1), "N");
    EXPECT_EQ(grid->Cells(5, 1), "MANUAL");
    EXPECT_EQ(grid->Cells(3, 1).trimmed(), "1800");
    EXPECT_EQ(GetFieldVal(221), 60);

    // A click in the net column of the last row leaves the screen working.
    const int last = grid->RowCount() - 1;
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(3, last).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), 6302);
    EXPECT_LT(grid->Row(), grid->RowCount());
    EXPECT_NE(grid->Col(), 3);
    EXPECT_TRUE(Step("cell XGrid1 0 2 Chemist").isEmpty());
}

}  // namespace
}  // namespace dulo
