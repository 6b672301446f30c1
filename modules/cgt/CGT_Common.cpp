/*
 * Stores the module's net capital gain and refreshes the capital gains fields, and moves the
 * interview position to fixed pages of the module for the caller to show.
 */
#include "modules/cgt/CGT_Common.h"

#include "modules/cgt/CGTData.h"
#include "store/CGTAnswers.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

namespace dulo::cgt {

namespace {
// A value the store keeps as a no-value marker reads as 0.
long double ReadAmount(int field)
{
    const long double v = GetFieldVal(field, false);
    return v > 0 && v < 0.005L ? 0 : v;
}
}  // namespace

void SetNetCapitalGain(long double value)
{
    SetFieldVal(retfld::ModuleNetGain, value);
    // Reads the gain back through ReadAmount, so a stored value between 0 and 0.005 also counts as
    // zero and is replaced by the entered-zero marker.
    if (ReadAmount(retfld::ModuleTotalGains) > 0 && ReadAmount(retfld::ModuleNetGain) == 0)
        SetFieldVal(retfld::ModuleNetGain, kEnteredZero);
    UpdateCGTFields();
}

void GoToUnappliedLossesScreen() { InterviewPosition = {21, 25}; }
void GoToCeaseResidencyScreen() { InterviewPosition = {21, 26}; }
void GoToCeaseResidencyEvent() { InterviewPosition = {20, 88}; }
void GoToSharesQuestion() { InterviewPosition = {20, 6}; }

}  // namespace dulo::cgt
