// Every page of the capital gains module, walked with Tab from its first
// control: each control that takes the focus shows inside the module frame's
// client panel.
#include "tests/modules/shell/ModuleFixture.h"
#include "tests/support/FocusInView.h"

#include "modules/cgt/CGTEventQuestions.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "store/TextVariables.h"

#include <gmock/gmock.h>

namespace dulo {
namespace {

class CGTEveryPageFocus : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }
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
    void StartAt(int page)
    {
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

TEST_F(CGTEveryPageFocus, EveryFocusedControlShowsInThePanel)
{
    QStringList faults;
    int walked = 0;
    for (int page = 2004; page <= 2126; ++page) {
        const QString className = cgt::CGTScreenClassOfPage(page);
        if (className.isEmpty())
            continue;
        main_.reset();
        shell::FailedScreenIndex = 0;
        StartAt(page);
        if (Shown() < 0)
            continue;
        ++walked;
        const int shown = Shown();
        faults << test::TabWalkFaults(frame_->CurrentScreen(), frame_->ClientPanel,
                                      QStringLiteral("%1 %2").arg(shown).arg(ShownClass()),
                                      [&] { return Shown() == shown; });
    }
    EXPECT_GE(walked, 70);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace
}  // namespace dulo
