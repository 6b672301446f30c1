// T3: the pensioner offset's code letter, spouse details and veteran code.
#include "tests/screens/ScreenFlow.h"

#include "screens/offsets/PensionerOffsetScreens.h"
#include "store/DuloFields.h"

#include <QCheckBox>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Values for the four pensioner fields that the 5301 Yes and 5302 cases clear or keep. 411 holds
// the ticked boxes as digits, 1000 for S alone.
const QString kPensioner = QStringLiteral("411 = 1000\n2048 = 0\n68 = \"S\"\n2319 = \"V\"\n");
// A spouse's surname. Its presence is what sends 5302 to 5303 instead of 5305.
const QString kPensionerSpouse = QStringLiteral("262 = \"Smith\"\n");
const QString kPension = QStringLiteral("67 = 9000\n");
const QString kNoCode = QStringLiteral("You must select the offset code that applies to you from the list.");

TEST(PensionerCode, LetterTable)
{
    struct Row {
        bool s, p, i;
        const char *letter;
        int boxes;
    };
    const Row rows[] = {
        {true, false, false, "S", 1000}, {false, true, false, "P", 100}, {false, false, true, "I", 10},
        {false, true, true, "I", 110},   {true, false, true, "J", 1010}, {true, true, false, "Q", 1100},
        {true, true, true, "J", 1110},   {false, false, false, "", 0},
    };
    for (const Row &r : rows) {
        const TPensionerCode code = PensionerCode(r.s, r.p, r.i);
        EXPECT_EQ(code.letter, QString::fromLatin1(r.letter)) << r.boxes;
        EXPECT_EQ(code.boxes, r.boxes);
    }
}

