#include "geometry/RoundedTrig.h"

#include <array>
#include <cmath>

namespace velmora {

namespace {

// A number as the unevaluated sum hi + lo, |lo| at most half a unit in the
// last place of hi. Every operation below relies on each product and sum
// being rounded on its own, which the build's -ffp-contract=off ensures.
struct Double2 {
    double hi;
    double lo;
};

constexpr Double2 TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

constexpr Double2 FastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Splits a double into two halves of 26 bits, whose products are exact.
constexpr void Split(double a, double& hi, double& lo) {
    const double scaled = 134217729.0 * a;  // 2^27 + 1
    hi = scaled - (scaled - a);
    lo = a - hi;
}

constexpr Double2 TwoProduct(double a, double b) {
    const double p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    Split(a, ah, al);
    Split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

constexpr Double2 Add(Double2 a, Double2 b) {
    Double2 s = TwoSum(a.hi, b.hi);
    const Double2 t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = FastTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return FastTwoSum(s.hi, s.lo);
}

constexpr Double2 Negated(Double2 a) { return {-a.hi, -a.lo}; }

constexpr Double2 Multiply(Double2 a, Double2 b) {
    Double2 p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return FastTwoSum(p.hi, p.lo);
}

constexpr Double2 Divide(Double2 a, double b) {
    const double q1 = a.hi / b;
    Double2 rest = Add(a, Negated(TwoProduct(q1, b)));
    const double q2 = rest.hi / b;
    rest = Add(rest, Negated(TwoProduct(q2, b)));
    const double q3 = rest.hi / b;
    return Add(FastTwoSum(q1, q2), {q3, 0});
}

// π/2 as the sum of three doubles, some 160 bits.
constexpr double kQuarterTurn[3] = {1.5707963267948966, 6.123233995736766e-17, -1.4973849048591698e-33};

// x less k quarter turns, k the nearest whole number of them.
Double2 Reduced(double x, int& k) {
    k = static_cast<int>(std::nearbyint(x / kQuarterTurn[0]));
    const double turns = k;
    Double2 r = Add({x, 0}, Negated(TwoProduct(turns, kQuarterTurn[0])));
    r = Add(r, Negated(TwoProduct(turns, kQuarterTurn[1])));
    return Add(r, {-turns * kQuarterTurn[2], 0});
}

// The Taylor series to r^25 leave out less than 2^-90 of the value at
// |r| <= π/4: far below what decides the rounding of any mesh angle.
constexpr int kLastPower = 25;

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
Double2 Series(Double2 square, int first) {
    int n = kLastPower - (kLastPower - first) % 2;
    Double2 sum = kSeriesTerms[static_cast<std::size_t>(n)];
    for (n -= 2; n >= first; n -= 2) {
        sum = Add(Multiply(sum, square), kSeriesTerms[static_cast<std::size_t>(n)]);
    }
    return sum;
}

// sine and cosine at |r| <= π/4.
void SeriesAt(Double2 r, Double2& sine, Double2& cosine) {
    const Double2 square = Multiply(r, r);
    sine = Multiply(r, Series(square, 1));
    cosine = Series(square, 0);
}

double Rounded(Double2 a) { return a.hi + a.lo; }

}  // namespace

SineCosine RoundedSineCosine(double x) {
    if (x == 0) {
        return {x, 1.0};  // sin keeps the sign of a zero
    }
    int k = 0;
    Double2 sine{};
    Double2 cosine{};
    SeriesAt(Reduced(x, k), sine, cosine);
    const double s = Rounded(sine);
    const double c = Rounded(cosine);
    switch (k & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
    }
}

SineCosine MeshSineCosine(double x) {
#ifdef VELMORA_ROUNDED_TRIG
    return RoundedSineCosine(x);
#else
    return SineCosine{std::sin(x), std::cos(x)};
#endif
}

}  // namespace velmora
