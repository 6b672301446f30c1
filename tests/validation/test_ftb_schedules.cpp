// The family tax benefit rule section over a claim written straight into the
// worksheet lists: a clean claim on the clean base return, and one change per
// case with every line the section adds.
#include "tests/validation/ValidationFixture.h"

#include "tests/validation/FullFTBClaim.h"
#include "tests/validation/ValidReturn.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "validation/FTBScheduleRules.h"
#include "validation/OXREdit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;

namespace {

// Loads worksheet n of the type (new or saved), lets `fill` change it and saves it.
void Write(int type, int n, const std::function<void()> &fill)
{
    LoadWorksheet(type, n);
    fill();
    SaveWorksheet(type, n);
}

// List 719 holds payer and amount pairs, and list 720 holds payer, from and to triples. Payer 1
// appears in both and covers 01/07/2007 to 30/06/2008, which the payer cases below change.
void FillClaimant()
{
    SetFieldStr(710, "1 Main Street");
    SetFieldStr(712, "Sydney");
    SetFieldStr(713, "NSW");
    SetFieldStr(714, "2000");
    SetFieldVal(716, 1000);
    SetFieldVal(717, 1000);
    SetFieldVal(718, 1000);
    SetFieldLst(719, QStringList{"1", "500"});
    SetFieldLst(720, QStringList{"1", "01/07/2007", "30/06/2008"});
}

// Field 726 is checked here; the case where both are male swaps it for 725. Fields 717 to 722 each
// get 100.
void FillSpouse(int number, const QString &tfn)
{
    SetFieldVal(1110, number);
    SetFieldStr(723, tfn);
    SetFieldChecked(726);
    SetFieldStr(712, "Citizen");
    SetFieldStr(713, "Jane");
    SetFieldStr(1100, "1 Main Street");
    SetFieldStr(1102, "Sydney");
    SetFieldStr(1103, "NSW");
    SetFieldStr(1104, "2000");
    SetFieldStr(715, "01/01/1972");
    for (int field = 717; field <= 722; ++field)
        SetFieldVal(field, 100);
}

void FillDependant(int number)
{
    SetFieldVal(1107, number);
    SetFieldStr(741, "Citizen");
    SetFieldStr(711, "Tom");
    SetFieldChecked(735);
    SetFieldStr(713, "01/01/2000");
}

// Covers the whole year with spouse 1 in 713. List 715 holds five-cell rows: dependant, from, to,
// a code and one further cell.
void FillProfile(int number)
{
    SetFieldVal(710, number);
    SetFieldStr(711, "01/07/2007");
    SetFieldStr(712, "30/06/2008");
    SetFieldVal(713, 1);
    SetFieldLst(715, QStringList{"1", "01/07/2007", "30/06/2008", "S", ""});
}

void FillReturnToWork()
{
    SetFieldVal(711, 1);
    SetFieldVal(712, 1);
    SetFieldStr(713, "01/09/2007");
    SetFieldStr(714, "01/12/2007");
    SetFieldStr(715, "A");
    SetFieldVal(716, 1);
}

// The base claim holds one worksheet each of types 20, 19, 22 and 26. The spouse has 1109 checked,
// which the "also current" case repeats on a second spouse.
void WriteCleanClaim()
{
    Write(20, 1, FillClaimant);
    Write(19, 1, [] {
        FillSpouse(1, "876543210");
        SetFieldChecked(1109);
    });
    Write(22, 1, [] { FillDependant(1); });
    Write(26, 1, [] { FillProfile(1); });
}

// Clearing the field at kWorksheetListBase + type empties that type's worksheet list in one step.
void DeleteList(int type) { ClearField(kWorksheetListBase + type); }

class FTBSchedules : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        // Today is pinned so that only the cases that set it move the processing-limit check. The
        // limit falls between 30/06/2010 and 01/07/2010.
        SetTodayForTesting(QDate(2008, 9, 1));
        test::FillValidReturn();
        WriteCleanClaim();
    }
    QStringList Run()
    {
        // Messages are cleared first, so the result holds only lines added by
        // ValidateFTBSchedules.
        ValidationMessages.clear();
        ValidateFTBSchedules();
        return ValidationMessages;
    }
};