TEST_F(ScreenFlowTest, PensionerOffsetFlow)
{
    // 5302 routes on the pensions and the spouse. 66 and 67 both zero, or only 0.005, count as no
    // pension and go to 5308, clearing 411 and 68. A pension without a spouse stores S with 1000
    // and goes to 5305. With a spouse, 5303 asks for boxes. There S alone skips 5304, and a
    // missing box refuses Next but not Prev. On 5305 Yes goes to 5306 only when both people are in
    // the veteran band.
    const TFlowCase cases[] = {
        {"5301 Yes goes to the senior item",
         "4 = yes\n27 = \"01/01/1940\"\n" + kPensioner,
         5301,
         "Yes",
         5601,
         "411 = empty; 2048 = empty; 68 = empty; 2319 = empty",
         {}},
        {"5301 No", "4 = yes\n27 = \"01/01/1940\"\n", 5301, "No", 5302, "", {}},
        {"5302 no pensions", kPensioner + "66 = 0\n67 = 0\n", 5302, "Next", 5308, "411 = empty; 68 = empty", {}},
        {"5302 pensions below a cent", kPensioner + "66 = 0.005\n67 = 0\n", 5302, "Next", 5308, "68 = empty", {}},
        {"5302 without a spouse", kPension, 5302, "Next", 5305, "411 = 1000; 68 = \"S\"", {}},
        {"5302 with a spouse", kPension + kPensionerSpouse, 5302, "Next", 5303, "", {}},
        {"5303 P and I", kPensionerSpouse, 5303, "click cbxP; click cbxI; Next", 5304, "68 = \"I\"; 411 = 110; 2048 = 0", {}},
        {"5303 S alone", kPensionerSpouse, 5303, "click cbxS; Next", 5305, "68 = \"S\"; 411 = 1000", {}},
        {"5303 no box", kPensionerSpouse, 5303, "Next", 5303, "", {kNoCode}},
        {"5303 Prev without a box", kPensionerSpouse, 5303, "Prev", 5302, "", {}, {5302}},
        {"5305 Yes, the user alone in the band",
         "4 = yes\n27 = \"01/01/1946\"\n",
         5305,
         "Yes",
         5307,
         "2319 = \"V\"",
         {}},
        {"5305 Yes, both in the band",
         "4 = yes\n27 = \"01/01/1946\"\n265 = \"01/01/1948\"\n" + kPensionerSpouse,
         5305,
         "Yes",
         5306,
         "",
         {}},
        {"5305 No", "4 = yes\n27 = \"01/01/1946\"\n2319 = \"V\"\n", 5305, "No", 5307, "2319 = empty", {}},
        {"5306", "", 5306, "choose cbobxVeteranCode X – both V and W apply to you; Next", 5307, "2319 = \"X\"", {}},
        {"5307", "", 5307, "Next", 5708, "", {}},
        {"5308", "", 5308, "Next", 5708, "", {}},
        {"5309", "", 5309, "Next", 5708, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, PensionerOffsetPagesAndBoxes)
{
    // With 103 preset to "A", asking for 5301 ends on 5309 with TQT3_09, so the current page moves
    // past the one requested.
    Preset("103 = \"A\"\n");
    ShowFresh(5301);
    EXPECT_EQ(ShownClass(), "TQT3_09");
    EXPECT_EQ(CurrentPage, 5309);

    Preset(kPensionerSpouse + "411 = 1010\n");
    ShowFresh(5303);
    EXPECT_TRUE(Control<QCheckBox>("cbxS")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("cbxP")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("cbxI")->isChecked());

    // 5305 shows TQ41_07, the class also used for 5607 of the senior item, here with the pensioner
    // title and help context.
    Preset("4 = yes\n27 = \"01/01/1946\"\n");
    ShowFresh(5305);
    EXPECT_EQ(ShownClass(), "TQ41_07");
    EXPECT_EQ(frame_->CurrentScreen()->windowTitle(), "T3 – Tax offsets – Pensioner");
    EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 328);
}

TEST_F(ScreenFlowTest, PensionerSpouseDetailsChecks)
{
    // The pensioner order: the period first, then the amounts when the
    // spouse was had to the year's end.
    const QString full = QStringLiteral("type TaxEdit1 Smith; click spouseFullYearCheckBox; ");
    // Each case fills one more box and expects the next message, fixing the order: period, taxable
    // income (TaxEdit6), exempt pension (TaxEdit7), government pensions (TaxEdit8), trust income
    // (TaxEdit10), then date of birth (TaxEdit9). In the complete case TaxEdit8's 500 lands in
    // 271, and TaxEdit10's typed 0 is stored in 809 as 0.0011. A part-year period is also expected
    // to ask for the taxable income.
    const TFlowCase cases[] = {
        {"no period", "", 5304, "type TaxEdit1 Smith; Next", 5304, "", {"No period has been entered."}},
        {"dates before amounts",
         "",
         5304,
         "type TaxEdit1 Smith; type fromTaxEdit 01/07/2007; Next",
         5304,
         "",
         {"If Date From is entered then Date To must also be entered.\r\r    If Date To is the end of the year, "
          "enter 30/06/2008."}},
        {"taxable income",
         "",
         5304,
         full + "Next",
         5304,
         "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
        {"exempt pension",
         "",
         5304,
         full + "type TaxEdit6 0; Next",
         5304,
         "",
         {"Enter your spouse's exempt pension income. If it is zero, enter '0'."}},
        {"government pensions in TaxEdit8",
         "",
         5304,
         full + "type TaxEdit6 0; type TaxEdit7 0; Next",
         5304,
         "",
         {"Enter the amount of Australian government pensions received by your spouse. If it is zero, enter '0'."}},
        {"trust income in TaxEdit10",
         "",
         5304,
         full + "type TaxEdit6 0; type TaxEdit7 0; type TaxEdit8 0; Next",
         5304,
         "",
         {"Enter your spouse's share of trust income. If it is zero, enter '0'."}},
        {"date of birth last",
         "",
         5304,
         full + "type TaxEdit6 0; type TaxEdit7 0; type TaxEdit8 0; type TaxEdit10 0; Next",
         5304,
         "",
         {"Enter your spouse's date of birth."}},
        {"complete",
         "",
         5304,
         full +
             "type TaxEdit2 Jane; type TaxEdit6 0; type TaxEdit7 0; type TaxEdit8 500; type TaxEdit10 0; "
             "type TaxEdit9 01/01/1945; Next",
         5305,
         "266 = yes; 267 = no; 263 = \"Jane\"; 271 = 500; 809 = 0.0011",
         {}},
        {"a part year without amounts",
         "",
         5304,
         "type TaxEdit1 Smith; type fromTaxEdit 01/07/2007; type toTaxEdit 31/12/2007; Next",
         5304,
         "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
