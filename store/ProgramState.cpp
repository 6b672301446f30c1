/*
 * Defines the program-wide interview state and two lists of reset callbacks, one for the return
 * session and one for the lodgment. Registering appends a callback under a new id and returns a
 * handle. The handle's destructor or Remove erases that id. Running a list calls each callback in
 * registration order, and the return-session run is followed by the lodgment run.
 */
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
struct Registered {
    long id;
    std::function<void()> reset;
};
// List numbers; any number other than kLodgmentResets selects the return list.
constexpr int kReturnResets = 1;
constexpr int kLodgmentResets = 2;

std::vector<Registered> &listOf(int list)
{
    static std::vector<Registered> returnResets;
    static std::vector<Registered> lodgmentResets;
    return list == kLodgmentResets ? lodgmentResets : returnResets;
}

TResetRegistration Register(int list, std::function<void()> reset)
{
    // Ids start at 1, so an id of 0 marks a handle that holds nothing.
    static long lastId = 0;
    listOf(list).push_back({++lastId, std::move(reset)});
    return TResetRegistration(list, lastId);
}

void RunAll(int list)
{
    // A copy: a reset may register or remove others while they run.
    const std::vector<Registered> snapshot = listOf(list);
    for (const Registered &r : snapshot)
        r.reset();
}
}  // namespace

TResetRegistration &TResetRegistration::operator=(TResetRegistration &&other) noexcept
{
    if (this != &other) {
        // The handle drops its own registration before taking over the other's.
        Remove();
        list_ = other.list_;
        id_ = other.id_;
        // The moved-from handle gets id 0, so its destructor removes nothing.
        other.id_ = 0;
    }
    return *this;
}

void TResetRegistration::Remove()
{
    if (id_ == 0)
        return;
    auto &l = listOf(list_);
    std::erase_if(l, [this](const Registered &r) { return r.id == id_; });
    id_ = 0;
}

TResetRegistration RegisterReturnSessionReset(std::function<void()> reset)
{
    return Register(kReturnResets, std::move(reset));
}

void RunReturnSessionResets()
{
    RunAll(kReturnResets);
    // Each return-session reset also empties the lodgment values.
    ClearLodgmentGlobals();
}

TResetRegistration RegisterLodgmentSessionReset(std::function<void()> reset)
{
    return Register(kLodgmentResets, std::move(reset));
}

void ClearLodgmentGlobals() { RunAll(kLodgmentResets); }

}  // namespace dulo
