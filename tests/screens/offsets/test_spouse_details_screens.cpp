// The spouse details summary: the period checks, the joined given names and
// the page shown when no spouse was recorded.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "screens/offsets/SpouseDetailsScreens.h"
#include "store/DuloFields.h"

#include <QCheckBox>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Preset with a family name in 262 and a given name in 580. Without 262, page 7701 gives way to
// the no-spouse page, as the end of the next test shows.
const QString kDetailsSpouse = QStringLiteral("262 = \"Smith\"\n580 = \"Jane\"\n");

TEST_F(ScreenFlowTest, SpouseDetailsPeriodAndNames)
{
    // A part-year period already stored in 268 and 269, used to check that ticking the full-year
    // box empties them.
    const QString period = kDetailsSpouse + "268 = \"01/07/2007\"\n269 = \"31/12/2007\"\n";
    // The spaces and carriage returns inside these messages are part of the expected text.
    const QString fromMsg =
        QStringLiteral("If Date From is entered, then it must\r      be within the current year.");
    const QString toMsg =
        QStringLiteral("If Date To is entered, then it must\r      be within the current year.     ");
    // A typed 01/07/2007 to 30/06/2008 period sets 267 and clears 266, which is the reverse of
    // ticking the box. The given names 580 and 581 are joined with a space into 263. With only 580
    // stored, 263 is just "Jane".
    const TFlowCase cases[] = {
        {"ticking the box empties the period at once", period, 7701, "click spouseFullYearCheckBox", 7701,
         "268 = empty; 269 = empty; 266 = yes; 267 = no", {}},
        {"a whole-year period without a date of birth", kDetailsSpouse, 7701,
         "type fromTaxEdit 01/07/2007; type toTaxEdit 30/06/2008; Next", 7702,
         "267 = yes; 266 = no; 268 = \"01/07/2007\"; 269 = \"30/06/2008\"; 263 = \"Jane\"", {}},
        {"other names joined", kDetailsSpouse + "581 = \"Ann Marie\"\n266 = yes\n265 = \"01/01/1970\"\n", 7701, "Next",
         7702, "263 = \"Jane Ann Marie\"; 266 = yes; 267 = no", {}},
        {"no period", kDetailsSpouse, 7701, "Next", 7701, "", {"No period has been entered."}},
        {"from before the year", kDetailsSpouse, 7701, "type fromTaxEdit 30/06/2007; type toTaxEdit 31/12/2007; Next",
         7701, "", {fromMsg}},
        {"to after the year", kDetailsSpouse, 7701, "type fromTaxEdit 01/07/2007; type toTaxEdit 01/07/2008; Next", 7701,
         "", {toMsg}},
        {"to alone", kDetailsSpouse, 7701, "type toTaxEdit 31/12/2007; Next", 7701, "",
         {"If Date To is entered, then Date From must also be entered.\r\r    If Date From is the start of the "
          "year, enter 01/07/2007."}},
        {"from alone", kDetailsSpouse, 7701, "type fromTaxEdit 01/07/2007; Next", 7701, "",
         {"If Date From is entered, then Date To must also be entered.\r\r    If Date To is the end of the year, "
          "enter 30/06/2008."}},
        {"no family name", kDetailsSpouse, 7701, "click spouseFullYearCheckBox; type TaxEdit1 \"\"; Next", 7701, "",
         {"Enter your spouse's family name."}},
        {"full year without a date of birth", kDetailsSpouse, 7701, "click spouseFullYearCheckBox; Next", 7701, "",
         {"Enter your spouse's date of birth."}},
        {"7702 leads to family benefit", kDetailsSpouse, 7702, "Next", 7801, "", {}},
        {"7703 leads to family benefit", "", 7703, "Next", 7801, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // Without a spouse's family name page 7701 shows the no-spouse page.
    Preset("");
    // An empty preset leaves 262 unset, so asking for 7701 shows 7703 instead.
    ShowFresh(7701);
    EXPECT_EQ(Shown(), 7703);
    EXPECT_EQ(ShownClass(), "TSpouseScr1_NOSPOUSE");
}

TEST_F(ScreenFlowTest, SpouseDetailsSexIsLocked)
{
    // With 251 set, the female box starts ticked and disabled.
    Preset(kDetailsSpouse + "251 = yes\n");
    ShowFresh(7701);
    ASSERT_EQ(ShownClass(), "TSpouseScr1");
    auto *female = Control<QCheckBox>("ChkFemale");
    EXPECT_FALSE(female->isEnabled());
    EXPECT_TRUE(female->isChecked());
    dialogs_.clear();
    QWidget *screen = FrameWnd->CurrentScreen();
    // The click goes to the screen at the box's centre rather than to the disabled box. It is the
    // screen that answers with the one explanatory dialog.
    QTest::mouseClick(screen, Qt::LeftButton, {}, female->geometry().center());
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts().first().startsWith("You cannot change this answer at this screen."));
    // The dialog text must not contain the sequence "<@".
    EXPECT_FALSE(dialogs_.texts().first().contains("<@"));
}

}  // namespace
}  // namespace dulo
