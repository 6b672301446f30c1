// The asset worksheet screen the module's frame keeps between shows of its
// page: each show fills it afresh from the return, as a new screen is, and
// it looks, takes the focus and stores the worksheet as a new one does.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "modules/cgt/CGTWorksheetScreen.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>

#include <functional>

namespace dulo {
namespace {

using namespace cgt;

// A bare screen registered in SetUp under the class name TQCGT_40, with Next and Prev shown. It
// lets the tests step off the worksheet page and come back to it.
class TKeptSheetNextPage : public shell::TModuleScreen {
public:
    TKeptSheetNextPage()
    {
        setObjectName(QStringLiteral("TQCGT_40"));
        ShowNextButton = true;
        ShowPrevButton = true;
    }
};
// Returns a new screen on each call. It is passed as the factory for TQCGT_40.
TChildForm *MakeKeptSheetNextPage() { return new TKeptSheetNextPage; }

// A share with `costRows` cost rows.
std::function<void()> KeptSheetShare(const QString &name, long double proceeds, int costRows)
{
    // The closure writes the current worksheet fields and nothing else. The caller empties them
    // first and saves afterwards, as OpenShares does.
    return [=] {
        SetFieldStr(fld::Description, name);
        SetFieldStr(fld::AssetCode, "SA");
        SetFieldStr(fld::AcquisitionDate, "10/10/1995");
        SetFieldStr(fld::CostBaseDate, "10/10/1995");
        SetFieldStr(fld::EventDate, "01/08/2007");
        SetFieldVal(fld::Proceeds, proceeds);
        QStringList costs;
        const char *codes[] = {"1", "2A", "3A", "4", "5"};
        // Each cost row adds eight list entries: a code, two equal dates, a description, an amount
        // and three blanks. Codes cycle through the five in codes, and dates step 40 days from
        // 01/01/1996. For example, r = 2 gives code "2A", date 21/03/1996, "Cost 2" and 1002.
        for (int r = 0; r < costRows; ++r) {
            const QString d = QDate(1996, 1, 1).addDays(r * 40).toString(QStringLiteral("dd/MM/yyyy"));
            costs << QString::fromLatin1(codes[r % 5]) << d << d << QStringLiteral("Cost %1").arg(r)
                  << QString::number(1000 + r) << QString() << QString() << QString();
        }
        SetFieldLst(fld::CostElements, costs);
    };
}

// What a user sees and what a show sets of a screen's state, in one text.
QString KeptSheetState(TCGTWorksheetScreen *s)
{
    // Collects everything a show may set into one text, so that two screens compare equal only
    // when every captured part matches.
    QStringList out;
    out << s->AssetNameLbl->text() << QString::number(s->SelectedView());
    // For both grids the text records row count, cursor, scroll position, sort, every column
    // width, the first row's height and all cells as saved by SaveToList.
    for (TXGrid *g : {s->AssetRegisterXGrid, s->CGTWorksheetXGrid}) {
        out << QStringLiteral("%1 rows, at %2/%3, top %4 left %5, sorted by %6 %7")
                   .arg(g->RowCount())
                   .arg(g->Col())
                   .arg(g->Row())
                   .arg(g->TopRow())
                   .arg(g->LeftCol())
                   .arg(g->SortColumn())
                   .arg(g->SortDirection());
        QStringList widths;
        for (int c = 0; c < g->ColCount(); ++c)
            widths << QString::number(g->ColWidths(c));
        out << widths.join(QLatin1Char(',')) << QString::number(g->RowHeights(0));
        QStringList cells;
        g->SaveToList(cells);
        out << cells.join(QLatin1Char('|'));
    }
    // Each TTaxEdit contributes its name, text, enabled and visible flags, and whether any text is
    // selected.
    for (TTaxEdit *box : s->findChildren<TTaxEdit *>())
        out << QStringLiteral("%1=%2 %3 %4 %5")
                   .arg(box->objectName(), box->text())
                   .arg(box->isEnabled())
                   .arg(box->isVisible())
                   .arg(box->hasSelectedText());
    // Unnamed widgets are skipped because nothing ties one to its counterpart on another screen.
    for (QWidget *w : s->findChildren<QWidget *>())
        if (!qobject_cast<TTaxEdit *>(w) && !w->objectName().isEmpty())
            out << w->objectName() + (w->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
                    (w->isEnabled() ? QString() : QStringLiteral(" greyed"));
    out << QString::number(s->WorksheetScrollBox->horizontalScrollBar()->value())
        << QString::number(s->WorksheetScrollBox->verticalScrollBar()->value());
    // The application-wide focus widget is recorded, so a kept screen that fails to take the focus
    // shows up as a difference.
    QWidget *focus = QApplication::focusWidget();
    out << (focus ? focus->objectName() : QStringLiteral("no focus"));
    return out.join(QLatin1Char('\n'));
}

class CGTKeptWorksheetScreen : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return CGTModuleConfig(); }

