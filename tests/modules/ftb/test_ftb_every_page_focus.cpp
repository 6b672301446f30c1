// Every page of the family benefit module, walked with Tab from its first
// control: each control that takes the focus shows inside the module frame's
// client panel.
#include "tests/modules/ftb/FTBScreenFixture.h"
#include "tests/support/FocusInView.h"

#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

class FTBEveryPageFocus : public test::FTBScreenTest {
protected:
    // A spouse, a child and a return-to-work period, so that every page that
    // needs one of them shows.
    void Claim()
    {
        ClearAllFields();
        SetFieldStr(7, QStringLiteral("Citizen"));
        SetFieldStr(8, QStringLiteral("Jo"));
        LoadWorksheet(19, 1);
        SetFieldStr(710, QStringLiteral("Sam Citizen (123 456 782)"));
        SetFieldStr(715, QStringLiteral("12/03/1970"));
        SaveWorksheet(19, 1);
        EmptyCurrentWorksheetFields();
        LoadWorksheet(22, 1);
        SetFieldStr(710, QStringLiteral("Kim Citizen (01/01/2001)"));
        SetFieldStr(713, QStringLiteral("01/01/2001"));
        SetFieldStr(727, QStringLiteral("100"));
        SaveWorksheet(22, 1);
        EmptyCurrentWorksheetFields();
        LoadWorksheet(1333, 1);
        SetFieldStr(710, QStringLiteral("Kim Citizen (01/01/2001)"));
        SetFieldStr(712, QStringLiteral("1"));
        SetFieldStr(713, QStringLiteral("01/08/2007"));
        SetFieldStr(714, QStringLiteral("01/10/2007"));
        SaveWorksheet(1333, 1);
        EmptyCurrentWorksheetFields();
        SetFieldLst(1264, {QStringLiteral("P")});
    }
};

TEST_F(FTBEveryPageFocus, EveryFocusedControlShowsInThePanel)
{
    QStringList faults;
    int walked = 0;
    for (int page = 7803; page <= 7868; ++page) {
        if (ftb::FTBScreenClassOfPage(page).isEmpty())
            continue;
        main_.reset();
        shell::FailedScreenIndex = 0;
        Claim();
        ftb::SetCurrentSpouse(0);
        ftb::SetCurrentDependant(0);
        ftb::CurrentReturnToWorkPeriod = 1;
        Start(page, {page});
        main_->activateWindow();
        (void)QTest::qWaitForWindowActive(main_.get());
        if (Shown() < 0)
            continue;
        ++walked;
        const int shown = Shown();
        faults << test::TabWalkFaults(frame_->CurrentScreen(), frame_->ClientPanel,
                                      QStringLiteral("%1 %2").arg(shown).arg(ShownClass()),
                                      [&] { return Shown() == shown; });
    }
    EXPECT_GE(walked, 60);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
}  // namespace dulo
