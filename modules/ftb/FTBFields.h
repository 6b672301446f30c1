#pragma once
// What the family module's store has beyond the shell's: the blank-date
// test its screens use and its review-manager routines.
#include <QString>

namespace dulo::ftb {

// True when the first 10 characters are blank or the empty date mask
// "  /  /    "; whether the rest is a valid date is not looked at.
bool DateTextIsEmpty(const QString &text);

// Registers the claim's entry screen for review.
void RegisterFTBReviewScreen();
bool FTBLookupNeedsReview(const QString &name);
// Clears a pending lookup review and marks the data changed; nothing when
// none is pending.
void ClearLookupReviewMark(const QString &name);
inline bool DebugReportsEnabled() { return false; }

inline const QString kSpouseLookup = QStringLiteral("FTB.SpouseDetails");
inline const QString kDependantLookup = QStringLiteral("FTB.DependantDetails");

}  // namespace dulo::ftb
