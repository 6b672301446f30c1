// T2: the senior Australians offset: the conditions, the spouse's details,
// the veteran pension age question, the veteran code and the code letters.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/offsets/SeniorAustraliansScreens.h"
#include "store/DuloFields.h"

#include <QCheckBox>
#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// A man of pension age, one in the veteran band and one below it.
const QString kOld = QStringLiteral("4 = yes\n27 = \"01/01/1940\"\n");
const QString kBand = QStringLiteral("4 = yes\n27 = \"01/01/1946\"\n");
const QString kYoung = QStringLiteral("4 = yes\n27 = \"01/01/1960\"\n");
// His spouse (measured against the women's ages) at the same three ages.
const QString kSpouseOld = QStringLiteral("262 = \"Smith\"\n265 = \"01/01/1940\"\n");
const QString kSpouseBand = QStringLiteral("262 = \"Smith\"\n265 = \"01/01/1948\"\n");
const QString kSpouseYoung = QStringLiteral("262 = \"Smith\"\n265 = \"01/01/1965\"\n");
// Claimed code fields, preset so the No cases can show whether 853, 103 and 1311 are cleared or
// kept.
const QString kClaimed = QStringLiteral("853 = 1\n103 = \"A\"\n1311 = \"V\"\n");
// The same four fields as the pensioner item's preset, used to show that settling a senior code
// clears them.
const QString kSeniorPensioner = QStringLiteral("411 = 1000\n2048 = 5\n68 = \"A\"\n2319 = \"V\"\n");

