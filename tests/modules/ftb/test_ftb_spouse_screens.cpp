// The spouse screens: the spouse worksheets and their display names, the
// spouse questions, the marital status table and the blind pension periods.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBSpouseScreens.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo {
namespace {

using test::FTBScreenTest;

// Given, middle and family names, then the tax file number in brackets. The empty middle name
// leaves the double space.
const QString kSpouseAlpha = QStringLiteral("Alpha  Test (123 456 782)");

// An unset list, where GetFieldLst gives null, counts as empty, like a list with no entries.
bool ListEmpty(int field) { return !GetFieldLst(field) || GetFieldLst(field)->isEmpty(); }

class FTBSpouseTest : public FTBScreenTest {
protected:
    void Fill(const QList<std::pair<const char *, QString>> &edits)
    {
        for (const auto &[name, text] : edits)
            Control<TTaxEdit>(name)->setText(text);
    }
    // A complete spouse on screen 18.
    void FillSpouse(const QString &family = QStringLiteral("Test"))
    {
        // Every field the spouse checks need, so a single change in TheSpouseChecks causes exactly
        // one message.
        Fill({{"TaxEditGiven1", "Alpha"}, {"TaxEditFamily", family}, {"TaxEditDOB", "12/03/1970"},
              {"TaxeditTFN", "123 456 782"}, {"TaxEditTaxable", "0"}, {"TaxEditFringe", "0"}, {"TaxEditRental", "0"},
              {"TaxEditPensions", "0"}, {"TaxEditForeign", "0"}, {"TaxEditMaintenance", "0"},
              {"TaxEditAddress1", "1 Main St"}});
        Control<QCheckBox>("chbSexFemale")->setChecked(true);
    }
};

TEST_F(FTBSpouseTest, DisplayNames)
{
    EXPECT_EQ(ftb::SpouseDisplayName("Alpha", "", "Test", "123 456 782", false), kSpouseAlpha);
    // With the exemption, "(TFN Exempt)" replaces the number, and a middle name is kept between
    // single spaces.
    EXPECT_EQ(ftb::SpouseDisplayName("Alpha", "B", "Test", "", true), "Alpha B Test (TFN Exempt)");
    // All names blank gives an empty name even with the exemption.
    EXPECT_EQ(ftb::SpouseDisplayName("", "", "", "", true), "");
}

TEST_F(FTBSpouseTest, ASpouseIsEnteredAndAnotherAdded)
{
    // The claimant's number, stored without spaces, matches the spouse's spaced one, so the
    // comparison ignores the spaces.
    SetFieldStr(1, QStringLiteral("123456782"));
    Start(7818, {7818});
    FillSpouse();
    // The claimant's own number is refused.
    Next();
    EXPECT_EQ(Shown(), 7818);
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"Your spouse's tax file number cannot be the same as your tax file number."});
    SetFieldStr(1, QStringLiteral("876543210"));
    dialogs_.clear();
    Next();
    // Once accepted, the spouse is saved as worksheet 19, index 0, with the display name in 710
    // and the first address line in 1100.
    EXPECT_EQ(Shown(), 7819);
    EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join('|').toStdString();
    ASSERT_EQ(ftb::SpouseCount(), 1);
    EXPECT_EQ(FTBWorksheetText(19, 0, 710), kSpouseAlpha);
    EXPECT_EQ(FTBWorksheetText(19, 0, 1100), "1 Main St");

    // Another spouse: an empty worksheet, which Prev may leave.
    Yes();
    EXPECT_EQ(Shown(), 7818);
    EXPECT_EQ(frame_->CurrentWorksheetNo(), 2);
    EXPECT_TRUE(Control<TTaxEdit>("TaxEditFamily")->text().isEmpty());
    // Prev leaves the empty worksheet without a message and without adding a second spouse.
    Prev();
    EXPECT_EQ(Shown(), 7819);
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    EXPECT_EQ(ftb::SpouseCount(), 1);
}

