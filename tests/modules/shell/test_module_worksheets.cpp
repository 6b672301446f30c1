// Worksheet editing through the module's frame: naming, storing, dropping a
// blank worksheet, the pick list, creating and deleting.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "modules/shell/ModuleScreen.h"

#include <QCheckBox>
#include <QListWidget>
#include <QScrollBar>

namespace dulo {
namespace {

constexpr int kKind = 451;
constexpr int kOtherKind = 452;

// A worksheet screen with edit boxes (name 710, amount 711).
class TEditsScreen : public shell::TModuleScreen {
public:
    TEditsScreen()
    {
        setObjectName(QStringLiteral("TEditsScreen"));
        ShowNextButton = true;
        Declare({decl::Edit("edtName", {10, 10, 200, 21}, 710, ntNone),
                 decl::Edit("edtAmount", {10, 40, 100, 21}, 711, ntCurrency)});
    }
};

// A worksheet screen of check boxes only (720).
class TChecksScreen : public shell::TModuleScreen {
public:
    TChecksScreen()
    {
        setObjectName(QStringLiteral("TChecksScreen"));
        ShowNextButton = true;
        Declare({decl::Check("chkRollover", {10, 10, 200, 17}, "Rollover", 720)});
    }
};

// A worksheet screen that opens its worksheet while it is made, as the
// asset screens do: the chosen one, or a new one; its show handler shows the
// worksheet panel.
class TOpeningScreen : public shell::TModuleScreen {
public:
    TOpeningScreen()
    {
        setObjectName(QStringLiteral("TOpeningScreen"));
        ShowNextButton = true;
        ShowPrevButton = true;
        Declare({decl::Edit("edtName", {10, 10, 200, 21}, 710, ntNone),
                 decl::Edit("edtAmount", {10, 40, 100, 21}, 711, ntCurrency)});
        shell::TFrameWnd *frame = shell::Frame();
        if (frame->EditExistingWorksheet)
            frame->OpenWorksheet(kKind, frame->SelectedWorksheetNo);
        else
            frame->OpenWorksheetList(kKind);
    }
    void ChildFormShow(QObject *) override { shell::Frame()->ActionPanel->show(); }
};

class ModuleWorksheetTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override
    {
        shell::TModuleConfig c;
        c.createScreen = [](int page) -> TChildForm * {
            if (page == 2060)
                return new TEditsScreen;
            if (page == 2061)
                return new TChecksScreen;
            if (page == 2062)
                return new TOpeningScreen;
            return nullptr;
        };
        return c;
    }

    // Worksheets of kKind named as given (amount 100 × their number).
    void MakeWorksheets(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i) {
            SetFieldStr(710, names[i]);
            SetFieldVal(711, 100 * (i + 1));
            frame_->SaveWorksheet(kKind, i + 1);
        }
    }
    QStringList Names() const
    {
        QStringList names;
        if (const TWorksheetList *list = WorksheetList(kKind))
            for (const auto &rec : *list)
                if (rec->field == 710)
                    names << QStringLiteral("%1:%2").arg(rec->worksheet).arg(CellDisplayText(rec->cell));
        return names;
    }
    QStringList PickListEntries() const
    {
        QStringList entries;
        for (int i = 0; i < frame_->lstPickList->count(); ++i)
            entries << frame_->lstPickList->item(i)->text();
        return entries;
    }
    void Type(const char *name, const QString &text)
    {
        frame_->CurrentScreen()->Find<TTaxEdit>(QLatin1String(name))->setText(text);
    }
};

TEST_F(ModuleWorksheetTest, AnUnnamedWorksheetIsNamedByItsNumber)
{
    Start(2060);
    SetFieldVal(711, 5);
    frame_->SaveWorksheet(kKind, 3);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("3:Worksheet No.3")});
    EXPECT_FALSE(frame_->WorksheetOpen());
    EXPECT_EQ(GetFieldType(711), dtNone);
}

