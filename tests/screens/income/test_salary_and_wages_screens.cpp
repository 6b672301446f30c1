// Salary or wages: the question, the main occupation and the payment
// summary table with its downloaded rows; and the allowances table.
#include "tests/screens/ScreenFlow.h"

#include "framework/GridRules.h"
#include "framework/XGrid.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QComboBox>
#include <QImage>
#include <QPixmap>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Several cases begin with an occupation already chosen, so the table screen can pass its
// occupation check.
const QString kOccupation = QStringLiteral("587 = \"Abattoir worker\"\n");
// A downloaded payer and a payer typed by the user.
const QString kSalaryPrefilledRow = QStringLiteral("404 | 51824753556 | ACME | 50000 | | | | 10000 | | Y | 0 | P1\n");
// A typed payer has an ABN but no name, and N in column 8 where the downloaded row has Y.
const QString kTypedRow = QStringLiteral("404 | 53004085616 | | 2000 | | | | 100 | | N | 3 |\n");

using test::kDataExists;
const QString kGrossWithoutTax = QStringLiteral(
    "You have entered an amount of gross salary without showing an amount\rof tax withheld. Enter the amount of tax "
    "withheld as shown on\ryour payment summary. If no tax was withheld, enter '0' in\rthe 'Tax withheld' column.");
const QString kSalaryTaxExceeds = QStringLiteral(
    "The amount you entered at 'Tax withheld' exceeds the amount of income shown. Check your payment summary to "
    "ensure that you have entered the correct amount, or check the amount with the payer.");
const QString kOccupationRequired = QStringLiteral(
    "Main salary or wage occupation is required. Return to the previous screen\rand select from the drop-down list.");
const QString kBroadOccupation = QStringLiteral(
    "As you have selected a broad occupation category you must also choose a more particular occupation in the "
    "second drop-down list.");

