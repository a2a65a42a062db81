// Every product, sum and difference is rounded on its own, in the grouping
// written. For each row's inputs any other grouping, or a fused multiply-add,
// gives another last bit; the pictures tried so far do not show such a
// change, so only these rows guard it.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <iomanip>
#include <limits>

#include "geometry/Bod.h"
#include "lighting/Illumination.h"

namespace velmora {
namespace {

// The value, hidden from the compiler: arithmetic on it runs when the test
// runs, as the build compiles it (contracted into fused multiply-adds or
// not), instead of being folded to a constant while compiling.
double Opaque(double value) {
    volatile double copy = value;
    return copy;
}

Bod Opaque(Bod b) { return Bod{Opaque(b.x), Opaque(b.y), Opaque(b.z)}; }

struct ArithmeticCase {
    const char* name;
    double (*value)();
    double expected;
};

class Arithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, KeepsItsGrouping) {
    const ArithmeticCase c = GetParam();
    const double got = c.value();
    EXPECT_EQ(got, c.expected) << std::setprecision(17) << got;
}

constexpr double kLeastSubnormal = std::numeric_limits<double>::denorm_min();

double ReflectedRV() {
    ShadingParameters p;
    p.light = Opaque({480, 630, -340});
    const LightAndView lv = Directions(p);
    return Reflect(Unit(Opaque({-1.1, 4, -6.2})), lv.light, lv.view).base;
}

double ReflectedSubnormalRV() {
    return Reflect(Opaque({0.6, 7 * kLeastSubnormal, 0.8}), Opaque({0.8, 0, 0.6}), {0, 1, 0}).base;
}

double LitRed() {
    ShadingParameters p;
    p.ka = Opaque(0.6), p.ar = Opaque(0.1), p.kd = Opaque(0.7), p.dr = Opaque(0.6);
    p.ks = Opaque(0.3), p.sr = Opaque(0.5), p.lr = Opaque(0.6);
    return Intensities(p, Reflection{Opaque(0.2), Opaque(0.5)}, ShadingVariant::ClampDiffuse).red;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Arithmetic,
    testing::Values(
        // x + (y + z) and (x + z) + y give 34.860000000000007, fused 34.859999999999999.
        ArithmeticCase{"dot", [] { return Dot(Opaque({-2, -3.8, 6.6}), Opaque({-3.9, 9.9, 9.8})); },
                       34.860000000000014},
        // Any other grouping of the squares, fused or std::hypot: 1.1083771921146699.
        ArithmeticCase{"norm", [] { return Norm(Opaque({-0.4, -0.94, 0.43})); }, 1.1083771921146701},
        // Multiplying by 1 / norm instead: -0.80394002831074851.
        ArithmeticCase{"unit", [] { return Unit(Opaque({-1.7, -6, 4.1})).y; }, -0.80394002831074862},
        // R as NL N + (NL N - L), or by the reciprocal of its norm: -0.047106625859080334;
        // 2 NL N - L fused: -0.047106625859080369.
        ArithmeticCase{"reflect", ReflectedRV, -0.047106625859080327},
        // Doubling is exact, so 2 NL is formed first or last alike until NL N.y
        // is subnormal: here (NL N.y) 2 gives 14 least subnormals.
        ArithmeticCase{"reflect_doubles_NL_first", ReflectedSubnormalRV, 13 * kLeastSubnormal},
        // Grouped (a + l d NL) + l s p, with l distributed, with kd times (dr NL),
        // or fused: 0.12164999999999999.
        ArithmeticCase{"intensity", LitRed, 0.12165000000000001}),
    CaseName{});

}  // namespace
}  // namespace velmora
