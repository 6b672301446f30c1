// A whole claim through the module's frame, from the steps screen to
// validation, with a spouse and a child, and what the store holds after.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/TaxEdit.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/ModuleScreen.h"
#include "framework/WindowMessages.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace dulo {
namespace {

using test::FTBScreenTest;

class FTBClaimWalkTest : public FTBScreenTest {
protected:
    // Sets each named TTaxEdit's text in the order given, so a later pair for the same name
    // overwrites an earlier one.
    void Type(const QList<std::pair<const char *, QString>> &edits)
    {
        for (const auto &[name, text] : edits)
            Control<TTaxEdit>(name)->setText(text);
    }
    // Only ever checks boxes and never unchecks them, so the answer of a Yes/No pair depends on
    // which of its two names is passed.
    void Tick(std::initializer_list<const char *> boxes)
    {
        for (const char *name : boxes)
            Control<QCheckBox>(name)->setChecked(true);
    }
    // Picks the item by its visible text and then emits activated itself, because in Qt
    // setCurrentIndex alone does not emit activated and the screen's handlers would not run. If
    // the text is missing, findText gives -1, the selection is cleared and activated is still
    // emitted with -1.
    void Choose(const char *combo, const QString &text)
    {
        auto *box = Control<QComboBox>(combo);
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    // A gtest ASSERT inside a void helper returns only from the helper, so the test goes on after
    // a wrong page. The failure message joins every dialog text shown so far, which usually tells
    // why the page was not reached.
    void Expect(int page)
    {
        ASSERT_EQ(Shown(), page) << dialogs_.texts().join('|').toStdString();
    }
};

TEST_F(FTBClaimWalkTest, AClaimWithASpouseAndAChild)
{
    // The walk begins on the steps screen. Each later line uses the comma operator to press a
    // button and then check the page that follows.
    Start(7803, {7803});
    Next(), Expect(7804);
    Next(), Expect(7805);
    No(), Expect(7806);
    Yes(), Expect(7807);
    No(), Expect(7867);
    No(), Expect(7808);
    Yes(), Expect(7809);
    Yes(), Expect(7868);
    // Answering Yes to the whole-year residency question with an empty residency table stores "1"
    // in 1268 and skips the table, as the eligibility tests also expect.
    EXPECT_EQ(GetFieldStr(1268), "1");
    No(), Expect(7812);
    Next(), Expect(7813);
    // The income screen needs all three amounts and both overseas answers. With No and No and no
    // overseas table, it goes straight on and asks nothing.
    Type({{"TEPB", "0"}, {"TEFI", "0"}, {"TEME", "0"}});
    Choose("overseasThisYearComboBox", "No");
    Choose("periodOverseasExceedsMaxToReceivePartsAAndBComboBox", "No");
    Next(), Expect(7816);
    Next(), Expect(7817);
    Yes(), Expect(7818);
    // The spouse details screen: every income edit gets "0" because a blank amount would stop
    // Next. The TFN is typed with its spaces, as it later appears in the spouse's display name.
    Type({{"TaxEditGiven1", "Alpha"}, {"TaxEditFamily", "Test"}, {"TaxEditDOB", "12/03/1970"},
          {"TaxeditTFN", "123 456 782"}, {"TaxEditTaxable", "0"}, {"TaxEditFringe", "0"}, {"TaxEditRental", "0"},
          {"TaxEditPensions", "0"}, {"TaxEditForeign", "0"}, {"TaxEditMaintenance", "0"},
          {"TaxEditAddress1", "1 Main St"}, {"TaxEditSuburb", "Town"}, {"TaxEditState", "NSW"},
          {"TaxEditPostcode", "2000"}});
    Tick({"chbSexFemale"});
    Next(), Expect(7819);
    No(), Expect(7820);
    // Choose emits activated, so the screen sees these answers as if the user had picked them.
    Choose("cboSpouseAtStart", "Yes");
    Choose("cboWidowedOrSeparated", "No");
    Choose("cboBlendedFamily", "No");
    Next(), Expect(7822);
    Next(), Expect(7823);
    No(), Expect(7825);
    Next(), Expect(7826);
    Next(), Expect(7827);
    Type({{"TaxEditGiven1", "Beta"}, {"TaxEditFamily", "Test"}, {"TaxEditDOB", "01/01/2001"}});
    Tick({"chbMale", "chbStudyNo", "chbLongOverseasNo", "chbOverseasNo"});
    Next(), Expect(7830);
    Type({{"TaxEditTaxable", "0"}, {"TaxEditFringe", "0"}, {"TaxEditRental", "0"}, {"TaxEditPensions", "0"},
          {"TaxEditForeign", "0"}, {"TaxEditMaintenance", "0"}});
    Next(), Expect(7832);
    Choose("ftEdComboBox", "No");
    Choose("ssComboBox", "No");
    Choose("awolComboBox", "No");
    Choose("aussieComboBox", "Yes");
    Choose("peComboBox", "No");
    // click() is used rather than setChecked so the button's clicked signal reaches the screen.
    Control<QRadioButton>("rbFullCare")->click();
    Next(), Expect(7833);
    Next(), Expect(7835);
    Next(), Expect(7836);
    No(), Expect(7837);
    Next(), Expect(7860);
    No(), Expect(7866);
    Next(), Expect(7839);
    Next(), Expect(7840);
    Yes(), Expect(7851);
    No(), Expect(7858);
    // Checked before the final Next: no message may have appeared anywhere in the walk.
    EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join('|').toStdString();
    // The final Next leaves the module. No FTB page is shown after that, so where it ended is read
    // from shell::FailedScreenIndex.
    Next();
    EXPECT_EQ(shell::FailedScreenIndex, 6601);
    EXPECT_TRUE(FieldChecked(2458));
    EXPECT_EQ(GetFieldStr(2328), "1");

    // What the store holds after the walk: 1268 is still "1" and exactly one spouse worksheet
    // exists.
    EXPECT_EQ(GetFieldStr(1268), "1");
    EXPECT_EQ(GetFieldStr(1269), "1");
    EXPECT_TRUE(FieldChecked(1265));
    EXPECT_EQ(ftb::SpouseCount(), 1);
    // The spouse's display name is the given name, two spaces (the middle name is empty), the
    // family name and the TFN in brackets.
    EXPECT_EQ(FTBWorksheetText(19, 0, 710), "Alpha  Test (123 456 782)");
    EXPECT_EQ(FTBWorksheetCount(22), 1);
    // A dependant's display name ends with the date of birth in brackets instead of a TFN.
    EXPECT_EQ(FTBWorksheetText(22, 0, 710), "Beta  Test (01/01/2001)");
    // 733 holds the size of the birth. Nothing was picked on that screen, so the default 1 is
    // saved.
    EXPECT_EQ(FTBWorksheetText(22, 0, 733), "1");
    EXPECT_EQ(FTBWorksheetText(22, 0, 1139), "Valid");
    EXPECT_EQ(FTBWorksheetText(22, 0, 1140), "Valid");
    EXPECT_EQ(FTBWorksheetText(22, 0, 1106), "1");
    // Choosing full care stores 100 in 727.
    EXPECT_EQ(FTBWorksheetText(22, 0, 727), "100");
    EXPECT_TRUE(FTBWorksheetChecked(22, 0, 1100));
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

// Screens without edit boxes keep the person's or period's worksheet, with
// every field it held, when they are left.
TEST_F(FTBClaimWalkTest, ScreensWithoutEditBoxesKeepTheWorksheet)
{
    // kind is the worksheet kind that page edits: 19 for a spouse, 22 for a dependant and 1333 for
    // a return-to-work period, matching the worksheets built below.
    struct Case {
        int page;
        int kind;
    };
    // Each page is paired with the one kind whose worksheet it must leave as it found it.
    const Case cases[] = {{7828, 22}, {7829, 22}, {7833, 22}, {7834, 22}, {7835, 22}, {7844, 19}, {7846, 19},
                          {7847, 19}, {7852, 22}, {7853, 22}, {7855, 22}, {7856, 22}, {7862, 1333}, {7863, 1333}};
    for (const Case &c : cases) {
        // Every case rebuilds the store from nothing, so a case that lost a worksheet cannot hide
        // the failure of the next.
        ClearAllFields();
        LoadWorksheet(19, 1);
        SetFieldStr(710, QStringLiteral("Alpha  Test (123 456 782)"));
        SetFieldStr(715, QStringLiteral("12/03/1970"));
        SetFieldStr(1100, QStringLiteral("PO Box 12"));
        SaveWorksheet(19, 1);
        // Emptying the current fields after each save keeps one worksheet's values from being
        // saved into the next one loaded.
        EmptyCurrentWorksheetFields();
        LoadWorksheet(22, 1);
        SetFieldStr(710, QStringLiteral("Beta  Test (01/01/2001)"));
        SetFieldStr(713, QStringLiteral("01/01/2001"));
        SetFieldStr(727, QStringLiteral("100"));
        SetFieldLst(732, {QStringLiteral("01/03/2008"), QStringLiteral("Change of shared care percentage"),
                          QStringLiteral("60")});
        SetFieldLst(747, {QStringLiteral("01/08/2007"), QString()});
        SaveWorksheet(22, 1);
        EmptyCurrentWorksheetFields();
        LoadWorksheet(1333, 1);
        SetFieldStr(710, QStringLiteral("Beta  Test (01/01/2001)"));
        SetFieldStr(712, QStringLiteral("1"));
        SetFieldStr(713, QStringLiteral("01/08/2007"));
        SetFieldStr(714, QStringLiteral("01/10/2007"));
        SaveWorksheet(1333, 1);
        EmptyCurrentWorksheetFields();
        SetFieldLst(1264, {QStringLiteral("P")});
        Start(7825, {7825});
        // Spouse 0, dependant 0 and period 1 are made current so each page finds worksheet number
        // 1 of its kind.
        ftb::SetCurrentSpouse(0);
        ftb::SetCurrentDependant(0);
        ftb::CurrentReturnToWorkPeriod = 1;
        Go(c.page);
        ASSERT_EQ(Shown(), c.page);
        // While the page is shown, worksheet number 1 is the one loaded.
        EXPECT_EQ(frame_->CurrentWorksheetNo(), 1) << c.page;
        // Resetting main_ closes the frame, so leaving the page is what the checks below test.
        main_.reset();
        // Each kind is checked on a field set above beside the name: 1100 for the spouse and 713
        // for the others.
        const int field = c.kind == 19 ? 1100 : 713;
        EXPECT_EQ(FTBWorksheetCount(c.kind), 1) << c.page;
        EXPECT_FALSE(FTBWorksheetText(c.kind, 0, field).isEmpty()) << c.page;
        EXPECT_FALSE(FTBWorksheetText(c.kind, 0, 710).isEmpty()) << c.page;
    }
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

// The frame asks before it deletes a spouse whose return-to-work claim goes
// with them; declining keeps every worksheet.
TEST_F(FTBClaimWalkTest, DeletingASpouseFromTheFrame)
{
    // The store holds one spouse and one return-to-work period. 716 is set on the period and 2084
    // holds data, so deleting the spouse takes the claim with it.
    LoadWorksheet(19, 1);
    SetFieldStr(710, QStringLiteral("Alpha  Test (123 456 782)"));
    SaveWorksheet(19, 1);
    EmptyCurrentWorksheetFields();
    LoadWorksheet(1333, 1);
    SetFieldStr(710, QStringLiteral("Kid"));
    SetFieldStr(716, QStringLiteral("1"));
    SaveWorksheet(1333, 1);
    EmptyCurrentWorksheetFields();
    SetFieldLst(2084, {QStringLiteral("x")});
    ftb::SetCurrentSpouse(0);
    Start(7818, {7818});
    // The first answer declines. The frame then reports no deletion and the spouse stays.
    dialogs_.answer(mrNo);
    EXPECT_FALSE(frame_->DeleteWorksheet(1));
    EXPECT_EQ(ftb::SpouseCount(), 1);
    // Exactly one message is shown, and it explains why the return-to-work claim cannot stay.
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].contains("Single parent families are not eligible to claim a return to work."));
    // With Yes, the spouse goes and 2084 is left with no data at all (dtNone).
    dialogs_.answer(mrYes);
    EXPECT_TRUE(frame_->DeleteWorksheet(1));
    EXPECT_EQ(ftb::SpouseCount(), 0);
    EXPECT_EQ(GetFieldType(2084), dtNone);
}

}  // namespace
}  // namespace dulo
