// A dependant's circumstances: the initial state, the shared care
// calculator and the change table's rules.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/ftb/FTBCircumstanceScreens.h"
#include "modules/ftb/FTBClaimData.h"
#include "store/Worksheets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace dulo {
namespace {

using test::FTBScreenTest;

// The event names exactly as the change table holds them; the row checks and pick list below
// compare whole strings, so any change to the wording on the screen must be matched here.
const QString kStudyStart = QStringLiteral("Commenced or resumed full-time education");
const QString kAbsent = QStringLiteral("Went absent without claimant's consent");
const QString kBack = QStringLiteral("End of period of absence without consent");
const QString kCare = QStringLiteral("Change of shared care percentage");

// A child answered up to the change table: resident, in full care.
void AddChild(const QString &born, const QList<std::pair<int, QString>> &more = {})
{
    // Writes worksheet 22, entry 1, the same child that index 0 names below: fixed answers first,
    // then the case's extras. "[x]" checks a field, an empty extra clears it, and any other value
    // is written as text.
    LoadWorksheet(22, 1);
    // The name carries the birth date in brackets, which is why the calculator's question later
    // reads "Beta  Test (01/01/2001)".
    SetFieldStr(710, QStringLiteral("Beta  Test (") + born + QLatin1Char(')'));
    SetFieldStr(713, born);
    for (auto [field, value] : QList<std::pair<int, QString>>{
             {728, "1"}, {730, "1"}, {731, "1"}, {715, "2"}, {1104, "1"}, {727, "100"}, {737, "[x]"}})
        if (value == QLatin1String("[x]"))
            SetFieldChecked(field);
        else
            SetFieldStr(field, value);
    // The extras run after the defaults, so {737, ""} clears the default check and {728, "2"}
    // replaces the default "1" for the same field.
    for (const auto &[field, value] : more) {
        if (value == QLatin1String("[x]"))
            SetFieldChecked(field);
        else if (value.isEmpty())
            ClearField(field);
        else
            SetFieldStr(field, value);
    }
    // Saving and then emptying the working fields leaves nothing of the child loaded, so the
    // screens see it only through the saved worksheet and the current dependant index.
    SaveWorksheet(22, 1);
    EmptyCurrentWorksheetFields();
    ftb::SetCurrentDependant(0);
}

class FTBCircumstanceTest : public FTBScreenTest {
protected:
    ftb::TQFTB_13_Alternative *Table() { return Screen<ftb::TQFTB_13_Alternative>(); }
    // Uses the shown screen when there is one (Shown() above 0); otherwise falls back to
    // shell::FailedScreenIndex, which each case of the first test sets to 0 before starting.
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
};

TEST_F(FTBCircumstanceTest, WhereTheTableLeads)
{
    // Each case gives a birth date, extra answers, the screen Next must reach, and the ineligible
    // reason expected, where -1 means none; field 1140 is expected to read "Invalid" only for
    // reason 3.
    struct Case {
        const char *name;
        QString born;
        QList<std::pair<int, QString>> more;
        int reached;
        int reason;
    };
    const Case cases[] = {
        {"studying, born 1995", "01/01/1995", {{734, "[x]"}, {737, ""}, {728, "2"}}, 7835, -1},
        {"studying, born 1989", "01/01/1989", {{734, "[x]"}, {737, ""}, {728, "2"}}, 7836, -1},
        {"born 1991 after 1 July, not studying", "02/07/1991", {}, 7835, -1},
        {"never resident", "01/01/2001", {{715, "1"}}, 7831, 3},
    };
    // Each pass gets its own dialogs, cleared fields and a zeroed FailedScreenIndex, so nothing
    // from the previous child carries into Reached.
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        AddChild(c.born, c.more);
        Start(7833, {7833});
        EXPECT_TRUE(Grid()->isEnabled()) << c.name;
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        EXPECT_EQ(ftb::IneligibleReason(), c.reason) << c.name;
        EXPECT_EQ(FTBWorksheetText(22, 0, 1140), c.reason == 3 ? "Invalid" : "Valid") << c.name;
        // No case shows a message box on Next, not even the never-resident one; that case is
        // reported through AttentionLbl instead.
        EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
        if (c.reason == 3) {
            // The notice tells why and the walk goes on to the next dependant.
            EXPECT_TRUE(Control<TTextLbl>("AttentionLbl")->isVisible()) << c.name;
            // A second Next leaves the ineligible child for screen 7836, and field 1140 still
            // reads "Invalid".
            Next();
            EXPECT_EQ(Reached(), 7836) << c.name;
            EXPECT_EQ(FTBWorksheetText(22, 0, 1140), "Invalid") << c.name;
        }
        // Dropping the frame makes the next case's Start build fresh screens.
        main_.reset();
    }
}

