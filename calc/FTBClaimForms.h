#pragma once
// Writes the family benefit engine's results into the return: the payer
// lists and totals of the claimant and each spouse, the family profile
// worksheets, the fields that lay the printed claim form out, the
// additional-information worksheets for rows that do not fit on the form,
// and the removal of all family benefit answers.
//
// Worksheet kinds: 19 spouses, 20 claimant, 22 dependants, 26 family
// profiles, 27 additional information, 1333 return-to-work periods,
// 1348 return-to-work form pages.
#include <QString>
#include <QStringList>

namespace dulo {

// One return-to-work period as read from a saved worksheet of kind 1333.
struct TReturnToWorkPeriod {
    int periodNumber = 0;
    int dependantNumber = 0;
    QString dateStopped;
    QString dateReturned;
    QString code;   // "A" or "E"
    int spouseNumber = 0;
    QStringList otherIncomeDates;
    QString firstStart, firstStop, secondStart, secondStop;
};
TReturnToWorkPeriod ReadReturnToWorkPeriod(int index);

// Payer lists, family profile worksheets and the claimant worksheet; run on
// every show of the last section and around the print conversion.
bool UpdateFTBPayerLists();

// The printing layout of the claim (only when a claimant worksheet exists).
void PrepareFTBClaimForms();

// Additional-information schedules; each replaces the worksheets of kind 27.
void BuildFTBActionTestAI();
void BuildFTBPeriodsOverseasAI();
void BuildFTBIncomeRelevantAI();
void BuildFTBOtherIncomeAI();

// "Field 8 field 7 (TFN: field 1)  (DOB: field 27)".
QString FTBTaxpayerLabel();

// Removes every family benefit answer after asking; true when removed or
// there was nothing to remove.
bool DeleteAllFTBData();

}  // namespace dulo
