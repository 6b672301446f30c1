/*
 * Builds the family tax benefit module's shell configuration, a table of hooks and settings the
 * shell consults for screen creation, the navigator, position redirects, pages without a screen,
 * refused Back, picked topics, frame setup and worksheet deletion. A lambda fills the table on the
 * first call and a function-local static keeps it, so every later call returns the same object.
 */
#include "modules/ftb/FTBModule.h"

#include "calc/FTBHelpers.h"
#include "framework/NavigatorUnit.h"
#include "framework/base/HelpMapping.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBPersonCascades.h"
#include "modules/ftb/FTBScreenChecks.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/ftb/QFTB_38.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"

#include <QLabel>

namespace dulo::ftb {

const char *const kPrevBlockedMessage =
    "For data integrity reasons the previous button has been disabled.\r\n\r\n"
    "Please work forward through the screens until you reach navigation screen.";

namespace {

constexpr int kClaimSection = 78;
constexpr int kReturnToWorkScreen = 60;
constexpr int kNobodyReturnsToWorkScreen = 65;
// The program's own pages of the claim's section: running onto them says
// nothing about the claim.
constexpr int kProgramEntryPage = 7802;
constexpr int kProgramEndPage = 7899;

}  // namespace

const shell::TModuleConfig &FTBModuleConfig()
{
    static const shell::TModuleConfig config = [] {
        shell::TModuleConfig c;
        c.helpKind = kHelpFTBModule;
        c.helpSection = QStringLiteral("ftb");
        c.createScreen = [](int page) { return CreateFTBScreen(page); };
        c.navigator = []() -> TCustomNavigatorData * { return TFTBNavigatorData::Instance(); };
        // Section 78 screen 60 becomes screen 65 when NobodyReturnsToWork() holds; any other
        // position passes through unchanged.
        c.redirect = [](TInterviewPosition &pos) {
            if (pos.section == kClaimSection && pos.screen == kReturnToWorkScreen && NobodyReturnsToWork())
                pos.screen = kNobodyReturnsToWorkScreen;
        };
        // Running onto a page with no screen marks the claim complete. For example, page 7850 with
        // field 2460 unchecked sets field 2458, while pages 7802 and 7899, or a checked warnings
        // field, leave it alone.
        c.noScreen = [](int page) {
            if (page != kProgramEntryPage && page != kProgramEndPage && !FieldChecked(kClaimWarningsField))
                SetFieldChecked(kClaimCompleteField);
        };
        // Back is refused only at section 78 on the screen GetFTBNoReturnScreen() names, and the
        // message is shown first; false lets the shell go back.
        c.backRefused = [] {
            if (InterviewPosition.section != kClaimSection || InterviewPosition.screen != GetFTBNoReturnScreen())
                return false;
            ShowInfoMessage(QString::fromLatin1(kPrevBlockedMessage));
            return true;
        };
        // A topic with a negative screen id, such as the navigator's closing one, only shows its
        // caption and is consumed; null items and real screens return false for the shell to
        // handle.
        c.topicPicked = [](TNavigatorItem *item) {
            if (!item || item->GetScreenId() >= 0)
                return false;
            AppShowMessage(item->GetCaption());
            return true;
        };
        c.frameCreated = [](shell::TFrameWnd *frame) {
            CurrentReturnToWorkPeriod = -1;
            ReleaseMaintenanceDependants();
            ResetFTBProblems();
            AddFreeFormPanel(frame);
        };
        c.deletingWorksheet = [](int kind, int number) { return DeletePersonChecked(kind, number); };
        c.combosByWholeText = true;
        c.wholeListTexts = true;
        c.releaseEventRounds = 1;
        c.refillEmptyHelpFile = false;
        c.screensSetButtons = false;
        c.leavingHidesActionPanel = false;
        c.refusedLeaveRestoresPage = false;
        c.navigatorPlace = QRect(0, 0, 149, 306);
        c.actionPanelPlace = QRect(0, 100, 150, 231);
        return c;
    }();
    return config;
}

}  // namespace dulo::ftb
