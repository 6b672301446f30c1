#include "store/InterviewPosition.h"

#include "store/DuloFields.h"
#include "store/ProgramState.h"

namespace dulo {

namespace {
void SetPosition(int32_t section, int32_t screen)
{
    InterviewPosition.section = section;
    InterviewPosition.screen = screen;
}
}  // namespace

int32_t PageIndexOf(int32_t section, int32_t screen) { return section * 100 + screen; }
int32_t CurrentPageIndex() { return PageIndexOf(InterviewPosition.section, InterviewPosition.screen); }
int32_t Section8PrevTarget() { return 8; }

void GoToImportScreen() { SetPosition(0, 21); }
void GoToPage0301() { SetPosition(3, 1); }
void GoToPage0501() { SetPosition(5, 1); }
void GoToPage0901() { SetPosition(9, 1); }
void GoToPage1502() { SetPosition(15, 2); }
void GoToPage6551() { SetPosition(65, 51); }
void GoToPage6553() { SetPosition(65, 53); }
void GoToPage6554() { SetPosition(65, 54); }
void GoToPage6555() { SetPosition(65, 55); }
void GoToPage6556() { SetPosition(65, 56); }

void GoToPage6557(int reason)
{
    SetFieldInt(2116, reason & 0x7F);
    SetPosition(65, 57);
}

void GoToPage6601() { SetPosition(66, 1); }

}  // namespace dulo
