#include "store/ProgramState.h"

#include "store/LodgmentRoutines.h"

#include <vector>

namespace dulo {

TInterviewPosition InterviewPosition;
int32_t ShownPageIndex = 0;
QList<int32_t> InterviewHistory;
QString CurrentReturnFileName;
QString TypedTaxFileNumber;
bool ReturnLoaded = false;
bool RollOverMode = false;
bool VisionImpairedMode = false;
int32_t VerificationReturnPage = 0;

namespace {
std::vector<std::function<void()>> &resets()
{
    static std::vector<std::function<void()>> r;
    return r;
}

std::vector<std::function<void()>> &lodgmentResets()
{
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void RegisterReturnSessionReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void RunReturnSessionResets()
{
    for (auto &r : resets())
        r();
    ClearLodgmentGlobals();
}

void RegisterLodgmentSessionReset(std::function<void()> reset) { lodgmentResets().push_back(std::move(reset)); }

void ClearLodgmentGlobals()
{
    for (auto &r : lodgmentResets())
        r();
}


}  // namespace dulo
