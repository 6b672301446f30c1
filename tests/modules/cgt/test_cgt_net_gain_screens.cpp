// The choice table page and the CGT schedule page in the module's frame.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/QCGT_NetGain.h"
#include "store/WorksheetTotals.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace dulo {
namespace {

using namespace cgt::choicecol;

class NetGainScreensTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }

    // The shares asset of the interview: a disposal with both methods.
    void StoreShares()
    {
        TFieldCell *cell = FieldCell(cgt::WorksheetListField(cgt::kKindShares));
        ResetFieldCell(cgt::WorksheetListField(cgt::kKindShares), dtWorksheet);
        cell->worksheets = std::make_unique<TWorksheetList>();
        EmptyCurrentWorksheetFields();
        SetFieldStr(cgt::fld::Description, QStringLiteral("Bhp Shares"));
        SetFieldStr(cgt::fld::AssetCode, QStringLiteral("SA"));
        SetFieldChecked(cgt::fld::ProceedsRowShown);
        SetFieldVal(1132, 3795);
        SetFieldVal(1135, 4000);
        SaveWorksheet(cgt::kKindShares, 1);
        EmptyCurrentWorksheetFields();
    }
    // Yields nullptr when the current screen is not a TQCGT_62.
    cgt::TQCGT_62 *ChoiceScreen() { return qobject_cast<cgt::TQCGT_62 *>(frame_->CurrentScreen()); }
};

TEST_F(NetGainScreensTest, ChoiceTableThroughToTheSchedule)
{
    StoreShares();
    SetFieldChecked(cgt::retfld::EventYes);
    Start(2103, {2102});
    ASSERT_EQ(Shown(), 2103);
    cgt::TQCGT_62 *screen = ChoiceScreen();
    ASSERT_TRUE(screen);
    TXGrid *grid = screen->XGrid1;
    // Row 1 is built from the stored worksheet: its description with " - Disposal" appended, a
    // required choice, and a factor cell that is padded, hence trimmed.
    EXPECT_EQ(grid->Cells(Description, 1), "Bhp Shares - Disposal");
    EXPECT_EQ(grid->Cells(ChoiceRequired, 1), "Yes");
    EXPECT_EQ(grid->Cells(Factor, 1).trimmed(), "94.87500");

    // Next without a method is refused on the table.
    Click(frame_->BtnNext);
    EXPECT_EQ(Shown(), 2103);
    EXPECT_EQ(dialogs_.texts().value(0), "You must choose the method you wish to use.");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), Indexed);

    // No to the confirmation changes nothing; Yes makes every choice.
    dialogs_.clear();
    // With No as the answer the confirmation is the only dialog and Method stays blank, so the
    // button does nothing without a Yes.
    dialogs_.answer(mrNo);
    QTest::mouseClick(screen->ApplyLossBtn, Qt::LeftButton);
    EXPECT_EQ(grid->Cells(Method, 1), "");
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_EQ(dialogs_.texts().value(0),
              "This step will now allow Dulo to make all of the method and deferment choices and to apply any "
              "qualifying losses against gains present.\n\nDo you wish to continue?");
    // With Yes, row 1 gets the Discount method and a net gain of 2000.00, which the label shows as
    // "$2,000". The second grid's prior and current year rows show zeros in the current year row.
    dialogs_.answer(mrYes);
    QTest::mouseClick(screen->ApplyLossBtn, Qt::LeftButton);
    EXPECT_EQ(grid->Cells(Method, 1), "Discount");
    EXPECT_EQ(grid->Cells(NetGain, 1).trimmed(), "2000.00");
    EXPECT_EQ(screen->NetCapGainLabel->text(), "$2,000");
    EXPECT_EQ(screen->XGrid2->Cells(0, 1), "Prior years");
    EXPECT_EQ(screen->XGrid2->Cells(0, 2), "Current year");
    EXPECT_EQ(screen->XGrid2->Cells(1, 2).trimmed(), "0");
    EXPECT_EQ(screen->XGrid2->Cells(2, 2).trimmed(), "0");

    // Next writes back and moves on; the page after has no screen here, so
    // the frame ends the interview there: the writes are what counts.
    Click(frame_->BtnNext);
    // Next writes 2000 and 4000 into fields 1578 and 1579; the test checks these writes because
    // the next page has no screen here.
    EXPECT_EQ(GetFieldVal(1578, false), 2000);
    EXPECT_EQ(GetFieldVal(1579, false), 4000);
}

