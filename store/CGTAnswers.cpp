/*
 * Keeps the capital gains check boxes and totals in step. TNullableBoolean writes a yes/no pair of
 * fields, and CGTAnswer is one shared pair over 2449 and 2427. UpdateCGTFields rederives flags
 * 170/171 from 1584 and 1585, then net gain 174 and total 169. The clearing routines empty fields
 * before calling it. The GoTo routines only set the interview section and screen.
 */
#include "store/CGTAnswers.h"

#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Rounding.h"

namespace dulo {

TNullableBoolean::TNullableBoolean(int32_t trueField, int32_t falseField) : trueField_(trueField), falseField_(falseField) {}

void TNullableBoolean::SetTrue()
{
    // Every setter writes both fields, so through this class the pair never has both boxes
    // checked.
    SetFieldChecked(trueField_);
    SetFieldUnchecked(falseField_);
}

void TNullableBoolean::SetFalse()
{
    SetFieldUnchecked(trueField_);
    SetFieldChecked(falseField_);
}

void TNullableBoolean::SetNull()
{
    SetFieldUnchecked(trueField_);
    SetFieldUnchecked(falseField_);
}

// Both checked or both unchecked read as not false.
bool TNullableBoolean::IsFalse() const { return FieldChecked(falseField_) && !FieldChecked(trueField_); }

TNullableBoolean &CGTAnswer()
{
    // Built on first call; it holds only field numbers, while the answer itself lives in the
    // fields.
    static TNullableBoolean answer(2449, 2427);
    return answer;
}

bool HasCGTEvent() { return FieldChecked(170); }

void SetCGTEventAnswer(bool yes)
{
    if (yes)
        SetFieldChecked(1585);
    else
        SetFieldUnchecked(1585);
    UpdateCGTEventFlags();
}

void UpdateCGTEventFlags()
{
    // With 1585 checked the answer is left as is; 1584 alone sets it true; neither sets 170 off,
    // 171 on and unsets the answer.
    if (FieldChecked(1585) || FieldChecked(1584)) {
        SetFieldChecked(170);
        SetFieldUnchecked(171);
        if (!FieldChecked(1585))
            CGTAnswer().SetTrue();
    } else {
        SetFieldUnchecked(170);
        SetFieldChecked(171);
        CGTAnswer().SetNull();
    }
}

void UpdateNetCapitalGain()
{
    // The sum is rounded to an integer count of ten-thousandths: 12.5 + 0.25 gives 127500, stored
    // as 12.75.
    long long n = ToTenThousandths(GetFieldVal(1557) + GetFieldVal(1578));
    if (n == 0 && (FieldIsNoValue(1557, false) || FieldIsNoValue(1578, false)))
        n = 11;   // an entered zero in either part keeps the entered-zero marker
    SetFieldVal(174, static_cast<long double>(n) / 10000);
}

void UpdateTotalCapitalGains() { SetFieldVal(169, GetFieldVal(1558) + GetFieldVal(1579)); }

void UpdateCGTFields()
{
    UpdateCGTEventFlags();
    UpdateNetCapitalGain();
    UpdateTotalCapitalGains();
}

void ClearManualCGT()
{
    ClearField(1585);
    ClearField(1578);
    ClearField(1579);
    UpdateCGTFields();
}

void DeleteCGTData()
{
    // The answer is unset only when ConfirmClearFields returns true for the manual fields.
    if (AnyFieldNotEmpty({1585, 1578, 1579})) {
        if (ConfirmClearFields({1585, 1578, 1579}, true))
            CGTAnswer().SetNull();
    }
    ConfirmClearFields({801, 802, 803, 919, 920, 921, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211,
                        1212, 1213, 1215, 1220},
                       true);
    UpdateCGTFields();
    // When both recomputed totals read zero, the flags and totals are emptied rather than left at
    // zero.
    if (GetFieldVal(174, false) == 0 && GetFieldVal(169, false) == 0) {
        ClearField(170);
        ClearField(171);
        ClearField(174);
        ClearField(169);
    }
    // Unchecks 1585 and rederives the flags once more after the clearing.
    SetCGTEventAnswer(false);
}

namespace {
// Section 21, screen 21 is page 2121, where the program shows the unapplied losses question.
void SetPosition(int32_t section, int32_t screen)
{
    InterviewPosition.section = section;
    InterviewPosition.screen = screen;
}
}  // namespace

void GoToCGTModule() { SetPosition(20, 4); }
void GoToCGTHelpMeDecide() { SetPosition(20, 2); }
void GoToCGTFMISRelated() { SetPosition(21, 20); }
void GoToCGTUnappliedLosses() { SetPosition(21, 21); }
void GoToCGTCalculatedGain() { SetPosition(21, 22); }

}  // namespace dulo
