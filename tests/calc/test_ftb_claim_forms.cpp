// The claim forms and payer lists written from the family benefit engine,
// the additional-information schedules and the removal of the claim.
#include "calc/FTBClaimForms.h"
#include "calc/FTBHelpers.h"
#include "store/Worksheets.h"
#include "tests/calc/test_ftb_fixture.h"
#include "tests/support/TestSupport.h"

namespace dulo::test {
namespace {

using ClaimForms = FtbTest;

// Reads the list cells of one field from a saved worksheet. `number` counts from 1, as the tests
// below do, and is turned into the 0-based index that GetWorksheetListRows takes. A worksheet or
// field without a list value gives an empty list.
QStringList Rows(int kind, int number, int field)
{
    QStringList rows;
    GetWorksheetListRows(kind, number - 1, field, rows);
    return rows;
}

// Takes the same 1-based worksheet number as Rows. FTBWorksheetChecked is called directly with the
// 0-based index, so Text(19, 1, f) and FTBWorksheetChecked(19, 0, f) read the same worksheet.
QString Text(int kind, int number, int field) { return FTBWorksheetText(kind, number - 1, field); }

// Field 1246 is never set here, so there is no claimant answer. The update still returns true, but
// it writes nothing: no field 771, no profile worksheets of kind 26, and no claim-form text on
// spouse field 1110 or dependant field 1107.
TEST_F(ClaimForms, NoClaimantAnswersRemovesTheClaimantWorksheet)
{
    PutWorksheet(20, 1, {{716, "Y"}});
    PutWorksheet(19, 1, {{710, "Alex"}, {712, "Smith"}});
    PutDependant(1, "Kim", "01/01/2000");
    EXPECT_TRUE(UpdateFTBPayerLists());
    EXPECT_TRUE(FieldIsEmpty(771));
    EXPECT_EQ(FTBWorksheetCount(26), 0);
    EXPECT_TRUE(Text(19, 1, 1110).isEmpty());
    EXPECT_TRUE(Text(22, 1, 1107).isEmpty());
}

// A claimant with a spouse for the whole year, one dependant and two
// maintenance payers, the first of them paying in three periods.
void PutPayerFamily()
{
    // Field 1249 holds two dates and 1264 lists the payer names, whose order gives their payer
    // numbers (Bob 1, Carol 2). The 1250 rows hold name, from, to and percent. The 1261 rows hold
    // payer, from, to and amount. Bob's three periods total 620.4 + 310 + 310 = 1240.4.
    PutFields({{1246, "Y"},
               {11, "1 Long Road"},
               {1249, {"01/02/2005", "01/03/2005"}},
               {1264, {"Bob", "Carol"}},
               {1250, {"Alex", "01/07/2007", "30/06/2008", ""}},
               {1261, {"Bob", "01/07/2007", "31/08/2007", "620.4", "Bob", "01/10/2007", "31/10/2007", "310",
                       "Bob", "01/12/2007", "31/12/2007", "310", "Carol", "01/01/2008", "31/01/2008", "99.5"}}});
    // Field 1109 starts as "N" so that the update can be seen overwriting it. Fields 713 and 714
    // later form the "Alex J" text on the form.
    PutWorksheet(19, 1, {{710, "Alex"}, {712, "Smith"}, {713, "Alex"}, {714, "J"}, {1109, "N"}});
}

TEST_F(ClaimForms, PayerListsProfilesAndTheFormsFirstPayer)
{
    PutPayerFamily();
    PutDependant(1, "Kim", "01/01/2000");
    // ASSERT stops the test here, because everything checked below reads worksheets that only this
    // update writes.
    ASSERT_TRUE(UpdateFTBPayerLists());

    EXPECT_EQ(Text(20, 1, 710), QStringLiteral("1 Long Road"));
    EXPECT_EQ(Text(20, 1, 716), QStringLiteral("Y"));
    EXPECT_EQ(Rows(20, 1, 721), (QStringList{"01/02/2005", "01/03/2005"}));
    // Each three-cell row is the payer number, from and to, one row per 1261 period in entry
    // order. Bob's three periods carry 1 and Carol's one period carries 2.
    EXPECT_EQ(Rows(20, 1, 720), (QStringList{"1", "01/07/2007", "31/08/2007", "1", "01/10/2007", "31/10/2007", "1",
                                             "01/12/2007", "31/12/2007", "2", "01/01/2008", "31/01/2008"}));
    // Worked totals: Bob's 1240.4 becomes 1240 and Carol's 99.5 becomes 100, so a half cent rounds
    // up here.
    EXPECT_EQ(Rows(20, 1, 719), (QStringList{"1", "1240", "2", "100"}));   // 1,240.40 and 99.50 to whole dollars
    EXPECT_TRUE(FTBWorksheetChecked(19, 0, 1109));   // "N" replaced by the answer for 30 June 2008
    EXPECT_EQ(Text(19, 1, 1110), QStringLiteral("1"));

    // The single 1250 row gives exactly one family profile, and so one worksheet of kind 26.
    ASSERT_EQ(FTBWorksheetCount(26), 1);
    EXPECT_EQ(Text(26, 1, 710), QStringLiteral("1"));
    EXPECT_EQ(Text(26, 1, 711), QStringLiteral("01/07/2007"));
    EXPECT_EQ(Text(26, 1, 712), QStringLiteral("30/06/2008"));
    EXPECT_EQ(Text(26, 1, 713), QStringLiteral("1"));
    EXPECT_TRUE(Text(26, 1, 714).isEmpty());
    // The five cells are dependant number, from, to, care code (empty here) and care percent. They
    // match the TDependantPeriod members checked in the period tests.
    EXPECT_EQ(Rows(26, 1, 715), (QStringList{"1", "01/07/2007", "30/06/2008", "", "100"}));

    // PrepareFTBClaimForms fills the form fields from the lists that UpdateFTBPayerLists has just
    // written, so it is called after the update.
    PrepareFTBClaimForms();
    // The form's first payer slot shows payer 1's total of 1240 with its first start date (723).
    // Field 726 ends with the second period, 31/10/2007, so the December period is left off the
    // form. Field 727 takes the first 1249 date.
    EXPECT_EQ(Text(20, 1, 722), QStringLiteral("1240"));
    EXPECT_EQ(Text(20, 1, 723), QStringLiteral("01/07/2007"));
    EXPECT_EQ(Text(20, 1, 726), QStringLiteral("31/10/2007"));
    EXPECT_EQ(Text(20, 1, 727), QStringLiteral("01/02/2005"));
    // The spouse worksheet repeats the first payer's total and start date. It joins 713 and 714
    // with a space into 1116 and labels itself "SPOUSE 1".
    EXPECT_EQ(Text(19, 1, 1125), QStringLiteral("1240"));
    EXPECT_EQ(Text(19, 1, 1126), QStringLiteral("01/07/2007"));
    EXPECT_EQ(Text(19, 1, 1116), QStringLiteral("Alex J"));
    EXPECT_EQ(Text(19, 1, 1119), QStringLiteral("SPOUSE 1"));
    EXPECT_TRUE(FTBWorksheetChecked(19, 0, 1117));
    EXPECT_FALSE(FTBWorksheetChecked(19, 0, 1118));

    // The third period of the first payer and the second payer do not fit.
    BuildFTBIncomeRelevantAI();
    // There is one schedule worksheet per overflow. Bob's leftover December period gets the "As
    // per FTB claim form" text, because his total already sits on the form. Carol, who has no slot
    // on the form, gets her rounded total of $100.
    ASSERT_EQ(FTBWorksheetCount(27), 2);
    EXPECT_EQ(Text(27, 1, 711), QStringLiteral("$As per FTB claim form"));
    EXPECT_EQ(Rows(27, 1, 712), (QStringList{"01/12/2007", "31/12/2007"}));
    EXPECT_EQ(Text(27, 1, 713), QStringLiteral("Payer number 1"));
    EXPECT_EQ(Text(27, 2, 711), QStringLiteral("$100"));
    EXPECT_EQ(Text(27, 2, 713), QStringLiteral("Payer number 2"));

    // The second run restores the one-profile-a-worksheet layout.
    ASSERT_TRUE(UpdateFTBPayerLists());
    // The check repeats the earlier expectation for row 715 after PrepareFTBClaimForms and
    // BuildFTBIncomeRelevantAI have run in between.
    EXPECT_EQ(Rows(26, 1, 715), (QStringList{"1", "01/07/2007", "30/06/2008", "", "100"}));
}

// There is no spouse worksheet and no marital table. Prepare still ends with two worksheets of
// kind 19, titled "Worksheet No 1" and "Worksheet No 2". Only the first carries the payer total of
// 31 and the "SPOUSE 1" label, and its box 1117 is left unticked.
TEST_F(ClaimForms, ClaimWithoutSpousesGetsTwoFormWorksheets)
{
    PutFields({{1246, "Y"}, {1264, {"Bob"}}, {1261, {"Bob", "01/07/2007", "31/07/2007", "31"}}});
    PutDependant(1, "Kim", "01/01/2000");
    UpdateFTBPayerLists();
    PrepareFTBClaimForms();
    ASSERT_EQ(FTBWorksheetCount(19), 2);
    EXPECT_EQ(Text(19, 1, 710), QStringLiteral("Worksheet No 1"));
    EXPECT_EQ(Text(19, 1, 1125), QStringLiteral("31"));
    EXPECT_EQ(Text(19, 1, 1126), QStringLiteral("01/07/2007"));
    EXPECT_EQ(Text(19, 1, 1119), QStringLiteral("SPOUSE 1"));
    EXPECT_FALSE(FTBWorksheetChecked(19, 0, 1117));
    EXPECT_EQ(Text(19, 2, 710), QStringLiteral("Worksheet No 2"));
    EXPECT_TRUE(Text(19, 2, 1119).isEmpty());
}

// Three dependants differ in family name (741), given name (711), the box in 735 (ticked only for
// the first) and the fourth cell of their 745 absence row (only the second says "exempt"). The
// table below fixes each dependant worksheet's two name slots: 1130 first and 1117 second.
TEST_F(ClaimForms, DependantsPairUpOnTheForm)
{
    PutClaimant();
    const char *family[] = {"Ames", "Bell", "Cole"};
    for (int i = 0; i < 3; ++i)
        PutDependant(i + 1, "Kid", "01/01/2000",
                     {{711, QStringLiteral("Given%1").arg(i)}, {741, family[i]}, {735, i == 0},
                      {745, QStringList{"You", QStringLiteral("01/0%1/2007").arg(i + 1), "02/02/2007",
                                        i == 1 ? "exempt" : ""}}});
    UpdateFTBPayerLists();
    PrepareFTBClaimForms();
    const struct {
        int number;
        const char *first, *second, *label1, *label2;
        bool secondMale;
    } want[] = {{1, "Ames", "", "DEPENDANT 1", "DEPENDANT 2", false},
                {2, "Bell", "Ames", "DEPENDANT 1", "DEPENDANT 2", true},
                {3, "", "Cole", "DEPENDANT 3", "DEPENDANT 4", false}};
    // Worksheets 1 and 2 both carry the pair labels DEPENDANT 1 and DEPENDANT 2, and worksheet 3
    // starts DEPENDANT 3 and 4. Ames (the 735 dependant) sits in the second slot only on worksheet
    // 2, which is the only place where box 1119 is ticked.
    for (const auto &w : want) {
        SCOPED_TRACE(w.number);
        EXPECT_EQ(Text(22, w.number, 1130), QString::fromLatin1(w.first));
        EXPECT_EQ(Text(22, w.number, 1117), QString::fromLatin1(w.second));
        EXPECT_EQ(Text(22, w.number, 1134), QString::fromLatin1(w.label1));
        EXPECT_EQ(Text(22, w.number, 1135), QString::fromLatin1(w.label2));
        EXPECT_EQ(FTBWorksheetChecked(22, w.number - 1, 1119), w.secondMale);
    }
    // The second-slot given name carries a trailing space after "Given0". Field 1122 takes that
    // dependant's first 745 date.
    EXPECT_EQ(Text(22, 2, 1118), QStringLiteral("Given0 "));
    EXPECT_EQ(Text(22, 2, 1122), QStringLiteral("01/01/2007"));
    // Box 1110 of worksheet 2 follows its own "exempt" cell. Box 1124 follows the exemption of the
    // dependant in the second slot, Ames, who has none.
    EXPECT_TRUE(FTBWorksheetChecked(22, 1, 1110));    // its own exemption
    EXPECT_FALSE(FTBWorksheetChecked(22, 1, 1124));   // the previous one had none
    EXPECT_EQ(Text(22, 3, 1122), QStringLiteral("01/03/2007"));   // moved to the second slot
    EXPECT_TRUE(Text(22, 3, 1108).isEmpty());
    // Worksheet 3's second-slot dependant, Cole, has no 735 value. So the second-slot box 1120 is
    // ticked and the first-slot box 1132 is not.
    EXPECT_TRUE(FTBWorksheetChecked(22, 2, 1120));    // not male, box moved
    EXPECT_FALSE(FTBWorksheetChecked(22, 2, 1132));
}

// The check runs once with two and once with three dependants whose field 1136 is 3. Each pass
// starts from a newly allocated field store. Field 733 shows "3" only when all three dependants
// carry it, and "1" otherwise. The "M" marks appear only in the three-dependant pass.
TEST_F(ClaimForms, MultipleBirthNeedsThreeDependants)
{
    for (int triplets : {2, 3}) {
        SCOPED_TRACE(triplets);
        AllocateFieldStore();
        PutClaimant();
        for (int i = 1; i <= 3; ++i)
            PutDependant(i, "Kid", "01/01/2005", {{1136, i <= triplets ? 3 : 0}});
        UpdateFTBPayerLists();
        PrepareFTBClaimForms();
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Text(22, i, 1107), QString::number(i));
            EXPECT_EQ(Text(22, i, 733), triplets == 3 ? QStringLiteral("3") : QStringLiteral("1"));
        }
        // Dependant 1's "M" sits in its own first slot, dependant 3's in the second.
        EXPECT_EQ(Text(22, 1, 1116), triplets == 3 ? QStringLiteral("M") : QString());
        EXPECT_EQ(Text(22, 3, 1129), triplets == 3 ? QStringLiteral("M") : QString());
    }
}

