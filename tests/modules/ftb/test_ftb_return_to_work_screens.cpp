// Return to work: the period and its checks, the other employment-related
// income question and table.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/TaxEdit.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBPersonCascades.h"
#include "modules/ftb/FTBReturnToWorkScreens.h"
#include "store/FieldArrayHelpers.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QComboBox>

namespace dulo {
namespace {

using test::FTBScreenTest;

// A string-only form of worksheet setup: every value goes in through SetFieldStr, then the
// worksheet is saved and the current fields emptied.
void AddRtwWorksheet(int kind, int number, const QList<std::pair<int, QString>> &values)
{
    LoadWorksheet(kind, number);
    for (const auto &[field, value] : values)
        SetFieldStr(field, value);
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

// Every test starts with spouse 1 (Alpha) and dependants 1 (Beta) and 2 (Gamma), each dependant
// with a birth date. The combo indexes in FillPeriod refer to these worksheets.
class FTBReturnToWorkTest : public FTBScreenTest {
protected:
    void SetUp() override
    {
        FTBScreenTest::SetUp();
        AddRtwWorksheet(19, 1, {{710, QStringLiteral("Alpha  Test (123 456 782)")}});
        AddRtwWorksheet(22, 1, {{710, QStringLiteral("Beta  Test (01/01/2001)")}, {713, QStringLiteral("01/01/2001")}});
        AddRtwWorksheet(22, 2, {{710, QStringLiteral("Gamma  Test (01/01/2003)")}, {713, QStringLiteral("01/01/2003")}});
    }
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user
    // choices, so the signal is emitted by hand to stand for one.
    void Choose(const char *combo, int index)
    {
        auto *box = Control<QComboBox>(combo);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // `earner` is the combo index stored in 716 (0 is the claimant, shown as "You"; 1 is Alpha).
    // `dependant` is zero-based and is stored in 712 plus one. The code combo is always set to its
    // first entry.
    void FillPeriod(int earner, int dependant, const QString &stopped, const QString &returned)
    {
        Choose("LowerIncomeEarnerComboBox", earner);
        Choose("DependantComboBox", dependant);
        Control<TTaxEdit>("DateStoppedPaidWorkTaxEdit")->setText(stopped);
        Control<TTaxEdit>("DateReturnedToWorkTaxEdit")->setText(returned);
        Choose("ReturnToWorkCodeComboBox", 0);
    }
    // When Shown() is not positive, this falls back to shell::FailedScreenIndex, so a case held
    // back by a check still reports a screen id.
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
    // Ends a run as the module's release does. The open worksheet is module
    // wide: left open, the next frame would store it again as a worksheet
    // of its own, and a first new period would come out as number 2.
    void EndRun()
    {
        // The main window is released first, and only then are the worksheet type and fields
        // reset.
        main_.reset();
        CurrentWorksheetType = 0;
        EmptyCurrentWorksheetFields();
    }
};

TEST_F(FTBReturnToWorkTest, AnUntouchedPeriodIsSkipped)
{
    // Starting at 7861 without touching anything, Next moves on to 7864 without storing a period
    // and without showing a message.
    Start(7861, {7861});
    EXPECT_FALSE(frame_->BtnPrev->isVisible());
    Next();
    EXPECT_EQ(Shown(), 7864);
    EXPECT_EQ(HighestWorksheetNumber(ftb::kReturnToWorkKind), 0);
    EXPECT_TRUE(dialogs_.texts().isEmpty());
}

TEST_F(FTBReturnToWorkTest, ThePeriodChecks)
{
    struct Case {
        const char *name;
        bool earlier;   // a period for Beta by the spouse already
        int earner, dependant;
        QString stopped, returned;
        const char *message;
    };
    // Stop dates from 30/06/2007 are accepted, the return must be no later than 30/06/2008, and
    // the return must be strictly after the stop. Stopping and returning both on 30/06/2007 gives
    // the returned-outside message, not the not-after one.
    const char *returnedOutside = "The date of your return to work must be on or before 30 June 2008.";
    const char *notAfter =
        "The date of return to work cannot be equal to or earlier than the date entered at date stopped paid work.";
    // The earlier period counts as occupied on both end days: stopping on 01/10/2007 or returning
    // on 01/08/2007 overlaps it, while 02/10/2007 and 31/07/2007 do not. The same days for
    // claimant earner 0 are accepted.
    const char *overlapping =
        "The return to work period for one dependant cannot overlap with the return to work period for another "
        "dependant.";
    // The earlier period is Alpha's, for Beta, 01/08/2007 to 01/10/2007.
    const Case cases[] = {
        {"stopped on 30 June 2007", false, 0, 0, "30/06/2007", "01/03/2008", nullptr},
        {"stopped 30 June 2007, returned 1 July 2007", false, 0, 0, "30/06/2007", "01/07/2007", nullptr},
        {"stopped and returned on 30 June 2007", false, 0, 0, "30/06/2007", "30/06/2007", returnedOutside},
        {"stopped on the last day", false, 0, 0, "30/06/2008", "01/07/2008", returnedOutside},
        {"returned on the last day", false, 0, 0, "01/03/2008", "30/06/2008", nullptr},
        {"returned the day after stopping", false, 0, 0, "01/03/2008", "02/03/2008", nullptr},
        {"returned the day before stopping", false, 0, 0, "02/03/2008", "01/03/2008", notAfter},
        {"stopped on the other's return", true, 1, 1, "01/10/2007", "01/03/2008", overlapping},
        {"stopped the day after the other's return", true, 1, 1, "02/10/2007", "01/03/2008", nullptr},
        {"returned on the other's stop", true, 1, 1, "01/07/2007", "01/08/2007", overlapping},
        {"returned the day before the other's stop", true, 1, 1, "01/07/2007", "31/07/2007", nullptr},
        {"the same days by another earner", true, 0, 1, "01/08/2007", "01/10/2007", nullptr},
        {"stopped on 29 June 2007", false, 0, 0, "29/06/2007", "01/03/2008",
         "The date you stopped paid work must be on or after 30 June 2007."},
        {"stopped after the year", false, 0, 0, "01/07/2008", "02/07/2008",
         "The date you stopped paid work must be on or after 30 June 2007."},
        {"returned on the day stopped", false, 0, 0, "01/03/2008", "01/03/2008",
         "The date of return to work cannot be equal to or earlier than the date entered at date stopped paid work."},
        {"returned after the year", false, 1, 0, "01/03/2008", "01/07/2008",
         "The date Alpha  Test (123 456 782) returned to work must be on or before 30 June 2008."},
        {"the same dependant twice", true, 0, 0, "01/08/2007", "01/03/2008",
         "You have already claimed a return to work for this dependant. There can only be one return to work "
         "period\r\nfor the latest FTB child. If you are eligible to claim two or more return to work periods, you must "
         "select another dependant."},
        {"overlapping another child's period", true, 1, 1, "01/09/2007", "01/03/2008",
         "The return to work period for one dependant cannot overlap with the return to work period for another "
         "dependant."},
        {"a value missing", false, 0, 0, "01/08/2007", "", "You must complete all values for each return to work "
                                                             "period entered."},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        // The 2084 marker is cleared before each case, so an earlier case's period marker does not
        // carry over.
        ClearField(2084);
        // The earlier period is stored as number 1, naming Beta (712 "1") and Alpha as earner (716
        // "1"). An accepted new period therefore becomes number 2.
        if (c.earlier)
            AddRtwWorksheet(ftb::kReturnToWorkKind, 1,
                         {{710, "Beta  Test (01/01/2001)"}, {712, "1"}, {713, "01/08/2007"}, {714, "01/10/2007"},
                          {715, "A"}, {716, "1"}, {718, "1"}, {719, "Alpha  Test (123 456 782)"}});
        Start(7864, {7864});
        ftb::CurrentReturnToWorkPeriod = -2;
        Go(7861);
        FillPeriod(c.earner, c.dependant, c.stopped, c.returned);
        Next();
        // A failed check keeps the user on the period screen 7861; an accepted period moves on to
        // 7862.
        EXPECT_EQ(Reached(), c.message ? 7861 : 7862) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.name << dialogs.texts().join('|').toStdString();
        if (!c.message) {
            // The accepted period is kept with its numbers.
            const int number = c.earlier ? 2 : 1;
            EXPECT_EQ(HighestWorksheetNumber(ftb::kReturnToWorkKind), number) << c.name;
            EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, number - 1, 711), QString::number(number)) << c.name;
            EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, number - 1, 712), QString::number(c.dependant + 1))
                << c.name;
            EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, number - 1, 716), QString::number(c.earner)) << c.name;
        }
        // The open worksheet is reset between cases, so the next case's first new period is
        // numbered from the stored worksheets only.
        EndRun();
    }
}

