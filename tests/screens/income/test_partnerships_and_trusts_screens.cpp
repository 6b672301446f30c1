// Partnerships and trusts: the questions, the tables shown step by step, the
// net income from working and the additional information on credits for tax
// paid by the trustee.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// This question follows a Yes to the data-exists question on 1502.
const QString kTrustItem16 = QStringLiteral(
    "Data exists for item 16 – Deferred non-commercial business losses.\r\rDo you want to delete the data for that "
    "item as well?\r\rIf you click 'Yes', all data for item 16 will be cleared.");
// This message is shown when Next is pressed on 1511 with the income from working column left
// empty.
const QString kWorkIncome = QStringLiteral(
    "Please enter the amount of your income from working from partnership. If none of your partnership distribution\r"
    "relates to income from working type '0'");
// Measured at 30/06/2008, the end of the income year in the personal details tests, a birth date
// of 01/01/1953 gives age 55, while the 01/07/1953 used below gives 54.
const QString kResident55 = QStringLiteral("2 = yes\n27 = \"01/01/1953\"\n");
// One partnership row named Smith & Co with 1000 in the cell after the name and every later cell
// empty.
const QString kPartnership = QStringLiteral("894 | Smith & Co | 1000 | | | | | | | | | | | | | |\n");

// A trust row whose credit for tax paid by the trustee is `credit`.
QString Trust(const char *credit)
{
    return QStringLiteral("895 | Family trust | 1000 | | | | | | | | | | %1 |\n").arg(QLatin1String(credit));
}
// One row of schedule field 1574: trust name, situation, 500 and the credit, which the grid shows
// as columns 0 to 3.
QString Schedule(const char *situation, const char *credit)
{
    return QStringLiteral("1574 | Family trust | %1 | 500 | %2\n").arg(QLatin1String(situation), QLatin1String(credit));
}

