// The dependant screens: details and routing by age, the dependant's income,
// the ineligible notice, the size of the birth and another dependant.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBDependantScreens.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QRadioButton>

namespace dulo {
namespace {

using test::FTBScreenTest;

// Builds one worksheet of a kind in the store. A value of "[x]" ticks the field instead of storing
// text. The fields are emptied after saving so the next load starts blank.
void AddPersonWith(int kind, int number, const QList<std::pair<int, QString>> &values)
{
    LoadWorksheet(kind, number);
    for (const auto &[field, value] : values) {
        if (value == QLatin1String("[x]"))
            SetFieldChecked(field);
        else
            SetFieldStr(field, value);
    }
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

class FTBDependantTest : public FTBScreenTest {
protected:
    // Fills what the details screen requires. For each Yes/No pair exactly one box is ticked,
    // chosen by the flag.
    void FillChild(const QString &born, bool studying = false, bool longOverseas = false, bool overseas = false)
    {
        Control<TTaxEdit>("TaxEditGiven1")->setText(QStringLiteral("Beta"));
        Control<TTaxEdit>("TaxEditFamily")->setText(QStringLiteral("Test"));
        Control<TTaxEdit>("TaxEditDOB")->setText(born);
        Control<QCheckBox>("chbMale")->setChecked(true);
        Control<QCheckBox>(studying ? "chbStudyYes" : "chbStudyNo")->setChecked(true);
        Control<QCheckBox>(longOverseas ? "chbLongOverseasYes" : "chbLongOverseasNo")->setChecked(true);
        Control<QCheckBox>(overseas ? "chbOverseasYes" : "chbOverseasNo")->setChecked(true);
    }
    // The page shown, or, once the module has left its pages, the place it ended.
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
};

TEST_F(FTBDependantTest, DisplayName)
{
    // The middle name is empty, which leaves two spaces. An empty date mask or a missing family
    // name yields an empty name.
    EXPECT_EQ(ftb::DependantDisplayName("Beta", "", "Test", "01/01/2001"), "Beta  Test (01/01/2001)");
    EXPECT_EQ(ftb::DependantDisplayName("Beta", "", "Test", "  /  /    "), "");
    EXPECT_EQ(ftb::DependantDisplayName("Beta", "", "", "01/01/2001"), "");
}

TEST_F(FTBDependantTest, DetailsRouteByAge)
{
    // reason is the expected ftb::IneligibleReason(), with -1 when no ineligible notice is due.
    struct Case {
        const char *name;
        QString born;
        bool studying, longOverseas, overseas;
        int reached;
        int reason;
    };
    // Ages are taken at 1 July 2007: born 01/07/1982 makes 25 and goes to the notice (7831)
    // although the overseas answers are Yes, while a day later makes 24. A child of 3 skips the
    // income screen for 7832, and two Yes overseas answers at 6 go to 7828.
    const Case cases[] = {
        {"aged 6, not studying: income", "01/01/2001", false, false, false, 7830, -1},
        {"aged 25 on 1 July 2007", "01/07/1982", false, true, true, 7831, 1},
        {"born a day later: 24", "02/07/1982", false, false, false, 7830, -1},
        {"aged 3: no income test", "01/01/2004", false, false, false, 7832, -1},
        {"both overseas answers Yes", "01/01/2001", false, true, true, 7828, -1},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        Start(7827, {7827});
        FillChild(c.born, c.studying, c.longOverseas, c.overseas);
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(ftb::IneligibleReason(), c.reason) << c.name;
        // The details are saved into the first dependant worksheet under the built display name,
        // whichever page follows.
        EXPECT_EQ(FTBWorksheetText(22, 0, 710), QStringLiteral("Beta  Test (") + c.born + QLatin1Char(')')) << c.name;
        EXPECT_EQ(ftb::CurrentDependant(), 0) << c.name;
        EXPECT_TRUE(FieldChecked(1283)) << c.name;
        main_.reset();
    }
}

TEST_F(FTBDependantTest, DetailsChecks)
{
    // A spouse born 12/03/1970 is stored, so a child given that date triggers the same-birth
    // question below.
    AddPersonWith(19, 1, {{710, QStringLiteral("Alpha  Test (123 456 782)")}, {715, QStringLiteral("12/03/1970")}});
    struct Case {
        const char *name;
        QString family, born;
        QList<TModalResult> answers;
        QStringList messages;
        int reached;
    };
    // The text contains an en dash, so it is kept as a QStringLiteral to compare exactly.
    const QString sameBirth = QStringLiteral(
        "This dependant has the same date of birth as a spouse already entered – Alpha  Test (123 456 782).\r\nAre "
        "you sure this dependant's date of birth is correct?\r\n\r\nIf there is an error in your spouse's record, you "
        "should go back to the spouse screen and fix this after entering all this dependant's details.");
    // Without a family name, both messages appear, the family-name one first, and even Yes to the
    // birth question stays on 7827. A birth after 30/06/2008 is refused without asking anything.
    const Case cases[] = {
        {"a spouse's birth date, No", "Test", "12/03/1970", {mrNo}, {sameBirth}, 7827},
        {"a spouse's birth date, Yes", "Test", "12/03/1970", {mrYes}, {sameBirth}, 7831},
        {"no family name, Yes", "", "12/03/1970", {mrYes},
         {"Enter this dependant's family name.", sameBirth}, 7827},
        {"born after the year", "Test", "01/07/2008", {},
         {"Check dependant's date of birth. Date of birth cannot be later than the end of the year."}, 7827},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        shell::FailedScreenIndex = 0;
        ClearField(1280);
        Start(7827, {7827});
        FillChild(c.born);
        Control<TTaxEdit>("TaxEditFamily")->setText(c.family);
        for (TModalResult a : c.answers)
            dialogs.answer(a);
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        EXPECT_EQ(dialogs.texts(), c.messages) << c.name << dialogs.texts().join('|').toStdString();
        main_.reset();
        // The dependant worksheet and, when it exists, its list are emptied so the next case
        // starts with no dependant. WorksheetList may return null, hence the check.
        LoadWorksheet(22, 1);
        EmptyCurrentWorksheetFields();
        if (WorksheetList(22))
            WorksheetList(22)->clear();
    }
}

// Prev from the income screen returns to the details once. A second Prev on the details screen is
// refused with ftb::kPrevBlockedMessage.
TEST_F(FTBDependantTest, LeavingDetailsBlocksPrevThere)
{
    Start(7825, {7825});
    Go(7827);
    FillChild(QStringLiteral("01/01/2001"));
    Next();
    ASSERT_EQ(Shown(), 7830);
    Prev();
    EXPECT_EQ(Shown(), 7827);
    // Cleared so only the refused Prev's message is compared.
    dialogs_.clear();
    Prev();
    EXPECT_EQ(Shown(), 7827);
    EXPECT_EQ(dialogs_.texts(), QStringList{QString::fromLatin1(ftb::kPrevBlockedMessage)});
}

TEST_F(FTBDependantTest, IncomeDecidesForOlderChildren)
{
    struct Case {
        const char *name;
        QString born, taxable;
        int reached;
        const char *marker;
    };
    // At 16, 11929 passes and 11929.50 is over the limit, marking the child Rich and showing the
    // notice. At 10, even 20000 stays Valid, so income decides only for the older child.
    const Case cases[] = {
        {"16, at the limit", "01/01/1991", "11929", 7832, "Valid"},
        {"16, over the limit", "01/01/1991", "11929.50", 7831, "Rich"},
        {"10, over the limit", "01/01/1997", "20000", 7832, "Valid"},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        // The amount as stored, cents and all.
        AddPersonWith(22, 1, {{710, QStringLiteral("Kid")}, {713, c.born}, {725, c.taxable}});
        ftb::SetCurrentDependant(0);
        Start(7830, {7830});
        // The label names the current dependant by its stored display name 710.
        EXPECT_TRUE(Control<TTextLbl>("TextLbl1")->Text().join(' ').contains("Income details for Kid")) << c.name;
        for (const char *name : {"TaxEditFringe", "TaxEditRental", "TaxEditPensions", "TaxEditForeign"})
            Control<TTaxEdit>(name)->setText(QStringLiteral("0"));
        // One amount missing first.
        Next();
        EXPECT_EQ(dialogs.texts(),
                  QStringList{"Fill in all the fields on this screen. Where there is no income or expenditure, enter "
                              "'0'."});
        Control<TTaxEdit>("TaxEditMaintenance")->setText(QStringLiteral("0"));
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        EXPECT_EQ(FTBWorksheetText(22, 0, 1139), c.marker) << c.name;
        // For the rich child, the notice gives reason 2 and shows section 2 of the attention
        // label. Next from the notice goes to the another-dependant question.
        if (c.reached == 7831) {
            EXPECT_EQ(ftb::IneligibleReason(), 2);
            EXPECT_EQ(Control<TTextLbl>("AttentionLbl")->CurrentSection(), 2);
            Next();
            EXPECT_EQ(Reached(), 7836);
        }
        main_.reset();
    }
}

TEST_F(FTBDependantTest, AnotherDependant)
{
    struct Case {
        const char *name;
        QStringList markers;   // 1139 of each dependant
        TModalResult answer;
        int reached;
        bool asked;
    };
    // One Valid dependant goes on to 7837 without asking. With every dependant Rich, or none, the
    // not-eligible question comes: No returns to the details screen to review, and Yes gives up at
    // 7901.
    const Case cases[] = {
        {"one rich, one valid", {"Rich", "Valid"}, mrNone, 7837, false},
        {"both rich, review", {"Rich", "Rich"}, mrNo, 7827, true},
        {"both rich, given up", {"Rich", "Rich"}, mrYes, 7901, true},
        {"nobody", {}, mrNo, 7827, true},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        for (int i = 0; i < c.markers.size(); ++i)
            AddPersonWith(22, i + 1,
                      {{710, QStringLiteral("Kid %1").arg(i)}, {711, "Kid"}, {741, "Test"}, {713, "01/01/2001"},
                       {1139, c.markers[i]}});
        if (c.answer != mrNone)
            dialogs.answer(c.answer);
        // Queued after the case's own answer, so it is used only once the claim is given up.
        dialogs.answer(mrYes);   // the deletion of all claim data
        Start(7836, {7836});
        if (!c.markers.isEmpty())
            EXPECT_TRUE(Control<TTextLbl>("TextLbl1")->Text().join('\n').contains("\nKid Test 01/01/2001")) << c.name;
        No();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        EXPECT_EQ(!dialogs.texts().isEmpty() &&
                      dialogs.texts()[0].startsWith("The dependant details you have entered indicate that you are "
                                                    "not eligible for family tax benefit."),
                  c.asked)
            << c.name;
        main_.reset();
    }
    // Yes: a new dependant.
    Start(7836, {7836});
    Yes();
    EXPECT_EQ(Shown(), 7827);
    EXPECT_EQ(GetFieldStr(1273), "0");
    EXPECT_EQ(ftb::CurrentDependant(), -1);
}

TEST_F(FTBDependantTest, TheSizeOfTheBirth)
{
    // Nothing stored for the size of the birth shows as a single birth. Picking twins saves 2 into
    // both 733 and 1136.
    AddPersonWith(22, 1, {{710, QStringLiteral("Kid")}, {713, "01/01/2001"}});
    ftb::SetCurrentDependant(0);
    Start(7835, {7835});
    EXPECT_TRUE(Control<QRadioButton>("rbBirth1")->isChecked());
    Control<QRadioButton>("rbBirth2")->click();
    Next();
    EXPECT_EQ(shell::FailedScreenIndex, 0);
    EXPECT_EQ(Shown(), 7836);
    EXPECT_EQ(FTBWorksheetText(22, 0, 733), "2");
    EXPECT_EQ(FTBWorksheetText(22, 0, 1136), "2");
}

// The spouse's address and the dependant's overseas answer both use field 1100 in their own
// worksheet kinds. The test checks that the address text stays with the spouse while the
// dependant's box is ticked.
TEST_F(FTBDependantTest, AnAddressLineDoesNotAnswerTheOverseasQuestion)
{
    Start(7818, {7818});
    for (const auto &[name, text] : QList<std::pair<const char *, QString>>{
             {"TaxEditGiven1", "Alpha"}, {"TaxEditFamily", "Test"}, {"TaxEditDOB", "12/03/1970"},
             {"TaxeditTFN", "123 456 782"}, {"TaxEditTaxable", "0"}, {"TaxEditFringe", "0"}, {"TaxEditRental", "0"},
             {"TaxEditPensions", "0"}, {"TaxEditForeign", "0"}, {"TaxEditMaintenance", "0"},
             {"TaxEditAddress1", "PO Box 12"}})
        Control<TTaxEdit>(name)->setText(text);
    Control<QCheckBox>("chbSexFemale")->setChecked(true);
    Next();
    ASSERT_EQ(Shown(), 7819);
    Go(7827);
    ASSERT_EQ(Shown(), 7827);
    FillChild(QStringLiteral("01/01/2001"));
    Next();
    ASSERT_EQ(Shown(), 7830);
    EXPECT_TRUE(FTBWorksheetChecked(22, 0, 1100));
    EXPECT_EQ(FTBWorksheetText(19, 0, 1100), "PO Box 12");
}

}  // namespace
}  // namespace dulo