// Runs once with the reading mode off and once on.
TEST_F(FTBSpouseTest, VisionImpairedReadersReachTheTextsAndTheirPart)
{
    for (bool impaired : {false, true}) {
        VisionImpairedMode = impaired;
        Start(7818, {7818});
        main_->activateWindow();
        // Focus only moves between widgets of an active window, and the scrolling below depends on
        // focus-in.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        auto *address = Control<TTextLbl>("lblAddress");
        auto *income = Control<TTextLbl>("lblIncome");
        // The text labels take focus only in vision-impaired mode.
        EXPECT_EQ(address->focusPolicy() != Qt::NoFocus, impaired);
        EXPECT_FALSE(Screen<ftb::TQFTB_06>()->GetAccessibleTabOrder());
        QScrollArea *box = Screen<ftb::TQFTB_06>()->ScrollBox1;
        QScrollBar *bar = box->verticalScrollBar();
        // The box scrolls vertically by at least 413 pixels and not at all horizontally.
        EXPECT_GE(bar->maximum(), 413);
        EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
        // The whole box lies on the screen.
        EXPECT_LE(box->geometry().bottom(), Screen<ftb::TQFTB_06>()->height());
        if (impaired) {
            // Each heading scrolls to its position, and its part is then in view:
            // the heading and the last box of the part.
            const auto inView = [box](QWidget *w) {
                const QRect r(w->mapTo(box->viewport(), QPoint(0, 0)), w->size());
                return box->viewport()->rect().contains(r);
            };
            income->setFocus();
            EXPECT_EQ(bar->value(), 413);
            EXPECT_TRUE(inView(income));
            EXPECT_TRUE(inView(Control<TTaxEdit>("TaxEditMaintenance")));
            // Focus goes to another control and the bar back to the top, so focusing the address
            // heading makes a fresh jump to 288.
            Control<TTaxEdit>("TaxEditFamily")->setFocus();
            bar->setValue(0);
            address->setFocus();
            EXPECT_EQ(bar->value(), 288);
            EXPECT_TRUE(inView(address));
            EXPECT_TRUE(inView(Control<TTaxEdit>("TaxEditCountry")));
        }
        main_.reset();
        // The hook went with the screen.
        QWidget other;
        other.show();
        other.setFocus();
    }
    // The mode is global, so it is reset for the tests that follow.
    VisionImpairedMode = false;
}

TEST_F(FTBSpouseTest, TheSpouseChecks)
{
    struct Case {
        const char *name;
        QList<std::pair<const char *, QString>> change;
        bool exempt;
        const char *message;
    };
    // A birth on 01/07/2007, the first day of the year, is refused, as is a death on 30/06/2007,
    // the day before it.
    const Case cases[] = {
        {"no number, no exemption", {{"TaxeditTFN", ""}}, false,
         "You must specify your spouse's tax file number or check TFN exemption."},
        {"no family name", {{"TaxEditFamily", ""}}, false, "Enter the 'Family name' for this spouse."},
        {"an amount missing", {{"TaxEditForeign", ""}}, false,
         "Fill in all your spouse's income details (enter '0' where there was no income or expenditure)."},
        {"born in the year", {{"TaxEditDOB", "01/07/2007"}}, false,
         "Check your spouse's date of birth. Date of birth must be before the start of the income year."},
        {"died before the year", {{"TaxEditDOD", "30/06/2007"}}, false,
         "Check your spouse's date of death. If your spouse did not die within this income year, leave this field "
         "blank."},
        {"exempt", {}, true, nullptr},
    };
    // The exempt case comes last, so its worksheet is the one the checks after the loop read.
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        // Each case opens a fresh screen on cleared fields, then changes one field of the complete
        // spouse.
        Start(7818, {7818});
        FillSpouse();
        Fill(c.change);
        Control<QCheckBox>("CheckBoxTFNExemption")->setChecked(c.exempt);
        Next();
        if (c.message) {
            EXPECT_EQ(Shown(), 7818) << c.name;
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        } else {
            EXPECT_EQ(Shown(), 7819) << c.name;
            EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
        }
        // Closes the screen before the next case clears the fields.
        main_.reset();
    }
    // Ticking the exemption empties the number and names the spouse so.
    EXPECT_TRUE(FTBWorksheetText(19, 0, 723).isEmpty());
    EXPECT_EQ(FTBWorksheetText(19, 0, 710), "Alpha  Test (TFN Exempt)");
}

