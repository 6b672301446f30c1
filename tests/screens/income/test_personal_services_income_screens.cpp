// Personal services income: the chain of tests with its flags, the business
// activity, the three tables with their checks and totals, the summary.
#include "tests/screens/ScreenFlow.h"

#include "store/IndustryCodes.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
const QString kPsiAllColumns = QStringLiteral(
    "All columns (other than 'Payer's ABN/WPN') must be completed.\r\nIf no tax was withheld from this payment,\r\n"
    "delete this payment from the table and enter it at the next screen.");
const QString kPsiHalf = QStringLiteral(
    "The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income shown.\r\nCheck your payment "
    "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.");

TEST_F(ScreenFlowTest, PersonalServicesIncomeChain)
{
    // Each case gives its name, the preset data, the starting page, the steps taken, the page
    // expected at the end, the stored values expected and the dialog texts expected; "answer X"
    // sets the reply to the next dialog before the step that follows it.
    const TFlowCase cases[] = {
        {"every test failed but the last", "", 1601, "Yes; Next; No; No; No; Next; No; No; Yes", 1610,
         "2020 = yes; 2008 = no; 1335 = no; 1336 = yes; 177 = no; 176 = yes; 1337 = no; 1338 = yes; 826 = no; "
         "827 = no; 828 = yes",
         {}},
        {"no test passed", "", 1609, "No", 1611, "828 = no", {}},
        {"an earlier test passed", "826 = yes\n", 1609, "No", 1610, "", {}},
        {"results test Yes clears later answers", "1337 = yes\n826 = yes\n", 1603, "answer Yes; Yes", 1610,
         "1335 = yes; 1336 = no; 1337 = empty; 826 = empty", {kDataExists}},
        {"results test Yes refused stays", "826 = yes\n", 1603, "answer No; Yes", 1603, "826 = yes; 1335 = empty",
         {kDataExists}},
        {"determination clears the later tests", "1338 = yes\n827 = yes\n", 1604, "Yes", 1610,
         "177 = yes; 176 = no; 1338 = empty; 827 = empty", {}},
        {"80% from one source", "826 = yes\n", 1605, "Yes", 1611, "1337 = yes; 826 = empty", {}},
        {"unrelated clients passed", "827 = yes\n828 = yes\n", 1607, "Yes", 1610, "826 = yes; 827 = no; 828 = no",
         {}},
        {"1601 No declined stays", "131 = 1000\n", 1601, "answer No; No", 1601,
         "2008 = yes; 2020 = no; 131 = 1000", {kDataExists}},
        {"1601 No accepted moves on", "131 = 1000\n274 = \"Shop\"\n", 1601, "answer Yes; No", 1701,
         "2008 = yes; 131 = empty; 274 = empty", {kDataExists}},
        {"1601 No keeps the activity of item 15", "131 = 1000\n274 = \"Shop\"\n278 = \"Shop Pty\"\n", 1601, "answer Yes; No",
         1701, "274 = \"Shop\"", {kDataExists}},
        {"1610 empties the amounts", "387 = 900\n466 | | Acme | V | 1000 | 100\n", 1610, "Next", 1701,
         "387 = empty; 466 =", {}},
    };
    // RunFlow returns the differences it found for the case, so an empty result means the flow
    // matched in full.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, PersonalServicesIncomeActivity)
{
    // The activity list must be loaded before the combo box can offer a description to choose.
    LoadAnzsicCodes();
    ASSERT_FALSE(IndustryCodeList().isEmpty());
    const TIndustryCode first = IndustryCodeList().first();
    // The code is written as a five-digit, zero-padded decimal string, so a code of 111 becomes
    // "00111", which is the text expected in 2128.
    const QString code = QStringLiteral("%1").arg(first.code, 5, 10, QLatin1Char('0'));
    const TFlowCase cases[] = {
        {"no choice", "", 1611, "Next", 1611, "984 = empty",
         {"Description of main business or professional activity is required. Select the most appropriate\r\n"
          "description of your main business activity from the drop-down list."}},
        {"a choice", "", 1611, "choose DescriptionComboBox " + first.description + "; Next", 1612,
         QStringLiteral("984 = %1; 2128 = \"%2\"; 381 = 1").arg(first.code).arg(code), {}},
        {"activities kept", "381 = 3\n", 1611, "choose DescriptionComboBox " + first.description + "; Next", 1612,
         "381 = 3", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, PersonalServicesIncomeTables)
{
    // Each table row is written as the table number followed by its columns separated by '|'.
    const TFlowCase cases[] = {
        {"half withheld passes", "466 | 51824753556 | Acme | V | 1000 | 500\n", 1612, "Next", 1613,
         "131 = 1000; 388 = 500", {}},
        {"more than half refused", "466 | | Acme | V | 1000 | 501\n", 1612, "Next", 1612, "", {kPsiHalf}},
        {"an ABN-only row passes", "466 | 51824753556 | | | |\n", 1612, "Next", 1613, "", {}},
        {"empty type with a name", "466 | | Acme | | 1000 | 100\n", 1612, "Next", 1612, "", {kPsiAllColumns}},
        {"V with zeros passes", "466 | | Acme | V | 0 | 0\n", 1612, "Next", 1613, "131 = 0; 388 = 0", {}},
        {"totals by type",
         "466 | | A | V | 1000 | 100\n466 | | B | N | 2000 | 200\n466 | | C | S | 3000 | 300\n466 | | D | V | 10 | 1\n",
         1612, "Next", 1613, "131 = 1010; 157 = 2000; 261 = 3000; 388 = 101; 389 = 200; 390 = 300", {}},
        {"going back skips the check", "466 | | Acme | V | 1000 | 501\n", 1612, "Prev", 1611, "", {}, {1611}},
        {"other PSI needs an amount", "474 | Acme |\n", 1613, "Next", 1613, "", {"All columns must be completed."}},
        {"other PSI total", "474 | Acme | 300\n474 | Bcme | 200\n", 1613, "Next", 1614, "264 = 500", {}},
        {"a deduction needs its category", "380 | Tools | | 50\n", 1614, "Next", 1614, "",
         {"All columns must be completed."}},
        {"deductions by category", "380 | Wages | A | 100\n380 | Tools | O | 50\n380 | Phone | O | 25\n", 1614,
         "Next", 1615, "284 = 100; 372 = 75", {}},
        {"net PSI", "131 = 1000\n157 = 200\n264 = 300\n284 = 100\n372 = 50\n", 1615, "Next", 1701, "387 = 1350",
         {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, PersonalServicesIncomeTypingIntoAnUnnamedRow)
{
    // Starting from empty data, an amount typed into column 1 of a row with no name is not kept,
    // and the step itself raises no dialog.
    Preset(QString());
    ShowFresh(1613);
    EXPECT_TRUE(Step("cell XGrid1 1 1 300").isEmpty());
    EXPECT_EQ(Control<TXGrid>(QStringLiteral("XGrid1"))->Cells(1, 1), QString());
}

TEST_F(ScreenFlowTest, PersonalServicesIncomePagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {1601, "TQPSI_01"}, {1602, "TQPSI_02"}, {1603, "TQPSI_15"}, {1604, "TQPSI_04"}, {1605, "TQPSI_16"},
        {1606, "TQPSI_05"}, {1607, "TQPSI_06"}, {1608, "TQPSI_07"}, {1609, "TQPSI_08"}, {1610, "TQPSI_09"},
        {1611, "TQPSI_10"}, {1612, "TQPSI_11"}, {1613, "TQPSI_12"}, {1614, "TQPSI_13"}, {1615, "TQPSI_14"}};
    // Each page is shown on fresh empty data; streaming the page number labels any failure with
    // the page that showed the wrong class.
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
