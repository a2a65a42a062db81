#pragma once

#include <cmath>

namespace velmora {

// A point or a direction in mesh units: x to the right of the picture,
// y towards the viewer (not shown), z downwards in the picture.
// Plain value: no invariant, in particular not kept at unit length.
struct Bod {
    double x;
    double y;
    double z;
};

// Every product, sum and difference below is rounded on its own in the
// grouping written; the build forbids contraction into fused multiply-adds,
// so every build gives the same pictures bit for bit (the pinned pictures
// among the tests check it). Inline because the per-pixel lighting calls them.

inline double Norm(Bod b) { return std::sqrt((b.x * b.x + b.y * b.y) + b.z * b.z); }

inline double Dot(Bod a, Bod b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

inline Bod Cross(Bod a, Bod b) {
    return Bod{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// a when a < b, b otherwise: equal arguments and NaN in either give b.
// Not std::min/std::fmin, which treat NaN and signed zeros differently.
inline double min(double a, double b) { return a < b ? a : b; }

// a when a > b, b otherwise, with the same consequences as min.
inline double max(double a, double b) { return a > b ? a : b; }

}  // namespace velmora
