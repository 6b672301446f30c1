#pragma once
// Income tax rate scales of the income years 2002 to 2008 (a year is named
// by the calendar year in which it ends). Each year has four scales:
// resident adult, resident minor, non-resident adult and non-resident minor.
#include <memory>
#include <stdexcept>
#include <vector>

namespace dulo {

// A year outside the table.
class ERangeError : public std::range_error {
public:
    using std::range_error::range_error;
};

// One bracket: the tax on all income up to its lower threshold, the rate on
// income above it, and the highest income that falls in it.
struct TTaxBracket {
    TTaxBracket(double upperThreshold, double baseAmount, double rate)
        : baseAmount(baseAmount), rate(rate), upperThreshold(upperThreshold) {}
    double baseAmount;
    double rate;
    double upperThreshold;
};

// Stands for "no upper limit" on the open top bracket.
constexpr double kOpenTopThreshold = 1.7E308;

// One rate scale. Index 0 is an all-zero bracket that serves as the bracket
// before the first real one.
class TTaxBrackets {
public:
    TTaxBrackets(std::initializer_list<TTaxBracket> brackets, double ownThreshold, double ownRate);
    virtual ~TTaxBrackets() = default;
    virtual double TaxOn(double income, double reducedThreshold) const;

    int BracketCount() const { return static_cast<int>(brackets_.size()); }
    const TTaxBracket &Bracket(int index) const { return brackets_[static_cast<size_t>(index)]; }
    // The first bracket (from index 1) whose upper threshold is at least x;
    // the last bracket when none is.
    int BracketIndexFor(long double x) const;

protected:
    long double PlainTax(long double x) const;
    std::vector<TTaxBracket> brackets_;
    double ownThreshold_;
    double ownRate_;
};

// The resident adult scale: income between a part-year tax-free threshold
// and the full threshold is taxed at the scale's own rate.
class TResidentNonMinorTaxBrackets : public TTaxBrackets {
public:
    using TTaxBrackets::TTaxBrackets;
    double TaxOn(double income, double reducedThreshold) const override;
};

class TNonResidentTaxBrackets : public TTaxBrackets {
public:
    using TTaxBrackets::TTaxBrackets;
};

// The four scales of one income year (not owned).
class TTaxCalculator {
public:
    TTaxCalculator(const TTaxBrackets *residentAdult, const TTaxBrackets *residentMinor,
                   const TTaxBrackets *nonResident, const TTaxBrackets *nonResidentMinor)
        : scales_{residentAdult, residentMinor, nonResident, nonResidentMinor} {}
    const TTaxBrackets &Scale(bool resident, bool minor) const
    {
        return *scales_[(resident ? 0 : 2) + (minor ? 1 : 0)];
    }

private:
    const TTaxBrackets *scales_[4];
};

// Builds the scales once; later calls do nothing.
void BuildRateScales();

// The calculator of an income year; ERangeError outside 2002..2008.
const TTaxCalculator &RateScalesForYear(int year);

// The income tax on an income by the scales of the year. The reduced
// threshold matters only to the resident adult scale; pass 6000 when the
// threshold is not reduced.
double TaxOnIncomeForYear(int year, bool resident, bool minor, double income, double reducedThreshold);

}  // namespace dulo
