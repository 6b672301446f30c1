// Return to work: the period and its checks, the other employment-related
// income question and table.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/TaxEdit.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBPersonCascades.h"
#include "modules/ftb/FTBReturnToWorkScreens.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"

#include <QComboBox>

namespace dulo {
namespace {

using test::FTBScreenTest;

void AddWorksheet(int kind, int number, const QList<std::pair<int, QString>> &values)
{
    LoadWorksheet(kind, number);
    for (const auto &[field, value] : values)
        SetFieldStr(field, value);
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

class FTBReturnToWorkTest : public FTBScreenTest {
protected:
    void SetUp() override
    {
        FTBScreenTest::SetUp();
        AddWorksheet(19, 1, {{710, QStringLiteral("Alpha  Test (123 456 782)")}});
        AddWorksheet(22, 1, {{710, QStringLiteral("Beta  Test (01/01/2001)")}, {713, QStringLiteral("01/01/2001")}});
        AddWorksheet(22, 2, {{710, QStringLiteral("Gamma  Test (01/01/2003)")}, {713, QStringLiteral("01/01/2003")}});
    }
    void Choose(const char *combo, int index)
    {
        auto *box = Control<QComboBox>(combo);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void FillPeriod(int earner, int dependant, const QString &stopped, const QString &returned)
    {
        Choose("LowerIncomeEarnerComboBox", earner);
        Choose("DependantComboBox", dependant);
        Control<TTaxEdit>("DateStoppedPaidWorkTaxEdit")->setText(stopped);
        Control<TTaxEdit>("DateReturnedToWorkTaxEdit")->setText(returned);
        Choose("ReturnToWorkCodeComboBox", 0);
    }
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
};

TEST_F(FTBReturnToWorkTest, AnUntouchedPeriodIsSkipped)
{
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
    const Case cases[] = {
        {"stopped on 30 June 2007", false, 0, 0, "30/06/2007", "01/03/2008", nullptr},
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
        if (WorksheetList(ftb::kReturnToWorkKind))
            WorksheetList(ftb::kReturnToWorkKind)->clear();
        if (c.earlier)
            AddWorksheet(ftb::kReturnToWorkKind, 1,
                         {{710, "Beta  Test (01/01/2001)"}, {712, "1"}, {713, "01/08/2007"}, {714, "01/10/2007"},
                          {715, "A"}, {716, "1"}, {718, "1"}, {719, "Alpha  Test (123 456 782)"}});
        Start(7864, {7864});
        ftb::CurrentReturnToWorkPeriod = -2;
        Go(7861);
        FillPeriod(c.earner, c.dependant, c.stopped, c.returned);
        Next();
        EXPECT_EQ(Reached(), c.message ? 7861 : 7862) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.name << dialogs.texts().join('|').toStdString();
        if (!c.message) {
            // The accepted period is kept with its numbers.
            EXPECT_EQ(HighestWorksheetNumber(ftb::kReturnToWorkKind), 1) << c.name;
            EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 712), "1") << c.name;
            EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 711), "1") << c.name;
            EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 716), "0") << c.name;
        }
        main_.reset();
    }
}

TEST_F(FTBReturnToWorkTest, OtherEmploymentRelatedIncome)
{
    AddWorksheet(ftb::kReturnToWorkKind, 1,
                 {{710, "Beta  Test (01/01/2001)"}, {711, "1"}, {712, "1"}, {713, "01/08/2007"}, {714, "01/10/2007"},
                  {715, "A"}, {716, "0"}, {718, "0.0011"}, {719, "You"}});
    SetFieldLst(2084, {QStringLiteral("x")});
    // The frame starts each load without a current period.
    Start(7864, {7864});
    ftb::CurrentReturnToWorkPeriod = 1;
    Go(7862);
    Yes();
    ASSERT_EQ(Shown(), 7863);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 720), "Y");
    struct Case {
        const char *name;
        QList<QStringList> rows;
        const char *message;
    };
    QList<QStringList> eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QStringList{QStringLiteral("%1/08/2007").arg(i + 1, 2, 10, QLatin1Char('0')), ""};
    const Case cases[] = {
        {"eleven rows", eleven, "You cannot have more than 10 periods of other employment-related income."},
        {"from the returned date", {{"01/10/2007", "01/10/2007"}}, nullptr},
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
        shell::LeaveAllowed = true;
        screen->IncomeCheck();
        EXPECT_EQ(shell::LeaveAllowed, c.message == nullptr) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << c.name << dialogs.texts().join('|').toStdString();
    }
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
        shell::FailedScreenIndex = 0;
        ClearField(2084);
        if (c.data)
            AddWorksheet(ftb::kReturnToWorkKind, 1, {{710, "Beta  Test (01/01/2001)"}, {712, "1"}});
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
        main_.reset();
    }
}

}  // namespace
}  // namespace dulo