TEST_F(FTBCircumstanceTest, TheRowChecks)
{
    // checked is the grid row whose third column is entered before RowCheck runs; message is null
    // exactly when RowCheck should return true and no box should appear.
    struct Case {
        const char *name;
        QList<QStringList> rows;
        int checked;
        QList<QStringList> after;
        const char *message;
    };
    const Case cases[] = {
        {"study started twice",
         {{"01/02/2008", kStudyStart, ""}, {"01/05/2008", kStudyStart, ""}},
         2,
         {{"01/02/2008", kStudyStart, ""}},
         "The changes you have made have caused some changes in circumstance to become redundant.\rThat is, Commenced "
         "or resumed full-time education has been entered twice without a Ceased full time education event being "
         "entered in between them. The redundant row will now be deleted."},
        {"opposite events on one day",
         {{"01/02/2008", kAbsent, ""}, {"01/02/2008", kBack, ""}},
         2,
         {{"01/02/2008", kAbsent, ""}},
         "Opposite change of circumstance events are not permitted to be entered for the same day. As you have "
         "recorded opposite events (Went absent without claimant's consent,End of period of absence without consent) "
         "occurring on the same day, (01/02/2008).\"End of period of absence without consent\" will now be "
         "deleted.You should update the change of circumstance table to ensure the event you record for 01/02/2008 is "
         "the latest event that occurred on that day."},
        {"a care change fills the later rows",
         {{"01/05/2008", kAbsent, ""}, {"01/03/2008", kCare, "60"}},
         1,
         {{"01/03/2008", kCare, "60"}, {"01/05/2008", kAbsent, "60"}},
         nullptr},
        {"typing a care value into another row",
         {{"01/03/2008", kCare, "60"}, {"01/05/2008", kAbsent, "70"}},
         2,
         {{"01/03/2008", kCare, "60"}, {"01/05/2008", kAbsent, "60"}},
         "You can only change this value when the event you have just entered is 'Change of shared care percentage'. "
         "This value has been changed back to 60."},
        {"a change after the death",
         {{"01/03/2008", "Deceased", ""}, {"01/05/2008", kAbsent, ""}},
         2,
         {{"01/03/2008", "Deceased", "100"}, {"01/05/2008", kAbsent, "100"}},
         "You have recorded dependant change of circumstances after \t\rthe date of the dependant's death.\t\rThese "
         "changes will be ignored by Dulo."},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        AddChild(QStringLiteral("01/01/2001"));
        Start(7833, {7833});
        Rows(Grid(), c.rows);
        // The cell as it was when the user entered it.
        Grid()->OnEnterCell(2, c.checked);
        // For the typed-value case, 60 is entered first and 70 typed afterwards, so the grid sees
        // 60 as the entered value. RowCheck then restores 60 in row 2 and says so.
        if (c.checked == 2 && c.rows[1][2] == "70")
            Grid()->SetCells(2, 2, QStringLiteral("60")), Grid()->OnEnterCell(2, 2), Grid()->SetCells(2, 2, "70");
        // In the care change case, the rows come out in date order (01/03 before 01/05) and the
        // later absence row takes the 60 from the earlier care change. In the death case, both
        // rows show 100, the value AddChild writes to 727.
        EXPECT_EQ(Table()->RowCheck(c.checked), c.message == nullptr) << c.name;
        QList<QStringList> after;
        // Collects only rows from 1 down that still have a date, so rows left empty at the end
        // drop out of the comparison.
        for (int row = 1; row < Grid()->RowCount(); ++row)
            if (!Grid()->Cells(0, row).isEmpty())
                after << QStringList{Grid()->Cells(0, row), Grid()->Cells(1, row), Grid()->Cells(2, row)};
        EXPECT_EQ(after, c.after) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.name;
        main_.reset();
    }
}