TEST_F(FTBReturnToWorkTest, OtherEmploymentRelatedIncome)
{
    // One stored period, Beta's, from 01/08/2007 to 01/10/2007 with the claimant as earner (716
    // "0", 719 "You"). The income rows below are checked against these dates.
    AddRtwWorksheet(ftb::kReturnToWorkKind, 1,
                 {{710, "Beta  Test (01/01/2001)"}, {711, "1"}, {712, "1"}, {713, "01/08/2007"}, {714, "01/10/2007"},
                  {715, "A"}, {716, "0"}, {718, "0.0011"}, {719, "You"}});
    SetFieldLst(2084, {QStringLiteral("x")});
    // The frame starts each load without a current period.
    Start(7864, {7864});
    ftb::CurrentReturnToWorkPeriod = 1;
    Go(7862);
    // Answering Yes on 7862 moves to the income table on 7863 and stores "Y" in 720 of the first
    // period.
    Yes();
    ASSERT_EQ(Shown(), 7863);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 720), "Y");
    struct Case {
        const char *name;
        QList<QStringList> rows;
        const char *message;
    };
    // Eleven rows dated 01/08/2007 to 11/08/2007 with empty end dates. The expected message is the
    // ten-row limit, not the incomplete-row message, so the count is checked first.
    QList<QStringList> eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QStringList{QStringLiteral("%1/08/2007").arg(i + 1, 2, 10, QLatin1Char('0')), ""};
    // Rows may start on the stop date and end on the return date. Rows that touch on the same day
    // (10/09/2007) overlap, and that date is named in the message. A start outside the period is
    // reported as "started", and an end past the return as "stopped".
    const Case cases[] = {
        {"eleven rows", eleven, "You cannot have more than 10 periods of other employment-related income."},
        {"from the returned date", {{"01/10/2007", "01/10/2007"}}, nullptr},
        {"on the stopped date", {{"01/08/2007", "01/08/2007"}}, nullptr},
        {"rows a day apart", {{"01/08/2007", "09/09/2007"}, {"10/09/2007", "01/10/2007"}}, nullptr},
        {"a day before the stop", {{"31/07/2007", "01/08/2007"}},
         "The date on which You started to receive other employment-related income\r\nmust be within the relevant "
         "return to work period."},
        {"ending a day after the return", {{"01/09/2007", "02/10/2007"}},
         "The date on which You stopped receiving other employment-related income\r\nmust be within the relevant "
         "return to work period."},
        {"a day after the return", {{"02/10/2007", "02/10/2007"}},
         "The date on which You started to receive other employment-related income\r\nmust be within the relevant "
         "return to work period."},
        {"one date only", {{"01/09/2007", ""}},
         "One or more of the periods during which the lower income earner received other employment-related "
         "income\r\nare incomplete. If you enter either a start or stop date for a period during which the lower "
         "income earner received\r\nother employment-related income then you must enter both dates for that period."},
        {"overlapping", {{"01/09/2007", "10/09/2007"}, {"10/09/2007", "20/09/2007"}},
         "The periods in which You received other employment-related income cannot overlap.\r\nYou have at least one "
         "overlapping date on a table on this screen 10/09/2007.\r\nEdit the table so there are no overlapping dates "
         "before moving on."},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        auto *screen = Screen<ftb::TQFTB_RTW04>();
        ASSERT_TRUE(screen) << c.name;
        Rows(Grid(), c.rows);
        // LeaveAllowed is reset to true before each check, so a false left by the previous case
        // cannot decide this one. IncomeCheck turns it false when a row fails.
        shell::LeaveAllowed = true;
        screen->IncomeCheck();
        EXPECT_EQ(shell::LeaveAllowed, c.message == nullptr) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.name << dialogs.texts().join('|').toStdString();
    }
    // After the failing overlap case, LeaveAllowed is reset and a valid row entered. Next then
    // reaches 7864 and stores the row in 717 of the period.
    shell::LeaveAllowed = true;
    Rows(Grid(), {{"01/10/2007", "01/10/2007"}});
    Next();
    EXPECT_EQ(Shown(), 7864);
    QStringList kept;
    ftb::GetWorksheetGrid(ftb::kReturnToWorkKind, 0, 717, kept);
    EXPECT_EQ(kept, (QStringList{"01/10/2007", "01/10/2007"}));
}