// Seven marital rows for Alex produce seven profiles. The rows alternate between 60 (even index)
// and 40 (odd index) percent.
TEST_F(ClaimForms, SevenProfilesOnFourPages)
{
    PutClaimant();
    PutWorksheet(19, 1, {{710, "Alex"}});
    const char *from[] = {"01/07/2007", "01/08/2007", "01/09/2007", "01/10/2007", "01/11/2007", "01/12/2007", "01/01/2008"};
    const char *to[] = {"31/07/2007", "31/08/2007", "30/09/2007", "31/10/2007", "30/11/2007", "31/12/2007", "30/06/2008"};
    QStringList marital;
    for (int i = 0; i < 7; ++i)
        marital << "Alex" << from[i] << to[i] << QString::number(i % 2 ? 40 : 60);
    PutFields({{1250, marital}});
    PutDependant(1, "Kim", "01/01/2000");
    UpdateFTBPayerLists();
    ASSERT_EQ(FTBWorksheetCount(26), 7);
    PrepareFTBClaimForms();
    // Preparing the forms packs the seven profile worksheets into four: profiles 1 and 2 on page
    // 1, profile 3 alone on page 2, then pairs on pages 3 and 4. Only pages 3 and 4 carry the
    // FAMILY PROFILE labels.
    ASSERT_EQ(FTBWorksheetCount(26), 4);
    const struct {
        int page;
        int firstProfile, secondProfile;   // 0: none
        const char *label4, *label5;
    } want[] = {{1, 1, 2, "", ""}, {2, 3, 0, "", ""}, {3, 4, 5, "FAMILY PROFILE 4", "FAMILY PROFILE 5"},
                {4, 6, 7, "FAMILY PROFILE 6", "FAMILY PROFILE 7"}};
    for (const auto &w : want) {
        SCOPED_TRACE(w.page);
        EXPECT_EQ(Text(26, w.page, 712), QString::fromLatin1(from[w.firstProfile - 1]));
        EXPECT_EQ(Text(26, w.page, 713), QString::fromLatin1(to[w.firstProfile - 1]));
        EXPECT_EQ(Text(26, w.page, 714), QStringLiteral("1"));
        // The percent follows the profile's 0-based index parity. For example, profile 4 has index
        // 3, which is odd, so it shows 40.
        EXPECT_EQ(Text(26, w.page, 715), (w.firstProfile - 1) % 2 ? QStringLiteral("40") : QStringLiteral("60"));
        EXPECT_EQ(Text(26, w.page, 716), QStringLiteral("1"));
        EXPECT_EQ(Text(26, w.page, 717), QString::fromLatin1(from[w.firstProfile - 1]));
        // Field 1112 holds the second profile's start date, and stays empty on page 2, which has
        // no second profile.
        EXPECT_EQ(Text(26, w.page, 1112), w.secondProfile ? QString::fromLatin1(from[w.secondProfile - 1]) : QString());
        EXPECT_EQ(Text(26, w.page, 1195), QString::fromLatin1(w.label4));
        EXPECT_EQ(Text(26, w.page, 1196), QString::fromLatin1(w.label5));
    }
}

