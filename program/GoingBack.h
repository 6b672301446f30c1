#pragma once
// Where Prev takes the interview: fixed back-steps for some positions, else
// a walk back through the history of visited pages that passes over pages
// not to be shown again and returns to the validation lists while the
// return has errors. Free of widgets: the frame supplies the leave check and
// the store of the shown screen.
#include "store/ProgramState.h"

#include <functional>

namespace dulo {

// The page index of the position the frame shows or was asked to show. It
// differs from section*100+screen on the pages whose class depends on the
// answers (5532 shown for the position (55, 1)).
extern int32_t CurrentPage;

struct TPrevContext {
    TInterviewPosition shown;                 // the position of the shown screen
    std::function<bool()> canLeaveScreen;     // the validate callback's verdict
    std::function<void()> saveScreenToFields;
};

// Moves InterviewPosition (and CurrentPage) where Prev goes. False when a
// veto or a refusal message ended Prev without anything to show.
bool GoBack(const TPrevContext &context);

}  // namespace dulo
