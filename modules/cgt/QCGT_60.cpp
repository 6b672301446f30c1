/*
 * Shows a fixed notice on the capital gains consequences of ceasing to be a resident, with Back,
 * Next and Close buttons. The constructor lays out the text once. Each showing makes the navigator
 * visible, brings it in step, and points the shell's shared answer hook at NextClick, which moves
 * the interview on.
 */
#include "modules/cgt/QCGT_60.h"

#include "framework/NavigatorFrame.h"
#include "modules/shell/FrameWnd.h"
#include "store/ProgramState.h"

namespace dulo::cgt {

TQCGT_60::TQCGT_60(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_60"));
    HelpContext = 235;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        shell::FitTextLbl("TextLbl1", {20, 20, 600, 360},
                      "When you stop being an Australian resident for tax purposes, you are taken to have disposed "
                      "of each CGT asset you own that is not <J142>taxable Australian property<.> for its market "
                      "value at that time, and to have re-acquired your indirect Australian real property interests "
                      "and options or rights over them at their market value.\n\n"
                      "If you are a <J156>temporary resident<.>, you are not taken to have disposed of any asset.\n\n"
                      "If you are a <J340>short-term resident<.> who was in Australia on <@CGTShortTermResidentThresholdDate> "
                      "and have been a resident since, you disregard a capital gain or capital loss from an asset "
                      "if:\n"
                      "  \u2022 you were a resident for less than five years in the ten years before you stopped "
                      "being a resident\n"
                      "  \u2022 you owned the asset before you last became a resident, or\n"
                      "  \u2022 you inherited the asset after you last became a resident.\n\n"
                      "You can choose to disregard all the capital gains and capital losses you make on stopping "
                      "being a resident until a CGT event happens to the assets or you become a resident again, "
                      "whichever is earlier."),
    });
}

void TQCGT_60::ChildFormShow(QObject *)
{
    // Without a frame window the navigator step is skipped, but the hook is still installed.
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->NavigatorFrame->show();
        frame->SyncNavigator();
    }
    // The hook is a single shared slot that other screens overwrite, so it is set again on every
    // showing rather than once in the constructor.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// Only the screen within the current section changes; the section is left as it was.
void TQCGT_60::NextClick(QObject *) { InterviewPosition.screen = 6; }

}  // namespace dulo::cgt