TEST_F(NetGainScreensTest, ResetAnsweredNoKeepsTheRebuiltTable)
{
    StoreShares();
    Start(2103, {2102});
    cgt::TQCGT_62 *screen = ChoiceScreen();
    ASSERT_TRUE(screen);
    // The description is typed over and a method is set by hand. After RestartBtn answered No,
    // both are back as rebuilt from the worksheet.
    screen->XGrid1->SetCells(Method, 1, QStringLiteral("Indexed"));
    screen->XGrid1->SetCells(Description, 1, QStringLiteral("typed over"));
    dialogs_.answer(mrNo);
    QTest::mouseClick(screen->RestartBtn, Qt::LeftButton);
    EXPECT_EQ(screen->XGrid1->Cells(Description, 1), "Bhp Shares - Disposal");
    EXPECT_EQ(screen->XGrid1->Cells(Method, 1), "");
}

TEST(ChoiceTableKeys, EnterTabAndShiftTab)
{
    // col and row give the cell, the 3 passed below is the row count, and -1 in toCol/toRow means
    // the key gives no target cell.
    struct Case { int col, row, key; Qt::KeyboardModifiers mods; bool swallow; int toCol, toRow; };
    // Worked moves with 3 rows: Return at NetGain row 3 wraps to Indexed row 1, and Tab at NetGain
    // row 1 goes to Indexed row 2. Shift+Backtab at Indexed row 1 wraps back to TransferApplied
    // row 3. Enter at Source is swallowed with no move, while Tab at OtherApplied and
    // Shift+Backtab at Discount are passed on.
    const Case cases[] = {
        {NetGain, 3, Qt::Key_Return, Qt::NoModifier, true, Indexed, 1},
        {NetGain, 1, Qt::Key_Tab, Qt::NoModifier, true, Indexed, 2},
        {Source, 1, Qt::Key_Enter, Qt::NoModifier, true, -1, -1},
        {OtherApplied, 1, Qt::Key_Tab, Qt::NoModifier, false, -1, -1},
        {Indexed, 1, Qt::Key_Backtab, Qt::ShiftModifier, true, TransferApplied, 3},
        {Indexed, 2, Qt::Key_Tab, Qt::ShiftModifier, true, TransferApplied, 1},
        {Type, 2, Qt::Key_Backtab, Qt::ShiftModifier, true, -1, -1},
        {Discount, 2, Qt::Key_Backtab, Qt::ShiftModifier, false, -1, -1},
    };
    for (const Case &c : cases) {
        const cgt::TKeyMove move = cgt::ChoiceTableKeyMove(c.col, c.row, 3, c.key, c.mods);
        EXPECT_EQ(move.swallow, c.swallow) << c.col << " " << c.key;
        EXPECT_EQ(move.col, c.toCol) << c.col << " " << c.key;
        EXPECT_EQ(move.row, c.toRow) << c.col << " " << c.key;
    }
}