TEST_F(ScreenFlowTest, PartnershipsFlow)
{
    // The resident aged 55 walks every step from 1502, and the 0 put into column 14 is the income
    // from working that ends the stored row. The non-resident and the resident aged 54 go from
    // 1505 straight to 1506.
    const TFlowCase cases[] = {
        {"resident aged 55 through the steps", kResident55, 1502,
         "Yes; leave; cell PartnershipsXGrid 0 1 Smith; cell PartnershipsXGrid 1 1 1000; Next; Next; Next; "
         "leave; cell PartnershipsXGrid 14 1 0; Next",
         1506, "894 | Smith | 1000 | | | | | | | | | | | | | 0", {}},
        {"non-resident goes on to trusts", "27 = \"01/01/1953\"\n" + kPartnership, 1505, "Next", 1506, "", {}},
        {"resident aged 54 goes on to trusts", "2 = yes\n27 = \"01/07/1953\"\n" + kPartnership, 1505, "Next", 1506,
         "", {}},
        {"1511 needs the income from working", kResident55 + kPartnership, 1511, "Next", 1511, "", {kWorkIncome}},
        {"1502 No, item 16 asked after clearing", kPartnership + "ws 6/1: 710 = \"Shop\"\n", 1502,
         "answer Yes; answer No; No", 1506, "894 =", {kDataExists, kTrustItem16}},
        {"1502 No declined: item 16 not asked", kPartnership + "ws 6/1: 710 = \"Shop\"\n", 1502, "answer No; No", 1506,
         "", {kDataExists}},
    };
    // In the two 1502 No cases, a Yes to the data question clears 894 and then asks about item 16;
    // a No leaves 894 alone and skips item 16, yet both cases reach 1506.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, TrustsFlow)
{
    // Schedule rows plus the sums in 1575 to 1577, which a case with no credit must clear.
    const QString schedule = Schedule("Legal disability", "100.00") + "1575 = 100\n1576 = 100\n1577 = 0\n";
    // Legal disability adds the 100 credit to both 1575 and 1576, and a non-resident trust adds it
    // to neither. With no credit, three presses of Next from 1507 pass 1510 by and reach 1601.
    const TFlowCase cases[] = {
        {"credit for tax paid by the trustee", Trust("100.00"), 1506, "Yes; Next; Next; Next", 1510, "907 = 100", {}},
        {"no credit: schedule cleared", Trust("") + schedule + "410 | x\n", 1507, "Next; Next; Next", 1601,
         "1574 =; 1575 = empty; 1576 = empty; 1577 = empty; 410 =", {}},
        {"legal disability counted", Trust("100.00") + Schedule("Legal disability", "100.00"), 1510, "Next", 1601,
         "1575 = 100; 1576 = 100; 1577 = 0", {}},
        {"non-resident trust counted nowhere", Trust("100.00") + Schedule("Non-resident trust", "100.00"), 1510,
         "Next", 1601, "1575 = 0; 1576 = 0; 1577 = 0", {}},
        {"a named row with a blank cell", Trust("100.00") + Schedule("", "100.00"), 1510, "Next", 1510, "",
         {"All columns must be completed "}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, TrustScheduleFollowsTheCredits)
{
    // The credit changed from 100.00 to 120.00: the old row goes, a new one
    // comes with the new amount and no situation.
    Preset(Trust("120.00") + Schedule("Legal disability", "100.00"));
    ShowFresh(1510);
    // Column 1 holds the situation and column 3 the credit, as Schedule builds them; an empty row
    // 2 shows the old row was not kept beside the new one.
    auto *grid = Control<TXGrid>("AdditionalInfoXGrid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(0, 1), "Family trust");
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(3, 1), "120.00");
    EXPECT_EQ(grid->Cells(0, 2), "");

    // The same credit keeps its row and situation.
    Preset(Trust("100.00") + Schedule("Legal disability", "100.00"));
    ShowFresh(1510);
    grid = Control<TXGrid>("AdditionalInfoXGrid");
    EXPECT_EQ(grid->Cells(1, 1), "Legal disability");
    EXPECT_EQ(grid->Cells(3, 1), "100.00");
}

TEST_F(ScreenFlowTest, TrustNameEmptiedInARowWithData)
{
    const QString asked = QStringLiteral(
        "You have deleted the Trust name for a row that contains data. If you continue, all data associated with that "
        "row will be deleted. Are you sure you want to continue?");
    // The question is answered No and then Yes, each time from a fresh preset with two trusts.
    for (TModalResult answer : {mrNo, mrYes}) {
        Preset(Trust("100.00") + "895 | Second trust | 50 | | | | | | | | | | |\n");
        ShowFresh(1507);
        QCoreApplication::processEvents();
        auto *grid = Control<TXGrid>("TrustsXGrid");
        ASSERT_TRUE(grid);
        dialogs_.clear();
        dialogs_.answer(answer);
        grid->setFocus();
        grid->FocusCell(0, 1, true);
        QCoreApplication::processEvents();
        // The in-place editor exists once the cell has focus; its text is selected and deleted to
        // empty the trust name.
        QLineEdit *editor = grid->InplaceEditor();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        // Moving to column 1 leaves the emptied cell and raises the question. No puts Family trust
        // back, while Yes deletes the row so that Second trust moves up to row 1.
        grid->FocusCell(1, 1, true);
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs_.texts(), QStringList{asked});
        EXPECT_EQ(grid->Cells(0, 1), answer == mrNo ? "Family trust" : "Second trust");
    }
}

// Page 303 serves the managed funds: its rows come from the credits for tax
// paid by the trustee of the fund worksheets, its sums go to the managed
// funds fields and its rows to the fund list of the schedule.
TEST_F(ScreenFlowTest, ManagedFundsAdditionalInformation)
{
    // Three fund worksheets: Growth fund with credit 10, Cash fund with 0 and Index fund with the
    // given credit.
    const auto fundsWith = [](const char *indexCredit) {
        return QStringLiteral("ws 799/1: 739 = \"Growth fund\"; 715 = 10\n"
                              "ws 799/2: 739 = \"Cash fund\"; 715 = 0\n"
                              "ws 799/3: 739 = \"Index fund\"; 715 = %1\n")
            .arg(QLatin1String(indexCredit));
    };
    const QString funds = fundsWith("2.5");
    // These saved answers match the credits 10.00 and 2.50.
    const QString answered = QStringLiteral("1563 | Growth fund | Legal disability | 500 | 10.00\n"
                                            "1563 | Index fund | Non-resident beneficiary | 40 | 2.50\n");
    // Legal disability counts its credit into 1555 and 2072, Non-resident beneficiary into 1555
    // and 1566, and Non-resident trust into none of them. So the first case gives 1555 = 10 and
    // 1566 = 0, and the second gives 1555 = 10 + 2.5 = 12.5.
    const TFlowCase cases[] = {
        {"sums by situation, rows into the schedule", funds, 303,
         "cell AdditionalInfoXGrid 1 1 Legal disability; cell AdditionalInfoXGrid 2 1 500; "
         "cell AdditionalInfoXGrid 1 2 Non-resident trust; cell AdditionalInfoXGrid 2 2 40; Next",
         304,
         "1555 = 10; 2072 = 10; 1566 = 0;"
         "1563 | Growth fund | Legal disability | 500 | 10.00 | Index fund | Non-resident trust | 40 | 2.50;"
         "410 | Growth fund | Legal disability | 500 | 10.00 | Index fund | Non-resident trust | 40 | 2.50",
         {}},
        {"kept rows count again", funds + answered, 303, "Next", 304, "1555 = 12.5; 2072 = 10; 1566 = 2.5", {}},
        {"a named row with a blank cell", funds + "1563 | Growth fund | Legal disability | | 10.00\n", 303, "Next",
         303, "", {"All columns must be completed "}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // A fund whose credit changed loses its row's answers; a fund without a
    // credit gets no row; the trust table is not read.
    Preset(fundsWith("3") + answered + Trust("100.00"));
    ShowFresh(303);
    auto *grid = Control<TXGrid>("AdditionalInfoXGrid");
    ASSERT_TRUE(grid);
    // Row 0 holds the column titles; the fund rows start at row 1.
    EXPECT_EQ(grid->Cells(0, 0), "Name of managed fund\r\n(Sent to the Quarbel)");
    // Index fund's credit went from 2.50 to 3, so its situation and amount are empty and 3.00
    // shows.
    const QStringList rows[] = {{"Growth fund", "Legal disability", "500", "10.00"}, {"Index fund", "", "", "3.00"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid->Cells(c, r + 1), rows[r][c]) << r << ' ' << c;
    // Rows from 3 on stay empty: Cash fund, with a credit of 0, gets no row, and neither does the
    // trust.
    for (int r = 3; r < grid->RowCount(); ++r)
        EXPECT_TRUE(grid->RowIsEmpty(r)) << r;
}

// Entering the grid puts the cursor in the page's own column; the names
// loaded into the read-only first column stay as they are.
TEST_F(ScreenFlowTest, PartnershipAndTrustGridsStartInTheirColumn)
{
    struct Case {
        int page;
        const char *grid;
        int column;   // where the cursor stands (1508's column 3 is no stop: the next one)
        int field;
        int typed;    // a column to type 7 into afterwards
        // The text the typed 7 is stored as, with two decimals on 1505 and 1509.
        const char *stored;
    };
    const Case cases[] = {
        {1504, "PartnershipsXGrid", 3, 894, 4, "7"},
        {1505, "PartnershipsXGrid", 9, 894, 11, "7.00"},
        {1508, "TrustsXGrid", 4, 895, 6, "7"},
        {1509, "TrustsXGrid", 7, 895, 9, "7.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        Preset(kPartnership + Trust("100.00"));
        ShowFresh(c.page);
        auto *grid = Control<TXGrid>(QLatin1String(c.grid));
        ASSERT_TRUE(grid);
        // The name loaded into the read-only first column, kept to check that entering the grid
        // leaves it untouched.
        const QString name = grid->Cells(0, 1);
        ASSERT_FALSE(name.isEmpty());
        grid->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->Col(), c.column);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(0, 1), name);
        EXPECT_TRUE(Step(QStringLiteral("cell %1 %2 1 7").arg(QLatin1String(c.grid)).arg(c.typed)).isEmpty());
        EXPECT_TRUE(Step("Next").isEmpty());
        ASSERT_TRUE(GetFieldLst(c.field));
        // Stored rows of 894 hold 15 values and rows of 895 hold 13. Index 0 is the name, and each
        // other index matches its grid column.
        const int width = c.field == 894 ? 15 : 13;
        EXPECT_EQ(GetFieldLst(c.field)->value(0), name);
        EXPECT_EQ(GetFieldLst(c.field)->value(c.typed), QLatin1String(c.stored));
        EXPECT_EQ(GetFieldLst(c.field)->size(), width);
    }
}

TEST_F(ScreenFlowTest, PartnershipAndTrustPagesShowTheirScreens)
{
    // Pages 1510 and 303 show the same screen class, TQ10_08.
    const std::pair<int, const char *> pages[] = {
        {1502, "TQ10_02"}, {1503, "TQ10_03"}, {1504, "TQ10_05"}, {1505, "TQ10_14a"}, {1511, "TQ10_11"},
        {1506, "TQ10_06"}, {1507, "TQ10_10"}, {1508, "TQ10_12"}, {1509, "TQ10_14"}, {1510, "TQ10_08"},
        {303, "TQ10_08"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
