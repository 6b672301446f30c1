#pragma once
// The self-education claim as the category screens work it out, and the
// program-wide flags of the categories the user chose. The store's recompute
// keeps its own rule (it reads whether category A holds an amount).

namespace dulo {

// Categories A to E, 1 to 5.
enum TSelfEducationCategory { kCategoryA = 1, kCategoryB, kCategoryC, kCategoryD, kCategoryE };

// The claim: the first 250 dollars of the general expenses (A) are not
// deductible, less what categories C, D and E already make up of them. E
// itself is never claimed. Without A chosen the claim is B + C + D.
long double SelfEducationClaim(bool categoryAChosen, long double a, long double b, long double c, long double d,
                               long double e);

// The flag of a category (kept while the program runs, not saved). E's flag
// always follows A's.
bool SelfEducationCategoryChosen(int category);
void SetSelfEducationCategoryChosen(int category, bool chosen);
void ClearSelfEducationCategoryFlags();

// Field 86 from the category totals 565 to 573 and the A flag.
void SelfEducationClaimTotal();

// Empties the table and total of a category (fields 562 + 2k and 563 + 2k)
// and takes its screen's review mark away.
void ClearSelfEducationCategory(int category);

}  // namespace dulo