// One expected line: id (and alternative) with its item, or an edit's line.
struct Line {
    int id = 0;
    // When nonzero, alternative replaces id as the string number used for the line's text.
    int alternative = 0;
    QString item;
    // Schedule lines default to page 7801; Edit builds its lines with page 7860.
    int page = 7801;
    int code = 0;
    QString edit;
};
Line L(int id, int code, const QString &item = QString()) { return Line{id, 0, item, 7801, code, {}}; }
Line Alt(int id, int alternative, int code, const QString &item) { return Line{id, alternative, item, 7801, code, {}}; }
Line AtPage(Line line, int page)
{
    line.page = page;
    return line;
}
Line Edit(const char *id, int code) { return Line{0, 0, {}, 7860, code, QString::fromLatin1(id)}; }

// Builds the text an expected line must match. An edit line gives its id, " - " and the rule
// message; any other line gives the validation string plus the item in parentheses when one is
// set. An empty string fails the test, so an unknown number cannot match an empty line.
QString TextOf(const Line &line)
{
    if (!line.edit.isEmpty()) {
        TOXRRuleInfo rule;
        OXREdit().FindEditRule(line.edit, rule);
        return line.edit + " - " + rule.Message;
    }
    QString text = ValidationString(line.alternative ? line.alternative : line.id);
    EXPECT_FALSE(text.isEmpty()) << line.id;
    return line.item.isEmpty() ? text : text + " (" + line.item + ")";
}

struct Case {
    const char *name;
    std::function<void()> change;
    std::vector<Line> lines;
};

// Each case rebuilds the base state from scratch: fields cleared, today pinned again, the valid
// return and the clean claim written, then the change applied. Texts are compared as one joined
// block. Pages and codes are checked only when the texts match, because ValidationPages and
// ValidationCodes run parallel to the messages and a shifted line would pair unrelated entries.
void RunCases(FTBSchedules &fixture, const std::vector<Case> &cases, const std::function<QStringList()> &run)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllFields();
        SetTodayForTesting(QDate(2008, 9, 1));
        test::FillValidReturn();
        WriteCleanClaim();
        c.change();
        const QStringList got = run();
        QStringList want;
        for (const Line &l : c.lines)
            want << TextOf(l);
        EXPECT_EQ(got.join("\n").toStdString(), want.join("\n").toStdString());
        if (got != want)
            continue;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(ValidationPages[i], c.lines[i].page) << i;
            EXPECT_EQ(ValidationCodes[i], c.lines[i].code) << i;
        }
    }
    (void)fixture;
}

}  // namespace

TEST_F(FTBSchedules, CleanClaimAddsNothingAndNeitherDoesTheWholePass)
{
    // The clean claim adds no line in this section, and once income is filled the whole return
    // passes.
    EXPECT_EQ(Run(), QStringList());
    test::FillValidIncome();
    EXPECT_TRUE(ValidateReturn(false)) << qPrintable(ValidationMessages.join(" / "));
}

TEST_F(FTBSchedules, FullClaimOfTheBenchmarksIsClean)
{
    ClearAllFields();
    test::FillValidReturn();
    test::WriteFullFTBClaim();
    EXPECT_EQ(Run(), QStringList());
    test::FillValidIncome();
    EXPECT_TRUE(ValidateReturn(false)) << qPrintable(ValidationMessages.join(" / "));
    // Widened, every period and profile is reported, and nothing else.
    ClearAllFields();
    test::FillValidReturn();
    // Widened, the claim fills the message list up to kMaxValidationMessages, and 20 of those
    // lines carry V1481F.
    test::WriteFullFTBClaim(true);
    const QStringList wide = Run();
    EXPECT_EQ(wide.size(), kMaxValidationMessages);
    EXPECT_EQ(wide.filter("V1481F").size(), 20);
}

TEST_F(FTBSchedules, NewTextsAreStoredVerbatim)
{
    // Texts are compared character for character, including the double spaces after some ids.
    EXPECT_EQ(ValidationString(5352), "V210F  - State, postcode, or country requires checking");
    EXPECT_EQ(ValidationString(6264),
              "V1475  - Spouse is current spouse, Spouse TFN or Exemption Code, Spouse number, "
              "Sex code, Surname,  Date of Birth or Spouse income details absent");
    EXPECT_EQ(ValidationString(6272),
              "V1481B - Check Payer number for Maintenance income and Payer number for the "
              "Relevant Periods");
    EXPECT_EQ(ValidationString(6278),
              "V1482A - Check Payer number for Maintenance income and Payer number for the "
              "Relevant Periods");
    EXPECT_EQ(ValidationString(6551), "V1665B - Check spouse TFN");
    EXPECT_EQ(ValidationString(6459), "V1615A - Check spouse details for 30062006");
}

