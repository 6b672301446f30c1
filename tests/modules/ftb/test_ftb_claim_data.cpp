// The claim data routines the claim screens share: walking people through
// the maintenance questions, names and wording put into screen texts, the
// deletion question, worksheet tables, sorting, and the leave checks of
// dates, check-box pairs and drop-down lists.
#include "framework/Textlbl.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBScreenChecks.h"
#include "modules/shell/ModuleShell.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace dulo {
namespace {

using test::StoreTest;

// Saves one person of the given kind and number, with a name, an optional birth date and, when
// answered, 1106 set to "1", which these tests treat as the maintenance answers being given. The
// working fields are emptied afterwards.
void AddPerson(int kind, int number, const QString &name, const QString &born = QString(), bool answered = false)
{
    LoadWorksheet(kind, number);
    SetFieldStr(710, name);
    if (!born.isEmpty())
        SetFieldStr(713, born);
    if (answered)
        SetFieldStr(1106, QStringLiteral("1"));
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

TEST_F(StoreTest, FTBNextMaintenanceDependant)
{
    // Nobody under 16 on 1 July 2007: straight to validate and complete.
    AddPerson(ftb::kDependantKind, 1, QStringLiteral("Old"), QStringLiteral("01/01/1980"));
    // The only dependant was born in 1980, so none qualifies and the result is 58 with no one to
    // ask about.
    EXPECT_EQ(ftb::NextMaintenanceDependant(), 58);

    // Ann (index 1) lacks answers; Bob (2) and Cat (3) have them.
    AddPerson(ftb::kDependantKind, 2, QStringLiteral("Ann"), QStringLiteral("01/01/2000"));
    AddPerson(ftb::kDependantKind, 3, QStringLiteral("Bob"), QStringLiteral("01/01/2001"), true);
    AddPerson(ftb::kDependantKind, 4, QStringLiteral("Cat"), QStringLiteral("01/01/2002"), true);
    ftb::ReleaseMaintenanceDependants();   // a fresh load: the list is rebuilt first
    // Ann, at index 1, is the first dependant without answers, so 52 is returned and she becomes
    // current; "Old" at index 0 is not listed.
    EXPECT_EQ(ftb::NextMaintenanceDependant(), 52);
    EXPECT_EQ(ftb::CurrentDependant(), 1);

    // Everybody answered: the listed dependants after the current one, in turn.
    AddPerson(ftb::kDependantKind, 2, QStringLiteral("Ann"), QStringLiteral("01/01/2000"), true);
    struct Step { int next; int current; };
    // Each call moves past the current dependant: to 2, then 3. Once none is left, the result is
    // 58 and the current index stays at 3.
    for (const Step &s : {Step{52, 2}, Step{52, 3}, Step{58, 3}}) {
        EXPECT_EQ(ftb::NextMaintenanceDependant(), s.next);
        EXPECT_EQ(ftb::CurrentDependant(), s.current);
    }
}

TEST_F(StoreTest, FTBNextMaintenanceSpouse)
{
    AddPerson(ftb::kSpouseKind, 1, QStringLiteral("Alex"));
    // No payers listed: nothing is needed, whatever the spouses lack.
    SetFieldLst(1264, QStringList{QStringLiteral("  ")});
    EXPECT_EQ(ftb::NextMaintenanceSpouse(), 48);
    EXPECT_EQ(GetFieldText(1282), QStringLiteral("0"));

    SetFieldLst(1264, QStringList{QStringLiteral("Bob")});
    EXPECT_EQ(ftb::NextMaintenanceSpouse(), 44);
    EXPECT_EQ(ftb::CurrentSpouse(), -1);   // the claimant's own answers first
    // Once the claimant's 1257 is set, the next call moves on to spouse index 0, Alex, who is
    // still unanswered.
    SetFieldStr(1257, QStringLiteral("1"));
    EXPECT_EQ(ftb::NextMaintenanceSpouse(), 44);
    EXPECT_EQ(ftb::CurrentSpouse(), 0);
    AddPerson(ftb::kSpouseKind, 1, QStringLiteral("Alex"), QString(), true);
    EXPECT_EQ(ftb::NextMaintenanceSpouse(), 48);
}

TEST_F(StoreTest, FTBScreenWording)
{
    AddPerson(ftb::kDependantKind, 1, QStringLiteral("Ann"));
    AddPerson(ftb::kSpouseKind, 1, QStringLiteral("Alex"));
    AddPerson(ftb::kSpouseKind, 2, QStringLiteral("Sam"));
    ftb::SetCurrentDependant(0);
    ftb::SetCurrentSpouse(1);
    // Each filler edits the label in place. The dependant filler replaces only the first DName.
    // The spouse filler uses current spouse 1 (Sam) for the first SName and replaces HaveHas and
    // WasWere in any letter case. The claimant filler turns every SName into "You".
    struct Case { const char *name; void (*fill)(TTextLbl *); const char *before; const char *after; };
    const Case cases[] = {
        {"dependant: the first DName only", &ftb::FillDependantName, "Did DName live with you?\nDName's income",
         "Did Ann live with you?\nDName's income"},
        {"spouse: the first SName, every HaveHas and WasWere", &ftb::FillSpouseWording,
         "SName HaveHas left; SName wasWERE away, HAVEHAS been", "Sam has left; SName was away, has been"},
        {"claimant: every SName in any case", &ftb::FillClaimantWording, "SName HaveHas; sname WasWere",
         "You have; You were"},
    };
    for (const Case &c : cases) {
        TTextLbl label;
        // A label this size holds each given line whole, so Text() gives back the lines unwrapped
        // and unshortened.
        label.resize(600, 100);
        label.SetText(QString::fromUtf8(c.before));
        c.fill(&label);
        EXPECT_EQ(label.Text().join(QLatin1Char('\n')), QString::fromUtf8(c.after)) << c.name;
    }
}

// A long name keeps a title on its one line, cut short with an ellipsis; a
// taller label breaks its lines instead, the whole name kept.
TEST_F(StoreTest, FTBLongNamesFitTheirLabels)
{
    const QString name = QStringLiteral("Christabella-Josephine  Montgomery-Wolstenholme (01/01/2001)");
    AddPerson(ftb::kDependantKind, 1, name);
    ftb::SetCurrentDependant(0);
    TTextLbl title;
    // At 24 high only one line fits, so the name is cut with an ellipsis placed before the closing
    // "<.>" tag, and the title stays a single line.
    title.setGeometry(10, 4, 400, 24);
    title.SetText(QStringLiteral("<T1>Changes of circumstance for DName<.>"));
    ftb::FillDependantName(&title);
    ASSERT_EQ(title.Text().size(), 1);
    EXPECT_TRUE(title.Text()[0].startsWith(QStringLiteral("<T1>Changes of circumstance for Christabella")));
    EXPECT_TRUE(title.Text()[0].endsWith(QStringLiteral("\u2026<.>"))) << title.Text()[0].toStdString();

    TTextLbl body;
    body.setGeometry(10, 40, 400, 120);
    body.SetText(QStringLiteral("Did DName live with you for the whole of the income year?"));
    ftb::FillDependantName(&body);
    EXPECT_GT(body.Text().size(), 1);
    // simplified() removes the break positions and the name's double space, so only the words
    // themselves are compared.
    EXPECT_EQ(body.Text().join(QLatin1Char(' ')).simplified(),
              (QStringLiteral("Did ") + name + QStringLiteral(" live with you for the whole of the income year?")).simplified());
}

TEST_F(StoreTest, FTBConfirmDeleteFields)
{
    test::ScriptedDialogs dialogs;
    // Nothing holds data: no question, true.
    EXPECT_TRUE(ftb::ConfirmDeleteFields({1266, 1252}, QStringLiteral("Data deletion pending"), QString(), false,
                                         QStringLiteral("text")));
    EXPECT_TRUE(dialogs.shown().empty());

    SetFieldLst(1266, QStringList{QStringLiteral("Australian resident"), QStringLiteral("01/07/2007")});
    SetFieldStr(1268, QStringLiteral("1"));
    dialogs.answer(mrNo);
    // The name replaces "xxx" in any letter case, in both caption and text. With the flag true,
    // the box defaults to No; answering No returns false and leaves the data.
    EXPECT_FALSE(ftb::ConfirmDeleteFields({1266, 1268}, QStringLiteral("Delete xxx?"), QStringLiteral("Alex"), true,
                                          QStringLiteral("XXX's table and Xxx's answer")));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Delete Alex?"));
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Alex's table and Alex's answer"));
    EXPECT_EQ(dialogs.shown()[0].defaultResult, mrNo);
    EXPECT_TRUE(FieldHasData(1266));

    dialogs.answer(mrYes);
    // Answering Yes returns true and clears every field listed, here both 1266 and 1268.
    EXPECT_TRUE(ftb::ConfirmDeleteFields({1266, 1268}, QStringLiteral("xxx"), QStringLiteral("Alex"), false,
                                         QStringLiteral("XXX")));
    EXPECT_EQ(dialogs.shown()[1].caption, QStringLiteral("xxx"));
    EXPECT_FALSE(FieldHasData(1266));
    EXPECT_FALSE(FieldHasData(1268));
}

TEST_F(StoreTest, FTBWorksheetGridsAndSorting)
{
    LoadWorksheet(ftb::kDependantKind, 1);
    SetFieldStr(710, QStringLiteral("Ann"));
    SetFieldLst(747, QStringList{QStringLiteral("01/08/2007"), QString()});
    SaveWorksheet(ftb::kDependantKind, 1);
    AddPerson(ftb::kDependantKind, 2, QStringLiteral("Bob"));

    QStringList lines{QStringLiteral("stale")};
    // Index 0 is worksheet number 1. The call replaces the list's old contents, so "stale" is
    // gone. Bob, who holds no 747 list, comes back empty.
    ftb::GetWorksheetGrid(ftb::kDependantKind, 0, 747, lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("01/08/2007"), QString()}));
    ftb::GetWorksheetGrid(ftb::kDependantKind, 1, 747, lines);
    EXPECT_TRUE(lines.isEmpty());