TEST_F(NetGainScreensTest, TheScheduleShowsItsWorksheetAndEndsTheModule)
{
    // A schedule as the choice table leaves it.
    TFieldCell *cell = FieldCell(cgt::WorksheetListField(cgt::kKindSchedule));
    // A new schedule worksheet list holding one worksheet with the schedule name and two amounts,
    // as the choice table leaves it.
    ResetFieldCell(cgt::WorksheetListField(cgt::kKindSchedule), dtWorksheet);
    cell->worksheets = std::make_unique<TWorksheetList>();
    EmptyCurrentWorksheetFields();
    SetFieldStr(710, cgt::kScheduleName);
    SetFieldVal(733, 4000);
    SetFieldVal(1131, 2000);
    SaveWorksheet(cgt::kKindSchedule, 1);
    EmptyCurrentWorksheetFields();

    VisionImpairedMode = true;
    Start(2107, {2106});
    ASSERT_EQ(ShownClass(), "TQCGT_67");
    auto *screen = qobject_cast<cgt::TQCGT_67 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    // Finds a box by its ControlTag and yields nullptr if none has that tag, which is why 733 is
    // asserted before use.
    const auto boxOf = [&](int field) -> TTaxEdit * {
        for (TTaxEdit *box : screen->findChildren<TTaxEdit *>())
            if (ControlTag(box) == field)
                return box;
        return nullptr;
    };
    ASSERT_TRUE(boxOf(733));
    // Commas are removed because the box shows amounts with thousands separators.
    EXPECT_EQ(boxOf(733)->text().remove(QLatin1Char(',')), "4000");
    EXPECT_TRUE(boxOf(733)->isReadOnly());
    EXPECT_EQ(boxOf(1131)->text().remove(QLatin1Char(',')), "2000");
    EXPECT_TRUE(boxOf(711)->text().isEmpty());
    for (const char *part : {"A", "B", "D", "E", "F", "G", "H", "I", "J", "K"}) {
        auto *heading = screen->findChild<QLabel *>(QStringLiteral("lblPart") + QLatin1String(part));
        ASSERT_TRUE(heading) << part;
        EXPECT_TRUE(heading->font().bold());
    }
    // The amount columns carry their headings where a part has several.
    const auto heading = [&](const char *name) {
        auto *label = screen->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(heading("lblColumnA1"), "Capital gains \u2013 index method");
    EXPECT_EQ(heading("lblColumnA2"), "Capital gains \u2013 discount method");
    EXPECT_EQ(heading("lblColumnA3"), "Other capital gains");
    EXPECT_EQ(heading("lblColumnD4"), "Total capital losses applied");
    EXPECT_EQ(heading("lblColumnH4"), "Total");
    EXPECT_EQ(heading("lblColumnF2"), "Capital gains \u2013 discount method");
    EXPECT_EQ(heading("lblColumnF1"), "(none)");
    EXPECT_EQ(heading("lblColumnB1"), "(none)");
    // Each heading stands over its column's boxes.
    auto *discountHeading = screen->findChild<QLabel *>(QStringLiteral("lblColumnA2"));
    ASSERT_TRUE(discountHeading);
    // The discount heading is centred on box 712 and ends above box 711's top.
    EXPECT_EQ(discountHeading->geometry().center().x(), boxOf(712)->geometry().center().x());
    EXPECT_LT(discountHeading->geometry().bottom(), boxOf(711)->geometry().top());
    // Leaving the part A total brings part B into view.
    boxOf(734)->setFocus();
    boxOf(735)->setFocus();
    QCoreApplication::processEvents();
    auto *partB = screen->findChild<QLabel *>(QStringLiteral("lblPartB"));
    ASSERT_TRUE(partB);
    EXPECT_EQ(screen->ScrollBox->verticalScrollBar()->value(),
              std::min(partB->y(), screen->ScrollBox->verticalScrollBar()->maximum()));
    VisionImpairedMode = false;

    // Next ends the module at 2201.
    Click(frame_->BtnNext);
    // Next at the end of the module leaves shell::FailedScreenIndex at 2201.
    EXPECT_EQ(shell::FailedScreenIndex, 2201);
}

// A return without a schedule shows every box empty and still ends the
// module; Prev goes back to the rollover page without a word.
TEST_F(NetGainScreensTest, TheScheduleWithoutItsWorksheet)
{
    // Each direction runs in a new window with FailedScreenIndex zeroed, so a value from the
    // previous run cannot satisfy the Next check.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Next" : "Prev");
        main_.reset();
        dialogs_.clear();
        shell::FailedScreenIndex = 0;
        Start(2107, {2106});
        ASSERT_EQ(ShownClass(), "TQCGT_67");
        for (TTaxEdit *box : frame_->CurrentScreen()->findChildren<TTaxEdit *>())
            EXPECT_TRUE(box->text().isEmpty()) << ControlTag(box);
        auto *rollover = frame_->CurrentScreen()->findChild<QCheckBox *>(QStringLiteral("RolloverCheck"));
        ASSERT_TRUE(rollover);
        EXPECT_FALSE(rollover->isChecked());
        Click(forward ? frame_->BtnNext : frame_->BtnPrev);
        EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join('|').toStdString();
        if (forward) {
            EXPECT_EQ(shell::FailedScreenIndex, 2201);
        } else {
            EXPECT_EQ(Shown(), 2106);
        }
    }
}

// A picture of the choice table after "Let Dulo make all choices", as the
// user sees it, its fonts resolved to real faces.
TEST_F(NetGainScreensTest, PictureAfterLettingDuloMakeAllChoices)
{
    StoreShares();
    SetFieldChecked(cgt::retfld::EventYes);
    Start(2103, {2102});
    cgt::TQCGT_62 *screen = ChoiceScreen();
    ASSERT_TRUE(screen);
    dialogs_.answer(mrYes);
    QTest::mouseClick(screen->ApplyLossBtn, Qt::LeftButton);
    ASSERT_EQ(screen->XGrid1->Cells(Method, 1), "Discount");

    // Arial at 10 points must measure the sample sentence at 257 ± 1 pixels. This checks that the
    // face is a real one with the expected metrics before the picture is taken.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    EXPECT_NEAR(QFontMetrics(arial).horizontalAdvance(QStringLiteral("The quick brown fox jumps over the lazy dog")),
                257, 1);
    // The grid, the label and the button must resolve to the same family as that Arial font.
    for (QWidget *w : std::initializer_list<QWidget *>{screen->XGrid1, screen->TextLbl2, screen->ApplyLossBtn})
        EXPECT_EQ(QFontInfo(w->font()).family(), QFontInfo(arial).family()) << w->objectName().toStdString();

    QCoreApplication::processEvents();
    const QImage picture = main_->grab().toImage();
    // Every fifth pixel in each direction is sampled. More than four distinct colours shows the
    // grab holds a painted table, not a blank window.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    // The picture is saved next to the test binary; the test only checks that the save succeeds.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/cgt_choice_table_2103.png")));
}

}  // namespace
}  // namespace dulo
