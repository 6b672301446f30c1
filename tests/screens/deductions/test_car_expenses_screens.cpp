// Work-related car expenses: the method claims worked out from the tables,
// the claim code, and the pages from the question to the balancing
// adjustment.
#include "tests/screens/ScreenFlow.h"

#include "screens/deductions/CarExpensesScreens.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QCheckBox>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

TEST(CarExpenseClaims, MethodClaimsAndCorrectedCells)
{
    // Cents per kilometre: cut back to 5000 km; the claim rounded per row.
    TCarRows m1 = {{"Sedan", "6000", "O", "2"}};
    EXPECT_EQ(double(CentsPerKmClaim(m1)), 3450.0);
    // The cell itself is rewritten from 6000 to 5000, the kilometres actually claimed.
    EXPECT_EQ(m1[0][1], "5000");
    TCarRows twoRows = {{"A", "333", "R", "1"}};
    EXPECT_EQ(double(CentsPerKmClaim(twoRows)), 193.0);
    twoRows.append({"B", "333", "R", "1"});
    // A second identical row gives exactly twice 193.
    EXPECT_EQ(double(CentsPerKmClaim(twoRows)), 386.0);
    // Rows with an empty or X engine code give a claim of 0.
    TCarRows noEngine = {{"C", "1000", "", "2"}, {"D", "1000", "X", "2"}};
    EXPECT_EQ(double(CentsPerKmClaim(noEngine)), 0.0);

    // 12% of original value: scaled to a full year, the days over 365.
    bool capped = false;
    TCarRows m2 = {{"Ute", "20000", "183", "3000"}};
    EXPECT_EQ(double(TwelvePercentClaim(m2, &capped)), 1203.0);   // 20000 × 0.12 × 183 / 365 = 1203.29
    EXPECT_FALSE(capped);
    TCarRows capAndDays = {{"Van", "60000", "400", "6000"}};
    // The cost of 60000 is cut to 57123 and the 400 days to 366. Both are written back into the
    // row, and capped is set.
    EXPECT_EQ(double(TwelvePercentClaim(capAndDays, &capped)), std::nearbyint(57123 * 0.12 * 366 / 365));
    EXPECT_TRUE(capped);
    EXPECT_EQ(capAndDays[0][1], "57123");
    EXPECT_EQ(capAndDays[0][2], "366");
    TCarRows noDays = {{"Van", "10000", "", "6000"}};
    EXPECT_EQ(double(TwelvePercentClaim(noDays)), 0.0);   // an empty days cell is no claim on screen

    // One-third of actual expenses.
    bool below = false;
    TCarRows endZero = {{"Car", "9000", "3000", "100", "0", "366"}};
    // With 0 in column 4 the claim is 0 and below stays false; with 4800 in column 1 the claim is
    // also 0, but below is set.
    EXPECT_EQ(double(OneThirdClaim(endZero, &below)), 0.0);
    EXPECT_FALSE(below);
    TCarRows short4800 = {{"Car", "4800", "3000", "100", "9000", "366"}};
    EXPECT_EQ(double(OneThirdClaim(short4800, &below)), 0.0);
    EXPECT_TRUE(below);
    TCarRows scaled = {{"Car", "3000", "3000", "100", "9000", "183"}};
    EXPECT_EQ(double(OneThirdClaim(scaled)), 1000.0);

    // Logbook, and the odometer check.
    EXPECT_EQ(double(LogbookClaim({{"Car", "5000", "40.5"}, {"Car 2", "1001", "50"}})), 2526.0);
    // The result is the 0-based row whose column 1 is above column 4 minus column 3. Row B has 900
    // against 800. Row A's 100 against 1000 does not count, and 800 against exactly 800 gives -1.
    EXPECT_EQ(OdometerExceededRow({{"A", "100", "1", "0", "1000"}, {"B", "900", "1", "100", "900"}}), 1);
    EXPECT_EQ(OdometerExceededRow({{"A", "800", "1", "100", "900"}}), -1);
}

