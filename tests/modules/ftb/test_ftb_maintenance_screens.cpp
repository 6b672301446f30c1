// Maintenance: the payers, spousal maintenance person by person, the
// dependants' maintenance and the payers added from the tables.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "calc/FTBHelpers.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBPayerScreens.h"
#include "framework/Textlbl.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <deque>

namespace dulo {
namespace {

using test::FTBScreenTest;

void AddWorksheet(int kind, int number, const QList<std::pair<int, QVariant>> &values)
{
    LoadWorksheet(kind, number);
    for (const auto &[field, value] : values) {
        if (value.typeId() == QMetaType::QStringList)
            SetFieldLst(field, value.toStringList());
        else
            SetFieldStr(field, value.toString());
    }
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

// Answers the next input boxes with the given texts, in turn.
void AnswerInputBoxes(std::deque<QString> texts)
{
    QTimer::singleShot(0, [texts]() mutable {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box || texts.empty())
            return;
        EXPECT_EQ(box->windowTitle(), "Add maintenance payer");
        EXPECT_EQ(box->labelText(), "Enter the name of the new payer below:");
        box->setTextValue(texts.front());
        texts.pop_front();
        if (!texts.empty())
            AnswerInputBoxes(texts);
        box->accept();
    });
}

class FTBMaintenanceTest : public FTBScreenTest {
protected:
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
    QStringList PickList(int col)
    {
        QStringList list;
        Grid()->OnPicklistDropdown(col, 1, list);
        return list;
    }
};

TEST_F(FTBMaintenanceTest, ThePayersTable)
{
    struct Case {
        const char *name;
        QList<QStringList> rows;
        int reached;
    };
    const Case cases[] = {
        {"a name below the first row", {{""}, {""}, {"Zed Payer"}}, 7842},
        {"blank rows", {{" "}, {""}}, 7840},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        Start(7839, {7839});
        Rows(Grid(), c.rows);
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        main_.reset();
    }
    // No payers confirmed: dependant maintenance, or the notice without dependants.
    Start(7840, {7840});
    Yes();
    EXPECT_TRUE(FieldChecked(1265));
    EXPECT_EQ(Shown(), 7850);
    Next();
    EXPECT_EQ(Reached(), 7858);
}

TEST_F(FTBMaintenanceTest, TheRecipientsList)
{
    int extra = -1;
    AddWorksheet(19, 1, {{710, QString(70, QLatin1Char('a'))}});
    ftb::RecipientsText(extra);
    EXPECT_EQ(extra, 0);
    AddWorksheet(19, 1, {{710, QString(70, QLatin1Char('a')) + QStringLiteral("bcdef")}});
    const QString text = ftb::RecipientsText(extra);
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(text, QStringLiteral("<Y2;AL><X10>\u2022<X25>You\n<AL><X10>\u2022<X25>") + QString(70, QLatin1Char('a')) +
                        QStringLiteral("\n<AL><X25>bcdef"));
    Start(7839, {7839});
    const int longRange = Screen<ftb::TQFTB_32>()->ScrollRange;
    // The box scrolls over the whole range and the question follows the
    // recipients, below the name's second line.
    QScrollArea *box = Screen<ftb::TQFTB_32>()->ScrollBox1;
    EXPECT_EQ(box->widget()->height(), longRange);
    const TTextLbl *recipients = Screen<ftb::TQFTB_32>()->RecipientsLbl;
    EXPECT_EQ(recipients->height(), 4 * 20);
    EXPECT_GE(Control<TTextLbl>("TextLbl2")->y(), recipients->y() + recipients->height());
    EXPECT_LE(Control<TTextLbl>("TextLbl2")->geometry().bottom(), longRange);
    main_.reset();
    AddWorksheet(19, 1, {{710, QStringLiteral("Alpha")}});
    Start(7839, {7839});
    EXPECT_EQ(longRange - Screen<ftb::TQFTB_32>()->ScrollRange, 40);
    // Against the claimant alone, the long name's two lines and its cut add 60.
    main_.reset();
    DeleteWorksheet(19, 1);
    Start(7839, {7839});
    EXPECT_EQ(longRange - Screen<ftb::TQFTB_32>()->ScrollRange, 60);
}

TEST_F(FTBMaintenanceTest, SpousalMaintenanceDeclinedDeletion)
{
    AddWorksheet(19, 1, {{710, QStringLiteral("Alpha")}, {729, QStringList{"P", "01/07/2007", "30/06/2008", "5"}}});
    SetFieldLst(1264, {QStringLiteral("P")});
    dialogs_.answer(mrNo);
    Start(7843, {7843});
    No();
    EXPECT_EQ(Shown(), 7844);
    EXPECT_EQ(ftb::CurrentSpouse(), -1);
    EXPECT_EQ(GetFieldStr(1257), "1");
    EXPECT_EQ(FTBWorksheetText(19, 0, 1106), "1");
    EXPECT_EQ(dialogs_.shown().back().caption, "Deleting maintenance information for Alpha");
    EXPECT_EQ(dialogs_.texts().back(),
              "Maintenance information has been entered for Alpha are you sure you want to continue with this "
              "deletion?");
    QStringList kept;
    ftb::GetWorksheetGrid(19, 0, 729, kept);
    EXPECT_EQ(kept.size(), 4);
    // Everybody answered: the person list; a new worksheet is refused.
    auto *list = frame_->findChild<QListWidget *>(QStringLiteral("ListBoxFFS"));
    ASSERT_TRUE(list);
    EXPECT_EQ(ftb::FreeFormPanelMode(), "PanelFreeFormSelect");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 0);
    dialogs_.clear();
    list->setCurrentRow(2);
    ftb::ListBoxFFSClick();
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"Worksheets cannot be added from this screen. Edit existing worksheets only."});
    EXPECT_EQ(ftb::CurrentSpouse(), -1);
    EXPECT_EQ(list->currentRow(), 0);
    list->setCurrentRow(1);
    ftb::ListBoxFFSClick();
    EXPECT_EQ(ftb::CurrentSpouse(), 0);
    // The pick keeps what the claimant answered and opens the spouse's
    // worksheet; going back to "You" keeps the spouse's.
    EXPECT_EQ(GetFieldStr(1257), "1");
    EXPECT_EQ(GetFieldLst(729) ? GetFieldLst(729)->size() : 0, 4);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    ftb::ListBoxFFSClick();
    EXPECT_EQ(ftb::CurrentSpouse(), -1);
    EXPECT_EQ(GetFieldStr(1257), "1");
    EXPECT_EQ(FTBWorksheetText(19, 0, 1106), "1");
    kept.clear();
    ftb::GetWorksheetGrid(19, 0, 729, kept);
    EXPECT_EQ(kept.size(), 4);
}