TEST_F(FTBSchedules, FrameAndClaimantSchedule)
{
    // periods and overseas each build a change that rewrites list 720 or 721 of claimant worksheet
    // 1.
    const auto periods = [](QStringList rows) { return [rows] { Write(20, 1, [&] { SetFieldLst(720, rows); }); }; };
    // Row i runs from 01/07/2007 plus 3i days to the next day, leaving one free day between rows;
    // for i = 1 that is 04/07/2007 to 05/07/2007. Twenty such rows pass, and twenty-one are
    // reported.
    const auto twoDayPeriods = [](int count) {
        QStringList rows;
        for (int i = 0; i < count; ++i) {
            const QDate from = QDate(2007, 7, 1).addDays(3 * i);
            rows << "1" << from.toString("dd/MM/yyyy") << from.addDays(1).toString("dd/MM/yyyy");
        }
        return rows;
    };
    const auto overseas = [](QStringList rows) { return [rows] { Write(20, 1, [&] { SetFieldLst(721, rows); }); }; };
    const std::vector<Case> cases = {
        {"only return-to-work worksheets",
         [] {
             // Removing all four lists leaves only a type 1333 worksheet, and no line is expected,
             // although removing list 20 alone reports 6300.
             for (int type : {19, 20, 22, 26})
                 DeleteList(type);
             Write(1333, 1, FillReturnToWork);
         },
         {}},
        {"no FE", [] { DeleteList(20); }, {L(6300, 99149200)}},
        {"no FC", [] { DeleteList(22); }, {L(6289, 99148500), L(6366, 99155000)}},
        {"a second FE without tables",
         [] {
             Write(20, 2, [] {
                 FillClaimant();
                 ClearField(719);
                 ClearField(720);
             });
         },
         {L(6285, 99148300)}},
        {"a second FE with an overlapping period",
         [] {
             Write(20, 2, [] {
                 FillClaimant();
                 ClearField(719);
                 SetFieldLst(720, {"1", "01/10/2007", "31/10/2007"});
             });
         },
         {L(6285, 99148300), L(6367, 99155101)}},
        {"payers only in one of the two tables",
         [] {
             Write(20, 1, [] {
                 SetFieldLst(719, {"1", "500", "3", "200"});
                 SetFieldLst(720, {"1", "01/07/2007", "30/06/2008", "4", "01/07/2007", "30/06/2008"});
             });
         },
         {L(6271, 99148101), L(6272, 99148102)}},
        {"payer periods sharing a day",
         [] {
             Write(20, 1, [] {
                 SetFieldLst(719, {"1", "500", "2", "200"});
                 // The periods 01/07/2007–31/12/2007 and 31/12/2007–30/06/2008 share 31 December,
                 // which is reported.
                 SetFieldLst(720,
                             {"1", "01/07/2007", "30/06/2008", "2", "01/07/2007", "31/12/2007", "2", "31/12/2007",
                              "30/06/2008"});
             });
         },
         {L(6367, 99155101)}},
        {"payer periods end to end",
         [] {
             Write(20, 1, [] {
                 SetFieldLst(719, {"1", "500", "2", "200"});
                 // Ending the first period on 30/12/2007 makes the two meet end to end, and
                 // nothing is reported.
                 SetFieldLst(720,
                             {"1", "01/07/2007", "30/06/2008", "2", "01/07/2007", "30/12/2007", "2", "31/12/2007",
                              "30/06/2008"});
             });
         },
         {}},
        {"period starting before the year", periods({"1", "15/06/2007", "30/06/2008"}), {L(6276, 99148106)}},
        {"period of one day", periods({"1", "31/12/2007", "31/12/2007"}), {L(6275, 99148105)}},
        {"21 periods of one payer", periods(twoDayPeriods(21)), {L(6393, 99156800)}},
        {"20 periods of one payer", periods(twoDayPeriods(20)), {}},
        {"period row with a bad date and a bad payer",
         periods({"x1", "31/02/2008", "30/06/2008"}),
         {Alt(5135, 15124, 99003500, "FTB - FE"), L(5143, 99004400), L(5111, 99001100), L(6271, 99148101)}},
        {"maintenance row twice for one payer, one cell missing",
         [] { Write(20, 1, [] {
                  // Payer 1 appears twice, the second time with an empty amount, and that gives
                  // two lines.
                  SetFieldLst(719, {"1", "500", "1", ""});
              }); },
         {L(6273, 99148103), L(6277, 99148107)}},
        {"overseas from the last day, open end", overseas({"30/06/2008", ""}), {L(6291, 99148701)}},
        {"overseas from after the year, open end",
         overseas({"01/07/2008", ""}),
         {L(6291, 99148701), L(6293, 99148703)}},
        {"overseas periods overlapping, one without a from date",
         overseas({"01/08/2007", "30/09/2007", "01/09/2007", "", "", "01/01/2008"}),
         {L(6292, 99148702), L(5111, 99001100), L(6372, 99155500)}},
        {"today at the processing limit", [] { SetTodayForTesting(QDate(2010, 6, 30)); }, {}},
        {"today after the processing limit", [] { SetTodayForTesting(QDate(2010, 7, 1)); }, {L(6546, 99166100)}},
        {"an FE amount empty and one too large",
         [] {
             // Field 717 is emptied and 718 set to 100000000; each gets its own line.
             Write(20, 1, [] {
                 ClearField(717);
                 SetFieldVal(718, 100000000);
             });
         },
         {L(5107, 99000700, "Worksheet No 20, Tag No. 718"), Alt(5116, 15105, 99001700, QString())}},
    };
    RunCases(*this, cases, [this] { return Run(); });
}

