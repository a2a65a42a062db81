/*
 * Checks RoundedSineCosine, which gives the sine and cosine of one angle as a SineCosine pair. It
 * is checked first against a table of nearest doubles worked out by hand, and then, when quadmath
 * is built in, against sinq and cosq for every angle of every mesh size up to numbers::kMaxCount.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>

#include "geometry/Numbers.h"
#include "geometry/RoundedTrig.h"

#if __has_include(<quadmath.h>) && defined(VELMORA_QUADMATH)
#include <quadmath.h>
#endif

namespace velmora {
namespace {

struct AngleCase {
    const char* name;
    double x;
    double sine;
    double cosine;
};

class RoundedAngles : public testing::TestWithParam<AngleCase> {};

// The nearest doubles, worked out in 113-bit arithmetic. The first rows are
// mesh angles where a common C library rounds one of the two the other way.
TEST_P(RoundedAngles, GiveTheNearestDouble) {
    const AngleCase c = GetParam();
    const SineCosine result = RoundedSineCosine(c.x);
    // A NaN expected sine marks an angle with no finite answer, and then both outputs must be NaN;
    // the expected cosine is not read in that case.
    if (std::isnan(c.sine)) {
        EXPECT_TRUE(std::isnan(result.sine) && std::isnan(result.cosine));
        return;
    }
    EXPECT_EQ(result.sine, c.sine);
    EXPECT_EQ(result.cosine, c.cosine);
    // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign of the sine is checked on its own; this
    // check is what tells the minus_zero row apart from zero.
    EXPECT_EQ(std::signbit(result.sine), std::signbit(c.sine));
}

INSTANTIATE_TEST_SUITE_P(
    Angles, RoundedAngles,
    testing::Values(
        AngleCase{"sine_rounded_up_elsewhere", 0x1.d19dfac270da2p+1, -0x1.e75ec40ac90b3p-2, -0x1.c24a61528b3f5p-1},
        AngleCase{"cosine_rounded_up_elsewhere", 0x1.a9c738cfebfcdp-1, 0x1.7a5f60bcec806p-1, 0x1.58eea25bda6fdp-1},
        AngleCase{"third_quarter", 0x1.b2ba7f321514ap+1, -0x1.02068cb5fd78dp-2, -0x1.ef7ab0f015617p-1},
        AngleCase{"fourth_quarter", 0x1.2187788d63081p+2, -0x1.f6ee5b2de299dp-1, -0x1.7fc1bd809b0adp-3},
        AngleCase{"full_turn_as_written", numbers::kFullTurn, 0x1.8ea91fae59d93p-24, 0x1.fffffffffffd9p-1},
        AngleCase{"half_turn_as_written", numbers::kHalfTurn, -0x1.8ea91fae59d9ap-25, -0x1.ffffffffffff6p-1},
        AngleCase{"quarter_turn", 0x1.921fb54442d18p+0, 1.0, 0x1.1a62633145c07p-54},
        AngleCase{"zero", 0.0, 0.0, 1.0}, AngleCase{"minus_zero", -0.0, -0.0, 1.0},
        AngleCase{"nan", std::nan(""), std::nan(""), std::nan("")},
        AngleCase{"infinite", HUGE_VAL, std::nan(""), std::nan("")}),
    CaseName{});

#if __has_include(<quadmath.h>) && defined(VELMORA_QUADMATH)
// Every angle of every mesh the boxes allow (2.25 million), against sine
// and cosine in 113 bits rounded to a double.
TEST(RoundedAngles, EveryMeshAngle) {
    for (int count = 1; count <= numbers::kMaxCount; ++count) {
        const double column = numbers::kFullTurn / count;
        const double ring = numbers::kHalfTurn / count;
        // k runs up to count inclusive, so each mesh's last angle is count times the step, which
        // need not equal kFullTurn or kHalfTurn exactly.
        for (int k = 0; k <= count; ++k) {
            for (const double x : {k * column, k * ring}) {
                const SineCosine result = RoundedSineCosine(x);
                // x widens to __float128 without loss, so the only rounding is the final narrowing
                // to double; the first mismatch stops the test and prints the count and k.
                ASSERT_EQ(result.sine, static_cast<double>(sinq(x))) << count << " " << k;
                ASSERT_EQ(result.cosine, static_cast<double>(cosq(x))) << count << " " << k;
            }
        }
    }
}
#endif

}  // namespace
}  // namespace velmora
