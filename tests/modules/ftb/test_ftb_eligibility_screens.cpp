// The claim's first screens: the eligibility questions, the residency
// question and table, and the table of periods the FAO paid.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "framework/NavigatorUnit.h"
#include "modules/ftb/ATICalcs.h"

namespace dulo {
namespace {

using test::FTBScreenTest;

// Adds nothing to the shared fixture. Each test starts a page, presses a button and checks the
// page reached, the messages and the store.
class FTBEligibilityTest : public FTBScreenTest {};

// The texts of the residency grid's first column, compared cell by cell with what the grid shows.
const QString kNotResident = QStringLiteral("Not Australian resident");
const QString kResident = QStringLiteral("Australian resident");

TEST_F(FTBEligibilityTest, TheQuestionsLeadOnOrLeaveTheClaim)
{
    struct Case {
        const char *name;
        int page;
        bool yes;
        bool claimData;      // some claim field holds data before
        TModalResult keep;   // the answer to the deletion question, when asked
        int reached;         // the page shown, or where the module ended
        bool asked;
    };
    // Leaving cases end at 8001. When 1246 holds data first, leaving asks ftb::kDeleteAllQuestion,
    // and a declined deletion stays on the question. No on the proceed question leaves without
    // asking and keeps the data.
    const Case cases[] = {
        {"steps: Next", 7803, false, false, mrNone, 7804, false},
        {"whole-year FAO claim: No", 7805, false, false, mrNone, 7806, false},
        {"whole-year FAO claim: Yes, nothing to delete", 7805, true, false, mrNone, 8001, false},
        {"whole-year FAO claim: Yes, deletion declined", 7805, true, true, mrNo, 7805, true},
        {"whole-year FAO claim: Yes, deletion confirmed", 7805, true, true, mrYes, 8001, true},
        {"basic eligibility: Yes", 7806, true, false, mrNone, 7807, false},
        {"basic eligibility: No", 7806, false, true, mrYes, 8001, true},
        {"income support: No", 7807, false, false, mrNone, 7867, false},
        {"income support: Yes", 7807, true, true, mrNo, 7807, true},
        {"child support: No", 7867, false, false, mrNone, 7808, false},
        {"child support: Yes", 7867, true, true, mrYes, 8001, true},
        {"proceed: Yes", 7808, true, false, mrNone, 7809, false},
        {"proceed: No keeps the data", 7808, false, true, mrNone, 8001, false},
    };
    for (const Case &c : cases) {
        // This local dialogs_ hides the fixture's member of the same name inside the loop, so each
        // case checks only its own messages.
        test::ScriptedDialogs dialogs_;
        ClearAllFields();
        // 1246 stands for any claim field holding data. Whether it survives shows whether the
        // deletion ran.
        if (c.claimData)
            SetFieldStr(1246, QStringLiteral("100"));
        if (c.keep != mrNone)
            dialogs_.answer(c.keep);
        shell::FailedScreenIndex = 0;
        Start(c.page, {c.page});
        if (c.page == 7803)
            Next();
        else if (c.yes)
            Yes();
        else
            No();
        const int reached = Shown() > 0 ? Shown() : shell::FailedScreenIndex;
        EXPECT_EQ(reached, c.reached) << c.name;
        EXPECT_EQ(dialogs_.texts().contains(QString::fromLatin1(ftb::kDeleteAllQuestion)), c.asked) << c.name;
        // 1246 keeps its data only if it had some and the deletion was not confirmed.
        EXPECT_EQ(!GetFieldStr(1246).isEmpty(), c.claimData && c.keep != mrYes) << c.name;
        main_.reset();
    }
}

// Yes on the whole-year question meets an empty, a filled then declined, and a filled then
// confirmed residency table in turn.
TEST_F(FTBEligibilityTest, ResidentForTheWholeYear)
{
    // Yes with an empty table: nothing asked, on to the FAO question.
    Start(7809, {7809});
    Yes();
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    EXPECT_EQ(GetFieldStr(1268), "1");
    EXPECT_EQ(Shown(), 7868);
    main_.reset();

    // Yes with rows, the deletion declined: the rows stay and the table shows.
    SetFieldLst(1266, {kResident, QStringLiteral("01/07/2007"), QStringLiteral("30/06/2008")});
    dialogs_.answer(mrNo);
    Start(7809, {7809});
    Yes();
    // A filled table asks before deleting. Declining keeps the rows, sets 1268 to "0" and shows
    // the table instead of skipping it.
    EXPECT_EQ(Captions(dialogs_), QStringList{QStringLiteral("Data deletion pending")});
    EXPECT_EQ(Shown(), 7810);
    EXPECT_EQ(GetFieldStr(1268), "0");
    EXPECT_EQ(Grid()->Cells(0, 1), kResident);
    main_.reset();

    // Confirmed: the rows go.
    dialogs_.answer(mrYes);
    Start(7809, {7809});
    Yes();
    EXPECT_EQ(GetFieldType(1266), dtNone);
    EXPECT_EQ(GetFieldStr(1268), "1");
}

TEST_F(FTBEligibilityTest, TheResidencyTable)
{
    struct Case {
        const char *name;
        QList<QStringList> rows;
        QList<TModalResult> answers;
        int reached;
        QStringList captions;
        bool cleared;   // the claim's data went and 1267 is ticked
    };
    // One row covering exactly 01/07/2007 to 30/06/2008 is a whole year resident.
    const QStringList wholeYear{kResident, QStringLiteral("01/07/2007"), QStringLiteral("30/06/2008")};
    // 31/12/2007 followed by 02/01/2008 leaves 1 January uncovered, which shows an error under the
    // application's title and stays. Residence only before the year, or an empty table, gives a
    // Warning: declining stays, and confirming ends at 8001 with the data cleared.
    const Case cases[] = {
        {"resident all year", {wholeYear}, {}, 7868, {}, false},
        {"a day missing",
         {{kResident, "01/07/2007", "31/12/2007"}, {kNotResident, "02/01/2008", "30/06/2008"}},
         {},
         7810,
         {"Dulo 2008"},
         false},
        {"only resident before the year, warning declined",
         {{kResident, "01/01/2007", "30/06/2007"}, {kNotResident, "01/07/2007", "30/06/2008"}},
         {mrNo},
         7810,
         {"Warning"},
         false},
        {"only resident before the year, confirmed",
         {{kResident, "01/01/2007", "30/06/2007"}, {kNotResident, "01/07/2007", "30/06/2008"}},
         {mrYes, mrYes},
         8001,
         {"Warning"},
         true},
        {"an empty table, declined", {}, {mrNo}, 7810, {"Warning"}, false},
        {"an empty table, confirmed", {}, {mrYes}, 8001, {"Warning"}, true},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs_;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        // 1268 is "0" as after a No to the whole-year question, so the table is where the claim
        // goes.
        SetFieldStr(1268, QStringLiteral("0"));
        Start(7810, {7810});
        Rows(Grid(), c.rows);
        for (TModalResult a : c.answers)
            dialogs_.answer(a);
        Next();
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        QStringList captions = Captions(dialogs_);
        // The caption that carries the application title is replaced by a fixed text, so the
        // expectation does not depend on the title.
        captions.replaceInStrings(ApplicationTitleText(), QStringLiteral("Dulo 2008"));
        EXPECT_EQ(captions.join('|').toStdString(), c.captions.join('|').toStdString())
            << c.name << dialogs_.texts().join('|').toStdString();
        // 1267 is ticked only when the claim's data was cleared. The table 1266 is then empty too.
        EXPECT_EQ(FieldChecked(1267), c.cleared) << c.name;
        if (c.cleared)
            EXPECT_EQ(GetFieldType(1266), dtNone) << c.name;
        main_.reset();
    }
    // The words of the two warnings.
    ClearAllFields();
    dialogs_.clear();
    // An empty table again, declined, to read the words of its warning.
    dialogs_.answer(mrNo);
    Start(7810, {7810});
    Next();
    EXPECT_TRUE(dialogs_.texts().value(0).startsWith(
        "You have not entered any data in the residency grid. Are you sure you wish to continue?\r\n\r\nLeaving "
        "this grid blank indicates you were not an Australian resident for family assistance purposes at any time "
        "during the income year 1 July 2007 to 30 June 2008. This being the case"));
}

TEST_F(FTBEligibilityTest, TheFAOPeriodsTable)
{
    struct Case {
        const char *name;
        QList<QStringList> rows;
        TModalResult answer;
        int reached;
        const char *message;   // the start of the one message shown
    };
    // A part-year table goes on to 7812. A whole-year table asks, and Yes returns to the
    // whole-year FAO question 7805. An empty table asks, and Yes skips to 7868; No stays in each
    // case. Rows sharing 31/08/2007 count as overlapping.
    const Case cases[] = {
        {"part of the year", {{"01/07/2007", "31/12/2007"}}, mrNone, 7812, nullptr},
        {"the whole year, Yes", {{"01/07/2007", "30/06/2008"}}, mrYes, 7805,
         "The dates entered indicate that you have claimed or intended to claim a direct payment through FAO for the "
         "entire year.\r\nAre you sure"},
        {"the whole year, No", {{"01/07/2007", "30/06/2008"}}, mrNo, 7811, "The dates entered"},
        {"empty, Yes", {}, mrYes, 7868,
         "You have not entered any data into the table. Are\r\nyou sure you wish to continue?\r\n\r\nLeaving the table "
         "blank indicates you did not receive\r\nFTB payments from the FAO during 2007"},
        {"empty, No", {}, mrNo, 7811, "You have not entered"},
        {"an end missing", {{"01/07/2007", ""}}, mrNone, 7811, "At least one instance of the required field 'End date'"},
        {"overlapping", {{"01/07/2007", "31/08/2007"}, {"31/08/2007", "30/09/2007"}}, mrNone, 7811,
         "You have at least one overlapping date"},
        {"reversed", {{"31/08/2007", "01/07/2007"}}, mrNone, 7811, "You have at least one instance where dates"},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs_;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        Start(7811, {7811});
        Rows(Grid(), c.rows);
        if (c.answer != mrNone)
            dialogs_.answer(c.answer);
        Next();
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        const QStringList texts = dialogs_.texts();
        if (c.message) {
            ASSERT_EQ(texts.size(), 1) << c.name;
            EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(c.message))) << c.name << texts[0].toUtf8().toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << c.name;
        }
        main_.reset();
    }
    // Prev from an empty table asks nothing.
    ClearAllFields();
    dialogs_.clear();
    Start(7810, {7810});
    Go(7811);
    Prev();
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    EXPECT_EQ(Shown(), 7810);
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

// A topic picked in the navigator leaves the table as Next does, not as Prev:
// the same questions, No keeps the table, Yes goes to the topic picked.
TEST_F(FTBEligibilityTest, LeavingTheFAOTableThroughTheNavigator)
{
    struct Case {
        const char *name;
        QList<QStringList> rows;
        TModalResult answer;
        int reached;
        const char *message;
    };
    // Topic 0 leads to 7804. The FAO table is left only when no question is asked or Yes is given.
    const Case cases[] = {
        {"empty, No", {}, mrNo, 7811, "You have not entered any data into the table."},
        {"empty, Yes", {}, mrYes, 7804, "You have not entered any data into the table."},
        {"the whole year, No", {{"01/07/2007", "30/06/2008"}}, mrNo, 7811, "The dates entered indicate"},
        {"the whole year, Yes", {{"01/07/2007", "30/06/2008"}}, mrYes, 7804, "The dates entered indicate"},
        {"part of the year", {{"01/07/2007", "31/12/2007"}}, mrNone, 7804, nullptr},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        // 1268 is "1", so the table lies behind the summary, the page Prev returns from.
        SetFieldStr(1268, QStringLiteral("1"));
        // The summary after the table builds the topics; Prev returns to the table.
        Start(7812, {7868, 7811});
        Prev();
        ASSERT_EQ(Shown(), 7811) << c.name;
        Rows(Grid(), c.rows);
        if (c.answer != mrNone)
            dialogs.answer(c.answer);
        // Picks the first topic the summary built, just as the navigator would.
        frame_->SelectItem(TFTBNavigatorData::Instance()->Topic(0));
        Flush();
        EXPECT_EQ(Shown(), c.reached) << c.name;
        if (c.message) {
            ASSERT_EQ(dialogs.texts().size(), 1) << c.name;
            EXPECT_TRUE(dialogs.texts()[0].startsWith(QLatin1String(c.message))) << c.name;
        } else {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
        }
        main_.reset();
    }
}

}  // namespace
}  // namespace dulo