TEST(CarExpenseClaims, ClaimCodeOfTheLargestMethod)
{
    // The code is that of the largest of the four method claims: S, T, O or B for methods 1 to 4.
    // A tie of 1 and 4 gives S, a tie of 2 and 3 gives T, and all-zero or negative claims give an
    // empty code.
    const struct {
        long double m1, m2, m3, m4;
        const char *code;
    } cases[] = {
        {1000, 0, 0, 1000, "S"}, {0, 0, 0, 0, ""},      {0, 5, 5, 0, "T"},
        {10, 5, 20, 19, "O"},    {0, 0, 0, 0.01L, "B"}, {-5, 0, 0, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CarClaimCode(c.m1, c.m2, c.m3, c.m4), QString::fromLatin1(c.code)) << c.code;
}

// Runs ";"-separated steps; the first fault, if any.
class CarScreensTest : public ScreenFlowTest {
protected:
    QString Steps(const QString &steps)
    {
        // SkipEmptyParts lets a trailing or doubled ';' pass. Returning at the first non-empty
        // result stops later steps from running on a page that was never reached.
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString fault = Step(step); !fault.isEmpty())
                return fault;
        return QString();
    }
};

using test::kDataExists;

TEST_F(ScreenFlowTest, CarExpensesFlow)
{
    // Method 1 is chosen (831), with one table row and a claim of 580 in field 555. The declining
    // and accepting cases reuse it.
    const QString m1Table = QStringLiteral("831 = yes\n554 | Sedan | 1000 | O | 1\n555 = 580\n");
    // In the method 4 case, 1000 with 50 gives 561 = 500, and 81 = 600 adds the 100 typed at
    // TaxEdit1. The not-disposed and no-adjustment cases empty 562 and leave 81 at 500.
    const TFlowCase cases[] = {
        {"Yes to the methods", "", 3601, "Yes", 3602, "", {}},
        {"no method chosen", "", 3602, "answer OK; Next", 3602, "", {"Select the method you wish to use."}},
        {"only method 1", "", 3602,
         "click CheckBox1; Next; cell XGrid1 0 1 Sedan; cell XGrid1 2 1 O; cell XGrid1 3 1 2; cell XGrid1 1 1 6000; "
         "Next",
         3701, "831 = yes; 555 = 3450; 81 = 3450; 82 = \"S\"", {}},
        {"only method 2", "", 3602,
         "click CheckBox2; Next; Next; cell XGrid1 0 1 Ute; cell XGrid1 1 1 20000; cell XGrid1 2 1 183; "
         "cell XGrid1 3 1 3000; Next",
         3701, "557 = 1203; 81 = 1203; 82 = \"T\"", {}},
        {"methods 1 and 3, method 1 goes to method 3", m1Table + "833 = yes\n", 3603, "Next", 3606,
         "81 = 580; 82 = \"S\"", {}},
        {"method 3 goes to the disposal question", "833 = yes\n558 | Car | 9000 | 3000 | 100 | 9100 | 366\n", 3607,
         "Next", 3610, "559 = 1000; 81 = 1000; 82 = \"O\"", {}},
        {"method 4 alone with a balancing loss", "834 = yes\n", 3602,
         "Next; Next; cell XGrid1 0 1 Car; cell XGrid1 1 1 1000; cell XGrid1 2 1 50; Next; Yes; Yes; "
         "type TaxEdit1 100; type TaxEdit2 40; Next",
         3701, "561 = 500; 562 = 100; 563 = 40; 81 = 600; 82 = \"B\"", {}},
        {"not disposed of", "834 = yes\n561 = 500\n562 = 100\n563 = 40\n", 3610, "No", 3701,
         "562 = empty; 563 = empty; 81 = 500", {}},
        {"no balancing adjustment", "834 = yes\n561 = 500\n562 = 100\n", 3611, "No", 3701, "562 = empty; 81 = 500",
         {}},
        {"incomplete method 1 row", "831 = yes\n554 | Sedan | 1000 | O |\n", 3603, "answer OK; Next", 3603, "",
         {"The table must be completed before going to the next screen."}},
        {"incomplete method 3 row", "833 = yes\n558 | Car | 9000 | | 100 | 9100 | 366\n", 3607, "answer OK; Next",
         3607, "", {"Table must be completed before going to the Next screen"}},
        {"No declined keeps the data", m1Table, 3601, "answer No; No", 3701, "831 = yes; 555 = 580",
         {kDataExists}},
        {"No accepted empties the item", m1Table, 3601, "answer Yes; No", 3701, "831 = no; 554 = empty; 555 = empty",
         {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(CarScreensTest, CarMethodFlagsAndUnticking)
{
    // Declining to empty the item still clears the chosen methods.
    Preset(QStringLiteral("831 = yes\n554 | Sedan | 1000 | O | 1\n555 = 580\n"));
    ShowFresh(3602);
    // CarMethodChosen(1) holds once the methods page has shown with 831 set. After No on 3601 the
    // data stays, but the choice is gone.
    EXPECT_TRUE(CarMethodChosen(1));
    ShowFresh(3601);
    EXPECT_EQ(Steps("answer No; No"), "");
    EXPECT_THAT(Expect("831 = yes; 555 = 580"), IsEmpty());
    EXPECT_FALSE(CarMethodChosen(1));

    // Unticking a method with a table: No keeps it, Yes empties it at once.
    Preset(QStringLiteral("831 = yes\n832 = yes\n554 | Sedan | 1000 | O | 1\n555 = 580\n"));
    // TQ21_03 is marked for review so the test can see that emptying method 1's table removes the
    // mark.
    MarkForReview(QStringLiteral("TQ21_03"));
    ShowFresh(3602);
    const QString question = QStringLiteral(
        "You have already entered information for the 'Cents per kilometre method'.\r\nAre you sure you wish to "
        "delete this information?");
    EXPECT_EQ(Steps("answer No; click CheckBox1"), "");
    EXPECT_TRUE(Control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_THAT(Expect("555 = 580"), IsEmpty());
    EXPECT_EQ(Steps("answer Yes; click CheckBox1"), "");
    EXPECT_FALSE(Control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_THAT(Expect("554 = empty; 555 = empty; 831 = no"), IsEmpty());
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ21_03")));
    // The question is asked on both clicks, after the kDataExists box from the first part, so
    // three dialogs in all.
    EXPECT_EQ(dialogs_.texts(), (QStringList{kDataExists, question, question}));
}

TEST_F(CarScreensTest, CarTableMessages)
{
    // A cost above the cap is cut back with its message.
    Preset(QStringLiteral("832 = yes\n"));
    ShowFresh(3605);
    // A cost of 60000 is cut to 57123 in the cell, with one message naming that cap.
    EXPECT_EQ(Steps("cell XGrid1 0 1 Van; answer OK; cell XGrid1 1 1 60000"), "");
    auto *grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid->Cells(1, 1), "57123");
    EXPECT_EQ(dialogs_.texts(), QStringList{"Cost price cannot be more than $57123."});

    // Method 3: too few kilometres tells of the $0 claim once per visit.
    Preset(QStringLiteral("833 = yes\n558 | Car | 4800 | 3000 | 100 | 9100 |\n"));
    ShowFresh(3607);
    dialogs_.clear();
    // Days are typed twice, 366 and then 365, yet only one dialog appears and field 559 stays 0.
    EXPECT_EQ(Steps("answer OK; cell XGrid1 5 1 366; cell XGrid1 5 1 365"), "");
    EXPECT_EQ(dialogs_.texts().size(), 1);
    EXPECT_THAT(Expect("559 = 0"), IsEmpty());

    // Business kilometres above the odometer difference are reset.
    Preset(QStringLiteral("833 = yes\n558 | Car | 9000 | 3000 | 100 | 1100 | 366\n"));
    ShowFresh(3607);
    dialogs_.clear();
    // The row's 9000 in column 1 is above the odometer span of 1100 - 100 = 1000. Editing column 2
    // resets column 1 to 0 and shows the message, including its spacing and \r breaks.
    EXPECT_EQ(Steps("answer OK; cell XGrid1 2 1 3000"), "");
    EXPECT_EQ(Control<TXGrid>("XGrid1")->Cells(1, 1), "0");
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"Business KMs are greater than odometer difference\r      Business KMs are being reset to "
                          "zero.      \r  Please check and enter the correct kilometres. "});
}

TEST_F(ScreenFlowTest, CarPagesShowTheirClasses)
{
    for (int page = 3601; page <= 3612; ++page) {
        ShowFresh(page);
        // Page 3601 gives TQ21_01 and 3612 gives TQ21_12: the page minus 3600, zero-padded to two
        // digits.
        EXPECT_EQ(ShownClass(), QStringLiteral("TQ21_%1").arg(page - 3600, 2, 10, QLatin1Char('0')));
    }
}

}  // namespace
}  // namespace dulo
