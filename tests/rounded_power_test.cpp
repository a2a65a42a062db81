#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "geometry/RoundedPower.h"

#if __has_include(<quadmath.h>) && defined(VELMORA_QUADMATH)
#include <quadmath.h>
#endif

namespace velmora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The same double, the sign of a zero and NaN included.
bool SameBits(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

struct PowerCase {
    const char* name;
    double x;
    double y;
    double expected;
};

class RoundedPowers : public testing::TestWithParam<PowerCase> {};

TEST_P(RoundedPowers, GiveTheNearestDouble) {
    const PowerCase c = GetParam();
    const double got = RoundedPower(c.x, c.y);
    EXPECT_TRUE(SameBits(got, c.expected)) << std::hexfloat << got << " for " << c.expected;
}

// The values the C library's pow gives too, as the standard fixes them.
INSTANTIATE_TEST_SUITE_P(
    SpecialValues, RoundedPowers,
    testing::Values(PowerCase{"nan_to_zero", kNaN, 0.0, 1.0}, PowerCase{"one_to_nan", 1.0, kNaN, 1.0},
                    PowerCase{"nan_base", kNaN, 3.0, kNaN}, PowerCase{"nan_exponent", 0.5, kNaN, kNaN},
                    PowerCase{"minus_zero_to_odd", -0.0, 3.0, -0.0}, PowerCase{"minus_zero_to_even", -0.0, 2.0, 0.0},
                    PowerCase{"minus_zero_to_minus_odd", -0.0, -3.0, -kInf},
                    PowerCase{"zero_to_minus_half", 0.0, -0.5, kInf}, PowerCase{"zero_to_minus_inf", 0.0, -kInf, kInf},
                    PowerCase{"minus_one_to_inf", -1.0, kInf, 1.0}, PowerCase{"half_to_inf", 0.5, kInf, 0.0},
                    PowerCase{"half_to_minus_inf", 0.5, -kInf, kInf}, PowerCase{"two_to_minus_inf", 2.0, -kInf, 0.0},
                    PowerCase{"inf_to_minus_half", kInf, -0.5, 0.0},
                    PowerCase{"minus_inf_to_minus_odd", -kInf, -3.0, -0.0},
                    PowerCase{"minus_inf_to_odd", -kInf, 3.0, -kInf}, PowerCase{"minus_inf_to_half", -kInf, 0.5, kInf},
                    PowerCase{"negative_to_half", -2.0, 0.5, kNaN}, PowerCase{"negative_to_odd", -2.0, 3.0, -8.0},
                    PowerCase{"negative_to_minus_even", -2.0, -2.0, 0.25}),
    CaseName{});

// Results that are doubles, or exactly halfway between two, which no
// approximation can round: formed from whole numbers, ties to even. Also
// the ends of the range, where the steps between doubles change.
INSTANTIATE_TEST_SUITE_P(
    ExactAndHalfway, RoundedPowers,
    testing::Values(
        // 3^34 = 16677181699666569 has 54 bits: halfway, to the even neighbour.
        PowerCase{"three_to_34_halfway", 3.0, 34.0, static_cast<double>(16677181699666569u)},
        PowerCase{"three_to_33_exact", 3.0, 33.0, 5559060566555523.0},
        // 208065^3 = 9007351116674625, 54 bits, from the square root of its square.
        PowerCase{"square_to_one_and_a_half_halfway", 43291044225.0, 1.5, static_cast<double>(9007351116674625u)},
        PowerCase{"nine_to_one_and_a_half", 9.0, 1.5, 27.0}, PowerCase{"sixteenth_root", 65536.0, 0.0625, 2.0},
        PowerCase{"quarter_to_minus_half", 0.25, -0.5, 2.0}, PowerCase{"two_to_minus_1074", 2.0, -1074.0, 0x1p-1074},
        // 2^-1075 is halfway between 0 and the least double: to 0.
        PowerCase{"half_to_1075_halfway", 0.5, 1075.0, 0.0},
        // (3 2^-215)^5 = 121.5 2^-1074: halfway between two subnormals, to 122.
        PowerCase{"subnormal_halfway", 3 * 0x1p-215, 5.0, 122 * 0x1p-1074},
        PowerCase{"subnormal_base", 0x1p-1074, 0.5, 0x1p-537}, PowerCase{"two_to_1023", 2.0, 1023.0, 0x1p1023},
        PowerCase{"two_to_1024_overflows", 2.0, 1024.0, kInf},
        PowerCase{"largest_double", std::numeric_limits<double>::max(), 1.0, std::numeric_limits<double>::max()},
        PowerCase{"largest_squared", std::numeric_limits<double>::max(), 2.0, kInf},
        PowerCase{"least_normal_to_one", 0x1p-1022, 1.0, 0x1p-1022}),
    CaseName{});

#if __has_include(<quadmath.h>) && defined(VELMORA_QUADMATH)
// The nearest double to powq's 113-bit value, or NaN where that value lies
// too near halfway between two doubles for its own last bits to be trusted.
double QuadReference(double x, double y) {
    const __float128 exact = powq(static_cast<__float128>(x), static_cast<__float128>(y));
    const double rounded = static_cast<double>(exact);
    const double other = exact > rounded ? std::nextafter(rounded, kInf) : std::nextafter(rounded, -kInf);
    const __float128 halfway = (static_cast<__float128>(rounded) + static_cast<__float128>(other)) / 2;
    const __float128 gap = fabsq(exact - halfway);
    return gap <= fabsq(exact) * static_cast<__float128>(0x1p-100) ? kNaN : rounded;
}

struct Sample {
    const char* name;
    // Draws a pair of base and exponent from the generator.
    void (*draw)(std::mt19937_64& random, double& x, double& y);
};

double Uniform(std::mt19937_64& random, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
}

class PowerSamples : public testing::TestWithParam<Sample> {};

// Two hundred thousand pairs a row, against powq.
TEST_P(PowerSamples, MatchTheQuadPrecisionPower) {
    std::mt19937_64 random(20261215);
    int64_t compared = 0;
    for (int k = 0; k < 200000; ++k) {
        double x = 0, y = 0;
        GetParam().draw(random, x, y);
        const double expected = QuadReference(x, y);
        if (std::isnan(expected)) {
            continue;
        }
        ++compared;
        ASSERT_TRUE(SameBits(RoundedPower(x, y), expected))
            << std::hexfloat << "x " << x << " y " << y << " gives " << RoundedPower(x, y) << " for " << expected;
    }
    EXPECT_GT(compared, 199000);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PowerSamples,
    testing::Values(
        // Specular bases, 0 to 1, with the exponents the boxes are given.
        Sample{"bases_whole_exponents",
               [](std::mt19937_64& r, double& x, double& y) {
                   x = Uniform(r, 0, 1);
                   y = static_cast<double>(std::uniform_int_distribution<int>(1, 4096)(r));
               }},
        Sample{"bases_fractional_exponents",
               [](std::mt19937_64& r, double& x, double& y) {
                   x = Uniform(r, 0, 1);
                   y = Uniform(r, 0, 200);
               }},
        Sample{"bases_near_one",
               [](std::mt19937_64& r, double& x, double& y) {
                   x = 1 - std::ldexp(Uniform(r, 0, 1), -std::uniform_int_distribution<int>(1, 52)(r));
                   y = std::ldexp(Uniform(r, 1, 2), std::uniform_int_distribution<int>(0, 40)(r));
               }},
        Sample{"negative_exponents",
               [](std::mt19937_64& r, double& x, double& y) {
                   x = Uniform(r, 0, 1);
                   y = Uniform(r, -20, 0);
               }},
        // Any positive base, with an exponent that lands anywhere in the
        // doubles' range, the subnormals and a little beyond each end.
        Sample{"whole_range",
               [](std::mt19937_64& r, double& x, double& y) {
                   x = std::ldexp(Uniform(r, 1, 2), std::uniform_int_distribution<int>(-1074, 1023)(r));
                   // log x to within a third of ln 2, from its exponent alone.
                   const double log = (std::ilogb(x) + 0.5) * 0.6931471805599453;
                   y = Uniform(r, -760, 720) / log;
               }}),
    CaseName{});
#endif

}  // namespace
}  // namespace velmora
