#include "geometry/RoundedTrig.h"

#include <array>
#include <cmath>
#include <limits>

#include "geometry/DoubleDouble.h"

namespace velmora {

namespace {

using namespace twofold;

// π/2 as the sum of three doubles, some 160 bits.
constexpr double kQuarterTurn[3] = {1.5707963267948966, 6.123233995736766e-17, -1.4973849048591698e-33};

// Beyond this the count of quarter turns would not fit an int.
constexpr double kLargestAngle = 0x1p30;

// x less k quarter turns, k the nearest whole number of them.
Double2 Reduced(double x, int& k) {
    k = static_cast<int>(std::nearbyint(x / kQuarterTurn[0]));
    const double turns = k;
    Double2 r = Add({x, 0}, Negated(TwoProduct(turns, kQuarterTurn[0])));
    r = Add(r, Negated(TwoProduct(turns, kQuarterTurn[1])));
    return Add(r, {-turns * kQuarterTurn[2], 0});
}

// The Taylor series to r^31 leave out less than 2^-130 of the value at
// |r| <= 51/64: far below what decides the rounding of any mesh angle.
constexpr int kLastPower = 31;

// (-1)^(n/2) / n!, n = 0 .. kLastPower, worked out as the program is built.
constexpr std::array<Double2, kLastPower + 1> kSeriesTerms = [] {
    std::array<Double2, kLastPower + 1> terms{};
    Double2 inverse{1, 0};
    for (int n = 0; n <= kLastPower; ++n) {
        if (n > 0) {
            inverse = Divide(inverse, static_cast<double>(n));
        }
        terms[static_cast<std::size_t>(n)] = (n / 2) % 2 == 0 ? inverse : Negated(inverse);
    }
    return terms;
}();

// The series in r², Horner's way, from the powers `first`, first + 2, ...
// up to `last` (of the same parity).
constexpr Double2 Series(Double2 square, int first, int last) {
    Double2 sum = kSeriesTerms[static_cast<std::size_t>(last)];
    for (int n = last - 2; n >= first; n -= 2) {
        sum = Add(Multiply(sum, square), kSeriesTerms[static_cast<std::size_t>(n)]);
    }
    return sum;
}

struct SineAndCosine {
    Double2 sine;
    Double2 cosine;
};

// A reduced angle r is split as a + b, a = i/64 a whole number of 64ths
// (exact in a double) and |b| <= 1/128. sin a and cos a come from a table
// built with the long series; b needs only a few terms: b^13/13! is below
// 2^-120. Then sin r = sin a cos b + cos a sin b, cos r = cos a cos b -
// sin a sin b. About half the work of the long series at r itself.
constexpr int kSteps = 64;
constexpr int kMostSteps = 51;  // |r| <= π/4 + a little: 64 r rounds to at most 51
constexpr int kShortSine = 11;
constexpr int kShortCosine = 12;

constexpr SineAndCosine LongSeriesAt(double a) {
    const Double2 r{a, 0};
    const Double2 square = Multiply(r, r);
    return {Multiply(r, Series(square, 1, kLastPower)), Series(square, 0, kLastPower - 1)};
}

constexpr std::array<SineAndCosine, 2 * kMostSteps + 1> kStepTable = [] {
    std::array<SineAndCosine, 2 * kMostSteps + 1> table{};
    for (int i = -kMostSteps; i <= kMostSteps; ++i) {
        table[static_cast<std::size_t>(i + kMostSteps)] = LongSeriesAt(static_cast<double>(i) / kSteps);
    }
    return table;
}();

// sine and cosine at |r| <= π/4.
SineAndCosine SeriesAt(Double2 r) {
    const int i = static_cast<int>(std::nearbyint(r.hi * kSteps));
    const SineAndCosine& a = kStepTable[static_cast<std::size_t>(i + kMostSteps)];
    const Double2 b = Add(r, {-static_cast<double>(i) / kSteps, 0});
    const Double2 square = Multiply(b, b);
    const Double2 sineB = Multiply(b, Series(square, 1, kShortSine));
    const Double2 cosineB = Series(square, 0, kShortCosine);
    return {Add(Multiply(a.sine, cosineB), Multiply(a.cosine, sineB)),
            Add(Multiply(a.cosine, cosineB), Negated(Multiply(a.sine, sineB)))};
}

}  // namespace

SineCosine RoundedSineCosine(double x) {
    if (x == 0) {
        return {x, 1.0};  // sin keeps the sign of a zero
    }
    if (!(std::fabs(x) < kLargestAngle)) {
        // A mesh of no segments or rings makes its angles from 0 times
        // infinity: NaN, as sin and cos give it.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    int k = 0;
    const SineAndCosine r = SeriesAt(Reduced(x, k));
    const double s = Rounded(r.sine);
    const double c = Rounded(r.cosine);
    switch (k & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
    }
}

}  // namespace velmora
