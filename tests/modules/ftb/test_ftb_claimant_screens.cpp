// The claimant's details: income and overseas questions, the periods
// overseas and their check, the permanent departure.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"

#include <QComboBox>

namespace dulo {
namespace {

using test::FTBScreenTest;

// Adds nothing to the shared fixture. The tests drive the claimant screens through its Start,
// Next, Yes and No.
class FTBClaimantTest : public FTBScreenTest {};

TEST_F(FTBClaimantTest, ThePeriodsOverseasCheck)
{
    // Each case fills the overseas grid with rows of departure and return dates, presses Next and
    // names the page reached plus the start of the only message expected.
    struct Case {
        const char *name;
        QList<QStringList> rows;
        int reached;
        const char *message;   // the start of the one message, or none
    };
    // Dates are dd/mm/yyyy. The first two cases differ by one return day, the boundary of the
    // 13-week test counted from 1 July 2004. In the expected texts, an open return shows as
    // 01/01/3000 for the earlier period and as blank for the later one.
    const Case cases[] = {
        {"91 days counted from 1 July 2004", {{"01/01/2004", "01/10/2004"}, {"01/08/2007", "01/09/2007"}}, 7816,
         nullptr},
        {"a day short", {{"01/01/2004", "30/09/2004"}, {"01/08/2007", "01/09/2007"}}, 7814,
         "The first period overseas you enter should be of a duration greater or equal to 13 weeks, and at least 13 "
         "weeks of this period should occur after 1 July 2004. Note that the date of your departure"},
        {"an open first row skips the length test", {{"01/08/2007", ""}}, 7815, nullptr},
        {"touching on one day",
         {{"01/01/2006", "01/06/2006"}, {"01/06/2006", "01/09/2007"}},
         7814,
         "Dates for periods overseas cannot overlap.\rThe period 01/01/2006 to 01/06/2006 overlaps with\rthe period "
         "01/06/2006 to 01/09/2007."},
        {"two open rows",
         {{"01/01/2005", "30/06/2005"}, {"01/08/2007", ""}, {"01/09/2007", ""}},
         7814,
         "Dates for periods overseas cannot overlap.\rThe period 01/08/2007 to 01/01/3000 overlaps with\rthe period "
         "01/09/2007 to ."},
        {"an open row 1 and a later row 2",
         {{"01/01/2005", ""}, {"01/08/2007", "01/09/2007"}},
         7814,
         "Dates for periods overseas cannot overlap.\rThe period 01/08/2007 to 01/09/2007 overlaps with\rthe period "
         "01/01/2005 to ."},
        {"a return without a departure", {{"", "01/09/2007"}}, 7814,
         "You must enter a departure date for every arrival date."},
        {"returned before leaving", {{"01/01/2005", "30/06/2005"}, {"01/09/2007", "01/08/2007"}}, 7814,
         "The arrival date for a period overseas can not occur prior to the departure date."},
        {"nothing in the income year", {{"01/01/2005", "30/06/2005"}}, 7814,
         "You must enter at least one period that occurs during this income year.\r\rNote that the date of your "
         "departure"},
    };
    for (const Case &c : cases) {
        // A fresh ScriptedDialogs per case collects only the messages shown while that case runs.
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        // Reset so a value left by the previous case is never taken for this case's result.
        shell::FailedScreenIndex = 0;
        Start(7814, {7814});
        Rows(Grid(), c.rows);
        Next();
        // When the module has left its pages, no page is shown, and FailedScreenIndex holds where
        // it went.
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        const QStringList texts = dialogs.texts();
        if (c.message) {
            ASSERT_EQ(texts.size(), 1) << c.name;
            EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(c.message))) << c.name << "\n"
                                                                            << texts[0].toUtf8().toStdString();
        } else {
            EXPECT_TRUE(texts.isEmpty()) << c.name << texts.join('|').toStdString();
        }
        // Closes the frame so the next case starts its own.
        main_.reset();
    }
}

