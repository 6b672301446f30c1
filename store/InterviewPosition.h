#pragma once
// Page indexes and the interview positions that several question screens
// share. The setters only set the section and screen of InterviewPosition;
// the caller then asks the interview frame to move.
#include <cstdint>

namespace dulo {

int32_t PageIndexOf(int32_t section, int32_t screen);
int32_t CurrentPageIndex();
// The section Prev returns to from the later screens of section 8.
int32_t Section8PrevTarget();

void GoToImportScreen();   // first screen of the record-keeping import
void GoToPage0301();
void GoToPage0501();       // salary or wages
void GoToPage0901();
void GoToPage1502();
void GoToPage6551();       // entrepreneurs tax offset screens
void GoToPage6553();
void GoToPage6554();
void GoToPage6555();
void GoToPage6556();
// Stores the reason code (1 to 4) in field 2116 first.
void GoToPage6557(int reason);
void GoToPage6601();

}  // namespace dulo
