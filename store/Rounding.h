#pragma once
// The rounding rules of the derived amounts. Amounts are 80-bit extended
// reals; where a rule looks at cents or whole dollars the value is first
// taken to whole ten-thousandths, so an amount entered in cents (0.53, which
// is not exact in binary) never loses or gains a cent by representation.
#include <cmath>
#include <limits>

namespace dulo {

// Every conversion of a stored or computed floating value to an integer goes
// through here: a plain conversion is undefined for NaN, the infinities and
// values beyond the integer's range, and an opened file can hold any of
// them. The value's fraction is dropped (round it first where a rule says
// so); NaN gives 0 and a value beyond the range the range's nearest end.
template <typename T>
T ClampedInteger(long double v)
{
    using Limits = std::numeric_limits<T>;
    if (std::isnan(v))
        return T(0);
    if (v <= static_cast<long double>(Limits::min()))
        return Limits::min();
    if (v >= static_cast<long double>(Limits::max()))
        return Limits::max();
    return static_cast<T>(v);
}

// Nearest whole number, ties to even.
inline long double RoundEven(long double x) { return std::nearbyintl(x); }

// Toward zero.
inline long double Trunc(long double x) { return std::truncl(x); }

// x as a whole number of ten-thousandths (nearest, ties to even).
inline long long ToTenThousandths(long double x) { return std::llrintl(std::nearbyintl(x * 10000)); }

// x rounded to four decimals.
inline long double RoundTo4Decimals(long double x) { return static_cast<long double>(ToTenThousandths(x)) / 10000; }

// Whole-dollar-up rounding, Round(x + 0.49) with its ties going up: any
// whole cent above a whole dollar goes to the next dollar (16.01 gives 17,
// 15.20 gives 16), while less than a cent does not (15.001 gives 15).
inline long double RoundDollarUp(long double x)
{
    const long long t = ToTenThousandths(x) + 9900;   // + 0.49 + 0.5
    long long q = t / 10000;
    if (t % 10000 != 0 && t < 0)
        --q;   // floor for negative amounts
    return static_cast<long double>(q);
}

// Rounds up to the cent looking at the third decimal digit only: 12.341
// gives 12.35, 12.3401 stays 12.34, and 0.53 stays 0.53.
inline long double RoundUpToWholeCent(long double x)
{
    const long long t = ToTenThousandths(x);
    long long c = t / 100;          // toward zero, as Trunc(x * 100)
    if ((t / 10) % 10 != 0)
        c += 1;
    return static_cast<long double>(c) / 100;
}

}  // namespace dulo