TEST_F(FTBSchedules, SpouseSchedules)
{
    const std::vector<Case> cases = {
        {"a second FB with the same spouse number",
         [] {
             // Spouse worksheet 2 reuses spouse number 1, with 730 checked as in the other extra
             // spouse cases.
             Write(19, 2, [] {
                 FillSpouse(1, "");
                 SetFieldChecked(730);
             });
         },
         {L(6307, 99150000)}},
        {"a second FB also current",
         [] {
             Write(19, 2, [] {
                 FillSpouse(2, "");
                 SetFieldChecked(730);
                 SetFieldChecked(1109);
             });
         },
         {L(6266, 99147700)}},
        {"claimant and spouse both male",
         [] {
             // Unchecking 726 and checking 725 gives the spouse the same sex as the claimant.
             Write(19, 1, [] {
                 SetFieldUnchecked(726);
                 SetFieldChecked(725);
             });
         },
         {L(6267, 99147800)}},
        {"spouse number is the claimant's, with blanks",
         [] { Write(19, 1, [] { SetFieldStr(723, "123 456 782"); }); },
         {L(6550, 99166501)}},
        {"three FB with one tax file number",
         [] {
             // 876543210 and "876 543 210" count as the same number, so each of the three spouse
             // worksheets gets one 6551 line.
             Write(19, 2, [] { FillSpouse(2, "876543210"); });
             Write(19, 3, [] { FillSpouse(3, "876 543 210"); });
         },
         {L(6551, 99166502), L(6551, 99166502), L(6551, 99166502)}},
        {"death before the year", [] { Write(19, 1, [] { SetFieldStr(716, "15/05/2007"); }); }, {L(6556, 99167700)}},
        {"death on the day of birth",
         [] { Write(19, 1, [] { SetFieldStr(716, "01/01/1972"); }); },
         {L(6270, 99148000), L(6556, 99167700)}},
        {"an extra FB with only the family name",
         [] { Write(19, 2, [] { SetFieldStr(712, "Citizen"); }); },
         {Alt(5135, 15125, 99003500, "FTB - FB"), L(6264, 99147500)}},
        {"spouse maintenance in two halves",
         [] {
             // Two periods for spouse payer 1, 01/07/2007–31/12/2007 and 01/01/2008–30/06/2008,
             // cover the year without sharing a day, so nothing is reported.
             Write(19, 1, [] {
                 SetFieldLst(1107, {"1", "300"});
                 SetFieldLst(1108, {"1", "01/07/2007", "31/12/2007", "1", "01/01/2008", "30/06/2008"});
             });
         },
         {}},
        {"spouse maintenance period of one day",
         [] {
             Write(19, 1, [] {
                 SetFieldLst(1107, {"1", "300"});
                 SetFieldLst(1108, {"1", "01/01/2008", "01/01/2008"});
             });
         },
         {L(6282, 99148205)}},
        {"spouse maintenance is checked per spouse",
         [] {
             // The claimant's payer 1 and the first spouse's do not meet the second's.
             Write(19, 1, [] { SetFieldLst(1107, {"2", "300"}); });
             Write(19, 2, [] {
                 FillSpouse(2, "");
                 SetFieldChecked(730);
                 SetFieldLst(1108, {"2", "01/07/2007", "30/06/2008"});
             });
         },
         {L(6278, 99148201), L(6279, 99148202)}},
    };
    RunCases(*this, cases, [this] { return Run(); });
}

