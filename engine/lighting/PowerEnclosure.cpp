#include "lighting/PowerEnclosure.h"

#include <algorithm>
#include <limits>

namespace velmora {

// Why the bounds hold, for a base x with 0 <= x <= 1 and a whole exponent
// n from 1 to 4096; u = 2^-53 is the unit roundoff.
//
// 1. Repeated squaring forms q, the product of the squares x^(2^i) for the
//    bits of n. Any tree of multiplications forming x^a rounds at most a - 1
//    times on the way (a leaf x rounds nowhere; a product of x^b and x^c
//    rounds once more than both), so while no product is subnormal,
//    q = x^n (1 + t) with |t| <= (n - 1) u / (1 - (n - 1) u) < 2^-41.
// 2. With x <= 1 every partial result x^a (a <= n) is at least x^n, and never
//    above 1 + 2^-41. So if x^n >= 2^-999, every product is normal, step 1
//    holds, and q >= x^n (1 - 2^-41) > 2^-1000. Turned round: q < 2^-1000
//    means x^n < 2^-999.
// 3. pow itself is trusted to within 1024 units in the last place (the C
//    library's own claim is under one): relative 2^-42 for a normal result,
//    and 1024 * 2^-1074 in absolute terms for a subnormal one.
// 4. So for q >= 2^-1000: pow(x, n) lies within q (1 +- (2^-41 + 2^-42 + 2^-83)),
//    inside q (1 +- 3.01 * 2^-42). The bounds q (1 - 2^-40) and q (1 + 2^-40)
//    are 4 * 2^-42 away, which their own rounding (2^-53) cannot eat up.
//    For q < 2^-1000: 0 <= pow(x, n) < 2^-999 (1 + 2^-42) + 2^-1064 < 2^-998.
// 5. n = 0: pow(x, 0) is exactly 1 for every x, NaN included.
// A base of -0 counts as 0: its power is a zero of either sign, and no
// colour depends on the sign of a zero.

namespace {

constexpr double kSmallestNormalProduct = 0x1p-1000;
constexpr double kBelow = 1 - 0x1p-40;
constexpr double kAbove = 1 + 0x1p-40;
constexpr double kTinyCeiling = 0x1p-998;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// q: the power by repeated squaring; square: scratch of the same length.
void SquareAndMultiply(uint32_t n, const double* base, std::size_t count, double* q, double* square) {
    std::copy_n(base, count, square);
    bool started = false;
    for (uint32_t bits = n;;) {
        if ((bits & 1u) != 0) {
            if (!started) {
                std::copy_n(square, count, q);
                started = true;
            } else {
                for (std::size_t k = 0; k < count; ++k) {
                    q[k] = q[k] * square[k];
                }
            }
        }
        bits >>= 1;
        if (bits == 0) {
            break;
        }
        for (std::size_t k = 0; k < count; ++k) {
            square[k] = square[k] * square[k];
        }
    }
}

}  // namespace

PowerPlan PlanPowers(double h) {
    // Ordered comparisons: a NaN exponent gets no bounds.
    if (h >= 0 && h <= kMostBoundedExponent && static_cast<double>(static_cast<uint32_t>(h)) == h) {
        return PowerPlan{true, static_cast<uint32_t>(h)};
    }
    return PowerPlan{};
}

void BoundPowers(const PowerPlan& plan, const double* base, std::size_t count, double* lo, double* hi) {
    if (!plan.bounded) {
        std::fill_n(lo, count, kNaN);
        std::fill_n(hi, count, kNaN);
        return;
    }
    if (plan.n == 0) {
        std::fill_n(lo, count, 1.0);
        std::fill_n(hi, count, 1.0);
        return;
    }
    // lo holds q, hi the squares, until the last loop turns them into bounds.
    SquareAndMultiply(plan.n, base, count, lo, hi);
    for (std::size_t k = 0; k < count; ++k) {
        const double x = base[k];
        const double q = lo[k];
        const bool inRange = (x >= 0) & (x <= 1);
        const bool normal = q >= kSmallestNormalProduct;
        // Both products formed whatever is chosen, so that the loop has no branch.
        const double below = q * kBelow;
        const double above = q * kAbove;
        lo[k] = inRange ? (normal ? below : 0.0) : kNaN;
        hi[k] = inRange ? (normal ? above : kTinyCeiling) : kNaN;
    }
}

}  // namespace velmora
