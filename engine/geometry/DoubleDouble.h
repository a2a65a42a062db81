#pragma once

#include <cstddef>

namespace velmora::twofold {

// A number as the unevaluated sum hi + lo, |lo| at most half a unit in the
// last place of hi: about 106 bits. Every operation below relies on each
// product and sum being rounded on its own, which the build's
// -ffp-contract=off ensures; they are constexpr so that tables of such
// numbers are worked out as the program is built, with the same roundings.
struct Double2 {
    double hi;
    double lo;
};

// a + b exactly.
constexpr Double2 TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// a + b exactly, for |a| >= |b| (or a zero).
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

// a * b exactly (short of underflow).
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

constexpr Double2 Multiply(Double2 a, double b) {
    Double2 p = TwoProduct(a.hi, b);
    p.lo += a.lo * b;
    return FastTwoSum(p.hi, p.lo);
}

// a / b to some 150 bits, three quotients each taken from the remainder.
constexpr Double2 Divide(Double2 a, double b) {
    const double q1 = a.hi / b;
    Double2 rest = Add(a, Negated(TwoProduct(q1, b)));
    const double q2 = rest.hi / b;
    rest = Add(rest, Negated(TwoProduct(q2, b)));
    const double q3 = rest.hi / b;
    return Add(FastTwoSum(q1, q2), {q3, 0});
}

// a / b to some 104 bits.
constexpr Double2 Divide(Double2 a, Double2 b) {
    const double q1 = a.hi / b.hi;
    const Double2 rest = Add(a, Negated(Multiply(b, q1)));
    return FastTwoSum(q1, rest.hi / b.hi);
}

// hi + lo rounded to the nearest double.
constexpr double Rounded(Double2 a) { return a.hi + a.lo; }

}  // namespace velmora::twofold
