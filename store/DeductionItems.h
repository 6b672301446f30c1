#pragma once
// Deduction item computations: the deduction grids of the return totalled
// into the deduction items, with the code of the car expense method claimed
// and the clearing of code fields whose amount is gone.

namespace dulo {

void CarCentsPerKmTotal();            // list 554 -> 555
void CarTwelvePercentTotal();         // list 556 -> 557
void CarOneThirdTotal();              // list 558 -> 559
void CarLogbookTotal();               // list 560 -> 561
void CarExpenseClaim();               // 555, 557, 559, 561, 562 -> 81, 82

// Two-column grid totals (column 1 of each row, rounded).
void TravelExpensesTotal();           // list 449 -> 83
void ClothingExpensesTotal();         // list 450 -> 84
void SelfEducationGeneralTotal();     // list 564 -> 565
void SelfEducationDeclineTotal();     // list 566 -> 567
void SelfEducationRepairsTotal();     // list 568 -> 569
void SelfEducationCarTotal();         // list 570 -> 571
void SelfEducationNotAllowableTotal(); // list 572 -> 573
void InterestDividendDeductionsTotal(); // list 830 -> 89

void OtherWorkExpensesTotal();        // 951 and list 453 -> 591
void SelfEducationTotal();            // 565, 567, 569, 571, 573 -> 86
void OtherDeductionsByCode();         // list 462 -> 215, 217, 2053, 2061..2064
void MedicalExpensesTotal();          // list 500 -> 221
void ClearOrphanCodeFields();

}  // namespace dulo
