#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// Bounds on pow(base, h) for many bases at once, formed in vector loops, so
// that a colour can often be decided without calling pow: every channel is
// monotone in the power, so where both bounds give the same colour the power
// itself gives it too. The bases are taken as they come, however they were
// formed; only the exponent is looked at beforehand, once.

// The exponents with bounds: whole numbers from 0 to this. Above it the
// rounding error of repeated squaring is no longer within the margin.
inline constexpr uint32_t kMostBoundedExponent = 4096;

// What the exponent allows, decided once per press.
struct PowerPlan {
    bool bounded = false;  // false: no bounds, every power must come from pow
    uint32_t n = 0;        // the exponent, when bounded
};

PowerPlan PlanPowers(double h);

// For k < count: lo[k] <= pow(base[k], h) <= hi[k], for the h the plan was
// made for; NaN in both where no bound is proven: a base that is NaN,
// negative or above 1, or a plan without bounds.
void BoundPowers(const PowerPlan& plan, const double* base, std::size_t count, double* lo, double* hi);

}  // namespace velmora