    const QStringList back{QStringLiteral("01/08/2007"), QStringLiteral("20/08/2007")};
    ftb::SetWorksheetGrid(ftb::kDependantKind, 0, 747, back);
    ftb::SetWorksheetGrid(ftb::kDependantKind, 1, 747, back);   // holds no such list: untouched
    ftb::GetWorksheetGrid(ftb::kDependantKind, 0, 747, lines);
    EXPECT_EQ(lines, back);
    ftb::GetWorksheetGrid(ftb::kDependantKind, 1, 747, lines);
    EXPECT_TRUE(lines.isEmpty());

    QStringList names{QStringLiteral("bob"), QStringLiteral("Ann"), QStringLiteral("BOB"), QStringLiteral("al")};
    // The sort ignores letter case, so "al" comes before "Ann", and keeps the given order for
    // equal names, so "bob" stays ahead of "BOB".
    ftb::SortListText(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("al"), QStringLiteral("Ann"), QStringLiteral("bob"),
                                  QStringLiteral("BOB")}));
}

TEST_F(StoreTest, FTBOpenPeriods)
{
    // A row with a departure date and a blank return (a single space counts as blank) is open. A
    // wholly empty row is not, and the header row is filled in on both sides.
    const QList<QStringList> open{{"Departure", "Return"}, {"01/08/2007", "20/08/2007"}, {"01/02/2008", " "}};
    const QList<QStringList> closed{{"Departure", "Return"}, {"01/08/2007", "20/08/2007"}, {"", ""}};
    for (const auto &[shown, expected] : {std::pair{open, true}, std::pair{closed, false}}) {
        const QList<QStringList> &rows = shown;
        ftb::TDateTable table;
        table.colCount = 2;
        table.cells.rowCount = int(rows.size());
        table.cells.cell = [&rows](int column, int row) { return rows[row][column]; };
        EXPECT_EQ(ftb::GridHasOpenPeriod(table), expected);
    }
}

