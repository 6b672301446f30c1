/*
 * Shows a notice about how the choices on the next summary screen can be made. When the screen is
 * shown it reveals the frame's navigator and syncs it. It then installs an answer handler that
 * only moves the shared interview position on by one screen.
 */
#include "modules/cgt/QCGT_57.h"

#include "framework/NavigatorFrame.h"
#include "modules/shell/FrameWnd.h"
#include "store/ProgramState.h"

namespace dulo::cgt {

TQCGT_57::TQCGT_57(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_57"));
    HelpContext = 33;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        shell::FitTextLbl("TextLbl1", {20, 20, 600, 150},
                      "<T1>Summary of capital gains and capital losses<.>\n\n"
                      "The next screen shows a summary of your capital gains, your capital losses and your net "
                      "capital gain. There you can:\n"
                      "  \u2022 let Dulo make all the choices for you\n"
                      "  \u2022 make some of the choices yourself and let Dulo make the rest, or\n"
                      "  \u2022 make all the choices yourself.\n\n"
                      "If you make some or all of the choices yourself, you cannot leave the next screen until all "
                      "choices are made."),
        shell::FitTextLbl("AttentionLbl", {20, 180, 600, 60},
                      "Note: Dulo may not in all circumstances calculate the lowest possible gain where capital losses\n"
                      "are available to reduce capital gains.\n"
                      "You should check this for yourself \u2013 for example, see <J34>Parcels of shares and units in a "
                      "unit trust<.>."),
    });
}

void TQCGT_57::ChildFormShow(QObject *)
{
    // With no frame window the navigator step is skipped, but the answer handler is still
    // installed.
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->NavigatorFrame->show();
        frame->SyncNavigator();
    }
    // The handler captures nothing; it only increments the screen counter of the shared
    // InterviewPosition.
    shell::AnswerHandler = [](QObject *) { ++InterviewPosition.screen; };
}

}  // namespace dulo::cgt
