#pragma once
// Small questions and chores of the lodgment road: whether the lodger
// details are complete, whether a registration reference is kept, and the
// clean-up of the lodgment's work data.
#include "store/ProgramState.h"

#include <functional>

namespace dulo {

// What the lodgment screens keep for one lodgment session (kept reply texts,
// counters, request texts) registers a reset here; ClearLodgmentGlobals runs
// every registered reset. A new return session clears them too. Both live
// with the program-wide state (store/ProgramState.cpp).
[[nodiscard]] TResetRegistration RegisterLodgmentSessionReset(std::function<void()> reset);
void ClearLodgmentGlobals();

// True unless fields 1472, 1483, 1476, 1477, 1487 and 1488 all hold answers.
bool LodgerDetailsIncomplete();

// True when field 1481 (the registration reference) is empty.
bool IsField1481Empty();

// The lodgment text, the package and its key live only in memory (in the
// list field and the request objects), never as work files in the current
// folder, so there is nothing on disk to delete; the routine stays so that
// the lodgment road reads as one sequence. Never fails.
void DeleteLodgmentFiles();

}  // namespace dulo