// The leave checks report the first failure only and leave a refused leave
// refused.
TEST_F(StoreTest, FTBLeaveChecks)
{
    test::ScriptedDialogs dialogs;
    QWidget screen;
    auto *date = new QLineEdit(QStringLiteral("  /  /    "), &screen);
    auto *yes = new QCheckBox(&screen);
    auto *no = new QCheckBox(&screen);
    auto *combo = new QComboBox(&screen);
    combo->addItems({QStringLiteral("Married"), QStringLiteral("Separated")});
    combo->setCurrentIndex(-1);

    // Each run sets LeaveAllowed again and leaves it false if any check fails. With report false,
    // a failing check shows no box.
    const auto run = [&](bool report) {
        shell::LeaveAllowed = true;
        ftb::RequireDate(date, QStringLiteral("date"), report);
        ftb::RequireEitherChecked(yes, no, QStringLiteral("pair"), report);
        ftb::RequireChoice(combo, QStringLiteral("choice"), report);
        return shell::LeaveAllowed;
    };
    EXPECT_FALSE(run(true));
    // All three checks fail, yet only "date" is reported, because a check that finds leave already
    // refused shows nothing.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("date")});
    EXPECT_FALSE(run(false));
    EXPECT_EQ(dialogs.texts().size(), 1);
    date->setText(QStringLiteral("01/07/2007"));
    EXPECT_FALSE(run(true));
    no->setChecked(true);
    EXPECT_FALSE(run(true));
    combo->setCurrentIndex(1);
    EXPECT_TRUE(run(true));
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("date"), QStringLiteral("pair"), QStringLiteral("choice")}));
    // A date of spaces fails just like the empty mask did.
    date->setText(QStringLiteral("   "));
    EXPECT_FALSE(run(false));
    // Setting the shared flag back lets later tests start with leave allowed.
    shell::LeaveAllowed = true;

    // The match ignores letter case. Selecting text not in the list clears the selection to -1,
    // and an empty string does not match an empty selection.
    EXPECT_TRUE(ftb::ComboSelectedIs(combo, QStringLiteral("SEPARATED")));
    ftb::SelectComboText(combo, QStringLiteral("Married"));
    EXPECT_EQ(combo->currentIndex(), 0);
    ftb::SelectComboText(combo, QStringLiteral("Widowed"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(ftb::ComboSelectedIs(combo, QString()));
}

}  // namespace
}  // namespace dulo
