#pragma once
// Small questions and chores of the lodgment road: whether the lodger
// details are complete, whether a registration reference is kept, and the
// clean-up of the lodgment's work data.
namespace dulo {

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