TEST_F(ScreenFlowTest, SalaryAndWagesFlow)
{
    // The first case walks from the question to the table, and the occupation chosen there fills
    // 39 and 38 as well as 587.
    const TFlowCase cases[] = {
        {"Yes to the table and on", "", 501,
         "Yes; Next; choose OccupationLevel1ComboBox Abattoir worker; Next; cell XGrid1 0 1 51824753556; "
         "cell XGrid1 2 1 50000; cell XGrid1 6 1 10000; Next",
         601, "587 = \"Abattoir worker\"; 2299 = empty; 39 = \"Abattoir worker\"; 38 = 9213; 41 = 10000; 42 = 50000; "
              "43 = empty; 58 = 0; 60 = 0",
         {}},
        {"No with data, declined", kOccupation + kTypedRow, 501, "answer No; No", 601,
         "587 = \"Abattoir worker\"; 41 = 100; 42 = 2000", {kDataExists}},
        {"No with data, accepted", kOccupation + kTypedRow + "39 = \"Abattoir worker\"\n", 501, "answer Yes; No", 601,
         "587 = empty; 39 = empty; 41 = empty; 42 = empty", {kDataExists}},
        {"broad occupation without a particular one", "", 503, "choose OccupationLevel1ComboBox Accountant; Next", 503,
         "587 = empty", {kBroadOccupation}},
        {"particular occupation", "", 503,
         "choose OccupationLevel1ComboBox Accountant; choose OccupationLevel2ComboBox - Bank; Next", 504,
         "587 = \"Accountant\"; 2299 = \"- Bank\"; 39 = \"Accountant - Bank\"; 38 = 3211", {}},
        {"broad occupation, going back", "", 503, "choose OccupationLevel1ComboBox Accountant; Prev", 502, "", {},
         {502}},
        {"business number only, no occupation", kTypedRow.section('|', 0, 1) + "\n", 504, "Next", 504, "",
         {kOccupationRequired}},
        {"business number only, going back", kTypedRow.section('|', 0, 1) + "\n", 504, "Prev", 503, "", {}, {503}},
        {"gross without tax", kOccupation + "404 | 53004085616 | | 2000 | | | | | | N | 3 |\n", 504, "Next", 504,
         "", {kGrossWithoutTax}},
        {"lump sum A without tax", kOccupation + "404 | 53004085616 | | | 300 | R | | | | N | 3 |\n", 504, "Next",
         504, "", {QString(kGrossWithoutTax).replace("gross salary", "Lump sum A")}},
        {"lump sum B without tax", kOccupation + "404 | 53004085616 | | | | | 300 | | | N | 3 |\n", 504, "Next",
         504, "", {QString(kGrossWithoutTax).replace("gross salary", "Lump sum B")}},
        {"lump sum A 1 without type", kOccupation + "404 | 53004085616 | | 100 | 1 | | | 10 | | N | 3 |\n", 504,
         "Next", 504, "", {"Type code must be present when Lump sum A is present."}},
        {"lump sum A 0 without type", kOccupation + "404 | 53004085616 | | 100 | 0 | | | 10 | | N | 3 |\n", 504,
         "Next", 601, "", {}},
        {"tax equal to income", kOccupation + "404 | 53004085616 | | 100 | 50 | R | 50 | 200 | | N | 3 |\n", 504,
         "Next", 601, "41 = 200", {}},
        {"tax a dollar above income, twice Next",
         kOccupation + "404 | 53004085616 | | 100 | 50 | R | 50 | 201 | | N | 3 |\n", 504, "answer OK; Next; Next",
         601, "41 = 201", {kSalaryTaxExceeds}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SalaryNoClearsTheReviewMarkAndOccupationListsFollowTheFirst)
{
    // Answering No at 501, the screen of class TQ03_03, must clear the review mark set here.
    MarkForReview(QStringLiteral("TQ03_03"));
    EXPECT_THAT(RunFlow({"No, nothing entered", "", 501, "No", 601, "", {}}), IsEmpty());
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ03_03")));

    // With a broad occupation and its particular one preset, the second list opens filled and
    // enabled.
    Preset(QStringLiteral("587 = \"Accountant\"\n2299 = \"- Bank\"\n"));
    ShowFresh(503);
    auto *level2 = Control<QComboBox>("OccupationLevel2ComboBox");
    ASSERT_TRUE(level2);
    EXPECT_EQ(level2->currentText(), "- Bank");
    EXPECT_TRUE(level2->isEnabled());
    // Choosing an occupation with no particular ones empties and disables the second list.
    EXPECT_TRUE(Step("choose OccupationLevel1ComboBox Abattoir worker").isEmpty());
    EXPECT_FALSE(level2->isEnabled());
    EXPECT_EQ(level2->count(), 0);
}

TEST_F(ScreenFlowTest, SalaryTableRowRules)
{
    Preset(kOccupation + kSalaryPrefilledRow + kTypedRow);
    ShowFresh(504);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    // Sorted by source: the downloaded row first, its source shown as a label,
    // an empty row after the last and the notice on downloads shown.
    EXPECT_EQ(grid->Cells(9, 1), "PRE-FILL");
    EXPECT_EQ(grid->Cells(9, 2), "MANUAL");
    // The last row of the grid is the blank one left for a new entry.
    EXPECT_EQ(grid->Cells(0, grid->RowCount() - 1), "");
    EXPECT_TRUE(Control<QWidget>("AttentionDownloaded")->isVisible());
    QCoreApplication::processEvents();

    // A payer's amount of a downloaded row cannot be changed.
    const QString gross = grid->Cells(2, 1);
    // Row 1 is the downloaded payer; the edit to its gross column is refused, the value is
    // unchanged and exactly one dialog is shown.
    EXPECT_TRUE(Step("cell XGrid1 2 1 999").isEmpty());
    EXPECT_EQ(grid->Cells(2, 1), gross);
    EXPECT_EQ(dialogs_.texts(), QStringList{PrefilledColumnMessage()});

    // Emptying every amount of the typed row empties its tax withheld.
    grid->setFocus();
    // Row 2 is the typed payer; selecting its gross, deleting it and pressing Return commits an
    // empty value, which also empties tax withheld in column 6.
    grid->FocusCell(2, 2, true);
    QCoreApplication::processEvents();
    QLineEdit *editor = grid->InplaceEditor();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->Cells(6, 2), "");
    // A new row typed gets the defaults of a typed row.
    EXPECT_TRUE(Step("cell XGrid1 2 3 700").isEmpty());
    grid->FocusCell(0, 3, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(8, 3), "N");
    EXPECT_EQ(grid->Cells(9, 3), "MANUAL");
}

TEST_F(ScreenFlowTest, SalaryTableWithoutDownloadsHasNoExtraRow)
{
    Preset(kOccupation + kTypedRow);
    ShowFresh(504);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    // With no downloaded row the notice on downloads stays hidden.
    EXPECT_FALSE(Control<QWidget>("AttentionDownloaded")->isVisible());
}

// The picture of the payment summary table: a downloaded and a typed payer
// and the totals under the table. The totals strip shows ink under the gross
// and tax columns and nothing under the columns it does not total.
TEST_F(ScreenFlowTest, SalaryTablePicture)
{
    Preset(kOccupation + kSalaryPrefilledRow + kTypedRow);
    ShowFresh(504);
    QApplication::processEvents();
    // The grabbed picture is saved beside the test binary, and the test also fails if the save
    // fails.
    const QPixmap picture = window_->grab();
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/salary_504.png")));

    EXPECT_EQ(frame_->TitleLabel->text(), "1 & 3 – Income – Salary or wages & Employer lump sum payments");
    auto *grid = Control<TXGrid>("XGrid1");
    auto *totals = Control<QWidget>("XGridTotals1");
    ASSERT_TRUE(grid && totals);
    EXPECT_TRUE(totals->isVisible());
    // The gross totals 50000 + 2000 = 52000 and the tax totals 10000 + 100 = 10100.
    EXPECT_EQ(grid->TotalText(2), "52000");
    EXPECT_EQ(grid->TotalText(6), "10100");
    EXPECT_EQ(grid->Cells(9, 1), "PRE-FILL");
    EXPECT_EQ(grid->Cells(9, 2), "MANUAL");
    const QImage strip = totals->grab().toImage();
    // Counts the dark pixels (gray below 128) in the totals strip across the width of the column's
    // row 1 cell, shifting from grid to strip coordinates by the two widgets' x positions and
    // clamping to the strip's width.
    const auto inkIn = [&](int col) {
        const QRect cell = grid->CellRect(col, 1);
        const int left = cell.left() + grid->x() - totals->x();
        int ink = 0;
        for (int x = std::max(left, 0); x < std::min(left + cell.width(), strip.width()); ++x)
            for (int y = 0; y < strip.height(); ++y)
                ink += qGray(strip.pixel(x, y)) < 128;
        return ink;
    };
    EXPECT_GT(inkIn(2), 0);
    EXPECT_GT(inkIn(6), 0);
    // Column 1, the payer's name, has no total, so nothing may be drawn under it.
    EXPECT_EQ(inkIn(1), 0);
}

// The payment summary table when the user comes back to the window by a
// click on the "Tax withheld" cell: a payer's business number that does not
// check keeps the user in its cell with its message, and the amount typed
// next replaces it there; a good one lets the click move, and the amount goes
// into the cell clicked.
TEST_F(ScreenFlowTest, SalaryTableClickBackIntoTheWindowAfterTheBusinessNumber)
{
    constexpr int kTax = 6;
    // The two numbers differ in their last digit only, so one fails the ABN check and the other
    // passes it.
    const struct {
        const char *name;
        QString abn;
        QStringList messages;
        int col;  // the cell the amount goes into, in row 1
    } cases[] = {
        {"bad number", QStringLiteral("51827364042"), {QStringLiteral("Invalid Australian business number (ABN)")}, 0},
        {"good number", QStringLiteral("51827364041"), {}, kTax},
    };
    // A typed payer's gross salary, its business number still to come.
    const QString row = QStringLiteral("404 | | | 50000 | | | | | | N | 3 |\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Preset(kOccupation + row);
        ShowFresh(504);
        auto *grid = Control<TXGrid>("XGrid1");
        ASSERT_TRUE(grid);
        QCoreApplication::processEvents();
        ASSERT_EQ(grid->Cells(2, 1), "50000");
        grid->setFocus();
        grid->FocusCell(0, 1, true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->hasFocus());
        QTest::keyClicks(grid->InplaceEditor(), c.abn);

        // Activating a separate top-level window first means the click below returns focus to the
        // main window while the ABN edit is still open.
        QWidget elsewhere;
        elsewhere.resize(100, 50);
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        // Clearing the dialogs here leaves only the messages raised by the click to compare.
        dialogs_.clear();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(kTax, 1).center());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        EXPECT_EQ(dialogs_.texts(), c.messages);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(grid->InplaceEditor()->EditCol, c.col);
        EXPECT_TRUE(grid->InplaceEditor()->hasFocus());
        // The amount goes to whichever widget holds focus, so it shows where the click really left
        // the editor.
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClicks(focus, QStringLiteral("4000"));
        EXPECT_EQ(grid->Cells(c.col, 1), "4000");
        // A number that passes the check is shown in groups as "51 827 364 041"; after a bad one
        // the amount replaced the ABN, so tax withheld stays empty.
        if (c.col == kTax)
            EXPECT_EQ(grid->Cells(0, 1), "51 827 364 041");
        else
            EXPECT_EQ(grid->Cells(kTax, 1), "");
    }
}