TEST_F(ModuleWorksheetTest, ABlankWorksheetIsDroppedAndTheLaterOnesMoveDown)
{
    Start(2060);
    MakeWorksheets({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    frame_->OpenWorksheet(kKind, 2);
    EXPECT_EQ(frame_->CurrentScreen()->Find<TTaxEdit>(QStringLiteral("edtName"))->text(), "B");
    Type("edtName", QString());
    Type("edtAmount", QString());
    frame_->StoreWorksheet();
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:C")}));
}

TEST_F(ModuleWorksheetTest, AWorksheetWithDataOutlivesAScreenOfCheckBoxes)
{
    Start(2061);
    MakeWorksheets({QStringLiteral("A")});
    frame_->OpenWorksheet(kKind, 1);
    frame_->CurrentScreen()->Find<QCheckBox>(QStringLiteral("chkRollover"))->setChecked(true);
    Go(2060);   // leaving the screen closes the worksheet
    EXPECT_FALSE(frame_->WorksheetOpen());
    EXPECT_EQ(Names(), QStringList{QStringLiteral("1:A")});
    frame_->LoadWorksheet(kKind, 1);
    EXPECT_TRUE(FieldChecked(720));
    EXPECT_EQ(GetFieldVal(711), 100);
}

TEST_F(ModuleWorksheetTest, AFieldEmptiedFromACheckBoxTakesAnAmount)
{
    Start(2060);
    SetFieldChecked(714);
    frame_->SaveWorksheet(kOtherKind, 1);
    frame_->LoadWorksheet(kOtherKind, 1);
    ASSERT_EQ(GetFieldType(714), dtCheckBox);
    frame_->OpenWorksheetList(kKind);
    SetFieldVal(714, 25);
    EXPECT_EQ(GetFieldVal(714), 25);
}

TEST_F(ModuleWorksheetTest, CreatingAndDeleting)
{
    Start(2060);
    MakeWorksheets({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QStringList all{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                          QStringLiteral("** Create new worksheet **")};

    frame_->OpenWorksheetList(kKind);
    EXPECT_EQ(frame_->CurrentWorksheetNo(), 4);
    EXPECT_EQ(PickListEntries(), all);
    EXPECT_EQ(frame_->lstPickList->currentRow(), 3);
    EXPECT_EQ(frame_->CurrentScreen()->Find<TTaxEdit>(QStringLiteral("edtName"))->text(), "");

    // Picking a worksheet shows it; the new one, left blank, is not kept.
    frame_->lstPickList->setCurrentRow(2);
    frame_->lstPickListClick();
    EXPECT_EQ(frame_->CurrentWorksheetNo(), 3);
    EXPECT_EQ(frame_->CurrentScreen()->Find<TTaxEdit>(QStringLiteral("edtName"))->text(), "C");
    EXPECT_EQ(Names().size(), 3);

    // Deleting the last of three shows the new, empty worksheet 3.
    dialogs_.answer(mrYes);
    frame_->btnRemoveClick();
    ASSERT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Are you sure you want to delete the selected worksheet?")});
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:B")}));
    EXPECT_EQ(PickListEntries(), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("** Create new worksheet **")}));
    EXPECT_EQ(frame_->CurrentWorksheetNo(), 3);
    EXPECT_EQ(frame_->lstPickList->currentRow(), 2);
    EXPECT_TRUE(FieldIsEmpty(710));

    // No keeps it.
    frame_->lstPickList->setCurrentRow(0);
    frame_->lstPickListClick();
    dialogs_.answer(mrNo);
    frame_->btnRemoveClick();
    EXPECT_EQ(Names().size(), 2);
}

TEST_F(ModuleWorksheetTest, AScreenOpensItsWorksheetWhileItIsMade)
{
    Start(2060);
    MakeWorksheets({QStringLiteral("A"), QStringLiteral("B")});
    const QStringList entries{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("** Create new worksheet **")};
    struct Case { bool existing; int number; const char *name; bool kept; };
    const Case cases[] = {{true, 2, "B", true}, {false, 3, "", false}};
    for (const Case &c : cases) {
        frame_->EditExistingWorksheet = c.existing;
        frame_->SelectedWorksheetNo = c.existing ? c.number : 0;
        Go(2062);
        ASSERT_EQ(ShownClass(), "TOpeningScreen");
        EXPECT_TRUE(frame_->WorksheetOpen());
        EXPECT_EQ(frame_->CurrentWorksheetNo(), c.number);
        EXPECT_EQ(frame_->CurrentScreen()->Find<TTaxEdit>(QStringLiteral("edtName"))->text(), c.name);
        EXPECT_EQ(PickListEntries(), entries);
        EXPECT_EQ(frame_->lstPickList->currentRow(), c.number - 1);
        EXPECT_EQ(frame_->PickPosition(), c.number);
        EXPECT_TRUE(frame_->ActionPanel->isVisible());
        EXPECT_EQ(shell::TFrameWnd::ScrollIncrement(frame_->CurrentScreen()), shell::TFrameWnd::kOpenWorksheetMark);
        // Nothing was stored while the screen was made.
        EXPECT_EQ(Names(), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:B")}));

        // What is typed goes into the worksheet when the screen is left; a
        // new worksheet left blank is not kept.
        if (c.kept)
            Type("edtAmount", QStringLiteral("250"));
        Go(2060);
        EXPECT_FALSE(frame_->WorksheetOpen());
        EXPECT_FALSE(frame_->ActionPanel->isVisible());
        EXPECT_EQ(Names(), (QStringList{QStringLiteral("1:A"), QStringLiteral("2:B")}));
    }
    frame_->LoadWorksheet(kKind, 2);
    EXPECT_EQ(GetFieldVal(711), 250);
}

TEST_F(ModuleWorksheetTest, LongWorksheetNamesShowWholeInTheNarrowList)
{
    Start(2060);
    const QString words = QStringLiteral("Shares in Consolidated Northern Goldfields Exploration Holdings Limited");
    const QString word = QStringLiteral("SupercalifragilisticexpialidociousHoldings");
    MakeWorksheets({words, word});
    frame_->EditExistingWorksheet = true;
    frame_->SelectedWorksheetNo = 1;
    Go(2062);
    QListWidget *list = frame_->lstPickList;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->item(0)->toolTip(), words);
    ASSERT_EQ(list->item(1)->toolTip(), word);
    const int room = list->viewport()->width();
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const QRect shown = list->visualItemRect(item);
        // Within the list's width, nothing to scroll sideways to.
        EXPECT_LE(shown.right(), room) << i;
        // The text shown is the name, with break opportunities at most.
        EXPECT_EQ(QString(item->text()).remove(QChar(0x200B)), item->toolTip()) << i;
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // The name of many words takes the lines it needs to show whole.
    const int needed = metrics.boundingRect(QRect(0, 0, room - 8, 1000), Qt::TextWordWrap, words).height();
    EXPECT_GT(needed, metrics.height());
    EXPECT_GE(list->visualItemRect(list->item(0)).height(), needed);
    EXPECT_GT(list->visualItemRect(list->item(1)).height(), metrics.height());
}

}  // namespace
}  // namespace dulo