TEST_F(FTBSchedules, DependantsProfilesAndReturnToWork)
{
    // Writes count dependants, each with field 733 set to 3. One or two such dependants are
    // reported; three are not.
    const auto multiple = [](int count) {
        return [count] {
            for (int n = 1; n <= count; ++n)
                Write(22, n, [n] {
                    FillDependant(n);
                    SetFieldVal(733, 3);
                });
        };
    };
    const auto profileRows = [](QStringList rows) { return [rows] { Write(26, 1, [&] { SetFieldLst(715, rows); }); }; };
    const std::vector<Case> cases = {
        {"one multiple-birth dependant", multiple(1), {L(6265, 99147600)}},
        {"two multiple-birth dependants", multiple(2), {L(6265, 99147600)}},
        {"three multiple-birth dependants", multiple(3), {}},
        {"born on the claimant's birthday",
         [] { Write(22, 1, [] { SetFieldStr(713, "01/01/1970"); }); },
         {L(6548, 99166300)}},
        {"born on the spouse's birthday",
         [] { Write(22, 1, [] { SetFieldStr(713, "01/01/1972"); }); },
         {L(6548, 99166300)}},
        {"child maintenance with only the further cell",
         [] { Write(22, 1, [] {
                  SetFieldLst(745, {"", "", "", "x"});
              }); },
         {L(6361, 99154700), L(5111, 99001100, "Dependant entitled to apply  Dependant action taken ")}},
        {"child maintenance action before the entitlement",
         [] { Write(22, 1, [] {
                  SetFieldLst(745, {"", "01/08/2008", "01/03/2008", ""});
              }); },
         {L(6381, 99156200), L(6547, 99166200)}},
        {"profile without its spouse while one is current",
         [] { Write(26, 1, [] { ClearField(713); }); },
         {L(6460, 99161502)}},
        {"profile row for an unknown dependant",
         profileRows({"1", "01/07/2007", "30/06/2008", "S", "", "3", "01/07/2007", "30/06/2008", "S", ""}),
         {L(6366, 99155000)}},
        {"dependant died before a later period",
         profileRows({"1", "01/07/2007", "31/12/2007", "B", "", "1", "01/01/2008", "30/06/2008", "S", ""}),
         {L(6376, 99155900)}},
        {"profile rows without dependants and with bad cells",
         profileRows({"0", "01/07/2007", "30/06/2008", "X", "5", "", "", "", "", ""}),
         {Alt(5135, 15126, 99003500, "Worksheet No 26, profile grid"),
          L(5135, 99003500, "Worksheet No 26, profile gridX"), L(5135, 99003500),
          L(5111, 99001100, "Dependant to   Dependant from  "),
          Alt(5135, 15126, 99003500, "Worksheet No 26, profile grid"), L(6364, 99154803)}},
        {"dependant rows outside the profile",
         [] {
             // Profile 1 ends 31/12/2007 but its row runs to 31/01/2008. Profile 2 holds a second
             // row for dependant 1 that lies inside its first.
             Write(26, 1, [] {
                 SetFieldStr(711, "01/07/2007");
                 SetFieldStr(712, "31/12/2007");
                 SetFieldLst(715, {"1", "01/08/2007", "31/01/2008", "S", ""});
             });
             Write(26, 2, [] {
                 FillProfile(2);
                 SetFieldStr(711, "01/01/2008");
                 SetFieldLst(715, {"1", "01/01/2008", "30/06/2008", "S", "", "1", "01/03/2008", "30/03/2008", "S", ""});
             });
         },
         {L(6370, 99155202), L(6374, 99155700)}},
        {"a profile without dates is measured by the last one with dates",
         [] {
             Write(26, 1, [] {
                 SetFieldStr(712, "31/12/2007");
                 SetFieldLst(715, {"1", "01/07/2007", "31/12/2007", "S", ""});
             });
             Write(26, 2, [] {
                 FillProfile(2);
                 SetFieldStr(711, "31/02/2008");
                 SetFieldLst(715, {"1", "01/01/2008", "30/06/2008", "S", ""});
             });
         },
         // A date that is not one reads as a blank date as well.
         {Alt(5116, 15113, 99001700, QString()), L(5111, 99001100), L(6369, 99155201), L(6370, 99155202)}},
        {"more than twenty profiles",
         [] {
             // Profiles 2 to 21, together with profile 1, make twenty-one.
             for (int p = 2; p <= 21; ++p)
                 Write(26, p, [p] { FillProfile(p); });
         },
         {L(6371, 99155300), Alt(5135, 15125, 99003500, "FTB - FD")}},
        {"copies of the profile",
         [] {
             // Worksheets 2 and 3 carry profile numbers 1 and 2, so number 1 appears twice.
             Write(26, 2, [] { FillProfile(1); });
             Write(26, 3, [] { FillProfile(2); });
         },
         {L(6391, 99156600), L(6374, 99155700), L(6374, 99155700)}},
        {"a worksheet description in place of the profile number",
         [] {
             Write(26, 1, [] {
                 // The field is retyped as a string before the description is stored, so the
                 // section finds text where a number is expected.
                 ResetFieldType(710, dtString);
                 SetFieldStr(710, "Worksheet No 1");
             });
         },
         {Alt(5116, 15112, 99001700, QString()), Alt(5135, 15125, 99003500, "FTB - FD")}},
        {"profile spouse without a schedule", [] { Write(26, 1, [] { SetFieldVal(713, 5); }); }, {L(6365, 99154900)}},
        {"return to work code in lower case",
         [] {
             Write(1333, 1, [] {
                 FillReturnToWork();
                 // The lower-case code "e" is reported on page 7860 rather than the default 7801.
                 SetFieldStr(715, "e");
             });
         },
         {AtPage(L(5135, 99003500, "Code - Return to work"), 7860)}},
        {"return to work on the day work stopped",
         [] {
             Write(1333, 1, [] {
                 FillReturnToWork();
                 // With return equal to stop, the line comes from edit V2040 with code 445, run
                 // inside this section.
                 SetFieldStr(714, "01/09/2007");
             });
         },
         {Edit("V2040", 445)}},
    };
    RunCases(*this, cases, [this] { return Run(); });
}