TEST_F(FTBSpouseTest, TheSexBoxesHaveTheCaptionTheirMessageNames)
{
    // "Enter the 'Sex' of this spouse." points the user at a caption "Sex",
    // as the other messages point at "Family name" and "Date of birth".
    Start(7818, {7818});
    auto *caption = Control<TTextLbl>("lblSex");
    EXPECT_EQ(caption->plainText().trimmed(), "Sex");
    EXPECT_TRUE(caption->isVisibleTo(Screen<ftb::TQFTB_06>()));
    const QWidget *boxes = Control<QWidget>("pnlSex");
    // The caption sits left of the boxes, with vertical centres within 6 pixels.
    EXPECT_LT(caption->geometry().right(), boxes->geometry().left());
    EXPECT_LT(std::abs(caption->geometry().center().y() - boxes->geometry().center().y()), 6);
}

TEST_F(FTBSpouseTest, RenamingASpouseRenamesItInTheTables)
{
    Start(7818, {7818});
    FillSpouse();
    Next();
    ASSERT_EQ(Shown(), 7819);
    // The screen is closed before the store is changed directly, so it does not overwrite the
    // tables set below.
    main_.reset();
    // Tables 1250 and 1291, and 745 on the dependant, name the spouse in their first cell.
    SetFieldLst(1250, {kSpouseAlpha, "01/07/2007", "30/06/2008", ""});
    SetFieldLst(1291, {kSpouseAlpha, "01/07/2007", "30/06/2008"});
    LoadWorksheet(22, 1);
    SetFieldStr(710, QStringLiteral("Kid"));
    SetFieldLst(745, {kSpouseAlpha, "01/07/2007", "", ""});
    // A later cell naming the spouse is not the row's person: it stays.
    SetFieldLst(743, {kSpouseAlpha, kSpouseAlpha, "", "", "1", "100"});
    SaveWorksheet(22, 1);
    EmptyCurrentWorksheetFields();

    // Index 0 makes screen 7818 open the saved spouse rather than a new one.
    ftb::SetCurrentSpouse(0);
    Start(7818, {7818});
    EXPECT_EQ(Control<TTaxEdit>("TaxEditFamily")->text(), "Test");
    Control<TTaxEdit>("TaxEditFamily")->setText(QStringLiteral("Smith"));
    Next();
    ASSERT_EQ(Shown(), 7819);
    const QString renamed = QStringLiteral("Alpha  Smith (123 456 782)");
    EXPECT_EQ(FTBWorksheetText(19, 0, 710), renamed);
    EXPECT_EQ(GetFieldLst(1250)->first(), renamed);
    EXPECT_EQ(GetFieldLst(1291)->first(), renamed);
    QStringList action;
    ftb::GetWorksheetGrid(22, 0, 745, action);
    EXPECT_EQ(action.value(0), renamed);
    QStringList payments;
    ftb::GetWorksheetGrid(22, 0, 743, payments);
    // Only the first cell of the payments row was renamed. The second keeps the old name.
    EXPECT_EQ(payments, (QStringList{renamed, kSpouseAlpha, "", "", "1", "100"}));
}

