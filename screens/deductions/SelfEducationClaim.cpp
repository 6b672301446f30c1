#include "screens/deductions/SelfEducationClaim.h"

#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QString>

namespace dulo {

namespace {

constexpr long double kUndeductedPart = 250;
const char *const kCategoryScreens[5] = {"TQ24_05", "TQ24_06", "TQ24_07", "TQ24_08", "TQ24_09"};

bool ValidCategory(int category) { return category >= kCategoryA && category <= kCategoryE; }

}  // namespace

long double SelfEducationClaim(bool categoryAChosen, long double a, long double b, long double c, long double d,
                               long double e)
{
    if (!categoryAChosen)
        return b + c + d;
    const long double s = c + d + e;
    if (s >= kUndeductedPart)
        return a + b + c + d;
    long double reduced = a - (kUndeductedPart - s);
    if (reduced < 0)
        reduced = 0;
    return reduced + b + c + d;
}

bool SelfEducationCategoryChosen(int category)
{
    return ValidCategory(category) && D4ScreenFlags[category - 1];
}

void SetSelfEducationCategoryChosen(int category, bool chosen)
{
    if (!ValidCategory(category))
        return;
    D4ScreenFlags[category - 1] = chosen;
    D4ScreenFlags[kCategoryE - 1] = D4ScreenFlags[kCategoryA - 1];
}

void ClearSelfEducationCategoryFlags() { D4ScreenFlags.fill(false); }

void SelfEducationClaimTotal()
{
    SetFieldVal(86, SelfEducationClaim(SelfEducationCategoryChosen(kCategoryA), GetFieldVal(565, false),
                                       GetFieldVal(567, false), GetFieldVal(569, false), GetFieldVal(571, false),
                                       GetFieldVal(573, false)));
}

void ClearSelfEducationCategory(int category)
{
    if (!ValidCategory(category))
        return;
    ClearField(562 + 2 * category);
    ClearField(563 + 2 * category);
    ClearReviewMark(QString::fromLatin1(kCategoryScreens[category - 1]));
}

}  // namespace dulo
