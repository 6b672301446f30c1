#pragma once
// The baby bonus of the claim worksheet (kind 18) loaded in the
// current-worksheet fields: eligible days in the 2007-08 income year, the
// claim period the screens show, and the amount.
#include <QDate>
#include <QString>

namespace dulo {

// The whole calculation; stores the whole-dollar amount in field 1470 and
// returns it (0 when no amount is worked out).
long double CalcBB();

// The amount for D eligible days from the base-year income B, the base-year
// tax T and the current income I.
long double SimpleBBCalc(int days, long double baseIncome, long double baseTax, long double income);

// Eligible days; -1 without a start date. Keeps field 718 in step.
int GetEligibleDays();
// Extra days for a child who is exactly five on 30 June 2008.
int CheckAge5EventYearDays();

QDate GetClaimPeriodStart(const QDate &dateOfBirth);
QDate GetClaimPeriodEnd(const QDate &dateOfBirth);
// The day before the fifth birthday when that is before 30 June 2008, else
// 30 June 2008.
QDate GetEligibilityEndDate(const QDate &dateOfBirth);

bool IsChildDeceasedUnderFive();
bool IsChildFiveYearsOld();
bool IsDateOfChildEventDefined(QDate &date);
int GetEventIncomeYear();
int IncomeYearOfDate(const QDate &date);
bool IsBaseYearDefined(int &year);
bool SpouseTransferredEligibilityInTheirBaseYear();

// "You" below the first spouse screen, else "Your spouse"; swapped on request.
QString GetClaimantWord(int screen, int firstSpouseScreen, bool swap);

}  // namespace dulo