    // The factory is registered after the base SetUp, ahead of any page the test shows.
    void SetUp() override
    {
        test::ModuleTest::SetUp();
        RegisterCGTScreenClass(QStringLiteral("TQCGT_40"), &MakeKeptSheetNextPage);
    }
    // TearDown clears VisionImpairedMode, which one test sets, and removes the TQCGT_40 factory by
    // registering nullptr. It then calls RegisterCGTScreenClasses before the base teardown.
    void TearDown() override
    {
        VisionImpairedMode = false;
        RegisterCGTScreenClass(QStringLiteral("TQCGT_40"), nullptr);
        RegisterCGTScreenClasses();
        test::ModuleTest::TearDown();
    }

    // A new module window at 2016 with worksheets of shares made by `sheets`
    // (worksheet n by the n-th), showing worksheet `shown`.
    void OpenShares(const QList<std::function<void()>> &sheets, int shown)
    {
        // Each call builds a new main form, shows it at 800x600 and waits until it is exposed, so
        // the grabs taken later compare real painted windows.
        main_.reset();
        main_ = std::make_unique<shell::TMainForm>();
        shell::SetMainForm(main_.get());
        frame_ = main_->Frame();
        main_->resize(800, 600);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        // Worksheet n+1 is made by the n-th closure in emptied current fields, so no field carries
        // over from one worksheet to the next.
        for (int n = 0; n < sheets.size(); ++n) {
            EmptyCurrentWorksheetFields();
            sheets[n]();
            frame_->SaveWorksheet(kKindShares, n + 1);
        }
        // The selection is set and the history set to {2001} before Go(2016), so the worksheet
        // page opens on worksheet shown.
        Select(shown);
        InterviewHistory = {2001};
        Go(2016);
    }
    void Select(int number)
    {
        frame_->SelectedWorksheetType = kKindShares;
        frame_->EditExistingWorksheet = true;
        frame_->SelectedWorksheetNo = number;
    }
    TCGTWorksheetScreen *Screen() const { return qobject_cast<TCGTWorksheetScreen *>(frame_->CurrentScreen()); }
    // Worksheet `number`'s stored fields, one text.
    QString Stored(int number)
    {
        // Loads the worksheet into the current fields, lists every field that has data as
        // number=text, then empties them and zeroes CurrentWorksheetType so the current fields
        // hold no worksheet afterwards.
        frame_->LoadWorksheet(kKindShares, number);
        QStringList out;
        ForEachCurrentWorksheetField([&](int n) {
            if (FieldHasData(n))
                out << QStringLiteral("%1=%2").arg(n).arg(GetFieldText(n));
        });
        EmptyCurrentWorksheetFields();
        CurrentWorksheetType = 0;
        return out.join(QLatin1Char('\n'));
    }
    // The user's traces on the screen: another view, a sorted and scrolled
    // table, text selected in a box and the focus in it.
    void Disturb()
    {
        // Disturb selects view 1, sorts the register by column 3 and scrolls it to row 3. It then
        // selects view 2, moves the worksheet grid to column 9, row 4, narrows column 1 and
        // clicks. Finally it focuses box WorksheetBox1113 and selects its text.
        TCGTWorksheetScreen *s = Screen();
        s->ViewSelector->findChild<QRadioButton *>("CalculationSelectorRadioGroup1")->click();
        s->AssetRegisterXGrid->TitleClick(3);
        s->AssetRegisterXGrid->SetTopRow(3);
        s->ViewSelector->findChild<QRadioButton *>("CalculationSelectorRadioGroup2")->click();
        s->CGTWorksheetXGrid->SetCol(9);
        s->CGTWorksheetXGrid->SetRow(4);
        s->CGTWorksheetXGrid->SetColWidths(1, 40);
        s->WorksheetGridClick();
        TTaxEdit *box = s->Find<TTaxEdit>("WorksheetBox1113");
        box->setFocus();
        box->selectAll();
        // A failed ASSERT in a void helper only returns from the helper, so the calling test
        // carries on.
        ASSERT_TRUE(box->hasSelectedText());
    }
    static QImage Look(QWidget *w) { return w->grab().toImage(); }
    // The screen's three views, as the user picks them in turn.
    QList<QImage> Views()
    {
        QList<QImage> views;
        // The radio buttons are clicked in order 0, 1, 2, so the screen is left on view 2
        // afterwards.
        for (int v : {0, 1, 2}) {
            Screen()
                ->ViewSelector->findChild<QRadioButton *>(QStringLiteral("CalculationSelectorRadioGroup%1").arg(v))
                ->click();
            views << Look(Screen());
        }
        return views;
    }
    void SaveLook(const QImage &image, const char *name)
    {
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name)));
    }
};

