#pragma once
// Program-wide state of the interview that the store, the saved return file
// and the frame share.
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace dulo {

// The position the interview frame shows next; page index = section*100+screen.
struct TInterviewPosition {
    int32_t section = 0;
    int32_t screen = 0;
    int32_t pageIndex() const { return section * 100 + screen; }
};
extern TInterviewPosition InterviewPosition;

// The page index of the question screen being shown.
extern int32_t ShownPageIndex;

// Visited page indexes, oldest first; Back walks it, the saved file keeps it.
extern QList<int32_t> InterviewHistory;

// Full path of the open return file; empty when none.
extern QString CurrentReturnFileName;

// The tax file number typed on the welcome screens before an open.
extern QString TypedTaxFileNumber;

// True while the store holds a return read from or saved to a file.
extern bool ReturnLoaded;

// Set by the roll-over screens while they read last year's return.
extern bool RollOverMode;

// Vision-impaired mode (command-line switch /V).
extern bool VisionImpairedMode;

// The page the lodgment verification screens return to after they showed
// the postal address page for a correction.
extern int32_t VerificationReturnPage;

// A registered reset, removed again when its handle is destroyed: state
// that lives as long as the program keeps the handle in a static, anything
// shorter-lived (a test's counter) keeps it no longer than itself.
class TResetRegistration {
public:
    TResetRegistration() = default;
    TResetRegistration(int list, long id) : list_(list), id_(id) {}
    TResetRegistration(TResetRegistration &&other) noexcept : list_(other.list_), id_(other.id_) { other.id_ = 0; }
    TResetRegistration &operator=(TResetRegistration &&other) noexcept;
    TResetRegistration(const TResetRegistration &) = delete;
    TResetRegistration &operator=(const TResetRegistration &) = delete;
    ~TResetRegistration() { Remove(); }
    // Unregisters now (nothing when already removed).
    void Remove();

private:
    int list_ = 0;
    long id_ = 0;
};

// Per-return state that question screens keep program-wide registers a reset
// here; ResetReturnSession runs every registered reset.
[[nodiscard]] TResetRegistration RegisterReturnSessionReset(std::function<void()> reset);
void RunReturnSessionResets();

// Empties the values kept for the lodgment under way (store/LodgmentRoutines.h).
void ClearLodgmentGlobals();

}  // namespace dulo