TEST_F(FTBReturnToWorkTest, TheQuestions)
{
    struct Case {
        const char *name;
        int page;
        bool yes;
        bool data;
        TModalResult keep;
        int reached;
    };
    // On 7860 or 7864, Yes leads to 7861. No leads to 7866 unless periods exist; then a delete
    // question is asked, where No stays on 7860 and Yes moves on to 7866.
    const Case cases[] = {
        {"claim: Yes", 7860, true, false, mrNone, 7861},
        {"claim: No, nothing entered", 7860, false, false, mrNone, 7866},
        {"claim: No, periods kept", 7860, false, true, mrNo, 7860},
        {"claim: No, periods deleted", 7860, false, true, mrYes, 7866},
        {"another: Yes", 7864, true, false, mrNone, 7861},
        {"another: No", 7864, false, false, mrNone, 7866},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        // FailedScreenIndex is reset so Reached reflects only this case's outcome.
        shell::FailedScreenIndex = 0;
        ClearField(2084);
        if (c.data)
            AddRtwWorksheet(ftb::kReturnToWorkKind, 1, {{710, "Beta  Test (01/01/2001)"}, {712, "1"}});
        if (c.keep != mrNone)
            dialogs.answer(c.keep);
        Start(c.page, {c.page});
        if (c.yes)
            Yes();
        else
            No();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        if (c.keep != mrNone)
            EXPECT_EQ(dialogs.texts(), QStringList{"Data exists for this item\r\rAre you sure you want to delete "
                                                   "it?\r\rIf you select 'Yes' all data for this item will be lost"})
                << c.name;
        EndRun();
    }
}

}  // namespace
}  // namespace dulo


