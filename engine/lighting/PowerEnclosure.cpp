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
// 3. The power itself (RoundedPower) is within half a unit in the last
//    place; the margin allows 1024 units, relative 2^-42 for a normal
//    result and 1024 * 2^-1074 in absolute terms for a subnormal one.
// 4. So for q >= 2^-1000: pow(x, n) lies within q (1 +- (2^-41 + 2^-42 + 2^-83)),
//    inside q (1 +- 3.01 * 2^-42): within q * 0.76 * 2^-40 of q.
//    For q < 2^-1000: 0 <= pow(x, n) < 2^-999 (1 + 2^-42) + 2^-1064 < 2^-998,
//    within 2^-998 of q (0 <= q < 2^-1000).
//    So the radius q * 2^-40 + 2^-998 holds for every q. Formed in floating
//    point it can come out smaller only by its last rounding (a relative
//    2^-53; q * 2^-40 is exact or below 2^-1022, where 2^-998 dwarfs its
//    rounding), which the unused 0.24 * 2^-40 q and the 2^-998 cover.
// 5. n = 0: pow(x, 0) is exactly 1 for every x, NaN included.
// A base of -0 counts as 0: its power is a zero of either sign, and no
// colour depends on the sign of a zero.

namespace {

constexpr double kRelativeRadius = 0x1p-40;
constexpr double kTinyRadius = 0x1p-998;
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

void PowersNear(const PowerPlan& plan, const double* base, std::size_t count, double* near, double* radius) {
    if (!plan.bounded) {
        std::fill_n(near, count, kNaN);
        std::fill_n(radius, count, kNaN);
        return;
    }
    if (plan.n == 0) {
        std::fill_n(near, count, 1.0);
        std::fill_n(radius, count, 0.0);
        return;
    }
    // radius holds the squares until the last loop.
    SquareAndMultiply(plan.n, base, count, near, radius);
    for (std::size_t k = 0; k < count; ++k) {
        const double x = base[k];
        const bool inRange = (x >= 0) & (x <= 1);
        const double q = near[k];
        const double r = q * kRelativeRadius + kTinyRadius;
        near[k] = inRange ? q : kNaN;
        radius[k] = inRange ? r : kNaN;
    }
}

}  // namespace velmora