TEST_F(ScreenFlowTest, SeniorAustraliansConditions)
{
    // 5601 measures a man's age at 30/06/2008. Born 30/06/1948 he is exactly 60 and passes with
    // 815 = 1. Born a day later he fails, going to 5611 with 815 = 2 and 853 and 103 cleared. With
    // no sex ticked the user fails even at a 1930 birth date. 5605 sends a user with a spouse's
    // surname to 5606, otherwise to 5607.
    const TFlowCase cases[] = {
        {"5601 a man of exactly 60", "4 = yes\n27 = \"30/06/1948\"\n", 5601, "Next", 5602, "815 = 1", {}},
        {"5601 a man a day short of 60",
         "4 = yes\n27 = \"01/07/1948\"\n",
         5601,
         "Next",
         5611,
         "815 = 2; 853 = empty; 103 = empty",
         {}},
        {"5601 no sex ticked", "27 = \"01/01/1930\"\n", 5601, "Next", 5611, "815 = 2", {}},
        {"5602 Yes", kOld, 5602, "Yes", 5603, "815 = 1", {}},
        {"5603 Yes", kOld, 5603, "Yes", 5604, "815 = 1", {}},
        {"5604 Yes", kOld, 5604, "Yes", 5605, "", {}},
        {"5605 Yes with a spouse", kOld + kSpouseOld, 5605, "Yes", 5606, "", {}},
        {"5605 Yes without a spouse", kOld, 5605, "Yes", 5607, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SeniorAustraliansConditionAnsweredNo)
{
    // Each of the four condition pages behaves the same on No with claimed data. Confirming the
    // deletion clears 853, 103 and 1311, sets 815 = 2 and goes to 5611. Declining keeps them and
    // jumps to 5708 rather than staying.
    for (const int page : {5602, 5603, 5604, 5605}) {
        SCOPED_TRACE(page);
        const TFlowCase cases[] = {
            {"No confirmed",
             kBand + kClaimed,
             page,
             "answer Yes; No",
             5611,
             "853 = empty; 103 = empty; 1311 = empty; 815 = 2",
             {kDataExists}},
            {"No declined",
             kBand + kClaimed,
             page,
             "answer No; No",
             5708,
             "853 = 1; 103 = \"A\"; 1311 = \"V\"",
             {kDataExists}},
        };
        for (const TFlowCase &c : cases)
            EXPECT_THAT(RunFlow(c), IsEmpty());
    }
}

TEST_F(ScreenFlowTest, SeniorAustraliansAgeAndThresholdTexts)
{
    // A woman of 63 years and 6 months has reached pension age: No is off.
    Preset("5 = yes\n27 = \"30/12/1944\"\n");
    ShowFresh(5602);
    EXPECT_EQ(ShownClass(), "TQ41_03");
    EXPECT_FALSE(FrameWnd->BtnNo->isEnabled());
    // Born two days later she only reaches 63 years and 6 months on 01/07/2008, a day after the
    // year end, so No is enabled again.
    Preset("5 = yes\n27 = \"01/01/1945\"\n");
    ShowFresh(5602);
    EXPECT_TRUE(FrameWnd->BtnNo->isEnabled());

    // 5604 shows one threshold figure for a single user. A spouse's details replace it with two
    // couple figures.
    Preset(kOld);
    ShowFresh(5604);
    EXPECT_TRUE(Control<TTextLbl>("TextLbl1")->plainText().contains("43,707"));
    Preset(kOld + kSpouseOld);
    ShowFresh(5604);
    const QString couple = Control<TTextLbl>("TextLbl1")->plainText();
    EXPECT_TRUE(couple.contains("68,992") && couple.contains("81,840")) << couple.toStdString();
    EXPECT_FALSE(couple.contains("43,707"));
}

TEST_F(ScreenFlowTest, SeniorAustraliansSpouseDetails)
{
    const QString named = QStringLiteral("type TaxEdit1 Smith; click spouseFullYearCheckBox; ");
    const QString dates = QStringLiteral("type TaxEdit7 0; type TaxEdit10 0; ");
    // The senior order differs from the pensioner one: taxable income, date of birth, trust
    // income, exempt pension, then government pensions. A From date needs a To date and the
    // reverse, and each must fall within 01/07/2007 to 30/06/2008. The complete case trims " Mary
    // ", joins the given names with one space into 263, and stores the typed 0 in 809 as 0.0011.
    // With 96 = 60000 and a spouse income of 9000 the couple fails, going to 5611 with 853
    // cleared.
    const TFlowCase cases[] = {
        {"no period", kOld, 5606, "Next", 5606, "", {"No period has been entered."}},
        {"taxable income",
         kOld,
         5606,
         named + "Next",
         5606,
         "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
        {"date of birth",
         kOld,
         5606,
         named + "type TaxEdit6 1000; Next",
         5606,
         "",
         {"Enter your spouse's date of birth."}},
        {"trust income",
         kOld,
         5606,
         named + "type TaxEdit6 1000; type TaxEdit9 01/01/1940; Next",
         5606,
         "",
         {"Enter your spouse's share of trust income. If it is zero, enter '0'."}},
        {"exempt pension",
         kOld,
         5606,
         named + "type TaxEdit6 1000; type TaxEdit9 01/01/1940; type TaxEdit8 0; Next",
         5606,
         "",
         {"Enter your spouse's exempt pension income. If it is zero, enter '0'."}},
        {"government pensions",
         kOld,
         5606,
         named + "type TaxEdit6 1000; type TaxEdit9 01/01/1940; type TaxEdit8 0; type TaxEdit7 0; Next",
         5606,
         "",
         {"Enter the amount of Australian government pensions received by your spouse. If it is zero, enter '0'."}},
        {"from without to",
         kOld,
         5606,
         "type fromTaxEdit 01/07/2007; Next",
         5606,
         "",
         {"If Date From is entered then Date To must also be entered.\r\r    If Date To is the end of the year, "
          "enter 30/06/2008."}},
        {"from before the year",
         kOld,
         5606,
         dates + "type fromTaxEdit 30/06/2007; type toTaxEdit 30/06/2008; Next",
         5606,
         "",
         {"If Date From is entered then it must\r      be within the current year."}},
        {"to without from",
         kOld,
         5606,
         dates + "type toTaxEdit 30/06/2008; Next",
         5606,
         "",
         {"If Date To is entered then Date From must also be entered.\r\r    If Date From is the start of the "
          "year, enter 01/07/2007."}},
        {"to after the year",
         kOld,
         5606,
         dates + "type fromTaxEdit 01/07/2007; type toTaxEdit 01/07/2008; Next",
         5606,
         "",
         {"If Date To is entered then it must\r      be within the current year.     "}},
        {"complete, under the couple threshold",
         kOld,
         5606,
         named +
             "type TaxEdit2 Jane; type TaxEdit3 \" Mary \"; type TaxEdit6 1000; type TaxEdit9 01/01/1940; "
             "type TaxEdit8 0; type TaxEdit7 0; type TaxEdit10 0; Next",
         5607,
         "815 = 1; 262 = \"Smith\"; 263 = \"Jane Mary\"; 266 = yes; 267 = no; 270 = 1000; 809 = 0.0011",
         {}},
        {"complete, over the couple threshold",
         kOld + "96 = 60000\n853 = 1\n",
         5606,
         named +
             "type TaxEdit6 9000; type TaxEdit9 01/01/1940; type TaxEdit8 0; type TaxEdit7 0; "
             "type TaxEdit10 0; Next",
         5611,
         "815 = 2; 853 = empty",
         {}},
        {"Prev is never refused", kOld, 5606, "Prev", 5605, "", {}, {5605}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SeniorAustraliansVeteranQuestionTable)
{
    struct Row {
        const char *name;
        QString preset;
        int page;
        int section;
        bool yes;
    };
    // Each row sets both ages and checks which YellowLbl section is shown and whether Yes is
    // enabled. Sections 1 to 4 cover both under veteran age or both of pension age, single or
    // couple. Every mixed case, and no sex ticked, shows section 5. Yes is enabled only where
    // someone is in the band, or on 5607 when only the spouse is of pension age; on 5305 that same
    // case has Yes disabled.
    const Row rows[] = {
        {"1 single under veteran age", kYoung, 5607, 1, false},
        {"2 single in the band", kBand, 5607, 5, true},
        {"3 single of pension age", kOld, 5607, 3, false},
        {"4 both under veteran age", kYoung + kSpouseYoung, 5607, 2, false},
        {"5 both of pension age", kOld + kSpouseOld, 5607, 4, false},
        {"6 user under, spouse of pension age", kYoung + kSpouseOld, 5607, 5, true},
        {"6 on the pensioner page", kYoung + kSpouseOld, 5305, 5, false},
        {"7 user of pension age, spouse under", kOld + kSpouseYoung, 5607, 5, false},
        {"8 both in the band", kBand + kSpouseBand, 5607, 5, true},
        {"8 no sex ticked", "27 = \"01/01/1960\"\n", 5607, 5, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Preset(r.preset);
        ShowFresh(r.page);
        ASSERT_EQ(ShownClass(), "TQ41_07");
        EXPECT_EQ(Control<TTextLbl>("YellowLbl")->CurrentSection(), r.section);
        EXPECT_EQ(FrameWnd->BtnYes->isEnabled(), r.yes);
    }
}

TEST_F(ScreenFlowTest, SeniorAustraliansVeteranAnswersAndCodes)
{
    // Yes routes by who is in the band. A single user in the band goes to 5610 with code A, 853 =
    // 1 and 1311 = V, and the pensioner fields are cleared. Only the spouse in the band goes to
    // 5611; only the user goes to 5609 with 1311 = V; both go to 5608 for the code. On 5305 Yes
    // writes V to 2319, not 1311, and continues to 5307. No below pension age fails the item. At
    // pension age No goes to 5609 with a spouse, or to 5610 alone with code A. A W code, or none,
    // fails the item.
    const TFlowCase cases[] = {
        {"Yes single in the band",
         kBand + kSeniorPensioner,
         5607,
         "Yes",
         5610,
         "1311 = \"V\"; 853 = 1; 103 = \"A\"; 411 = empty; 2048 = empty; 68 = empty; 2319 = empty",
         {}},
        {"Yes, only the spouse in the band", kYoung + kSpouseBand, 5607, "Yes", 5611, "1311 = empty; 815 = 2", {}},
        {"Yes, only the user in the band", kBand + kSpouseYoung, 5607, "Yes", 5609, "1311 = \"V\"", {}},
        {"Yes, both in the band", kBand + kSpouseBand, 5607, "Yes", 5608, "", {}},
        {"Yes on the pensioner page", kBand + kSpouseYoung, 5305, "Yes", 5307, "2319 = \"V\"; 1311 = empty", {}},
        {"No under pension age", kBand + "1311 = \"V\"\n", 5607, "No", 5611, "1311 = empty; 815 = 2", {}},
        {"No of pension age with a spouse", kOld + kSpouseOld, 5607, "No", 5609, "", {}},
        {"No of pension age alone", kOld + kSeniorPensioner, 5607, "No", 5610, "853 = 1; 103 = \"A\"; 411 = empty", {}},
        {"No on the pensioner page", kOld + "2319 = \"W\"\n", 5305, "No", 5307, "2319 = empty", {}},
        {"veteran code V in the band",
         kBand + kSpouseBand,
         5608,
         "choose VeteranCodeCombobox V – you are a veteran, war widow or war widower; Next",
         5609,
         "1311 = \"V\"",
         {}},
        {"veteran code W leaves 1311 empty",
         kBand + kSpouseBand,
         5608,
         "choose VeteranCodeCombobox W – your spouse is a veteran, war widow or war widower; Next",
         5611,
         "1311 = empty; 815 = 2",
         {}},
        {"no veteran code", kBand + kSpouseBand, 5608, "Next", 5611, "1311 = empty", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SeniorAustraliansCodeLetters)
{
    const QString couple = kOld + kSpouseOld;
    // 853 holds one bit per letter box. The rows give A = 1 and C = 4; A with D = 9, so D = 8; A
    // with E = 17, so E = 16; B with D = 10, so B = 2. With A and D ticked the letter is D when
    // 809 is 0 but A when it is 494. With A and E it is A when 270 is 12547 and E at 12546. No box
    // refuses Next, sets 853 to 0 and clears 103 and 411. 5610 continues to the pensioner page
    // 5309, and 5611 to 5302.
    const TFlowCase cases[] = {
        {"A and D, the spouse passing",
         couple + "270 = 12000\n809 = 0\n",
         5609,
         "click cbxA; click cbxD; Next",
         5610,
         "853 = 9; 103 = \"D\"",
         {}},
        {"A and D, the trust income counted",
         couple + "270 = 12000\n809 = 494\n",
         5609,
         "click cbxA; click cbxD; Next",
         5610,
         "853 = 9; 103 = \"A\"",
         {}},
        {"A and E at the limit",
         couple + "270 = 12547\n271 = 100\n",
         5609,
         "click cbxA; click cbxE; Next",
         5610,
         "853 = 17; 103 = \"A\"",
         {}},
        {"A and E under it",
         couple + "270 = 12546\n271 = 100\n",
         5609,
         "click cbxA; click cbxE; Next",
         5610,
         "103 = \"E\"",
         {}},
        {"C alone", couple, 5609, "click cbxC; Next", 5610, "853 = 4; 103 = \"C\"", {}},
        {"no letter",
         couple + kSeniorPensioner,
         5609,
         "Next",
         5609,
         "853 = 0; 103 = empty; 411 = empty",
         {"You must select the offset code that applies to you from the list."}},
        {"B and D disabled drop their flags",
         kOld + kSpouseYoung + "853 = 10\n",
         5609,
         "click cbxA; Next",
         5610,
         "853 = 1; 103 = \"A\"",
         {}},
        {"5610", "103 = \"A\"\n", 5610, "Next", 5309, "", {}},
        {"5611", "", 5611, "Next", 5302, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SeniorAustraliansDisabledLettersShowUnticked)
{
    // With a young spouse the preset 853 = 10 is not shown as ticked: B is disabled and D
    // unticked. With a spouse of pension age both B and D show ticked.
    Preset(kOld + kSpouseYoung + "853 = 10\n");
    ShowFresh(5609);
    EXPECT_FALSE(Control<QCheckBox>("cbxB")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("cbxD")->isChecked());
    Preset(kOld + kSpouseOld + "853 = 10\n");
    ShowFresh(5609);
    EXPECT_TRUE(Control<QCheckBox>("cbxB")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("cbxD")->isChecked());
}

TEST_F(ScreenFlowTest, SeniorAustraliansPagesShowTheirClasses)
{
    // Each page is shown with kOld preset. 5305 of the pensioner item shares TQ41_07 with 5607.
    const std::pair<int, const char *> pages[] = {
        {5601, "TQ41_01"},  {5602, "TQ41_03"},  {5603, "TQ41_02"}, {5604, "TQ41_04"},
        {5605, "TQSen_01"}, {5606, "TQ41_02B"}, {5607, "TQ41_07"}, {5608, "TQSen_02"},
        {5609, "TQSen_03"}, {5610, "TQ41_05"},  {5611, "TQ41_06"}, {5305, "TQ41_07"},
    };
    for (const auto &[page, name] : pages) {
        Preset(kOld);
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), name) << page;
    }
}

}  // namespace
}  // namespace dulo
