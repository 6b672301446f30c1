#pragma once
// The date rules of the claim: whether a dependant counts as a qualifying
// child on a day (age, study, income, care, residency, absences, overseas
// periods, death), the dependant's adjusted taxable income, the days
// overseas since 1 July 2004, and the removal of all claim data. Everything
// reads the store and changes nothing, except DeleteAllFTBData.
#include "calc/FTBPeriods.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

namespace dulo {
class TFTBDependantWalks;
}

namespace dulo::ftb {

// The engine's limit: the module and the program test a dependant's income
// against the one figure.
inline constexpr long double kDependantIncomeLimit = kFTBDependantIncomeLimit;
inline constexpr int kLowestCarePercentage = 10;

// Asks before it clears every claim field and worksheet list holding data
// (and empties the history); true when cleared or nothing was there. Field
// 2328 is cleared in every case.
bool DeleteAllFTBData();
extern const char *const kDeleteAllQuestion;
extern const char *const kDeleteAllCaption;

long double AdjustedTaxableIncome(long double taxableIncome, long double fringeBenefits, long double taxFreePensions,
                                  long double targetForeignIncome, long double netRentalLosses,
                                  long double maintenanceExpenditure);
// A dependant's amount field in cents, 0 when absent.
long double DependantAmount(int index, int field);
long double DependantAdjustedTaxableIncome(int index);
// Whether the income test applies at an age: under 5 no; 5-15 only when not
// studying; 16-25 yes; from 26 no.
bool DependantIncomeRequired(int age, bool studying);
// The days strictly between leaving (not before 1 July 2004) and returning.
int OverseasDaysSince2004(const QDate &returnDate, const QDate &departureDate);

// One row of an overseas table: the departure and the return (invalid when
// empty).
struct TOverseasPeriod {
    QDate departure;
    QDate ret;
};
std::vector<TOverseasPeriod> OverseasPeriods(const QStringList &periods);

// The three-year overseas rule over a dependant's overseas table (departure,
// return pairs) on a day.
bool OverseasTooLongAt(const QStringList &periods, const QDate &day);
bool OverseasTooLongAt(const std::vector<TOverseasPeriod> &rows, const QDate &day);

// One dependant read once, for tests over many days.
class TDependantRules {
public:
    explicit TDependantRules(int index);
    ~TDependantRules();

    int CarePercentageAt(const QDate &day) const;
    bool DiedBefore(const QDate &day) const;
    bool PassesAgeStudyIncomeTest(const QDate &day) const;
    bool IsQualifyingDependant(const QDate &day) const;
    // Whether the dependant qualifies on some day of the income year.
    bool QualifiesInTheYear() const;

private:
    int index_;
    std::unique_ptr<TFTBDependantWalks> walks_;
    std::vector<TOverseasPeriod> overseas_;
};

int CarePercentageAt(int index, const QDate &day);
bool DiedBefore(int index, const QDate &day);
bool PassesAgeStudyIncomeTest(int index, const QDate &day);
bool IsQualifyingDependant(int index, const QDate &day);

}  // namespace dulo::ftb
