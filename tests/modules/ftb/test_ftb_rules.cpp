// The claim's day-by-day rules over store data, without widgets.
#include "calc/FTBPeriods.h"
#include "modules/ftb/ATICalcs.h"
#include "store/AgeAndUtility.h"
#include "store/ATICalcs.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <functional>

namespace dulo {
namespace {

using test::StoreTest;

// Builds a QDate from year, month and day so the case tables below stay short.
QDate D(int y, int m, int d) { return QDate(y, m, d); }

// A dependant worksheet: born, resident, full care, and whatever `more`
// stores in the current-worksheet fields.
void AddDependant(int number, const QString &born, const std::function<void()> &more = {})
{
    // Makes worksheet 22 with this number the current one, so every field set until SaveWorksheet
    // belongs to this dependant.
    LoadWorksheet(22, number);
    SetFieldStr(710, QStringLiteral("Kid %1").arg(number));
    SetFieldStr(713, born);
    // 715 at 2 is the resident default; the "residency starting on the day" case overrides it with
    // 1.
    SetFieldVal(715, 2);
    // 727 holds the care percentage; 100 is full care, and the day-by-day cases lower it to 10 or
    // 9 or clear it.
    SetFieldVal(727, 100);
    // `more` runs after the defaults, so it can overwrite or clear them, as ClearField(727) does.
    if (more)
        more();
    // The current fields are emptied after saving, so a later AddDependant or field setter does
    // not carry this dependant's values into another worksheet.
    SaveWorksheet(22, number);
    EmptyCurrentWorksheetFields();
}

// Each case lists overseas periods as alternating departure and return dates, with an empty return
// meaning still away. It also gives the day asked about and whether the absence is too long on
// that day. A return within 182 days keeps the chain: 01/01/2005 to 02/07/2005 is 182 days, so it
// is still too long, and a day later it is not. A later trip leaving 151 days after a return
// chains, and its own return on 01/09/2005 is 181 days before 01/03/2006. A trip leaving 183 days
// after the return does not chain.
TEST(FTBOverseasRule, ThreeYearsAwayAndTheChainOfReturns)
{
    struct Case { const char *name; QStringList periods; QDate day; bool tooLong; };
    const Case cases[] = {
        {"open departure, three years on the day", {"01/07/2004", ""}, D(2007, 7, 1), true},
        {"open departure, a day short", {"01/07/2004", ""}, D(2007, 6, 30), false},
        {"counted from 1 July 1997", {"30/06/1997", "01/07/2000"}, D(2000, 7, 1), true},
        {"counted from 1 July 1997, a day short", {"30/06/1997", "30/06/2000"}, D(2000, 6, 30), false},
        {"back within 182 days", {"01/01/2001", "01/01/2005"}, D(2005, 7, 2), true},
        {"back more than 182 days ago", {"01/01/2001", "01/01/2005"}, D(2005, 7, 3), false},
        {"a later trip within 182 days chains", {"01/01/2001", "01/01/2005", "01/06/2005", "01/09/2005"},
         D(2006, 3, 1), true},
        {"a later trip after 183 days does not", {"01/01/2001", "01/01/2005", "03/07/2005", "01/09/2005"},
         D(2006, 3, 1), false},
        {"a row returning before it left ends the chain",
         {"01/01/2001", "01/01/2005", "05/12/2004", "20/12/2004", "10/01/2005", "01/12/2004"}, D(2006, 1, 1), false},
        {"no departure", {"", "01/01/2005"}, D(2007, 7, 1), false},
    };
    // The case name is streamed into each failure, so a failing row identifies itself.
    for (const Case &c : cases)
        EXPECT_EQ(ftb::OverseasTooLongAt(c.periods, c.day), c.tooLong) << c.name;
}

// Only one input is non-zero in most rows. Taxable, pensions, foreign and rental income pass
// through unchanged, fringe benefits of 1000 count as 535, and maintenance of 40 is taken from 100
// taxable, leaving 60.
TEST(FTBIncomeRules, AdjustedTaxableIncomeAndTheAgeBands)
{
    struct Input { long double taxable, fringe, pensions, foreign, rental, maintenance, expected; };
    for (const Input &i : {Input{1000, 0, 0, 0, 0, 0, 1000}, Input{0, 1000, 0, 0, 0, 0, 535},
                           Input{0, 0, 10, 0, 0, 0, 10}, Input{0, 0, 0, 20, 0, 0, 20}, Input{0, 0, 0, 0, 30, 0, 30},
                           Input{100, 0, 0, 0, 0, 40, 60}})
        EXPECT_NEAR(double(ftb::AdjustedTaxableIncome(i.taxable, i.fringe, i.pensions, i.foreign, i.rental,
                                                      i.maintenance)),
                    double(i.expected), 1e-9);

    // The expected bands are: none at 4; at 5 and 15 it is required only when not studying; at 16
    // it is required even when studying; at 25 it is required; at 26 it is not.
    struct Band { int age; bool studying; bool required; };
    for (const Band &b : {Band{4, false, false}, Band{5, false, true}, Band{5, true, false}, Band{15, false, true},
                          Band{15, true, false}, Band{16, true, true}, Band{25, false, true}, Band{26, false, false}})
        EXPECT_EQ(ftb::DependantIncomeRequired(b.age, b.studying), b.required) << b.age << b.studying;
    // A departure in 2003 still gives only 9 days by 11 July 2004, so days before a start in 2004
    // are not counted.
    EXPECT_EQ(ftb::OverseasDaysSince2004(D(2004, 7, 11), D(2003, 1, 1)), 9);
    // Two calendar days apart give 1, so the departure day and the day asked about are not both
    // counted.
    EXPECT_EQ(ftb::OverseasDaysSince2004(D(2005, 1, 3), D(2005, 1, 1)), 1);
}

// Each case starts from the AddDependant defaults (resident, full care), changes one thing through
// `more`, and asks about 15 January 2008.
TEST_F(StoreTest, FTBQualifyingDependantDayByDay)
{
    const QDate day = D(2008, 1, 15);
    struct Case { const char *name; QString born; std::function<void()> more; QDate day; bool counts; };
    const Case cases[] = {
        {"care 10 counts", "01/01/2003", [] { SetFieldVal(727, 10); }, day, true},
        {"care 9 does not", "01/01/2003", [] { SetFieldVal(727, 9); }, day, false},
        {"no care does not", "01/01/2003", [] { ClearField(727); }, day, false},
        {"absent 98 days ends the count", "01/01/2003",
         [] {
             // With 731 at 2 and an absence starting on 09/10/2007, there are 22+30+31+15 = 98
             // days to 15/01/2008, which ends the count. The next case, starting a day later,
             // gives 97 days, which does not.
             SetFieldVal(731, 2);
             SetFieldStr(1137, QStringLiteral("09/10/2007"));
         },
         day, false},
        {"absent 97 days does not", "01/01/2003",
         [] {
             SetFieldVal(731, 2);
             SetFieldStr(1137, QStringLiteral("10/10/2007"));
         },
         day, true},
        {"residency ending on the day still counts it", "01/01/2003",
         [] {
             // 732 holds status rows of date, event and a blank cell. A cessation dated on the day
             // still counts that day, while the next case, dated the day before, does not.
             SetFieldLst(732, {QStringLiteral("15/01/2008"),
                               QStringLiteral("Ceased being an Australian resident / ceased living with the claimant"),
                               QString()});
         },
         day, true},
        {"residency ended the day before", "01/01/2003",
         [] {
             SetFieldLst(732, {QStringLiteral("14/01/2008"),
                               QStringLiteral("Ceased being an Australian resident / ceased living with the claimant"),
                               QString()});
         },
         day, false},
        {"residency starting on the day", "01/01/2003",
         [] {
             // 715 at 1 takes away the resident default, so only the residency gained on the day
             // makes the day count.
             SetFieldVal(715, 1);
             SetFieldLst(732, {QStringLiteral("15/01/2008"),
                               QStringLiteral("Gained Australian residency for social security purposes / began "
                                              "living with the claimant"),
                               QString()});
         },
         day, true},
        {"aged 15, not studying, income 11929", "01/02/1992", [] { SetFieldVal(725, 11929); }, day, false},
        {"aged 15, not studying, income 11928.99", "01/02/1992", [] { SetFieldVal(725, 11928.99L); }, day, true},
        {"aged 22 not studying", "01/01/1985", {}, day, false},
        {"aged 22 studying", "01/01/1985", [] { SetFieldChecked(734); }, day, true},
        {"born after the day", "16/01/2008", {}, day, false},
        {"overseas three years", "01/01/2000", [] { SetFieldLst(747, {QStringLiteral("01/07/2004"), QString()}); },
         day, false},
        {"died before the day", "01/01/2003",
         [] { SetFieldLst(732, {QStringLiteral("14/01/2008"), QStringLiteral("Deceased"), QString()}); }, day, false},
    };
    // ClearAllFields runs before each case, so the previous case's worksheet and fields do not
    // leak in.
    for (const Case &c : cases) {
        ClearAllFields();
        AddDependant(1, c.born, c.more);
        // The dependant saved as worksheet number 1 is asked for by index 0.
        EXPECT_EQ(ftb::IsQualifyingDependant(0, c.day), c.counts) << c.name;
    }
}

// Checks the single store walks on one dependant, then checks that ftb::IsQualifyingDependant
// matches IsQualifyingDependantOn for the Profile purpose on three days.
TEST_F(StoreTest, FTBWalksAgreeWithTheEngine)
{
    AddDependant(1, QStringLiteral("01/01/2000"), [] {
        SetFieldVal(728, 1);
        SetFieldVal(731, 1);
        SetFieldChecked(1101);
        // An open departure on 01/03/2008 in 747; the two status events in 732 start full-time
        // study and an absence without consent.
        SetFieldLst(747, {QStringLiteral("01/03/2008"), QString()});
        SetFieldLst(732, {QStringLiteral("01/09/2007"), QStringLiteral("Commenced or resumed full-time education"),
                          QString(), QStringLiteral("01/10/2007"), QStringLiteral("Went absent without claimant's consent"),
                          QString()});
    });
    // Study starts on its event date, not before.
    EXPECT_FALSE(InFullTimeStudyAt(0, D(2007, 8, 31)));
    EXPECT_TRUE(InFullTimeStudyAt(0, D(2007, 9, 1)));
    // When no absence has begun by the day, AbsenceStartDate gives 1 January 3000 rather than an
    // invalid date.
    EXPECT_EQ(AbsenceStartDate(0, D(2007, 9, 30)), D(3000, 1, 1));
    EXPECT_EQ(AbsenceStartDate(0, D(2007, 10, 1)), D(2007, 10, 1));
    // The absence status started on 01/10/2007 with no end event recorded, so it still holds on 2
    // October.
    EXPECT_TRUE(InStatusAt(0, 731, QStringLiteral("Went absent without claimant's consent"), D(2007, 10, 2),
                           QStringLiteral("End of period of absence without consent")));
    // Departing on 1 March counts only for days after it: it is false before 1 March and true
    // before 2 March.
    EXPECT_FALSE(DepartedPermanentlyBefore(0, D(2008, 3, 1)));
    EXPECT_TRUE(DepartedPermanentlyBefore(0, D(2008, 3, 2)));
    // These days fall before the events, between them and after the departure.
    for (QDate day : {D(2007, 7, 1), D(2007, 11, 1), D(2008, 3, 2)})
        EXPECT_EQ(ftb::IsQualifyingDependant(0, day), IsQualifyingDependantOn(0, TFTBPurpose::Profile, day))
            << day.toString().toStdString();
}

TEST_F(StoreTest, FTBDeleteAllData)
{
    // Records every dialog shown and supplies the scripted answers.
    test::ScriptedDialogs dialogs;
    // Only the residency and spouse answers: nothing is asked.
    SetFieldStr(1268, QStringLiteral("1"));
    SetFieldStr(1269, QStringLiteral("0"));
    SetFieldStr(2328, QStringLiteral("1"));
    // With only these fields set, deletion succeeds without a question. 1268 survives, while 2328
    // is emptied.
    EXPECT_TRUE(ftb::DeleteAllFTBData());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(GetFieldStr(1268), "1");
    EXPECT_TRUE(FieldIsEmpty(2328));

    // Runs once refusing and once accepting the confirmation, each time after reseeding a field, a
    // list, a dependant worksheet and the interview history.
    for (TModalResult answer : {mrNo, mrYes}) {
        SetFieldVal(1246, 50);
        SetFieldLst(1264, {QStringLiteral("Payer")});
        AddDependant(1, QStringLiteral("01/01/2003"));
        SetFieldStr(2328, QStringLiteral("1"));
        InterviewHistory = {7801, 7802, 7804};
        dialogs.clear();
        dialogs.answer(answer);
        // Returns true only when the user answers Yes.
        EXPECT_EQ(ftb::DeleteAllFTBData(), answer == mrYes);
        // Exactly one confirmation is asked for, whatever the answer.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.texts().first(),
                  QStringLiteral("You have previously entered FTB data, are you sure you want to continue with this "
                                 "deletion?\rIf you select \"Yes\" all FTB data will be lost."));
        // The seeded data goes only on Yes.
        EXPECT_EQ(FieldIsEmpty(1246), answer == mrYes);
        EXPECT_EQ(FieldIsEmpty(1264), answer == mrYes);
        EXPECT_EQ(WorksheetListEmpty(22), answer == mrYes);
        EXPECT_EQ(InterviewHistory.isEmpty(), answer == mrYes);
        // 1268 is kept and 2328 is emptied on both answers, including No.
        EXPECT_EQ(GetFieldStr(1268), "1");
        EXPECT_TRUE(FieldIsEmpty(2328));
    }
}

// A value of only spaces (1246) counts as no data, and 1248 is never set, so only 1247 is
// appended.
TEST_F(StoreTest, AddFieldIfHoldsData)
{
    QList<int> fields;
    SetFieldStr(1246, QStringLiteral("  "));
    SetFieldStr(1247, QStringLiteral("x"));
    for (int n : {1246, 1247, 1248})
        AddFieldIfHoldsData(fields, n);
    EXPECT_EQ(fields, QList<int>{1247});
}

}  // namespace
}  // namespace dulo
