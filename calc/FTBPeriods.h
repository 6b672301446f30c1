#pragma once
// The family benefit engine: day by day over the income year it decides
// whether the claimant's family circumstances count, which spouse the
// claimant had, which dependants qualify (care code and care percentage) and
// which maintenance payer paid whom how much. It reads fields and saved
// worksheets only and writes nothing; the claim forms write its results.
//
// Worksheet kinds read: 19 spouses, 22 dependants (index = number - 1).
#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace dulo {

struct TDependantPeriod {
    int dependantNumber = 0;   // worksheet index + 1
    QString dependantName;
    QDate fromDate;
    QDate toDate;
    QString careCode;          // "", "S", "B" or "SB"
    int carePercent = 0;
};

struct TFamilyProfile {
    int spouseNumber = 0;      // spouse worksheet index + 1; 0 for none
    QString spouseName;        // "No Spouse" when none
    QDate fromDate;
    QDate toDate;
    int agreedPercent = 100;
    std::vector<TDependantPeriod> dependantPeriods;
};
using TAllFamilyProfiles = std::vector<TFamilyProfile>;

struct TPayerPeriod {
    int payerNumber = 0;
    int recipientNumber = 0;   // 0 the claimant, n the spouse of worksheet n
    QDate fromDate;
    QDate toDate;
    long double amount = 0;
};
using TPayersArray = std::vector<TPayerPeriod>;

struct TTally {
    int dependantNumber = 0;
    int count = 0;
};
using TTallyarray = std::vector<TTally>;

enum class TFTBPurpose { Maintenance, Profile };

// The income year's first and last day.
QDate FTBYearStart();
QDate FTBYearEnd();

// The payer bookkeeping of the renumbering covers this many periods and
// recipient numbers up to kFTBMaxRecipient.
constexpr int kFTBMaxPayerPeriods = 256;
constexpr int kFTBMaxRecipient = 255;

void BuildFamilyProfiles(TAllFamilyProfiles &profiles);
// When set, each dependant's day is matched against all the periods of its
// profile (the plain search, kept so that tests can compare the two).
extern bool PlainProfilePeriodSearch;
void BuildPayerPeriods(TPayersArray &payers);

int SpouseOnDate(const QDate &x);
bool PassesFamilyCircumstanceTest(TFTBPurpose purpose, const QDate &x);
bool IsQualifyingDependantOn(int dependantIndex, TFTBPurpose purpose, const QDate &x);
int AgreedPercentageOn(const QDate &x);
int SharedCarePercentOn(int dependantIndex, const QDate &x);
QDate DependantDeathDate(int dependantIndex);
int RecipientNumber(const QString &name);
int FirstSpouseIndexOfName(const QString &name);
int SpouseIndexOfName(const QString &name);

// The dependant's adjusted taxable income and the income test on a day.
long double DependantAdjustedTaxableIncome(int dependantIndex);
bool DependantPassesIncomeTest(int dependantIndex, const QDate &x);
constexpr long double kFTBDependantIncomeLimit = 11929.0L;

// 0.535 of the fringe benefits plus taxable income, tax free pensions, target
// foreign income and net rental losses, less maintenance expenditure.
long double AdjustedTaxableIncome(long double taxableIncome, long double fringeBenefits, long double taxFreePensions,
                                  long double targetForeignIncome, long double netRentalLosses,
                                  long double maintenanceExpenditure);

// The walks of the dependant test over one reading of the dependant
// worksheets (a scan over many days reads them once). Indexes are worksheet
// numbers - 1; an unknown index or invalid day answers false (for the
// absence start: 1 January 3000).
class TFTBDependantWalks {
public:
    TFTBDependantWalks();
    ~TFTBDependantWalks();
    TFTBDependantWalks(const TFTBDependantWalks &) = delete;
    TFTBDependantWalks &operator=(const TFTBDependantWalks &) = delete;

    int Count() const;
    // The status of an initial-circumstance field (715, 728, 730, 731, 1104)
    // on a day: held at the start when its code is not 1, then the latest
    // start row on or before the day or end row before it wins.
    bool InStatusAt(int index, int statusField, const QString &startText, const QDate &day,
                    const QString &endText) const;
    bool InFullTimeStudyAt(int index, const QDate &day) const;
    QDate AbsenceStartDate(int index, const QDate &day) const;
    bool DepartedPermanentlyBefore(int index, const QDate &day) const;
    // As SharedCarePercentOn, DependantDeathDate and
    // DependantAdjustedTaxableIncome; the date of birth (invalid when none).
    int SharedCarePercentOn(int index, const QDate &day) const;
    QDate DeathDate(int index) const;
    long double AdjustedTaxableIncome(int index) const;
    QDate DateOfBirth(int index) const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// The same walks, each reading the worksheets afresh.
bool InStatusAt(int dependantIndex, int statusField, const QString &startText, const QDate &day,
                const QString &endText);
bool InFullTimeStudyAt(int dependantIndex, const QDate &day);
QDate AbsenceStartDate(int dependantIndex, const QDate &day);
bool DepartedPermanentlyBefore(int dependantIndex, const QDate &day);

// Indexes of the dependant worksheets whose holder was under 16 on
// 1 July 2007; rebuilt by each payer run (and by this call).
const std::vector<int> &DependantsUnder16();

}  // namespace dulo
