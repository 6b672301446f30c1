#pragma once
// The capital gains answer routines that exist only in the module: the
// setter of the net capital gain the module works out, and the positions of
// the module's fixed pages. The rest (the yes/no answers, the two totals) are
// the program's own, store/CGTAnswers.h.
namespace dulo::cgt {

// Stores the module's net capital gain (field 1578) and recomputes the
// capital gains item. A zero gain beside positive total gains is kept as an
// answered zero, not as an empty field.
void SetNetCapitalGain(long double value);

// Set the position to a fixed page; the caller shows it.
void GoToUnappliedLossesScreen();   // 2125
void GoToCeaseResidencyScreen();    // 2126
void GoToCeaseResidencyEvent();     // 2088
void GoToSharesQuestion();          // 2006

}  // namespace dulo::cgt