TEST_F(FTBMaintenanceTest, TheNonCapitalisedTable)
{
    struct Case {
        const char *name;
        QStringList row;
        const char *message;
    };
    const Case cases[] = {
        {"inside the year", {"P", "01/07/2007", "30/06/2008", "5"}, nullptr},
        {"ending after the year", {"P", "01/07/2007", "01/07/2008", "5"},
         "At least one date for 'End date of period' is outside the income year.\rEnsure all dates entered are "
         "within the income year (01/07/2007 to 30/06/2008) before moving on."},
        {"starting before the year", {"P", "30/06/2007", "30/06/2008", "5"},
         "At least one date for 'Start date of period' is outside the income year.\rEnsure all dates entered are "
         "within the income year (01/07/2007 to 30/06/2008) before moving on."},
        {"an end without a start", {"P", "", "30/06/2008", "5"},
         "At least one instance of the required field 'Start date of period' is blank. Fill in this field before "
         "moving on."},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        ftb::SetCurrentSpouse(-1);
        Start(7847, {7847});
        Rows(Grid(), {c.row});
        Next();
        const QStringList texts = dialogs.texts();
        if (c.message) {
            EXPECT_EQ(Shown(), 7847) << c.name;
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.message))) << c.name << texts.join('|').toStdString();
        } else {
            EXPECT_EQ(Reached(), 7848) << c.name << texts.join('|').toStdString();
        }
        EXPECT_EQ(GetFieldStr(1257), "1") << c.name;
        main_.reset();
    }
}

TEST_F(FTBMaintenanceTest, PayersAddedFromTheTables)
{
    // Reached through the navigator: no payers list yet.
    ftb::SetCurrentSpouse(-1);
    Start(7846, {7846});
    ASSERT_EQ(GetFieldType(1264), dtNone);
    AnswerInputBoxes({QString(31, QLatin1Char('x')), QStringLiteral("Zed Payer")});
    Control<QPushButton>("btnAddPayer")->click();
    EXPECT_EQ(dialogs_.texts(), QStringList{"Payer name cannot be longer than 30 characters."});
    EXPECT_EQ(PickList(0), QStringList{"Zed Payer"});
    AnswerInputBoxes({QStringLiteral("alpha payer")});
    Control<QPushButton>("btnAddPayer")->click();
    EXPECT_EQ(PickList(0), (QStringList{"alpha payer", "Zed Payer"}));
    Go(7847);
    EXPECT_EQ(PickList(0), (QStringList{"alpha payer", "Zed Payer"}));
    // On the dependant tables a long name is taken as it is.
    AddWorksheet(22, 1, {{710, QStringLiteral("Kid")}, {713, QStringLiteral("01/01/2001")}});
    ftb::SetCurrentDependant(0);
    Go(7855);
    const QString forty(40, QLatin1Char('y'));
    AnswerInputBoxes({forty});
    Control<QPushButton>("btnAddPayer")->click();
    EXPECT_EQ(PickList(1), (QStringList{"alpha payer", forty, "Zed Payer"}));
    Go(7856);
    EXPECT_EQ(PickList(1), (QStringList{"alpha payer", forty, "Zed Payer"}));
    Go(7839);
    EXPECT_EQ(Grid()->Cells(0, 1), "alpha payer");
    EXPECT_EQ(Grid()->Cells(0, 3), "Zed Payer");
}

