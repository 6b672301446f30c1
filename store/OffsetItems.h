#pragma once
// Tax offset and Medicare computations that the return itself carries: the
// dependant offsets and their code, the zone or overseas forces offset, the
// senior offset eligibility test, the mature age worker and entrepreneurs
// offsets, the superannuation income stream offset total, the Medicare levy
// surcharge days, the private health insurance rebate and policy lists.

#include "store/CoverPeriods.h"

#include <QString>
#include <QStringList>

namespace dulo {

// Writes 855, 854, 891, 892, 101; returns the relevant rebate amount.
long double ZoneRelevantRebateAmount();
void ZoneOffsetCalc();                  // 857, 858, 859, 220
void DependantOffsets();                // 469, 473, 477, 99, 273, 97
void DependantOffsetCode();             // 100, 97
bool SeniorOffsetIncomeTest();
void MedicareSurchargeDaysLiable();     // 811, 812, 814
void MedicareSurchargeDaysNotLiable();  // 117, 118, 119/120, 924/925

// The days of the year liable to the surcharge by the income thresholds,
// the one test of both the estimate and item M2: the surcharge income (with
// the spouse's, for the days with a spouse) above the surcharge threshold for
// the dependent children (those of item M1 while M2 is unanswered), counted
// day by day and leaving out the days any of the cover periods covers. None
// for a taxpayer not answering Yes to residency or with a taxable income at
// or below the low-income threshold; days of full levy exemption are not
// liable. Reads the return only.
struct TSurchargeDaysLiable {
    int withSpouse = 0;
    int withoutSpouse = 0;
    int total() const { return withSpouse + withoutSpouse; }
};
TSurchargeDaysLiable SurchargeDaysAboveThreshold(long double lowIncome, const QList<TDateClass> &cover = {});

void PrivateHealthInsuranceTotals();    // lists 973, 974; 910..918, 523..528

// The cells of a row of the T5 policies (list 813), in their order: the
// cover period, the type of cover, the insurer and membership, the amounts
// of the statement, the share claimed, the rebate worked out and the other
// insurer's details.
namespace rebate_cell {
constexpr int kStart = 0, kEnd = 1, kCover = 2, kInsurer = 3, kMember = 4, kG = 5, kGross = 6, kMedicare = 7,
              kReduction = 8, kPhiis = 9, kShare = 10, kRebate = 11, kOther = 12;
constexpr int kColumns = 13;
}  // namespace rebate_cell

// The private health insurance rebate of one row of the T5 policies (list
// 813): the rebate and its cell text (empty when none), and the incentive
// scheme amount when the yearly cap for the cover cuts it.
struct THealthInsuranceRebateRow {
    long double rebate = 0;
    QString rebateText;
    bool phiisCapped = false;
    QString phiisText;
};
THealthInsuranceRebateRow HealthInsuranceRebateOfRow(const QStringList &row);
// Field 106 := the sum of the rows' rebates in whole dollars; cleared at 0.
void StoreHealthInsuranceRebateTotal(long double sumOfRows);
// Every row of list 813 worked out again (its rebate cell, a capped
// incentive scheme amount) and the total into field 106; nothing without
// policies.
void PrivateHealthInsuranceRebate();
void SuperIncomeStreamOffsetTotal();    // 109
void MatureAgeWorkerOffset();           // 2037, 2051, 2055, 2069

struct TNetIncomeFromWorking {
    long double net = 0;        // whole dollars
    long double business = 0;   // the business part
    bool businessFlag = false;  // some business or investment item has data
    bool anyData = false;       // the business flag, or some employment item has data
};
TNetIncomeFromWorking NetIncomeFromWorking();

void EntrepreneursOffsetTotals();       // column 4 of list 2114, 2115
long double EntrepreneursOffsetRow(long double share, long double turnover);

// Rounds up to the cent when the third decimal is not 0 (12.341 -> 12.35,
// 12.3401 -> 12.34); worked on whole ten-thousandths.
long double RoundUpToCent(long double x);

}  // namespace dulo
