// Attributed personal services income and reportable fringe benefits: the
// questions and the two payment summary tables.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Traced: tax of 500 on income of 1000 passes and 501 is refused, and tax 0 on income 1 also
// passes. The text holds \r\n line breaks that must match exactly.
const QString kHalf = QStringLiteral(
    "The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income shown.\r\nCheck your payment "
    "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.");
// Asked on Next for an amount of 3737 but not for 3738 or 0, and not on Prev. Yes continues and No
// stays on 1202.
const QString kSmallAmount = QStringLiteral(
    "Check the amounts you have entered as reportable. Grossed-up taxable values of fringe benefits less than "
    "$3,738 from a particular employer are not required to be reported. If the amounts entered are correct click "
    "Yes to continue or else click No to make a correction.");

// Builds one row of table 102 from ABN, name, attributed PSI and tax withheld. The last two
// columns are always N and 3, and the row ends with a newline.
QString PsiRow(const char *abn, const char *name, const char *psi, const char *tax)
{
    return QStringLiteral("102 | %1 | %2 | %3 | %4 | N | 3 |\n").arg(abn, name, psi, tax);
}

TEST_F(ScreenFlowTest, AttributedPersonalServicesIncome)
{
    // Declining the data-exists question at 1101 keeps the row and both totals and still moves to
    // 1201. A passing row's income goes to 386 and its tax to 385.
    const TFlowCase cases[] = {
        {"Yes to the table", "", 1101, "Yes", 1102, "", {}},
        {"No with data, declined", PsiRow("", "Acme", "1000", "100") + "385 = 100\n386 = 1000\n", 1101,
         "answer No; No", 1201, "385 = 100; 386 = 1000; 102 | | Acme | 1000 | 100 | N | 3 |", {kDataExists}},
        {"No with data, accepted", PsiRow("", "Acme", "1000", "100") + "385 = 100\n386 = 1000\n", 1101,
         "answer Yes; No", 1201, "385 = empty; 386 = empty; 102 =", {kDataExists}},
        {"tax half the income", PsiRow("51824753556", "Acme", "1000", "500"), 1102, "Next", 1201,
         "385 = 500; 386 = 1000", {}},
        {"tax above half the income", PsiRow("51824753556", "Acme", "1000", "501"), 1102, "Next", 1102, "",
         {kHalf}},
        {"income 1, tax 0", PsiRow("", "Acme", "1", "0"), 1102, "Next", 1201, "386 = 1; 385 = 0", {}},
        {"only a business number", PsiRow("51824753556", "", "", ""), 1102, "Next", 1201, "102 =", {}},
        {"income without tax", PsiRow("", "Acme", "1000", ""), 1102, "Next", 1102, "",
         {"You have entered an amount in the 'Attributed PSI' column without showing an amount of tax withheld.\r\n"
          "Enter the amount of tax withheld as shown on your payment summary. If no tax was withheld,\r\nenter '0' in "
          "the 'Tax withheld' column."}},
        {"name without amounts", PsiRow("", "Acme", "", ""), 1102, "Next", 1102, "",
         {"All columns (other than ABN) must be completed."}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // Emptying the income empties its tax withheld.
    Preset(PsiRow("", "Acme", "1000", "100"));
    ShowFresh(1102);
    QCoreApplication::processEvents();
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    grid->setFocus();
    // Column 2 holds the PSI amount and column 3 the tax withheld, in PsiRow's column order.
    grid->FocusCell(2, 1, true);
    QCoreApplication::processEvents();
    QLineEdit *editor = grid->InplaceEditor();
    ASSERT_TRUE(editor);
    // Selecting all and deleting empties the cell, and Return commits the change, after which the
    // tax cell is checked.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->Cells(3, 1), "");
}

TEST_F(ScreenFlowTest, ReportableFringeBenefits)
{
    // A fringe benefit row of table 403: employer name and amount, then N and 3.
    const QString row = QStringLiteral("403 | Acme | %1 | N | 3 |\n");
    // Two employers of 5000 and 4000 give 126 = 9000.
    const TFlowCase cases[] = {
        {"Yes to the table", "", 1201, "Yes", 1202, "", {}},
        {"No with data, accepted", row.arg("5000") + "126 = 5000\n", 1201, "answer Yes; No", 1301,
         "126 = empty; 403 =", {kDataExists}},
        {"3737 asked, Yes", row.arg("3737"), 1202, "answer Yes; Next", 1301, "126 = 3737", {kSmallAmount}},
        {"3737 asked, No", row.arg("3737"), 1202, "answer No; Next", 1202, "", {kSmallAmount}},
        {"3738 not asked", row.arg("3738"), 1202, "Next", 1301, "126 = 3738", {}},
        {"0 not asked", row.arg("0"), 1202, "Next", 1301, "126 = 0", {}},
        {"going back not asked", row.arg("3737"), 1202, "Prev", 1201, "", {}, {1201}},
        {"two employers totalled", row.arg("5000") + "403 | Bcme | 4000 | N | 3 |\n", 1202, "Next", 1301,
         "126 = 9000", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // Leaving a small amount asks; No puts the cursor back in the cell.
    Preset(row.arg("5000"));
    ShowFresh(1202);
    QCoreApplication::processEvents();
    // The No answer is set before the question comes up, so it is given when leaving the cell
    // asks.
    dialogs_.answer(mrNo);
    EXPECT_TRUE(Step("cell XGrid1 1 1 3737").isEmpty());
    auto *grid = Control<TXGrid>("XGrid1");
    // Moving to row 2 leaves the 3737 cell, which raises the small-amount question.
    grid->FocusCell(0, 2, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs_.texts(), QStringList{kSmallAmount});
    // After No the cursor is back in column 1, row 1, the cell holding 3737.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(ScreenFlowTest, AttributedPSIAndFringeBenefitPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {1101, "TQ08_11"}, {1102, "TQ08_12"}, {1201, "TQ08_01"}, {1202, "TQ08_02"}};
    for (auto [page, cls] : pages) {
        // Each page is shown on empty data, so no earlier preset carries over.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