TEST_F(FTBSpouseTest, TheSpouseQuestions)
{
    struct Case {
        const char *name;
        int page;
        bool yes;
        int spouses;
        int reached;
        const char *message;
    };
    // Each case answers one spouse question with a given number of spouses saved, and gives the
    // screen reached and any message.
    const Case cases[] = {
        {"a spouse: Yes", 7817, true, 0, 7818, nullptr},
        {"a spouse: No", 7817, false, 0, 7822, nullptr},
        {"a spouse: No with spouses entered", 7817, false, 1, 7818,
         "You have already entered spouse information.\r\rYou should delete these spouses individually from the next "
         "screen."},
        {"another: No, one spouse", 7819, false, 1, 7820, nullptr},
        {"another: No, two spouses", 7819, false, 2, 7821, nullptr},
        {"another: No, none", 7819, false, 0, 7822, nullptr},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        // Reset so that a screen the shell could not open is read fresh for each case.
        shell::FailedScreenIndex = 0;
        // A Single row in 1250, so it can be checked whether an answer clears it.
        SetFieldLst(1250, {"Single", "01/07/2007", "30/06/2008", ""});
        for (int n = 1; n <= c.spouses; ++n) {
            LoadWorksheet(19, n);
            SetFieldStr(710, QStringLiteral("Spouse %1").arg(n));
            SaveWorksheet(19, n);
            EmptyCurrentWorksheetFields();
        }
        Start(c.page, {c.page});
        if (c.yes)
            Yes();
        else
            No();
        // When nothing is shown, the screen aimed at comes from shell::FailedScreenIndex.
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.name;
        // Reaching 7822 stores "0" in 1269.
        if (c.reached == 7822)
            EXPECT_EQ(GetFieldStr(1269), "0") << c.name;
        // Saying no further spouse when none are entered clears the marital status table.
        if (c.page == 7819 && c.spouses == 0)
            EXPECT_TRUE(ListEmpty(1250)) << c.name;
        main_.reset();
    }
}

TEST_F(FTBSpouseTest, SpouseAtTheStartWidowedBlended)
{
    struct Case {
        const char *name;
        int start, widowed, blended;   // -1 none, 0 No, 1 Yes
        int reached;
    };
    // An unanswered widowed question keeps 7820 with a message. Married all along goes to 7822 and
    // clears 1250. No spouse at the start, or a blended family, goes to 7821.
    const Case cases[] = {
        {"unanswered", 1, -1, 0, 7820},
        {"married all along", 1, 0, 0, 7822},
        {"no spouse at the start", 0, 0, 0, 7821},
        {"blended", 1, 0, 1, 7821},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        SetFieldLst(1250, {"Single", "01/07/2007", "30/06/2008", ""});
        Start(7820, {7820});
        Control<QComboBox>("cboSpouseAtStart")->setCurrentIndex(c.start);
        Control<QComboBox>("cboWidowedOrSeparated")->setCurrentIndex(c.widowed);
        Control<QComboBox>("cboBlendedFamily")->setCurrentIndex(c.blended);
        Next();
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.name;
        if (c.reached == 7820)
            EXPECT_EQ(dialogs.texts(),
                      QStringList{"You must answer all questions before continuing to the next screen."});
        EXPECT_EQ(ListEmpty(1250), c.reached == 7822) << c.name;
        // The start answer is stored in 1275 or 1276 even when Next is refused.
        EXPECT_EQ(FieldChecked(1275), c.start == 1) << c.name;
        EXPECT_EQ(FieldChecked(1276), c.start == 0) << c.name;
        main_.reset();
    }
}

