#pragma once
// The yes/no answers and the two totals of the capital gains item, kept
// consistent between the manual path of the program's screens and the
// capital gains module, and the interview positions of its screens.
#include <cstdint>

namespace dulo {

// A yes/no answer that may be unset, held in two check-box fields.
class TNullableBoolean {
public:
    TNullableBoolean(int32_t trueField, int32_t falseField);
    void SetTrue();
    void SetFalse();
    void SetNull();
    bool IsFalse() const;
    int32_t TrueField() const { return trueField_; }
    int32_t FalseField() const { return falseField_; }

private:
    int32_t trueField_;
    int32_t falseField_;
};

// The capital gains answer over fields 2449 (true) and 2427 (false).
TNullableBoolean &CGTAnswer();

bool HasCGTEvent();
void SetCGTEventAnswer(bool yes);
void UpdateCGTEventFlags();
void UpdateNetCapitalGain();
void UpdateTotalCapitalGains();
void UpdateCGTFields();
void ClearManualCGT();
void DeleteCGTData();

void GoToCGTModule();
void GoToCGTHelpMeDecide();
void GoToCGTFMISRelated();
void GoToCGTUnappliedLosses();
void GoToCGTCalculatedGain();

}  // namespace dulo