const QString kAllowanceExceeds = QStringLiteral(
    "The amount you entered at 'Tax withheld' cannot exceed the amount of income shown.\r\nCheck your payment "
    "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.");

TEST_F(ScreenFlowTest, AllowancesFlow)
{
    const QString table = QStringLiteral("405 | Car allowance | 1000 | 100 | N | 3 |\n");
    const TFlowCase cases[] = {
        {"Yes to the table", "", 601, "Yes", 602, "", {}},
        {"No with data, declined", table, 601, "answer No; No", 701, "405 | Car allowance | 1000 | 100 | N | 3 |",
         {kDataExists}},
        {"No with data, accepted", table + "56 = 1000\n55 = 100\n", 601, "answer Yes; No", 701, "56 = empty; 55 = empty",
         {kDataExists}},
        {"tax equal to gross", "405 | Tips | 1000 | 1000 | N | 3 |\n", 602, "Next", 701, "56 = 1000; 55 = 1000", {}},
        {"tax a dollar above gross", "405 | Tips | 1000 | 1001 | N | 3 |\n", 602, "answer OK; Next", 602,
         "56 = empty", {kAllowanceExceeds}},
        {"description and tax without gross", "405 | Tips | | 10 | N | 3 |\n", 602, "Next", 602, "",
         {"All columns of the table must be completed if a description is entered."}},
        {"gross without tax", "405 | Tips | 10 | | N | 3 |\n", 602, "Next", 602, "",
         {"You have entered an amount in the 'Gross received' column without showing an amount of tax withheld. "
          "Enter the amount of tax withheld as shown on your payment summary. If no tax was withheld, enter '0' in "
          "the 'Tax withheld' column."}},
        {"gross typed as 0 only", "405 | Tips | 0 | 0 | N | 3 |\n", 602, "Next", 701, "56 = 0.0011; 55 = 0.0011", {}},
        {"two rows totalled", "405 | Tips | 100 | 10 | N | 3 |\n405 | Fees | 50 | 5 | N | 3 |\n", 602, "Next", 701,
         "56 = 150; 55 = 15", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SalaryAndAllowancePagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {{501, "TQ03_03"}, {502, "TQ03_01"}, {503, "TQ03_03a"},
                                                  {504, "TQ03_07"}, {601, "TQ03_10"}, {602, "TQ03_11"}};
    // Each page is shown on fresh empty data and must show the screen class paired with it.
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