// Two care changes make three care periods: 100 from 1 July, 50 from 1 October and 30 from 1
// January. The form shows only the first two, so the third is written as a row of field 1296.
TEST_F(ClaimForms, ThirdPeriodOfADependantOverflows)
{
    PutClaimant();
    PutDependant(1, "Kim", "01/01/2000",
                 {{732, {"01/10/2007", "Change of shared care percentage", "50", "01/01/2008",
                         "Change of shared care percentage", "30"}}});
    UpdateFTBPayerLists();
    PrepareFTBClaimForms();
    EXPECT_EQ(*GetFieldLst(1296), (QStringList{"1", "1", "01/01/2008", "30/06/2008", "", "30"}));
    EXPECT_EQ(Text(26, 1, 716), QStringLiteral("1"));
    EXPECT_TRUE(Text(26, 1, 721).isEmpty());                      // full care is not shown
    EXPECT_EQ(Text(26, 1, 722), QStringLiteral("01/10/2007"));   // second period
    EXPECT_EQ(Text(26, 1, 726), QStringLiteral("50"));
}

// Four worksheets of kind 1333 are numbered in field 711. Only the third has the longer 717 list,
// ending in two dates. Period 1 is written to profile page 2, and periods 2 to 5 go two a page
// onto worksheets of kind 1348. On the last page, field 1191 stays empty.
TEST_F(ClaimForms, ReturnToWorkPeriodsTwoAPage)
{
    PutClaimant();
    PutDependant(1, "Kim", "01/01/2000");
    for (int k = 1; k <= 4; ++k)
        PutWorksheet(1333, k,
                     {{711, k}, {712, 1}, {713, "01/08/2007"}, {714, "01/09/2007"}, {715, "A"}, {716, k == 2 ? 1 : 0},
                      {717, k == 3 ? FtbValue({"1", "2", "3", "4", "05/01/2008", "06/01/2008"}) : FtbValue({"1", "2"})}});
    UpdateFTBPayerLists();
    PrepareFTBClaimForms();
    EXPECT_EQ(Text(26, 2, 1190), QStringLiteral("RETURN TO WORK PERIOD 1"));
    EXPECT_EQ(Text(26, 2, 1192), QStringLiteral("01/08/2007"));
    ASSERT_EQ(FTBWorksheetCount(1348), 2);
    EXPECT_EQ(Text(1348, 1, 1100), QStringLiteral("RETURN TO WORK PERIOD 2"));
    EXPECT_EQ(Text(1348, 1, 1105), QStringLiteral("1"));
    EXPECT_EQ(Text(1348, 1, 1190), QStringLiteral("RETURN TO WORK PERIOD 3"));
    EXPECT_EQ(Text(1348, 1, 1199), QStringLiteral("4"));
    EXPECT_EQ(Text(1348, 2, 1100), QStringLiteral("RETURN TO WORK PERIOD 4"));
    EXPECT_EQ(Text(1348, 2, 1190), QStringLiteral("RETURN TO WORK PERIOD 5"));
    EXPECT_TRUE(Text(1348, 2, 1191).isEmpty());

    // The other-income schedule is one worksheet for the taxpayer and dependant 1. Its 715 rows
    // are the two dates that end the third 1333 worksheet's 717 list.
    BuildFTBOtherIncomeAI();
    ASSERT_EQ(FTBWorksheetCount(27), 1);
    EXPECT_EQ(Text(27, 1, 710), QStringLiteral("Taxpayer"));
    EXPECT_EQ(Text(27, 1, 711), QStringLiteral("Dependant number 1"));
    EXPECT_EQ(Rows(27, 1, 715), (QStringList{"05/01/2008", "06/01/2008"}));
}

