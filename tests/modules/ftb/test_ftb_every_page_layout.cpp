// Every page of the family benefit module, shown in the module's own frame,
// looks right: no text line cut off, no control outside its page, no input
// control on top of another.
#include "tests/modules/ftb/FTBScreenFixture.h"
#include "tests/modules/shell/PageLayoutCheck.h"
#include "store/ProgramState.h"
#include "tests/support/FocusInView.h"

#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

class FTBEveryPageLayout : public test::FTBScreenTest {
protected:
    // Walks each page from `first` to `last` that shows with `walk` (the
    // page's name, and whether the page still shows); returns the pages
    // walked and adds what `walk` finds to `faults`.
    int WalkShownPages(int first, int last, QStringList &faults,
                       const std::function<QStringList(const QString &, const std::function<bool()> &)> &walk)
    {
        int walked = 0;
        for (int page = first; page <= last; ++page) {
            if (ftb::FTBScreenClassOfPage(page).isEmpty())
                continue;
            StartAt(page);
            main_->activateWindow();
            (void)QTest::qWaitForWindowActive(main_.get());
            if (Shown() < 0)
                continue;
            ++walked;
            const int shown = Shown();
            faults << walk(QStringLiteral("%1 %2").arg(shown).arg(ShownClass()), [&] { return Shown() == shown; });
        }
        return walked;
    }

    // A spouse, a child and a return-to-work period, all with long names, so
    // that every page that needs one of them shows.
    void Claim()
    {
        ClearAllFields();
        SetFieldStr(7, QStringLiteral("Montgomery-Wolstenholme"));
        SetFieldStr(8, QStringLiteral("Alexandrina Bartholomea"));
        LoadWorksheet(19, 1);
        SetFieldStr(710, QStringLiteral("Maximilian-Fitzgerald  Montgomery-Wolstenholme (123 456 782)"));
        SetFieldStr(715, QStringLiteral("12/03/1970"));
        SetFieldStr(1100, QStringLiteral("Unit 1234, 5678 Wollongbarrabool-Kurrajong Road"));
        SaveWorksheet(19, 1);
        EmptyCurrentWorksheetFields();
        LoadWorksheet(22, 1);
        SetFieldStr(710, QStringLiteral("Christabella-Josephine  Montgomery-Wolstenholme (01/01/2001)"));
        SetFieldStr(713, QStringLiteral("01/01/2001"));
        SetFieldStr(727, QStringLiteral("100"));
        SaveWorksheet(22, 1);
        EmptyCurrentWorksheetFields();
        LoadWorksheet(1333, 1);
        SetFieldStr(710, QStringLiteral("Christabella-Josephine  Montgomery-Wolstenholme (01/01/2001)"));
        SetFieldStr(712, QStringLiteral("1"));
        SetFieldStr(713, QStringLiteral("01/08/2007"));
        SetFieldStr(714, QStringLiteral("01/10/2007"));
        SaveWorksheet(1333, 1);
        EmptyCurrentWorksheetFields();
        SetFieldLst(1264, {QStringLiteral("P")});
    }

    // A new main window at a page of that claim, its first spouse, child and
    // return-to-work period current.
    void StartAt(int page)
    {
        main_.reset();
        shell::FailedScreenIndex = 0;
        Claim();
        ftb::SetCurrentSpouse(0);
        ftb::SetCurrentDependant(0);
        ftb::CurrentReturnToWorkPeriod = 1;
        Start(page, {page});
    }
};

TEST_F(FTBEveryPageLayout, EveryPageLooksRight)
{
    QStringList shown;
    QStringList faults;
    // In the standard look and in the vision-impaired one.
    for (const bool vi : {false, true}) {
        VisionImpairedMode = vi;
        const QString state = vi ? QStringLiteral(" [vision-impaired]") : QString();
        for (int page = 7803; page <= 7868; ++page) {
            const QString className = ftb::FTBScreenClassOfPage(page);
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
                                            QStringLiteral("ftb_%1%2").arg(Shown()).arg(vi ? "_vi" : ""));
        }
    }
    VisionImpairedMode = false;
    EXPECT_GE(shown.size(), 60) << shown.join(' ').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Walked with Tab from its first control, each control of every page that
// takes the focus shows inside the module frame's client panel.
TEST_F(FTBEveryPageLayout, EveryFocusedControlShowsInThePanel)
{
    QStringList faults;
    const int walked = WalkShownPages(7803, 7868, faults, [&](const QString &name, const std::function<bool()> &stays) {
        return test::TabWalkFaults(frame_->CurrentScreen(), frame_->ClientPanel, name, stays);
    });
    EXPECT_GE(walked, 60);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Pressing Tab in a box of any page goes to the next box the user fills, as
// the page reads.
TEST_F(FTBEveryPageLayout, TabGoesToTheNextBoxToFill)
{
    QStringList faults;
    const int walked = WalkShownPages(7803, 7898, faults, [&](const QString &name, const std::function<bool()> &stays) {
        return test::TabOrderFaults(frame_->CurrentScreen(), name, stays);
    });
    EXPECT_GE(walked, 60);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
}  // namespace dulo