TEST_F(FTBClaimantTest, TheIncomeAndOverseasQuestions)
{
    struct Case {
        const char *name;
        QStringList amounts;
        int thisYear, longPeriod;   // combo indexes: -1 none, 0 No, 1 Yes
        bool tableData;
        // keep is the answer queued for the question about deleting the overseas table. mrNone
        // queues nothing.
        TModalResult keep;
        int reached;
        const char *message;
    };
    // An amount left blank is caught before unanswered questions. Two No answers with existing
    // table rows ask whether to delete them: No stays on 7813 and Yes goes on.
    const Case cases[] = {
        {"an amount missing", {"0", "", "0"}, 1, 1, false, mrNone, 7813,
         "Enter a value (which may be zero) in all income and expenditure fields."},
        {"a question unanswered", {"0", "0", "0"}, 1, -1, false, mrNone, 7813,
         "Answer both Yes/No questions regarding overseas travel."},
        {"both Yes", {"0", "0", "0"}, 1, 1, false, mrNone, 7814, nullptr},
        {"Yes and No, empty table", {"0", "0", "0"}, 1, 0, false, mrNone, 7816, nullptr},
        {"No and No, table kept", {"1", "2", "3"}, 0, 0, true, mrNo, 7813,
         "As you have not answered \"Yes\" to both the questions relating to overseas travel"},
        {"No and No, table deleted", {"1", "2", "3"}, 0, 0, true, mrYes, 7816, "As you have not answered"},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        // 1249 holds the overseas table. It is filled only for the cases that test its deletion.
        if (c.tableData)
            SetFieldLst(1249, {QStringLiteral("01/01/2005"), QStringLiteral("30/06/2005")});
        if (c.keep != mrNone)
            dialogs.answer(c.keep);
        Start(7813, {7813});
        const char *edits[] = {"TEPB", "TEFI", "TEME"};
        for (int i = 0; i < 3; ++i)
            Control<TTaxEdit>(edits[i])->setText(c.amounts[i]);
        // Unlike Choose in the walk, no activated signal is emitted here, so the screen must read
        // these indexes when Next is pressed.
        Control<QComboBox>("overseasThisYearComboBox")->setCurrentIndex(c.thisYear);
        Control<QComboBox>("periodOverseasExceedsMaxToReceivePartsAAndBComboBox")->setCurrentIndex(c.longPeriod);
        Next();
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        const QStringList texts = dialogs.texts();
        if (c.message)
            EXPECT_TRUE(!texts.isEmpty() && texts[0].startsWith(QString::fromUtf8(c.message))) << c.name;
        else
            EXPECT_TRUE(texts.isEmpty()) << c.name;
        // 1249 ends up empty when it was never filled or when its deletion was confirmed.
        EXPECT_EQ(GetFieldType(1249) == dtNone, !c.tableData || c.keep == mrYes) << c.name;
        if (c.thisYear >= 0) {
            // The this-year answer is saved as a pair of check boxes: 1287 for Yes and 1288 for
            // No.
            EXPECT_EQ(FieldChecked(1287), c.thisYear == 1) << c.name;
            EXPECT_EQ(FieldChecked(1288), c.thisYear == 0) << c.name;
        }
        main_.reset();
    }
    // The answers come back from the check box pairs.
    ClearAllFields();
    // Loading runs the other way: with 1287 (this year Yes) and 1286 ticked, the combos show Yes
    // and No.
    SetFieldChecked(1286);
    SetFieldChecked(1287);
    Start(7813, {7813});
    EXPECT_EQ(Control<QComboBox>("overseasThisYearComboBox")->currentText(), "Yes");
    EXPECT_EQ(Control<QComboBox>("periodOverseasExceedsMaxToReceivePartsAAndBComboBox")->currentText(), "No");
}

TEST_F(FTBClaimantTest, ThePermanentDeparture)
{
    struct Case {
        const char *name;
        QString departed;
        bool yes;
        // Answers are taken in order, one for each message box that asks.
        QList<TModalResult> answers;
        int reached;
        // boxes is how many message boxes must appear. When there are any, the first carries the
        // caption checked below.
        int boxes;
    };
    const Case cases[] = {
        {"during the year, Yes", "01/08/2007", true, {}, 7816, 0},
        {"before the year, No", "01/01/2007", false, {}, 7816, 0},
        {"before the year, Yes, corrected", "01/01/2007", true, {mrNo}, 7814, 1},
        {"before the year, Yes, given up", "01/01/2007", true, {mrYes, mrYes}, 7901, 2},
        {"before the year, Yes, data kept", "01/01/2007", true, {mrYes, mrNo}, 7815, 2},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        // The departure asked about is the third cell: the start of a period with no return, after
        // one closed period.
        SetFieldLst(1249, {QStringLiteral("01/01/2005"), QStringLiteral("30/06/2005"), c.departed, QString()});
        for (TModalResult a : c.answers)
            dialogs.answer(a);
        Start(7815, {7815});
        EXPECT_TRUE(Control<TTextLbl>("TextLbl1")->Text().join('\n').contains(
            QStringLiteral("Was your departure on ") + c.departed + QStringLiteral(" a permanent departure?")))
            << c.name;
        if (c.yes)
            Yes();
        else
            No();
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        EXPECT_EQ(int(dialogs.shown().size()), c.boxes) << c.name;
        if (c.boxes)
            EXPECT_EQ(dialogs.shown()[0].caption, "Ineligible for FTB") << c.name;
        // 1289 records the permanent departure only when Yes was given and the claim was not given
        // up, which ends at 7901.
        EXPECT_EQ(FieldChecked(1289), c.yes && c.reached != 7901) << c.name;
        main_.reset();
    }
}

}  // namespace
}  // namespace dulo
