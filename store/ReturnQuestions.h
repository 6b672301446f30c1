#pragma once
// The return's questions, item by item: the first screen of each, whether
// the user answered anything for it, and its status in the summary.
#include <QString>

namespace dulo {

// The names are also the question identifiers of the screen configuration.
enum class TTaxQuestion : int {
    salary, allowances, lumpsums, termination, governmentAllowances, pensions, otherpensions, superlumpsum,
    attributedpsi, fringebenefit, interest, dividends, funds, partnerships, trusts, psi, business, businessloss,
    farm, cgt, foreignent, foreignsource, rent, bonuses, fmis, spi, other, car, travel, clothing, selfeducation,
    otherexpenses, pool, divdeducts, donations, deductibleupp, managingtax, film, deductibleuppforeign,
    supercontribution, projectpool, forestry, otherdeducts, losses, spouseorkid, senior, pensioner, annuity,
    healthinsurance, bbonus, spousesuper, forces, medical, parent, landcare, matureage, entrepreneurs,
    otheroffsets, earlypayments, under18, parttaxfree, familytrust, m1, m2, y22Category2, y22Category1,
    partnershipsAndTrusts,
};
constexpr int kTaxQuestionCount = 67;

// Status values of TaxQuestionStatus.
constexpr int kQuestionNothingEntered = 0;
constexpr int kQuestionNeedsReview = 1;
constexpr int kQuestionHasData = 2;

// The class name of the question's first screen; empty for the questions
// without a screen of their own.
QString TaxQuestionScreenClass(TTaxQuestion question);
// The enumeration name ("interest").
QString TaxQuestionName(TTaxQuestion question);
// The ordinal of a question name (letter case ignored); -1 for any other
// text.
int StrToTaxQuestion(const QString &name);

// Whether anything was answered for the question; false for an ordinal
// outside the enumeration (so StrToTaxQuestion's -1 gives false).
bool TaxQuestionHasData(int question);
inline bool TaxQuestionHasData(TTaxQuestion question) { return TaxQuestionHasData(static_cast<int>(question)); }
// 1 needs review, 2 has data, 0 nothing entered.
int TaxQuestionStatus(TTaxQuestion question);

// True when a question of the deductions item of the screen configuration
// (its summary sections aside) has data.
bool AnyDeductionHasData();
bool LowValuePoolMarked();
bool LossesTableHasAmounts();

}  // namespace dulo