// The taxpayer label joins field 8, field 7, the TFN in field 1 and the date of birth in field 27,
// in that order and format. Of the six 1249 dates, only the last two reach the overseas schedule.
TEST_F(ClaimForms, OverseasAndActionTestSchedules)
{
    PutFields({{7, "Pat"}, {8, "Lee"}, {1, "123456782"}, {27, "01/01/1970"},
               {1249, {"01/01/2005", "01/02/2005", "01/03/2005", "01/04/2005", "01/05/2005", "01/06/2005"}}});
    PutDependant(1, "Kim", "01/01/2000",
                 {{745, {"You", "01/01/2007", "02/01/2007", "", "You", "03/01/2007", "04/01/2007", "yes"}}});
    const QString label = QStringLiteral("Lee Pat (TFN: 123456782)  (DOB: 01/01/1970)");
    EXPECT_EQ(FTBTaxpayerLabel(), label);
    BuildFTBPeriodsOverseasAI();
    ASSERT_EQ(FTBWorksheetCount(27), 1);
    EXPECT_EQ(Text(27, 1, 710), label);
    EXPECT_EQ(Rows(27, 1, 714), (QStringList{"01/05/2005", "01/06/2005"}));
    // Building the action-test schedule replaces the overseas one. Its 714 rows come from the 745
    // row whose fourth cell is "yes", written with "X". The row with an empty fourth cell does not
    // appear.
    BuildFTBActionTestAI();
    ASSERT_EQ(FTBWorksheetCount(27), 1);   // the previous schedule is gone
    EXPECT_EQ(Text(27, 1, 710), QStringLiteral("DEPENDANT NUMBER 1"));
    EXPECT_EQ(Rows(27, 1, 714), (QStringList{"03/01/2007", "04/01/2007", "X"}));
}