TEST_F(CGTKeptWorksheetScreen, ComingBackShowsTheChangedReturnAsANewScreenWould)
{
    // One share with 100 cost rows, so the later show with 3 rows reveals any rows the kept screen
    // fails to drop.
    OpenShares({KeptSheetShare("Bhp Shares", 9000, 100)}, 1);
    ASSERT_EQ(ShownClass(), "TQCGT_58");
    // The QPointer becomes null if the screen is destroyed, which is how the test tells a kept
    // screen from a replaced one.
    const QPointer<TChildForm> first = frame_->CurrentScreen();
    Disturb();
    Click(frame_->BtnNext);
    ASSERT_EQ(Shown(), 2017);
    ASSERT_FALSE(first.isNull());
    // After Next the screen is no child of the main window, yet it still exists (first is not
    // null) and is hidden.
    EXPECT_TRUE(main_->findChildren<TCGTWorksheetScreen *>().isEmpty()) << "kept out of the window";
    EXPECT_FALSE(first->isVisible());
    // The return changes while another page shows: another name, proceeds
    // and fewer cost rows.
    EmptyCurrentWorksheetFields();
    KeptSheetShare("Cba Shares", 12500, 3)();
    frame_->SaveWorksheet(kKindShares, 1);
    Click(frame_->BtnPrev);
    ASSERT_EQ(Shown(), 2016);
    ASSERT_EQ(frame_->CurrentScreen(), first.data()) << "the kept screen serves its page again";
    // What the window shows after the switch is the window painted afresh:
    // no text of the kept screen's last show stays on it.
    QCoreApplication::processEvents();
    const QImage shownNow = main_->screen()->grabWindow(main_->winId()).toImage();
    EXPECT_TRUE(shownNow.convertToFormat(QImage::Format_RGB32) ==
                main_->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The state is read before Views, because Views clicks the view buttons and changes the
    // selected view.
    const QString kept = KeptSheetState(Screen());
    const QList<QImage> keptLook = Views();
    EXPECT_EQ(Screen()->AssetNameLbl->text().toStdString(), "Cba Shares");
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1130")->NumValue(), 12500);
    // The third cost row (r = 2, "Cost 2") sits in row 3, and row 4 is empty, so none of the 100
    // earlier rows remain.
    EXPECT_EQ(Screen()->CGTWorksheetXGrid->Cells(1, 3).toStdString(), "Cost 2");
    EXPECT_TRUE(Screen()->CGTWorksheetXGrid->Cells(1, 4).isEmpty());
    Click(frame_->BtnNext);
    const QString keptStored = Stored(1);
    // The window closing takes the kept screen with it.
    main_.reset();
    EXPECT_TRUE(first.isNull());

    // A new window, a new screen, over the same return.
    OpenShares({KeptSheetShare("Cba Shares", 12500, 3)}, 1);
    ASSERT_NE(frame_->CurrentScreen(), nullptr);
    EXPECT_EQ(KeptSheetState(Screen()).toStdString(), kept.toStdString());
    const QList<QImage> freshLook = Views();
    // The pictures are written next to the test binary for inspection; the assertions do not use
    // the files.
    SaveLook(keptLook[0], "cgt_kept_worksheet_2016.png");
    SaveLook(keptLook[2], "cgt_kept_worksheet_2016_cost_bases.png");
    SaveLook(freshLook[2], "cgt_fresh_worksheet_2016_cost_bases.png");
    for (int v : {0, 1, 2})
        EXPECT_TRUE(keptLook[v] == freshLook[v]) << "view " << v << ": the kept screen looks as a new one does";
    Click(frame_->BtnNext);
    EXPECT_EQ(Stored(1).toStdString(), keptStored.toStdString());
}

TEST_F(CGTKeptWorksheetScreen, AnotherWorksheetOnTheKeptScreen)
{
    const QList<std::function<void()>> sheets{KeptSheetShare("Bhp Shares", 9000, 100),
                                              KeptSheetShare("Nab Shares", 4000, 2)};
    OpenShares(sheets, 1);
    const QPointer<TChildForm> first = frame_->CurrentScreen();
    Disturb();
    Click(frame_->BtnNext);
    ASSERT_EQ(Shown(), 2017);
    // The second asset's worksheet page, as its registration leads there.
    Select(2);
    Go(2016);
    ASSERT_EQ(frame_->CurrentScreen(), first.data());
    EXPECT_EQ(Screen()->AssetNameLbl->text().toStdString(), "Nab Shares");
    const QString kept = KeptSheetState(Screen());
    const QImage keptLook = Look(Screen());
    Click(frame_->BtnNext);
    // Storing worksheet 2 from the reused screen must leave worksheet 1's name intact.
    const QString keptSecond = Stored(2);
    EXPECT_TRUE(Stored(1).contains("Bhp Shares"));

    OpenShares(sheets, 2);
    EXPECT_EQ(KeptSheetState(Screen()).toStdString(), kept.toStdString());
    EXPECT_TRUE(Look(Screen()) == keptLook);
    Click(frame_->BtnNext);
    EXPECT_EQ(Stored(2).toStdString(), keptSecond.toStdString());
}

TEST_F(CGTKeptWorksheetScreen, AWorksheetNotThereShowsNoAssetOnTheKeptScreen)
{
    // Only worksheet 1 exists, so Select(2) names a worksheet that is not there. The page must
    // still show, with "No asset selected".
    OpenShares({KeptSheetShare("Bhp Shares", 9000, 2)}, 1);
    Click(frame_->BtnNext);
    Select(2);
    Go(2016);
    ASSERT_EQ(Shown(), 2016);
    const QString kept = KeptSheetState(Screen());
    EXPECT_EQ(Screen()->AssetNameLbl->text().toStdString(), "No asset selected");

    OpenShares({KeptSheetShare("Bhp Shares", 9000, 2)}, 2);
    EXPECT_EQ(KeptSheetState(Screen()).toStdString(), kept.toStdString());
}

TEST_F(CGTKeptWorksheetScreen, AnotherReadingModeOrScaleMakesANewScreen)
{
    OpenShares({KeptSheetShare("Bhp Shares", 9000, 2)}, 1);
    QPointer<TChildForm> first = frame_->CurrentScreen();
    Click(frame_->BtnNext);
    // Changing the reading mode while another page shows makes the return to 2016 destroy the kept
    // screen and build one with the vision-impaired warning.
    VisionImpairedMode = true;
    Click(frame_->BtnPrev);
    ASSERT_EQ(Shown(), 2016);
    EXPECT_TRUE(first.isNull()) << "the screen made for the other mode is gone";
    EXPECT_TRUE(Screen()->findChild<QLabel *>("VIWarningLbl")->isVisible());

    // A larger client panel scales the page: the screen kept at the old
    // scale goes.
    VisionImpairedMode = false;
    // Back in normal mode, one Next/Prev round gives a kept screen made at the current scale, and
    // that screen is captured in first.
    Click(frame_->BtnNext);
    Click(frame_->BtnPrev);
    first = frame_->CurrentScreen();
    Click(frame_->BtnNext);
    const QSize design = frame_->DesignClientSize();
    // The frame grows by the design client size in each direction. After the panel resize the test
    // expects the scale ratio to be 2.0 and the old kept screen to be gone.
    frame_->resize(frame_->width() + design.width(), frame_->height() + design.height());
    frame_->ClientPanelResize();
    Flush();
    Go(2016);
    ASSERT_EQ(Shown(), 2016);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(frame_->ScaleNumerator() * 1.0 / frame_->ScaleDenominator(), 2.0);
}

}  // namespace
}  // namespace dulo
