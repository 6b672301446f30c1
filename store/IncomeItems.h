#pragma once
// Income item computations: the income grids and per-payment worksheets of
// the return turned into the item fields that the lodgment, the printed
// return and the estimate read.
#include <QDate>

namespace dulo {

void SalaryTableToPayerSlots();      // list 404 -> 40..54, 58, 60, 1435
void AllowancesGridTotals();         // list 405 -> 55, 56
void GovernmentPaymentsTotals();     // lists 401, 402 -> 64..67
void InterestGridTotals();           // list 409 -> 73, 74
void DividendsGridTotals();          // list 508 -> 75..78
void DividendTotalsInDollars();      // list 508 -> 75..78, 445
void ReportableFringeBenefitsTotal(); // list 403 -> 126
void AttributedPSIGridTotals();      // list 102 -> 385, 386
void ETPTotals();                    // worksheets 1684 -> 63, 599, 2412..2416
void SuperIncomeStreamTotals();      // worksheets 1675, 1680 -> 70, 71, 2411, 2417, 2418, 2424, 2436, list 408
void SuperLumpSumTotals();           // worksheets 1682 -> 2419..2425, 2442, 2443
void OtherIncomeCategoryTotals();    // other income categories 1 and 2
void BuildPaymentSummaryList();      // lists 102, 466, 592 -> list 600

// True when any foreign income field the foreign income summary reads holds
// data (the credit classes, the income fields, exempt employment and gifts).
bool HasForeignIncomeData();

// True when the taxpayer is not yet 60 on the date.
bool UnderSixtyOn(const QDate &date);

}  // namespace dulo