TEST_F(FTBSpouseTest, TheMaritalStatusTable)
{
    LoadWorksheet(19, 1);
    SetFieldStr(710, kSpouseAlpha);
    SaveWorksheet(19, 1);
    EmptyCurrentWorksheetFields();
    // A one-day gap: the whole-period message, then the notice.
    Start(7821, {7821});
    // The spouse row ends 31/12/2007 and the Single row starts 02/01/2008, leaving 01/01/2008
    // uncovered.
    Rows(Grid(), {{kSpouseAlpha, "01/07/2007", "31/12/2007", ""}, {"Single", "02/01/2008", "30/06/2008", ""}});
    Next();
    EXPECT_EQ(Shown(), 7821);
    ASSERT_EQ(dialogs_.texts().size(), 2);
    EXPECT_TRUE(dialogs_.texts()[0].startsWith("Information regarding the whole period from 01/07/2007 to 30/06/2008"));
    EXPECT_EQ(dialogs_.texts()[1],
              "You should complete this table or completely clear this table before moving off this screen.");

    // The agreed percentage: refused on a single row, asked on a spouse row.
    dialogs_.clear();
    TXGrid *grid = Grid();
    // Cells are addressed by column, then row. Row 2 is the Single row, and column 3 holds the
    // agreed percentage.
    grid->SetCells(3, 2, QStringLiteral("50"));
    grid->FocusCell(3, 2, true);
    int col = 3, row = 2;
    // The exit handler runs only when one is set. Without it, true is returned and the expectation
    // fails.
    EXPECT_FALSE(grid->OnExitCell ? [&] {
        bool enter = true;
        grid->OnExitCell(3, 2, col, row, enter);
        return enter;
    }() : true);
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"Leave this field blank. This field is not relevant for single parent families."});
    EXPECT_TRUE(grid->Cells(3, 2).isEmpty());
    dialogs_.clear();
    // No to the warning refuses the exit and empties the cell. Yes keeps "50" and lets the user
    // leave.
    dialogs_.answer(mrNo);
    grid->SetCells(3, 1, QStringLiteral("50"));
    bool enter = true;
    grid->OnExitCell(3, 1, col, row, enter);
    EXPECT_FALSE(enter);
    EXPECT_EQ(ftb::FTBModuleConfig().helpKind, 2);
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].caption, "Warning");
    EXPECT_TRUE(dialogs_.texts()[0].startsWith("Are you sure you wish to split your FTB entitlement with your spouse?"));
    EXPECT_TRUE(grid->Cells(3, 1).isEmpty());
    dialogs_.answer(mrYes);
    grid->SetCells(3, 1, QStringLiteral("50"));
    enter = true;
    grid->OnExitCell(3, 1, col, row, enter);
    EXPECT_TRUE(enter);
    EXPECT_EQ(grid->Cells(3, 1), "50");
    // A value without a spouse name.
    dialogs_.clear();
    // Row 3 has no spouse name, so a date there is refused.
    grid->SetCells(1, 3, QStringLiteral("01/01/2008"));
    enter = true;
    grid->OnExitCell(1, 3, col, row, enter);
    EXPECT_FALSE(enter);
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"You cannot enter values in this field without first specifying a 'Spouse Name'."});
}

TEST_F(FTBSpouseTest, BlindPension)
{
    struct Case {
        const char *name;
        bool yes;
        bool periods;
        TModalResult keep;
        int reached;
    };
    // Yes goes to 7824. No goes to 7825 unless periods exist, in which case the user is asked
    // whether to delete them. Keeping them stays on 7823, and deleting them goes on to 7825.
    const Case cases[] = {
        {"Yes", true, true, mrNone, 7824},
        {"No, nothing entered", false, false, mrNone, 7825},
        {"No, periods kept", false, true, mrNo, 7823},
        {"No, periods deleted", false, true, mrYes, 7825},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        if (c.periods)
            SetFieldLst(1291, {"You", "01/07/2007", "30/06/2008"});
        if (c.keep != mrNone)
            dialogs.answer(c.keep);
        Start(7823, {7823});
        if (c.yes)
            Yes();
        else
            No();
        EXPECT_EQ(Shown(), c.reached) << c.name;
        // Yes is stored as 1290 checked and No as 1299 checked.
        EXPECT_EQ(FieldChecked(1290), c.yes) << c.name;
        EXPECT_EQ(FieldChecked(1299), !c.yes) << c.name;
        // dtNone means the periods list was removed.
        EXPECT_EQ(GetFieldType(1291) == dtNone, !c.periods || c.keep == mrYes) << c.name;
        if (c.keep != mrNone)
            EXPECT_EQ(dialogs.shown()[0].caption, "Periods already entered") << c.name;
        main_.reset();
    }
    // The periods' dates in order; Next then shows the waiver, whose Next goes on.
    Start(7824, {7824});
    // A start after the end is refused, so Next stays on 7824 until the row is put in order.
    Rows(Grid(), {{"You", "30/06/2008", "01/07/2007"}});
    Next();
    EXPECT_EQ(Shown(), 7824);
    Rows(Grid(), {{"You", "01/07/2007", "30/06/2008"}});
    Next();
    EXPECT_EQ(Shown(), 7825);
    // The help button is hidden on 7825.
    EXPECT_FALSE(frame_->BtnIntHelp->isVisible());
    Next();
    EXPECT_EQ(Shown(), 7826);
}

}  // namespace
}  // namespace dulo
