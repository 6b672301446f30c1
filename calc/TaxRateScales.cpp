/*
 * Builds the income tax rate scales for 2002 to 2008 on first use and keeps them in a static table
 * of per-year calculators. A tax query picks the year's calculator, then one of its four scales by
 * residency and minor status, then calls that scale's TaxOn. A bracket's tax is its base amount
 * plus its rate on income above the previous bracket's upper threshold. The resident adult scale
 * also taxes income between a reduced threshold and its own full threshold at its own rate.
 */
#include "calc/TaxRateScales.h"

#include <QString>

#include <array>
#include <cmath>

namespace dulo {

TTaxBrackets::TTaxBrackets(std::initializer_list<TTaxBracket> brackets, double ownThreshold, double ownRate)
    : ownThreshold_(ownThreshold), ownRate_(ownRate)
{
    brackets_.reserve(brackets.size() + 1);
    // The all-zero bracket at index 0 lets bracket 1 take index 0's threshold of 0 as its lower
    // bound.
    brackets_.emplace_back(0.0, 0.0, 0.0);
    for (const TTaxBracket &b : brackets)
        brackets_.push_back(b);
}

int TTaxBrackets::BracketIndexFor(long double x) const
{
    const int last = BracketCount() - 1;
    // The search starts at 1 to skip the zero bracket. A scale built with no brackets has only
    // that bracket, so last is 0 and 0 is returned.
    int i = 1;
    while (i < last) {
        if (static_cast<long double>(brackets_[static_cast<size_t>(i)].upperThreshold) >= x)
            return i;
        ++i;
    }
    return last;
}

long double TTaxBrackets::PlainTax(long double x) const
{
    const int i = BracketIndexFor(x);
    if (i < 1)
        return 0;   // a scale without brackets taxes nothing
    const TTaxBracket &b = brackets_[static_cast<size_t>(i)];
    const long double lower = brackets_[static_cast<size_t>(i - 1)].upperThreshold;
    // For example, on the 2008 resident scale with x = 50000, index 3 (upper 75000) is chosen and
    // lower is 30000, giving (50000 - 30000) * 0.30 + 3600 = 9600.
    return (x - lower) * static_cast<long double>(b.rate) + static_cast<long double>(b.baseAmount);
}

double TTaxBrackets::TaxOn(double income, double) const
{
    const long double t = PlainTax(income);
    return static_cast<double>(t > 0 ? t : 0);
}

double TResidentNonMinorTaxBrackets::TaxOn(double income, double reducedThreshold) const
{
    const long double x = income;
    const long double reduced = reducedThreshold;
    // Income at or under the reduced threshold pays no tax. Above it, the plain scale already
    // leaves everything up to the own threshold untaxed.
    if (x <= reduced)
        return 0;
    const long double t = PlainTax(x);
    if (reduced >= static_cast<long double>(ownThreshold_))
        return static_cast<double>(t);
    const long double c = std::min(x, static_cast<long double>(ownThreshold_));
    // The add-on is rounded to 1/10000 dollar. For example, with reduced 3000 and income 10000 in
    // 2008, the plain tax is 600, c is 6000 and the add-on is 3000 * 0.15 = 450, giving 1050.
    const long double addOn = std::nearbyintl((c - reduced) * static_cast<long double>(ownRate_) * 10000);
    return static_cast<double>((t * 10000 + addOn) / 10000);
}

namespace {

constexpr double kTop = kOpenTopThreshold;

struct TScaleTable {
    std::array<const TTaxCalculator *, 7> years{};   // 2002..2008
};

TScaleTable &ScaleTable()
{
    static TScaleTable table;
    return table;
}

}  // namespace

void BuildRateScales()
{
    TScaleTable &table = ScaleTable();
    // A non-null first slot means the table has already been filled, which makes repeated calls
    // cheap.
    if (table.years[0])
        return;
    // Built once and kept for the life of the program.
    auto *r2008 = new TResidentNonMinorTaxBrackets(
        {{6000, 0, 0}, {30000, 0, 0.15}, {75000, 3600, 0.30}, {150000, 17100, 0.40}, {kTop, 47100, 0.45}}, 6000, 0.15);
    auto *m2008 = new TTaxBrackets({{416, 0, 0}, {1307, 0, 0.66}, {kTop, 588.15, 0.45}}, 416, 0.66);
    auto *n2008 = new TNonResidentTaxBrackets(
        {{30000, 0, 0.29}, {75000, 8700, 0.30}, {150000, 22200, 0.40}, {kTop, 52200, 0.45}}, 0, 0);
    auto *nm2008 = new TNonResidentTaxBrackets({{416, 0, 0.29}, {732, 120.64, 0.66}, {kTop, 329.40, 0.45}}, 0, 0);

    auto *r2007 = new TResidentNonMinorTaxBrackets(
        {{6000, 0, 0}, {25000, 0, 0.15}, {75000, 2850, 0.30}, {150000, 17850, 0.40}, {kTop, 47850, 0.45}}, 6000, 0.15);
    auto *m2007 = new TTaxBrackets({{416, 0, 0}, {1307, 0, 0.66}, {kTop, 588.15, 0.45}}, 416, 0.66);
    auto *n2007 = new TNonResidentTaxBrackets(
        {{25000, 0, 0.29}, {75000, 7250, 0.30}, {150000, 22250, 0.40}, {kTop, 52250, 0.45}}, 0, 0);
    auto *nm2007 = new TNonResidentTaxBrackets({{416, 0, 0.29}, {810, 120.64, 0.66}, {kTop, 364.50, 0.45}}, 0, 0);

    auto *r2006 = new TResidentNonMinorTaxBrackets(
        {{6000, 0, 0}, {21600, 0, 0.15}, {63000, 2340, 0.30}, {95000, 14760, 0.42}, {kTop, 28200, 0.47}}, 6000, 0.17);
    auto *m2006 = new TTaxBrackets({{416, 0, 0}, {1445, 0, 0.66}, {kTop, 678.68, 0.47}}, 416, 0.66);
    auto *n2006 = new TNonResidentTaxBrackets(
        {{21600, 0, 0.29}, {58000, 6264, 0.30}, {70000, 17184, 0.42}, {kTop, 22224, 0.47}}, 0, 0);
    auto *nm2006 = new TNonResidentTaxBrackets({{416, 0, 0.29}, {810, 120.64, 0.66}, {kTop, 380.70, 0.47}}, 0, 0);

    auto *r2005 = new TResidentNonMinorTaxBrackets(
        {{6000, 0, 0}, {21600, 0, 0.17}, {58000, 2652, 0.30}, {70000, 13572, 0.42}, {kTop, 18612, 0.47}}, 6000, 0.17);
    auto *m2005 = new TTaxBrackets({{416, 0, 0}, {1445, 0, 0.66}, {kTop, 678.68, 0.47}}, 416, 0.66);

    auto *r2004 = new TResidentNonMinorTaxBrackets(
        {{6000, 0, 0}, {21600, 0, 0.17}, {52000, 2652, 0.30}, {62500, 11772, 0.42}, {kTop, 16182, 0.47}}, 6000, 0.17);
    auto *m2004 = new TTaxBrackets({{416, 0, 0}, {1444, 0, 0.66}, {kTop, 678.68, 0.47}}, 416, 0.66);
    auto *n2004 = new TNonResidentTaxBrackets(
        {{21600, 0, 0.29}, {52000, 6264, 0.30}, {62500, 15384, 0.42}, {kTop, 19794, 0.47}}, 0, 0);

    auto *r2002 = new TResidentNonMinorTaxBrackets(
        {{6000, 0, 0}, {20000, 0, 0.17}, {50000, 2380, 0.30}, {60000, 11380, 0.42}, {kTop, 15580, 0.47}}, 6000, 0.17);
    // In 2002 the minor and non-resident scales are empty and tax nothing. The same 2002
    // calculator fills both the 2002 and 2003 slots.
    auto *m2002 = new TTaxBrackets({}, 0, 0);
    auto *n2002 = new TNonResidentTaxBrackets({}, 0, 0);
    auto *nm2002 = new TNonResidentTaxBrackets({}, 0, 0);

    const auto *c2002 = new TTaxCalculator(r2002, m2002, n2002, nm2002);
    // Slot index is year minus 2002. Some years share another year's non-resident scales, such as
    // nm2006 in 2004 and 2005 and n2006 in 2005.
    table.years = {
        c2002,
        c2002,
        new TTaxCalculator(r2004, m2004, n2004, nm2006),
        new TTaxCalculator(r2005, m2005, n2006, nm2006),
        new TTaxCalculator(r2006, m2006, n2006, nm2006),
        new TTaxCalculator(r2007, m2007, n2007, nm2007),
        new TTaxCalculator(r2008, m2008, n2008, nm2008),
    };
}

const TTaxCalculator &RateScalesForYear(int year)
{
    if (year < 2002 || year > 2008)
        throw ERangeError(QStringLiteral("Invalid tax year for tax calculation: %1").arg(year).toStdString());
    // Building here means callers need not call BuildRateScales first.
    BuildRateScales();
    return *ScaleTable().years[static_cast<size_t>(year - 2002)];
}

double TaxOnIncomeForYear(int year, bool resident, bool minor, double income, double reducedThreshold)
{
    return RateScalesForYear(year).Scale(resident, minor).TaxOn(income, reducedThreshold);
}

}  // namespace dulo