TEST_F(ClaimForms, DeleteAllFTBData)
{
    const QString other = QStringLiteral(
        "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
        "If you select \"Yes\" all FTB data will be lost.");
    const QString screen99 = QStringLiteral(
        "Data exists for this item. Are you sure you want to delete it? If you select 'Yes' all data for this item "
        "will be lost.");
    // In each case, `data` adds a marital row and a dependant, and `asked` is the expected dialog
    // text, or null when no dialog is expected. Among these cases, the interview history is
    // cleared only at section 78, screen 2, with data and a Yes answer.
    const struct {
        bool data;
        int section, screen;
        TModalResult answer;
        bool result, deleted, historyKept;
        const QString *asked;
    } cases[] = {
        {false, 78, 2, mrYes, true, true, true, nullptr},
        {true, 78, 2, mrYes, true, true, false, &other},
        {true, 78, 2, mrNo, false, false, true, &other},
        {true, 79, 1, mrYes, true, true, true, &other},
        {true, 78, 99, mrYes, true, true, true, &screen99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.screen << " " << c.answer);
        AllocateFieldStore();
        InterviewPosition = {c.section, c.screen};
        // The history is given two entries so that clearing it can be observed.
        InterviewHistory = {101, 7802};
        PutFields({{2328, "x"}, {1268, 1}, {1281, "12"}});
        if (c.data) {
            PutFields({{1250, {"Alex", "01/07/2007", "30/06/2008", ""}}});
            PutDependant(1, "Kim", "01/01/2000");
        }
        // ScriptedDialogs records every dialog shown and answers each with the scripted result.
        ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        EXPECT_EQ(DeleteAllFTBData(), c.result);
        if (c.asked) {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].text, *c.asked);
            EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Warning You Are About to Delete Data"));
            EXPECT_EQ(dialogs.shown()[0].defaultResult, mrNo);
        } else {
            EXPECT_TRUE(dialogs.shown().empty());
        }
        // Field 2328 is emptied in every case, including the one answered No, in which the claim
        // data itself stays.
        EXPECT_EQ(FieldIsEmpty(1250) && FieldIsEmpty(773), c.deleted);
        EXPECT_EQ(InterviewHistory.isEmpty(), !c.historyKept);
        EXPECT_TRUE(FieldIsEmpty(2328));
        EXPECT_TRUE(FieldHasData(1268));   // kept: not part of the claim's answers
        EXPECT_TRUE(FieldHasData(1281));
    }
}

}  // namespace
}  // namespace dulo::test
