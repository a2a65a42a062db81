#include "lighting/BoundedColours.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

#include "geometry/Numbers.h"

namespace velmora {

// Why a byte decided here is the byte of the power itself.
//
// One channel is formed from a power p as the press forms it:
//   d = fl(D * NL')                      the same whatever p
//   s = fl(S * p)   t = fl(d + s)   m = fl(L * t)   sigma = fl(A + m)
//   c = cap at 1 of sigma (floored at A first, when the shading floors)
//   v = fl(255 * c), valid when -1 < v < 256, the byte trunc(v),
// with A, D, S, L the channel's ambient, diffuse and specular products and
// light colour, fl a correctly rounded operation, u = 2^-53, e = 2^-1075 (the
// most a subnormal result can round by). For reals x, y, while nothing
// overflows:
//   |fl(x) - fl(y)| <= |x - y| + u (|x| + |y|) + 2e,
// and the floor and the cap move no two values further apart.
//
// Let q be the power formed (near[k]), r its radius, p any power with
// |p - q| <= r (pow's own among them), P = q + r, so that 0 <= p, q <= P.
// Write g = |d| + |S| P and G = |A| + (|L| + 1) g + 1. Every value formed from
// p or q is bounded: |s| <= |S| P (1 + u) + e, |t| <= g (1 + u)^2 + 2e,
// |m| <= |L| g (1 + u)^3 + 3 (|L| + 1) e, |sigma|, |c| <= G (1 + u)^4 + 4 (|L| + 1) e.
// Only positions with |NL| <= 2 and q + r <= 2 (as rounded) are decided, so
// that |d| <= 2.001 |D| and P <= 2.001, and G is at most the press's own
//   Gmax = |A| + (|L| + 1) (2.001 |D| + 2.001 |S|) + 1;
// and only presses with Gmax < 2^900, so nothing overflows. Carried step by step,
// the distance between the two chains is, at the sum,
//   |sigma(p) - sigma(q)| <= |L| |S| r + 2u (|L| |S| P + |L| g ((1+u) + (1+u)^2)
//                            + (G - 1) (1+u)^3) + 1100 (|L| + 1) e
//                         <= |L| |S| r + 2^-49 G + 2^-1064 (|L| + 1),
// and at the channel, 255 times that and the last rounding,
//   |v(p) - v(q)| <= 255 |L| |S| r + 2^-41 G + 2^-1064 (|L| + 1),
// since |L| |S| P <= |L| g <= G - 1, 2u * 4.0001 < 2^-49.99 and
// 2u * 255 * 5.0001 < 2^-41.68. The margins used, formed as a slope times r
// plus a constant, both worked out once per press,
//   Msum = (1 + 2^-20) (2 |L| |S|) r + (1 + 2^-20) 2^-49 Gmax + 2^-1000 (|L| + 1),
//   M = (1 + 2^-20) (510 |L| |S|) r + (1 + 2^-20) 2^-41 Gmax + 2^-1000 (|L| + 1),
// are more than these: the factor covers the roundings of forming them (a
// dozen, each a relative 2^-53), 2^-1000 the absolute losses of any of their
// products that underflow. A rounded sum or difference compared with a
// double (a whole number, 1, A) keeps the comparison's outcome for the
// exact one, fl being monotone and leaving doubles as they are. So, with
// b = trunc(v(q)), each of these makes every p give the channel byte b:
//  - capped: sigma(q) - Msum > 1. Every sigma(p) > 1, c = 1, v = 255 = b.
//  - floored (shading that floors): sigma(q) + Msum < A and -1 < v(q) < 256.
//    Every sigma(p) < A, so c and v are the same for every p.
//  - inside a step: v(q) - M > (b == 0 ? -1 : b), v(q) + M < b + 1 and
//    v(q) < 256. Every v(p) lies strictly inside (-1, 1) when b is 0, or
//    inside (b, b + 1) when b is 1 to 255: valid, and truncated to b.
//  - unmoved: S = 0 or r = 0, r finite. Every p gives q's very chain (fl(0 * p)
//    is a zero for every finite p, and no byte depends on the sign of a
//    zero), so q's byte wherever -1 < v(q) < 256.
// A NaN or an infinity anywhere (in a term, NL, q or r) makes Gmax, a margin
// or v NaN or infinite, or fails the tests on NL and q + r: an ordered test
// fails and leaves the position to pow.

namespace {

struct ChannelTerms {
    double ambient, diffuse, specular, light;
};

constexpr double kRoundings = 1 + 0x1p-20;

inline int64_t Is(bool condition) { return static_cast<int64_t>(condition); }

using RowValues = std::array<double, numbers::kPictureWidth>;

// What a channel's margins need, worked out once per press.
struct ChannelMargins {
    double slopeSum, constantSum;  // Msum = slopeSum * r + constantSum
    double slope, constant;        // M = slope * r + constant
    bool unmoved;                  // S = 0: the power cannot move the channel
};

ChannelMargins MarginsOf(const ChannelTerms& c) {
    const double S = std::fabs(c.specular);
    const double L = std::fabs(c.light);
    const double Gmax = std::fabs(c.ambient) + (L + 1.0) * (2.001 * std::fabs(c.diffuse) + 2.001 * S) + 1.0;
    const double tiny = 0x1p-1000 * (L + 1.0);
    // Ordered: a NaN Gmax decides nothing.
    const double reach = Gmax < 0x1p900 ? 1.0 : std::numeric_limits<double>::infinity();
    return ChannelMargins{kRoundings * (2.0 * (L * S)), reach * (kRoundings * (0x1p-49 * Gmax) + tiny),
                          kRoundings * (510.0 * (L * S)), reach * (kRoundings * (0x1p-41 * Gmax) + tiny), S == 0};
}

// A channel's value at q and its sum.
struct ChannelRows {
    RowValues v, sum;
};

// For each position, q's channel byte (as a double) where every power
// within r of q gives it, else -1: the arithmetic in one loop, the tests in
// another, each running several positions at a time (in one, the compiler
// mixes the cap with the tests into selects it cannot vectorise). Positions
// whose NL or q + r is out of bounds are left to the caller.
template <ShadingVariant kVariant>
void ChannelBytes(const ChannelTerms& c, const double* NL, const double* near, const double* radius,
                  std::size_t count, ChannelRows& rows, double* bytes) {
    const ChannelTerms t = c;
    const ChannelMargins m = MarginsOf(t);
    for (std::size_t k = 0; k < count; ++k) {
        const double d = t.diffuse * DiffuseNL(NL[k], kVariant);
        const double sum = ChannelSum(t.ambient, t.light, d, t.specular * near[k]);
        rows.v[k] = numbers::kChannelScale * UnitCap(FloorChannel(sum, t.ambient, kVariant));
        rows.sum[k] = sum;
    }
    const int64_t still = Is(m.unmoved);
    for (std::size_t k = 0; k < count; ++k) {
        const double v = rows.v[k];
        const double sum = rows.sum[k];
        const double r = radius[k];
        const double marginSum = m.slopeSum * r + m.constantSum;
        const double margin = m.slope * r + m.constant;
        const double b = std::trunc(v);
        const double lowEdge = b == 0 ? -1.0 : b;
        // Flags as wide as the doubles, so that each lane's test stays in its lane.
        const int64_t valid = Is(v > -1.0) & Is(v < 256.0);
        const int64_t capped = Is(sum - marginSum > 1.0);
        const int64_t floored = kVariant == ShadingVariant::FloorAtAmbient ? Is(sum + marginSum < t.ambient) : 0;
        const int64_t inside = Is(v - margin > lowEdge) & Is(v + margin < b + 1.0);
        const int64_t unmoved = (still | Is(r == 0)) & Is(r <= DBL_MAX);
        const int64_t kept = (unmoved | capped | floored | inside) & (capped | valid);
        bytes[k] = kept != 0 ? b : -1.0;
    }
}

inline uint8_t ChannelByte(double channel) { return static_cast<uint8_t>(static_cast<int32_t>(channel)); }

template <ShadingVariant kVariant>
std::size_t Decide(const LightingTerms& t, const double* NL, const double* near, const double* radius,
                   std::size_t count, Color* colors, uint8_t* decided) {
    const ChannelTerms terms[3] = {{t.ambient.red, t.diffuse.red, t.specular.red, t.light.red},
                                   {t.ambient.green, t.diffuse.green, t.specular.green, t.light.green},
                                   {t.ambient.blue, t.diffuse.blue, t.specular.blue, t.light.blue}};
    // Each channel in a loop of its own; then the decisions in one.
    std::array<RowValues, 3> bytes;
    ChannelRows rows;
    for (std::size_t q = 0; q < 3; ++q) {
        ChannelBytes<kVariant>(terms[q], NL, near, radius, count, rows, bytes[q].data());
    }
    std::size_t done = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double r = bytes[0][k];
        const double g = bytes[1][k];
        const double b = bytes[2][k];
        const bool inBounds = (std::fabs(NL[k]) <= 2.0) & (near[k] + radius[k] <= 2.0);
        const bool ok = inBounds & (r >= 0) & (g >= 0) & (b >= 0);
        decided[k] = static_cast<uint8_t>(ok);
        done += static_cast<std::size_t>(ok);
        // Written whatever was decided, so that the loop has no branch.
        colors[k] = ok ? Color(ChannelByte(r), ChannelByte(g), ChannelByte(b)) : Color(0, 0, 0);
    }
    return done;
}

}  // namespace

std::size_t DecideNearPower(const LightingTerms& t, ShadingVariant variant, const double* NL, const double* near,
                            const double* radius, std::size_t count, Color* colors, uint8_t* decided) {
    if (variant == ShadingVariant::FloorAtAmbient) {
        return Decide<ShadingVariant::FloorAtAmbient>(t, NL, near, radius, count, colors, decided);
    }
    return Decide<ShadingVariant::ClampDiffuse>(t, NL, near, radius, count, colors, decided);
}

}  // namespace velmora
