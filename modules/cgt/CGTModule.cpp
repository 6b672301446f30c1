#include "modules/cgt/CGTModule.h"

#include "framework/NavigatorUnit.h"
#include "framework/base/HelpMapping.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "modules/shell/ModuleShell.h"
#include "store/DuloFields.h"

namespace dulo::cgt {

namespace {
// The program's page before the capital gains pages; Back to it leaves the
// mark with which the program resumes at its page 2001.
constexpr int kProgramPageBefore = 2122;
constexpr int kResumeMarkField = 2175;
}  // namespace

const shell::TModuleConfig &CGTModuleConfig()
{
    static const shell::TModuleConfig config = [] {
        shell::TModuleConfig c;
        c.helpKind = kHelpCGTModule;
        c.helpSection = QStringLiteral("cgt");
        c.createScreen = [](int page) { return CreateCGTScreen(page); };
        c.navigator = []() -> TCustomNavigatorData * { return TCGTNavigatorData::Instance(); };
        c.redirect = [](TInterviewPosition &pos) {
            if (pos.section == 20 && pos.screen > 98)
                pos = {21, 1};
        };
        c.goingBackTo = [](int page) {
            if (page == kProgramPageBefore)
                SetFieldVal(kResumeMarkField, 1);
        };
        return c;
    }();
    return config;
}

}  // namespace dulo::cgt
