#include "geometry/RoundedPower.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "geometry/DoubleDouble.h"

namespace velmora {

namespace {

using namespace twofold;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A double's bits and back, as the program is built too (the browser
// build's C++ library has no std::bit_cast).
constexpr uint64_t BitsOf(double x) { return __builtin_bit_cast(uint64_t, x); }
constexpr double DoubleOf(uint64_t bits) { return __builtin_bit_cast(double, bits); }

// The number of bits of n > 0.
constexpr int BitWidth(int n) {
    int width = 0;
    for (; n != 0; n >>= 1) {
        ++width;
    }
    return width;
}

// ln 2 as the sum of three doubles, some 160 bits.
constexpr double kLn2[3] = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56, 0x1.7b57a079a1934p-111};
constexpr Double2 kLn2Pair{kLn2[0], kLn2[1]};

// 1/n as a double-double.
constexpr Double2 Reciprocal(int n) { return Divide(Double2{1, 0}, static_cast<double>(n)); }

// ---- The logarithm ----
// x = 2^E z with z in [1/√2, √2]; z lies within 1/512 of c = 1 + i/256, and
// invc, 1/c to nine bits (a whole number over 512), makes r = z invc - 1
// exact as a double-double with |r| < 2^-7.9. Then
// log x = E ln 2 - log invc + log1p(r).
constexpr int kLogSteps = 256;
constexpr int kLowestStep = -75;   // (1/√2 - 1) 256 = -74.98
constexpr int kHighestStep = 106;  // (√2 - 1) 256 = 106.04
constexpr double kSquareRootOf2 = 0x1.6a09e667f3bcdp+0;

struct LogStep {
    double invc;
    Double2 minusLogInvc;
};

// The whole number nearest a positive v, as the program is built.
constexpr double NearestWhole(double v) { return static_cast<double>(static_cast<int64_t>(v + 0.5)); }

// log(N/512) = 2 atanh(u), u = (N - 512)/(N + 512), |u| < 0.18: the series
// in u² to u^46, whose next term is below 2^-113 of the sum.
constexpr Double2 LogOfNinths(double N) {
    const Double2 u = Divide(Double2{N - 512, 0}, N + 512);
    const Double2 square = Multiply(u, u);
    constexpr int kLastTerm = 23;
    Double2 sum = Reciprocal(2 * kLastTerm + 1);
    for (int k = kLastTerm - 1; k >= 0; --k) {
        sum = Add(Multiply(sum, square), Reciprocal(2 * k + 1));
    }
    const Double2 atanh = Multiply(u, sum);
    return {2 * atanh.hi, 2 * atanh.lo};
}

constexpr std::array<LogStep, kHighestStep - kLowestStep + 1> kLogTable = [] {
    std::array<LogStep, kHighestStep - kLowestStep + 1> table{};
    for (int i = kLowestStep; i <= kHighestStep; ++i) {
        const double c = 1 + static_cast<double>(i) / kLogSteps;
        const double N = NearestWhole(512 / c);
        table[static_cast<std::size_t>(i - kLowestStep)] = LogStep{N / 512, Negated(LogOfNinths(N))};
    }
    return table;
}();

constexpr Double2 kThird = Reciprocal(3);
constexpr Double2 kFifth = Reciprocal(5);

// log(1 + r) = 2 atanh(s), s = r/(2 + r), |s| < 2^-8.9: the series in s²
// to s^12, the terms from s^6 on (below 2^-56 of the sum) in doubles.
Double2 LogOnePlus(Double2 r) {
    const Double2 s = Divide(r, Add(Double2{2, 0}, r));
    const Double2 square = Multiply(s, s);
    const double q = square.hi;
    const double tail = q * q * q * (1.0 / 7 + q * (1.0 / 9 + q * (1.0 / 11 + q * (1.0 / 13))));
    const Double2 sum = Add(Multiply(square, Add(kThird, Multiply(square, kFifth))), Double2{1, tail});
    const Double2 atanh = Multiply(s, sum);
    return {2 * atanh.hi, 2 * atanh.lo};
}

// x = 2^E z for a finite x > 0, z in (1/√2, √2], and the table's step
// nearest to z: what both logarithms below start from.
struct LogReduced {
    int E;
    double z;
    const LogStep* step;
};

LogReduced ReducedForLog(double x) {
    int E = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        E = -54;
    }
    const auto bits = BitsOf(x);
    E += static_cast<int>(bits >> 52) - 1023;
    double z = DoubleOf((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    if (z > kSquareRootOf2) {
        z *= 0.5;
        E += 1;
    }
    const int i = static_cast<int>(std::nearbyint((z - 1) * kLogSteps));
    const LogStep& step = kLogTable[static_cast<std::size_t>(i - kLowestStep)];
    return {E, z, &step};
}

// log x for a finite x > 0, to about 2^-103 of its value.
Double2 LogOf(double x) {
    const LogReduced reduced = ReducedForLog(x);
    const int E = reduced.E;
    const double z = reduced.z;
    const LogStep& step = *reduced.step;
    const Double2 product = TwoProduct(z, step.invc);
    const Double2 r = TwoSum(product.hi - 1, product.lo);  // product.hi - 1 is exact
    const Double2 log = Add(step.minusLogInvc, LogOnePlus(r));
    if (E == 0) {
        return log;
    }
    const auto e = static_cast<double>(E);
    return Add(Add(Multiply(kLn2Pair, e), Double2{e * kLn2[2], 0}), log);
}

// ---- The exponential ----
// t = (128 K + j) ln 2/128 + r, j in 0 .. 127, |r| <= ln 2/256 + a little:
// exp t = 2^K 2^(j/128) exp(r).
constexpr int kExpSteps = 128;
constexpr Double2 kLn2Step{kLn2[0] / kExpSteps, kLn2[1] / kExpSteps};
constexpr double kLn2StepLast = kLn2[2] / kExpSteps;

// exp(a) for 0 <= a < 0.7, the series to a^30 (the next term is below 2^-130).
constexpr Double2 LongExp(Double2 a) {
    constexpr int kLastTerm = 30;
    Double2 inverseFactorial{1, 0};
    std::array<Double2, kLastTerm + 1> terms{};
    for (int n = 0; n <= kLastTerm; ++n) {
        if (n > 0) {
            inverseFactorial = Divide(inverseFactorial, static_cast<double>(n));
        }
        terms[static_cast<std::size_t>(n)] = inverseFactorial;
    }
    Double2 sum = terms[kLastTerm];
    for (int n = kLastTerm - 1; n >= 0; --n) {
        sum = Add(Multiply(sum, a), terms[static_cast<std::size_t>(n)]);
    }
    return sum;
}

// 2^(j/128), j = 0 .. 127.
constexpr std::array<Double2, kExpSteps> kExpTable = [] {
    std::array<Double2, kExpSteps> table{};
    for (int j = 0; j < kExpSteps; ++j) {
        const Double2 a = Add(Multiply(kLn2Step, static_cast<double>(j)), Double2{kLn2StepLast * j, 0});
        table[static_cast<std::size_t>(j)] = LongExp(a);
    }
    return table;
}();

constexpr Double2 kSixth = Reciprocal(6);
constexpr Double2 kTwentyFourth = Reciprocal(24);
constexpr Double2 kOneHundredTwentieth = Reciprocal(120);

// exp(r) for |r| < 2^-8.4: the series to r^10, the terms from r^6 on
// (below 2^-60) in doubles.
Double2 ExpNearZero(Double2 r) {
    const double x = r.hi;
    const double x3 = x * x * x;
    const double tail =
        x3 * x3 * (1.0 / 720 + x * (1.0 / 5040 + x * (1.0 / 40320 + x * (1.0 / 362880 + x * (1.0 / 3628800)))));
    Double2 sum = Add(Multiply(kOneHundredTwentieth, r), kTwentyFourth);
    sum = Add(Multiply(sum, r), kSixth);
    sum = Add(Multiply(sum, r), Double2{0.5, 0});
    sum = Add(Multiply(sum, r), Double2{1, 0});
    sum = Add(Multiply(sum, r), Double2{1, tail});
    return sum;
}

// exp t = 2^K times the value returned, which lies between 0.99 and 2.01;
// for |t| < 800.
Double2 ExpOf(Double2 t, int& K) {
    const double steps = std::nearbyint(t.hi * (kExpSteps / kLn2[0]));
    const int k = static_cast<int>(steps);
    Double2 r = Add(t, Negated(Multiply(kLn2Step, steps)));
    r = Add(r, Double2{-steps * kLn2StepLast, 0});
    const int j = k & (kExpSteps - 1);
    K = k >> 7;  // k = 128 K + j
    return Multiply(kExpTable[static_cast<std::size_t>(j)], ExpNearZero(r));
}

// ---- The quick estimate ----
// The same steps in doubles wherever a rounding error stays below 2^-68 of
// the result, with the errors of the large sums kept: x^y to within
// (1 + |y log x|) 2^-67.5, enough to round all but about (1 + |y log x|)
// pairs in 4000. The rest go through the double-double steps above.

// ln 2 as a part with 41 bits, whose product with any exponent of x is
// exact, and the rest.
constexpr double kLn2Short = DoubleOf(BitsOf(kLn2[0]) & ~uint64_t{0xfff});
constexpr double kLn2ShortRest = (kLn2[0] - kLn2Short) + kLn2[1];
// ln 2/128 as a part with 35 bits, exact times any step count below 2^18, and the rest.
constexpr double kLn2StepShort = DoubleOf(BitsOf(kLn2[0] / kExpSteps) & ~uint64_t{0x3ffff});
constexpr double kLn2StepShortRest = (kLn2[0] / kExpSteps - kLn2StepShort) + kLn2[1] / kExpSteps;

// log x for a finite x > 0, to within 2^-68 of its value. r = z invc - 1 is
// formed exactly from z cut into 43 bits and the rest (invc has ten), then
// held as rr, a double-double; r^2/2 and the series from r^3 on are each
// added with their error kept.
Double2 QuickLogOf(double x) {
    const LogReduced reduced = ReducedForLog(x);
    const int E = reduced.E;
    const double z = reduced.z;
    const LogStep& step = *reduced.step;
    const double zhi = DoubleOf(BitsOf(z) & ~uint64_t{0x3ff});
    const Double2 rr = TwoSum(zhi * step.invc - 1, (z - zhi) * step.invc);
    const double r = rr.hi;
    const double series =
        r * r * r *
        (1.0 / 3 +
         r * (-1.0 / 4 + r * (1.0 / 5 + r * (-1.0 / 6 + r * (1.0 / 7 + r * (-1.0 / 8 + r * (1.0 / 9 - r / 10)))))));
    const Double2 square = TwoProduct(r, r);
    const auto e = static_cast<double>(E);
    const Double2 s1 = TwoSum(e * kLn2Short, step.minusLogInvc.hi);
    const Double2 s2 = TwoSum(s1.hi, r);
    const Double2 s3 = TwoSum(s2.hi, -0.5 * square.hi);
    const Double2 s4 = TwoSum(s3.hi, series);
    // r^2/2 = (square + 2 r rr.lo + rr.lo^2)/2, the last below 2^-106 r.
    const double lo = e * kLn2ShortRest + step.minusLogInvc.lo + rr.lo - r * rr.lo - 0.5 * square.lo + s1.lo +
                      s2.lo + s3.lo + s4.lo;
    return FastTwoSum(s4.hi, lo);
}

// exp t = 2^K times the value returned (0.99 to 2.01), to within 2^-67.5
// of it, less any error in t.
Double2 QuickExpOf(Double2 t, int& K) {
    const double steps = std::nearbyint(t.hi * (kExpSteps / kLn2[0]));
    const int k = static_cast<int>(steps);
    const double reduced = t.hi - steps * kLn2StepShort;  // exact
    Double2 r = TwoSum(reduced, -steps * kLn2StepShortRest);
    r = FastTwoSum(r.hi, r.lo + t.lo);
    const double x = r.hi;
    // exp(r) - 1 - r.hi
    const double q =
        r.lo * (1 + x) + x * x * (0.5 + x * (1.0 / 6 + x * (1.0 / 24 + x * (1.0 / 120 + x * (1.0 / 720)))));
    const int j = k & (kExpSteps - 1);
    K = k >> 7;
    const Double2& T = kExpTable[static_cast<std::size_t>(j)];
    const Double2 p = TwoProduct(T.hi, x);
    const Double2 s = FastTwoSum(T.hi, p.hi);
    return FastTwoSum(s.hi, s.lo + p.lo + T.hi * q + T.lo * (1 + x));
}

// ---- Rounding ----
// v 2^K, exactly where the result is a double, else infinity; for K from
// -1022 to 1025 and v from 0.99 to 2.01.
double Scaled(double v, int K) {
    if (K > 1023) {
        v *= 0x1p1023;
        K -= 1023;
    }
    return v * DoubleOf(static_cast<uint64_t>(K + 1023) << 52);
}

// The double nearest V 2^K, where V lies within `margin` of a.hi + a.lo
// (a.hi between 0.99 and 2.01), or nothing when the margin leaves the
// rounding open. With `forced`, the double nearest a 2^K whatever the margin.
std::optional<double> RoundedAt(Double2 a, int K, double margin, bool forced) {
    if (K > -1022 || (K == -1022 && a.hi >= 2)) {
        // From 2^-1022 up, doubles have 53 bits: round a to 53 bits (monotone,
        // so the two ends agreeing settles every value between), then scale
        // exactly.
        const double below = a.hi + (a.lo - margin);
        const double above = a.hi + (a.lo + margin);
        if (below != above && !forced) {
            return std::nullopt;
        }
        return Scaled(forced ? Rounded(a) : below, K);
    }
    // Below 2^-1021 the step between doubles is 2^-1074 whatever the value:
    // round a to a whole number of steps g = 2^(-1074 - K).
    const double g = std::ldexp(1.0, -1074 - K);
    const double n = std::nearbyint(a.hi / g);
    const Double2 rest = Add(a, Double2{-n * g, 0});  // within g/2 of 0, or a hair beyond
    const double up = Add(rest, Double2{-0.5 * g, 0}).hi;
    const double down = Add(rest, Double2{0.5 * g, 0}).hi;
    if (!forced && (std::fabs(up) <= margin || std::fabs(down) <= margin)) {
        return std::nullopt;
    }
    const double steps = n + (up > 0 ? 1 : 0) - (down < 0 ? 1 : 0);
    return std::ldexp(steps, -1074);
}

// ---- Whole exponents ----
// The exponents a press is most often given, 1 to 64, by squaring in
// double-double: a few products instead of a logarithm and an exponential.
constexpr int kMostWholeExponent = 64;

// x^n = 2^K times the value returned (1 to 2), for x = m 2^E, m in [1, 2):
// m^n is below 2^64. Each product is within 2^-104.4 of its operands'
// product and each square doubles the error before it, so m^n is within
// 2n 2^-104.4 <= 2^-97.4 of itself.
Double2 WholePowerOf(double x, int n, int& K) {
    int E = 0;
    if (x < 0x1p-1022) {
        x *= 0x1p54;
        E = -54;
    }
    const auto bits = BitsOf(x);
    E += static_cast<int>(bits >> 52) - 1023;
    const double m = DoubleOf((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    Double2 power{m, 0};
    for (int bit = BitWidth(n) - 2; bit >= 0; --bit) {
        power = Multiply(power, power);
        if (((n >> bit) & 1) != 0) {
            power = Multiply(power, m);
        }
    }
    const int e = static_cast<int>(BitsOf(power.hi) >> 52) - 1023;
    const double scale = DoubleOf(static_cast<uint64_t>(1023 - e) << 52);
    K = n * E + e;
    return {power.hi * scale, power.lo * scale};
}

// ---- Exact results ----
// A power that is a double or exactly halfway between two: odd 2^exponent,
// odd below 2^54.
struct Dyadic {
    uint64_t odd;
    int64_t exponent;
};

// The whole square root of a, when a is a square.
std::optional<uint64_t> WholeRoot(uint64_t a) {
    auto s = static_cast<uint64_t>(std::sqrt(static_cast<double>(a)));
    while (s * s > a) {
        --s;
    }
    while ((s + 1) * (s + 1) <= a) {
        ++s;
    }
    return s * s == a ? std::optional<uint64_t>(s) : std::nullopt;
}

// x^y for a finite x > 0 when it is odd 2^e with odd < 2^54; nothing
// otherwise. x = m 2^E, m odd. If m = 1, x^y = 2^(E y), dyadic only for a
// whole E y. Otherwise x^y is dyadic only for y = n/2^F > 0 with m a
// 2^F-th power a^(2^F) and E a multiple of 2^F: then x^y = a^n 2^(E n/2^F);
// a >= 3 makes that odd part at least 3^y, so y <= 34, and F <= 5 since
// 3^(2^F) <= m < 2^53.
std::optional<Dyadic> ExactPower(double x, double y) {
    const auto bits = BitsOf(x);
    const auto biased = static_cast<int64_t>(bits >> 52);
    uint64_t mantissa = bits & 0x000fffffffffffffu;
    int64_t E = -1074;
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        E = biased - 1075;
    }
    const int zeros = __builtin_ctzll(mantissa);
    const uint64_t m = mantissa >> zeros;
    E += zeros;
    if (m == 1) {
        const Double2 product = TwoProduct(static_cast<double>(E), y);
        if (product.lo != 0 || std::trunc(product.hi) != product.hi || std::fabs(product.hi) > 4096) {
            return std::nullopt;
        }
        return Dyadic{1, static_cast<int64_t>(product.hi)};
    }
    if (!(y > 0 && y <= 34) || std::trunc(y * 32) != y * 32) {
        return std::nullopt;
    }
    auto n = static_cast<int64_t>(y * 32);
    int F = 5;
    while (F > 0 && n % 2 == 0) {
        n /= 2;
        --F;
    }
    uint64_t a = m;
    for (int f = 0; f < F; ++f) {
        const std::optional<uint64_t> root = WholeRoot(a);
        if (!root) {
            return std::nullopt;
        }
        a = *root;
    }
    if (E % (int64_t{1} << F) != 0) {
        return std::nullopt;
    }
    constexpr uint64_t kOddLimit = uint64_t{1} << 54;
    uint64_t odd = 1;
    for (int64_t k = 0; k < n; ++k) {
        if (odd > kOddLimit / a) {
            return std::nullopt;
        }
        odd *= a;
    }
    return Dyadic{odd, E / (int64_t{1} << F) * n};
}

// The double nearest odd 2^exponent, in whole numbers: first to a whole
// number of 2^-1074 where that step is coarser, then to 53 bits.
double RoundedDyadic(Dyadic v) {
    if (v.exponent > 1100) {
        return kInfinity;
    }
    uint64_t odd = v.odd;
    int64_t exponent = v.exponent;
    if (exponent < -1074) {
        const int64_t shift = -1074 - exponent;
        if (shift > 60) {
            return 0.0;
        }
        const uint64_t kept = odd >> shift;
        const uint64_t rest = odd - (kept << shift);
        const uint64_t half = uint64_t{1} << (shift - 1);
        odd = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
        exponent = -1074;
    }
    // Below 2^53 the conversion is exact; at 54 bits it rounds to even.
    return std::ldexp(static_cast<double>(odd), static_cast<int>(exponent));
}

// x^y for a finite x > 0 other than 1 and a finite y other than 0.
double PositivePower(double x, double y) {
    int K = 0;
    if (y >= 1 && y <= kMostWholeExponent && std::trunc(y) == y) {
        const Double2 whole = WholePowerOf(x, static_cast<int>(y), K);
        if (K > 1024) {
            return kInfinity;
        }
        if (K < -1076) {
            return 0.0;  // below 2^-1075
        }
        if (const std::optional<double> rounded = RoundedAt(whole, K, 0x1p-90 * whole.hi, false)) {
            return *rounded;
        }
    }
    const Double2 quickLog = QuickLogOf(x);
    const double guess = quickLog.hi * y;
    // e^710 is beyond the largest double by more than half a step, e^-746
    // below half the least; the margins cover the estimate's error.
    if (guess > 710) {
        return kInfinity;
    }
    if (guess < -746) {
        return 0.0;
    }
    const Double2 quickT = Multiply(quickLog, y);
    const Double2 quick = QuickExpOf(quickT, K);
    // log x to 2^-68 of itself and exp to 2^-67.5: within (1 + |t|) 2^-67.5
    // all told, taken about three times over.
    const double quickMargin = (1 + std::fabs(quickT.hi)) * 0x1p-66 * quick.hi;
    if (const std::optional<double> rounded = RoundedAt(quick, K, quickMargin, false)) {
        return *rounded;
    }
    const Double2 t = Multiply(LogOf(x), y);
    const Double2 a = ExpOf(t, K);
    // log x to 2^-103 of itself, t to 2^-102, exp to 2^-101: within
    // (1 + |t|) 2^-100 all told, taken sixteen times over.
    const double margin = (1 + std::fabs(t.hi)) * 0x1p-96 * a.hi;
    if (const std::optional<double> rounded = RoundedAt(a, K, margin, false)) {
        return *rounded;
    }
    if (const std::optional<Dyadic> exact = ExactPower(x, y)) {
        return RoundedDyadic(*exact);
    }
    return *RoundedAt(a, K, 0, true);
}

bool IsOddWhole(double y) { return std::fabs(y) < 0x1p53 && std::trunc(y) == y && static_cast<int64_t>(y) % 2 != 0; }

bool IsWhole(double y) { return std::trunc(y) == y; }

}  // namespace

double RoundedPower(double x, double y) {
    if (y == 0 || x == 1) {
        return 1.0;
    }
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    if (x == 0) {
        const double magnitude = y < 0 ? kInfinity : 0.0;
        return IsOddWhole(y) ? std::copysign(magnitude, x) : magnitude;
    }
    if (std::isinf(y)) {
        if (x == -1) {
            return 1.0;
        }
        return (std::fabs(x) < 1) == (y > 0) ? 0.0 : kInfinity;
    }
    if (std::isinf(x)) {
        const double magnitude = y < 0 ? 0.0 : kInfinity;
        return x < 0 && IsOddWhole(y) ? -magnitude : magnitude;
    }
    if (x < 0) {
        if (!IsWhole(y)) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        const double magnitude = PositivePower(-x, y);
        return IsOddWhole(y) ? -magnitude : magnitude;
    }
    return PositivePower(x, y);
}

}  // namespace velmora