namespace dulo {
namespace {

// A period's number is its worksheet's number, whatever way the period is
// stored and whichever people or periods are deleted before it.
TEST_F(FTBReturnToWorkTest, PeriodNumbersFollowTheirWorksheets)
{
    // A first period, stored through the worksheet panel before Next.
    Start(7860, {7860});
    // Yes on the claim question opens the period screen 7861.
    Yes();
    ASSERT_EQ(Shown(), 7861);
    FillPeriod(0, 0, "30/06/2007", "01/07/2007");
    // Clicking the first pick-list row stores the period before Next, and it is already numbered
    // 1.
    frame_->lstPickList->setCurrentRow(0);
    frame_->lstPickListClick();
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 711), "1");
    Next();
    ASSERT_EQ(Shown(), 7862);
    // No on 7862 leads to 7864, and Yes there returns to 7861 for a second period, this one for
    // Gamma with Alpha as earner.
    No();
    ASSERT_EQ(Shown(), 7864);
    Yes();
    ASSERT_EQ(Shown(), 7861);
    FillPeriod(1, 1, "01/08/2007", "01/10/2007");
    Next();
    ASSERT_EQ(Shown(), 7862);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 711), "1");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 1, 711), "2");
    EndRun();

    // Beta's period goes with Beta: Gamma's moves down to period 1 and names
    // Gamma by the number Gamma's worksheet moves down to.
    dialogs_.answer(mrYes);
    // The checked deletion clears away what refers to Beta, and DeleteWorksheet then removes
    // Beta's own worksheet. Gamma moves from dependant 2 to 1, so the one remaining period has 711
    // = "1" and 712 = "1" and still names Alpha in 716.
    ASSERT_TRUE(ftb::DeletePersonChecked(22, 1));
    DeleteWorksheet(22, 1);
    ASSERT_EQ(HighestWorksheetNumber(ftb::kReturnToWorkKind), 1);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 710), "Gamma  Test (01/01/2003)");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 711), "1");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 712), "1");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 716), "1");

    // A period removed in the worksheet panel renumbers the later ones too.
    AddRtwWorksheet(ftb::kReturnToWorkKind, 2, {{710, "Beta  Test (01/01/2001)"}, {711, "2"}, {712, "2"}});
    // For a period worksheet the checked deletion asks nothing and returns true. Removing period 1
    // renumbers period 2 to 1 and leaves its 712 as it was.
    ASSERT_TRUE(ftb::DeletePersonChecked(ftb::kReturnToWorkKind, 1));
    DeleteWorksheet(ftb::kReturnToWorkKind, 1);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 711), "1");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 712), "2");

    // The first of two spouses goes: the second's period names it as spouse 1.
    AddRtwWorksheet(19, 2, {{710, QStringLiteral("Delta  Test (TFN Exempt)")}});
    // This period names spouse 2 in both 716 and 718. Deleting spouse 1 shifts both values down to
    // "1".
    AddRtwWorksheet(ftb::kReturnToWorkKind, 1, {{710, "Beta  Test (01/01/2001)"}, {711, "1"}, {712, "2"}, {716, "2"},
                                            {718, "2"}, {719, "Delta  Test (TFN Exempt)"}});
    ASSERT_TRUE(ftb::DeletePersonChecked(19, 1));
    DeleteWorksheet(19, 1);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 716), "1");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 718), "1");

    // A spouse not named yet goes the same way, without a question.
    DeleteWorksheet(19, 1);
    AddRtwWorksheet(19, 1, {{712, QStringLiteral("Unnamed")}});
    AddRtwWorksheet(19, 2, {{710, QStringLiteral("Delta  Test (TFN Exempt)")}});
    AddRtwWorksheet(ftb::kReturnToWorkKind, 1, {{716, "2"}, {718, "2"}});
    // Earlier messages are cleared, so the check below sees only what this deletion shows.
    dialogs_.clear();
    ASSERT_TRUE(ftb::DeletePersonChecked(19, 1));
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 716), "1");
}

}  // namespace
}  // namespace dulo