TEST_F(FTBCircumstanceTest, ThePickListFollowsTheEarlierRows)
{
    AddChild(QStringLiteral("01/01/2001"));
    Start(7833, {7833});
    Rows(Grid(), {{"01/02/2008", kAbsent, "100"}, {"01/03/2008", "", ""}});
    QStringList list;
    // For row 2, after a recorded absence, the list offers kBack and kCare but not kAbsent again.
    Grid()->OnPicklistDropdown(1, 2, list);
    EXPECT_EQ(list, (QStringList{kStudyStart,
                                 "Commenced receiving a pension / benefit / payment under labour market program",
                                 "Commenced receiving payments under a prescribed education scheme", kBack,
                                 "Ceased being an Australian resident / ceased living with the claimant", kCare,
                                 "Deceased"}));
    // An event without a date is emptied.
    Grid()->SetCells(1, 3, kCare);
    // Row 3 has an event but no date; the dropdown returns an empty list, empties the event cell
    // and shows one message through the fixture's own dialogs_.
    Grid()->OnPicklistDropdown(1, 3, list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(Grid()->Cells(1, 3).isEmpty());
    EXPECT_EQ(dialogs_.texts(), QStringList{"You can not enter a value unless a date is entered in the left column."});
}

TEST_F(FTBCircumstanceTest, TheSharedCareCalculator)
{
    struct Case {
        const char *name;
        QString care, nights;
        const char *message;
        const char *result;
    };
    const Case cases[] = {
        {"nothing in care", "0", "366", "You must fill in both fields prior to calculating.", "??"},
        {"too many nights in care", "367", "366", "Number of nights in an assessment period cannot exceed 366", "??"},
        {"too long a period", "100", "367", "The maximum number of nights in an assessment period is 366", "??"},
        {"more care than nights", "200", "100",
         "The number of nights you cared for this dependant must be less than or equal to the number of nights in the "
         "assessment period.",
         "??"},
        {"half", "183", "366", nullptr, "50"},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        AddChild(QStringLiteral("01/01/2001"));
        Start(7834, {7834});
        Control<TTaxEdit>("edtNightsInCare")->setText(c.care);
        Control<TTaxEdit>("edtNightsInPeriod")->setText(c.nights);
        Control<QPushButton>("btnCalc")->click();
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.name;
        EXPECT_EQ(Control<QLabel>("lblResult")->text(), c.result) << c.name;
        main_.reset();
    }
    // The result offered as the initial percentage; the nights are not kept.
    dialogs_.answer(mrYes);
    Start(7834, {7834});
    Control<TTaxEdit>("edtNightsInCare")->setText("183");
    Control<TTaxEdit>("edtNightsInPeriod")->setText("366");
    Control<QPushButton>("btnCalc")->click();
    Next();
    EXPECT_EQ(Shown(), 7832);
    EXPECT_EQ(dialogs_.texts().value(0),
              "You have calculated a shared care percentage of 50.\r\nDo you wish to make this value the initial "
              "shared care percentage for Beta  Test (01/01/2001)?");
    // 727 now holds the accepted 50 in place of AddChild's 100, while 1468 has no value, so the
    // nights typed into the calculator are not saved.
    EXPECT_EQ(FTBWorksheetText(22, 0, 727), "50");
    EXPECT_FALSE(FTBWorksheetHasValue(22, 0, 1468));
}

TEST_F(FTBCircumstanceTest, TheInitialCircumstances)
{
    // Clearing 728 and 727 starts the screen with a Yes/No answer and the percentage missing.
    AddChild(QStringLiteral("01/01/2001"), {{728, ""}, {727, ""}});
    Start(7832, {7832});
    // The absence box already reads "No" but the education box has no selection, which is why the
    // first Next stops on the Yes/No message.
    EXPECT_EQ(Control<QComboBox>("awolComboBox")->currentText(), "No");
    EXPECT_EQ(Control<QComboBox>("ftEdComboBox")->currentIndex(), -1);
    Next();
    EXPECT_EQ(Shown(), 7832);
    EXPECT_EQ(dialogs_.texts(), QStringList{"Make a selection for all Yes/No answers before moving on."});
    dialogs_.clear();
    Control<QComboBox>("ftEdComboBox")->setCurrentIndex(0);
    Next();
    EXPECT_EQ(dialogs_.texts(), QStringList{"Enter a 'Shared care percentage' before moving on."});
    dialogs_.clear();
    Control<TTaxEdit>("TaxEditAgreedPer")->setText("100");
    Control<QComboBox>("awolComboBox")->setCurrentIndex(1);
    EXPECT_TRUE(Control<TTaxEdit>("tedAWOLDate")->isEnabled());
    // 01/08/2007 falls after the 1/7/2007 start of the income year, and this child was born in
    // 2001, well before it, so the date is refused; 01/06/2007 is accepted.
    Control<TTaxEdit>("tedAWOLDate")->setText("01/08/2007");
    Next();
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"The date a dependant went absent without consent must be on or before the start of the "
                          "income year (1/7/2007) or, if the child was born after the start of the income year, the "
                          "child's date of birth."});
    dialogs_.clear();
    Control<TTaxEdit>("tedAWOLDate")->setText("01/06/2007");
    Next();
    EXPECT_EQ(Shown(), 7833);
    // The accepted leave writes the answers back: 731 changes from AddChild's "1" to "2", and 728,
    // cleared at the start, is "1" again.
    EXPECT_EQ(FTBWorksheetText(22, 0, 731), "2");
    EXPECT_EQ(FTBWorksheetText(22, 0, 728), "1");
}

}  // namespace
}  // namespace dulo