// "Add payer" on a dependant's table puts the user back on column 0 of the
// row they were on, although the button had the focus: once the window is
// active again after the input box, the editor of that cell has it.
TEST_F(FTBMaintenanceTest, AddPayerPutsTheUserBackOnTheRow)
{
    SetFieldLst(1264, QStringList{"alpha payer"});
    AddWorksheet(22, 1, {{710, QStringLiteral("Kid")}, {713, QStringLiteral("01/01/2001")}});
    ftb::SetCurrentDependant(0);
    Start(7855, {7855});
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    TXGrid *grid = Grid();
    ASSERT_GT(grid->RowCount(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 2).center());
    ASSERT_EQ(grid->Row(), 2);
    AnswerInputBoxes({QStringLiteral("Zed Payer")});
    QTest::mouseClick(Control<QPushButton>("btnAddPayer"), Qt::LeftButton);
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(PickList(1), (QStringList{"alpha payer", "Zed Payer"}));
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->hasFocus());
}

TEST_F(FTBMaintenanceTest, TheMaintenanceActionTest)
{
    struct Case {
        const char *name;
        QStringList row;
        bool payers;
        TModalResult answer;
        int reached;
        bool marked;
        const char *message;
    };
    const Case cases[] = {
        {"an entitlement date only, Yes", {"You", "01/07/2007", "", ""}, true, mrYes, 7852, true,
         "Are you sure you wish to continue?"},
        {"an entitlement date only, No", {"You", "01/07/2007", "", ""}, true, mrNo, 7853, false,
         "Are you sure you wish to continue?"},
        {"an action without payers", {"You", "01/07/2007", "01/08/2007", ""}, false, mrNone, 7852, true, nullptr},
        {"an action with payers", {"You", "01/07/2007", "01/08/2007", ""}, true, mrNone, 7854, false, nullptr},
        {"an action before the entitlement", {"You", "01/08/2007", "01/07/2007", ""}, false, mrNone, 7853, true,
         "The date when first maintenance action is taken must be on or after the date you were entitled to apply "
         "for maintenance."},
        {"nothing entered", {}, true, mrNone, 7853, false,
         "You must enter the date on which you or your spouse were first entitled to claim or apply for maintenance "
         "for this dependant."},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        shell::FailedScreenIndex = 0;
        AddWorksheet(22, 1, {{710, QStringLiteral("Kid")}, {713, QStringLiteral("01/01/2001")}});
        AddWorksheet(22, 2, {{710, QStringLiteral("Kid 2")}, {713, QStringLiteral("01/01/2002")}});
        if (c.payers)
            SetFieldLst(1264, {QStringLiteral("P")});
        if (c.answer != mrNone)
            dialogs.answer(c.answer);
        ftb::CollectMaintenanceDependants();
        ftb::SetCurrentDependant(0);
        Start(7853, {7853});
        Rows(Grid(), c.row.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.row});
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.name;
        EXPECT_EQ(FTBWorksheetText(22, 0, 1106) == "1", c.marked) << c.name;
        if (c.message)
            EXPECT_TRUE(!dialogs.texts().isEmpty() && dialogs.texts()[0].startsWith(QString::fromUtf8(c.message)))
                << c.name << dialogs.texts().join('|').toStdString();
        else
            EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
        if (c.reached == 7852)
            EXPECT_EQ(ftb::CurrentDependant(), 1) << c.name;
        main_.reset();
    }
}

TEST_F(FTBMaintenanceTest, NoMaintenanceForTwoDependants)
{
    AddWorksheet(22, 1, {{710, QStringLiteral("Kid")}, {713, QStringLiteral("01/01/2001")},
                         {744, QStringList{"You", "P", "01/07/2007", "30/06/2008", "5"}}});
    AddWorksheet(22, 2, {{710, QStringLiteral("Kid 2")}, {713, QStringLiteral("01/01/2002")},
                         {744, QStringList{"You", "P", "01/07/2007", "30/06/2008", "5"}}});
    dialogs_.answer(mrNo);
    dialogs_.answer(mrYes);
    Start(7851, {7851});
    EXPECT_TRUE(Control<TTextLbl>("TextLbl1")->Text().join('\n').contains(QStringLiteral("  \u2022   Kid\n  \u2022   Kid 2")));
    No();
    // Validation: the claim's problems list when it has any.
    EXPECT_TRUE(Reached() == 7858 || Reached() == 7859) << Reached();
    EXPECT_EQ(dialogs_.shown()[0].caption, "Deleting maintenance information for Kid");
    EXPECT_EQ(FTBWorksheetText(22, 0, 1106), "1");
    EXPECT_EQ(FTBWorksheetText(22, 1, 1106), "1");
    EXPECT_TRUE(FTBWorksheetHasValue(22, 0, 744));
    EXPECT_FALSE(FTBWorksheetHasValue(22, 1, 744));
}

}  // namespace
}  // namespace dulo
