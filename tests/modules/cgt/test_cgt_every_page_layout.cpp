// Every page of the capital gains module, shown in the module's own frame,
// looks right: no text line cut off, no control outside its page, no input
// control on top of another.
#include "tests/modules/shell/ModuleFixture.h"
#include "tests/modules/shell/PageLayoutCheck.h"
#include "store/ProgramState.h"
#include "tests/support/FocusInView.h"

#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTEventQuestions.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "store/TextVariables.h"

#include <QLabel>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace dulo {
namespace {

class CGTEveryPageLayout : public test::ModuleTest {
protected:
    // Walks each page from `first` to `last` that shows with `walk` (the
    // page's name, and whether the page still shows); returns the pages
    // walked and adds what `walk` finds to `faults`.
    int WalkShownPages(int first, int last, QStringList &faults,
                       const std::function<QStringList(const QString &, const std::function<bool()> &)> &walk)
    {
        int walked = 0;
        for (int page = first; page <= last; ++page) {
            if (cgt::CGTScreenClassOfPage(page).isEmpty())
                continue;
            StartAt(page);
            if (Shown() < 0)
                continue;
            ++walked;
            const int shown = Shown();
            faults << walk(QStringLiteral("%1 %2").arg(shown).arg(ShownClass()), [&] { return Shown() == shown; });
        }
        return walked;
    }

    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }
    // The texts' variables hold their values, as the module's entry sets them.
    void SetUp() override
    {
        ModuleTest::SetUp();
        RegisterTextVariables();
    }

    // The kind of asset a page is entered for: the one the last event
    // question before it sets (0 before the first).
    static int KindOfPage(int page)
    {
        for (int p = page; p >= 2004; --p)
            if (const cgt::TEventQuestion *q = cgt::FindEventQuestion(cgt::CGTScreenClassOfPage(p)); q && q->kind)
                return q->kind;
        return 0;
    }
    // A new main window at a page, entered for the page's kind of asset.
    void StartAt(int page)
    {
        main_.reset();
        shell::FailedScreenIndex = 0;
        main_ = std::make_unique<shell::TMainForm>();
        shell::SetMainForm(main_.get());
        frame_ = main_->Frame();
        frame_->SelectedWorksheetType = KindOfPage(page);
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        main_->activateWindow();
        (void)QTest::qWaitForWindowActive(main_.get());
        InterviewHistory = {2001};
        Go(page);
    }
};