TEST_F(FTBSchedules, HostileClaimRunsToTheEnd)
{
    QStringList huge;
    // Builds 10,000 five-cell rows with payer numbers -1 to 11, dates from 1900 to 9999, a
    // two-letter code and a non-numeric cell. The single cell added after them leaves the
    // five-cell rows uneven at the end.
    for (int i = 0; i < 10000; ++i)
        huge << QString::number(i % 13 - 1) << "01/01/1900"
             << "31/12/9999"
             << "SB"
             << "abc";
    huge << "1";  // a short last row
    Write(20, 1, [&] {
        SetFieldLst(719, huge);
        SetFieldLst(720, huge);
        SetFieldLst(721, huge);
        // 2,147,483,648 is one more than the largest 32-bit signed int, written here with
        // thousands separators. Fields 1110, 733 and 712 below get the same value.
        SetFieldStr(716, "2,147,483,648");
    });
    // Thirty spouses, all marked current, get an impossible and an extreme date. The fifty
    // dependants alternate between numbers 99 and 0.
    for (int n = 1; n <= 30; ++n)
        Write(19, n, [&] {
            SetFieldStr(1110, n % 2 ? "-1" : "2147483648");
            SetFieldStr(715, "31/02/2008");
            SetFieldStr(716, "01/01/0001");
            SetFieldLst(1107, huge);
            SetFieldLst(1108, huge);
            SetFieldChecked(1109);
        });
    for (int n = 1; n <= 50; ++n)
        Write(22, n, [&] {
            SetFieldStr(1107, n % 2 ? "99" : "0");
            SetFieldStr(733, "2147483648");
            SetFieldLst(745, huge);
            SetFieldLst(747, huge);
        });
    Write(26, 1, [&] {
        SetFieldStr(710, "-1");
        SetFieldStr(711, "01/01/1900");
        SetFieldStr(712, "31/12/9999");
        SetFieldStr(713, "99");
        SetFieldLst(715, huge);
    });
    Write(1333, 1, [] {
        SetFieldStr(711, "abc");
        SetFieldStr(712, "2147483648");
    });
    // The run must finish with the list full at kMaxValidationMessages and no line starting with
    // "Validation error".
    const QStringList lines = Run();
    EXPECT_EQ(lines.size(), kMaxValidationMessages);
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith("Validation error")) << qPrintable(line);
}