TEST_F(CGTEveryPageLayout, EveryPageLooksRight)
{
    // Long names where the pages repeat them.
    SetFieldStr(7, QStringLiteral("Montgomery-Wolstenholme"));
    SetFieldStr(8, QStringLiteral("Alexandrina Bartholomea"));
    QStringList shown;
    QStringList faults;
    // In the standard look and in the vision-impaired one.
    for (const bool vi : {false, true}) {
        VisionImpairedMode = vi;
        const QString state = vi ? QStringLiteral(" [vision-impaired]") : QString();
        for (int page = 2004; page <= 2126; ++page) {
            const QString className = cgt::CGTScreenClassOfPage(page);
            if (className.isEmpty())
                continue;
            StartAt(page);
            // A page may move on to another of its kind as it opens: that one is checked.
            if (Shown() < 0) {
                faults << QStringLiteral("%1 %2: not shown").arg(page).arg(className) + state;
                continue;
            }
            if (!vi)
                shown << QString::number(Shown());
            faults << test::ShownPageFaults(main_.get(), frame_->CurrentScreen(),
                                            QStringLiteral("%1 %2").arg(Shown()).arg(ShownClass()) + state,
                                            QStringLiteral("cgt_%1%2").arg(Shown()).arg(vi ? "_vi" : ""));
        }
    }
    VisionImpairedMode = false;
    EXPECT_EQ(shown.size(), 79) << shown.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Walked with Tab from its first control, each control of every page that
// takes the focus shows inside the module frame's client panel.
TEST_F(CGTEveryPageLayout, EveryFocusedControlShowsInThePanel)
{
    QStringList faults;
    const int walked = WalkShownPages(2004, 2126, faults, [&](const QString &name, const std::function<bool()> &stays) {
        return test::TabWalkFaults(frame_->CurrentScreen(), frame_->ClientPanel, name, stays);
    });
    EXPECT_GE(walked, 70);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Pressing Tab in a box of any page goes to the next box the user fills, as
// the page reads: on the event page the date leads to the proceeds.
TEST_F(CGTEveryPageLayout, TabGoesToTheNextBoxToFill)
{
    QStringList faults;
    const int walked = WalkShownPages(2004, 2126, faults, [&](const QString &name, const std::function<bool()> &stays) {
        return test::TabOrderFaults(frame_->CurrentScreen(), name, stays);
    });
    EXPECT_GE(walked, 70);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Date of the event, Tab, amount: the amount lands in the proceeds box.
TEST_F(CGTEveryPageLayout, DateTabAmountFillsTheProceeds)
{
    for (const int page : {2013, 2026}) {
        StartAt(page);
        ASSERT_EQ(Shown(), page);
        auto *date = frame_->CurrentScreen()->findChild<QLineEdit *>(QStringLiteral("DateofCGTEventEdit"));
        auto *proceeds = frame_->CurrentScreen()->findChild<QLineEdit *>(QStringLiteral("CapitalProceedsEdit"));
        ASSERT_TRUE(date && proceeds);
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(date, QStringLiteral("01/03/2008"));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(QApplication::focusWidget(), proceeds) << page;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25000"));
        EXPECT_EQ(proceeds->text().remove(QLatin1Char(',')), QStringLiteral("25000")) << page;
    }
}

// Amounts the module takes show whole: proceeds of 19,999,999.00 in the
// asset register of 2016, a discount gains total of 118,842,207 on 2103.
// With DULO_PAGE_PICTURES set the two pages are saved as pictures.
TEST_F(CGTEveryPageLayout, WideAmountsShowWhole)
{
    const auto shownWhole = [](TXGrid *grid, int col, const QString &amount) {
        const QFontMetrics metrics(grid->font());
        return metrics.horizontalAdvance(amount) <= grid->ColWidths(col) - 3;
    };
    StartAt(2016);
    ASSERT_EQ(Shown(), 2016);
    QWidget *screen = frame_->CurrentScreen();
    auto *registerView = screen->findChild<QRadioButton *>(QStringLiteral("CalculationSelectorRadioGroup1"));
    auto *assetRegister = screen->findChild<TXGrid *>(QStringLiteral("AssetRegisterXGrid"));
    ASSERT_TRUE(registerView && assetRegister);
    registerView->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(assetRegister->isVisible());
    constexpr int kAmountColumn = 6;
    assetRegister->SetCells(0, 1, QStringLiteral("01/03/2008"));
    assetRegister->SetCells(3, 1, QStringLiteral("Capital proceeds"));
    assetRegister->SetCells(kAmountColumn, 1, QStringLiteral("19999999.00"));
    EXPECT_TRUE(shownWhole(assetRegister, kAmountColumn, QStringLiteral("19999999.00")));
    EXPECT_EQ(test::ShownPageFaults(main_.get(), screen, QStringLiteral("2016 register"), QStringLiteral("cgt_2016_register_wide")).join(QLatin1Char('\n')).toStdString(), "");
    // The worksheet view's cost base table, likewise.
    auto *worksheetView = screen->findChild<QRadioButton *>(QStringLiteral("CalculationSelectorRadioGroup2"));
    auto *costBase = screen->findChild<TXGrid *>(QStringLiteral("CGTWorksheetXGrid"));
    ASSERT_TRUE(worksheetView && costBase);
    worksheetView->click();
    QCoreApplication::processEvents();
    costBase->SetCells(0, 1, QStringLiteral("01/07/2006"));
    costBase->SetCells(1, 1, QStringLiteral("Purchase price"));
    for (const int col : {2, 4, 5, 9, 11})
        costBase->SetCells(col, 1, QStringLiteral("19999999.00"));
    EXPECT_TRUE(shownWhole(costBase, 2, QStringLiteral("19999999.00")));
    EXPECT_EQ(test::ShownPageFaults(main_.get(), screen, QStringLiteral("2016 worksheet"), QStringLiteral("cgt_2016_worksheet_wide")).join(QLatin1Char('\n')).toStdString(), "");

    StartAt(2103);
    ASSERT_EQ(Shown(), 2103);
    screen = frame_->CurrentScreen();
    auto *choices = screen->findChild<TXGrid *>(QStringLiteral("XGrid1"));
    ASSERT_NE(choices, nullptr);
    constexpr int kDiscountColumn = 4;
    choices->SetRowCount(3);
    choices->SetCells(1, 1, QStringLiteral("Shares in a listed company"));
    choices->SetCells(kDiscountColumn, 1, QStringLiteral("99999999"));
    choices->SetCells(1, 2, QStringLiteral("Rental property"));
    choices->SetCells(kDiscountColumn, 2, QStringLiteral("18842208"));
    EXPECT_EQ(choices->TotalText(kDiscountColumn), QStringLiteral("118842207"));
    EXPECT_TRUE(shownWhole(choices, kDiscountColumn, choices->TotalText(kDiscountColumn)));
    EXPECT_TRUE(shownWhole(choices, kDiscountColumn, QStringLiteral("9999999999")));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::ShownPageFaults(main_.get(), screen, QStringLiteral("2103 wide"), QStringLiteral("cgt_2103_wide")).join(QLatin1Char('\n')).toStdString(), "");
}

// The schedule's part titles show their dashes: no text of the page was
// read in the wrong encoding.
TEST_F(CGTEveryPageLayout, ScheduleTitlesShowTheirDashes)
{
    StartAt(2107);
    ASSERT_EQ(Shown(), 2107);
    QStringList titles;
    for (QLabel *label : frame_->CurrentScreen()->findChildren<QLabel *>())
        if (label->text().contains(QChar(0x2013)))
            titles << label->text();
    EXPECT_THAT(titles, ::testing::Contains(QStringLiteral(
                            "Current year capital losses (CYCL) from CGT assets and CGT events \u2013 other than "
                            "capital losses from collectables")));
    EXPECT_THAT(titles, ::testing::Contains(QStringLiteral("Totals \u2013 CYCG after applying capital losses")));
    EXPECT_THAT(titles, ::testing::Contains(QStringLiteral("Totals \u2013 CGT discount and small business concessions")));
    EXPECT_THAT(test::ShownTextFaults(frame_->CurrentScreen(), QStringLiteral("2107")), ::testing::IsEmpty());
}

}  // namespace
}  // namespace dulo
