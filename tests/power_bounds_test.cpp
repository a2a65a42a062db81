// Bounds on pow for many bases at once: pow itself must lie between them,
// and they must be tight enough to decide colours, for every exponent they
// are offered for; every other exponent and base gets none.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "lighting/PowerEnclosure.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PlanCase {
    const char* name;
    double h;
    bool bounded;
    uint32_t n;
};

class Plan : public testing::TestWithParam<PlanCase> {};

TEST_P(Plan, OnlyWholeExponentsWithinReach) {
    const PlanCase c = GetParam();
    const PowerPlan plan = PlanPowers(c.h);
    EXPECT_EQ(plan.bounded, c.bounded);
    if (c.bounded) {
        EXPECT_EQ(plan.n, c.n);
    }
}

INSTANTIATE_TEST_SUITE_P(Exponents, Plan,
                         testing::Values(PlanCase{"zero", 0.0, true, 0}, PlanCase{"minus_zero", -0.0, true, 0},
                                         PlanCase{"three", 3.0, true, 3}, PlanCase{"largest", 4096.0, true, 4096},
                                         PlanCase{"one_too_many", 4097.0, false, 0},
                                         PlanCase{"fraction", 2.5, false, 0},
                                         PlanCase{"just_below_whole", std::nextafter(3.0, 0.0), false, 0},
                                         PlanCase{"negative", -2.0, false, 0}, PlanCase{"nan", kNaN, false, 0},
                                         PlanCase{"infinite", HUGE_VAL, false, 0}),
                         CaseName{});

// Bases spread over 0..1 the way R.V' is: many near 1, many tiny, the ends.
std::vector<double> Bases() {
    std::vector<double> bases = {0.0, -0.0, 1.0, std::nextafter(1.0, 0.0), 0x1p-1074, 0x1p-1022, 0.5, 1e-300};
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 3000; ++k) {
        const double u = unit(random);
        bases.push_back(u);
        bases.push_back(1.0 - u * 1e-6);
        bases.push_back(std::pow(u, 40.0));
    }
    return bases;
}

TEST(PowerBounds, EnclosePowWhereverOffered) {
    const std::vector<double> bases = Bases();
    std::vector<double> lo(bases.size());
    std::vector<double> hi(bases.size());
    for (uint32_t n : {0u, 1u, 2u, 3u, 5u, 7u, 30u, 64u, 100u, 255u, 300u, 1023u, 2047u, 4095u, 4096u}) {
        BoundPowers(PlanPowers(n), bases.data(), bases.size(), lo.data(), hi.data());
        for (std::size_t k = 0; k < bases.size(); ++k) {
            const double p = std::pow(bases[k], static_cast<double>(n));
            ASSERT_LE(lo[k], p) << "pow(" << bases[k] << ", " << n << ")";
            ASSERT_GE(hi[k], p) << "pow(" << bases[k] << ", " << n << ")";
            // Tight: a bound wider than a millionth of a unit would decide
            // few colours.
            ASSERT_LE(hi[k] - lo[k], std::max(p * 0x1p-38, 0x1p-998)) << "pow(" << bases[k] << ", " << n << ")";
        }
    }
}

struct BaseCase {
    const char* name;
    double base;
};

class NoBounds : public testing::TestWithParam<BaseCase> {};

// Beyond 0..1 the proof does not reach: the colour needs pow itself.
TEST_P(NoBounds, OutsideZeroToOne) {
    const double base = GetParam().base;
    double lo = 0;
    double hi = 0;
    BoundPowers(PlanPowers(3.0), &base, 1, &lo, &hi);
    EXPECT_TRUE(std::isnan(lo));
    EXPECT_TRUE(std::isnan(hi));
}

INSTANTIATE_TEST_SUITE_P(Bases, NoBounds,
                         testing::Values(BaseCase{"nan", kNaN}, BaseCase{"above_one", std::nextafter(1.0, 2.0)},
                                         BaseCase{"negative", -0.25}, BaseCase{"infinite", HUGE_VAL}),
                         CaseName{});

TEST(PowerBounds, NoneForAnExponentWithout) {
    const double bases[] = {0.5, 1.0};
    double lo[2];
    double hi[2];
    BoundPowers(PlanPowers(2.5), bases, 2, lo, hi);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(std::isnan(lo[k]) && std::isnan(hi[k]));
    }
}

// pow(x, 0) is 1 for every x, NaN among them.
TEST(PowerBounds, ExponentZeroIsOneForEveryBase) {
    const double bases[] = {kNaN, 0.0, 2.0, -3.0};
    double lo[4];
    double hi[4];
    BoundPowers(PlanPowers(0.0), bases, 4, lo, hi);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lo[k], 1.0);
        EXPECT_EQ(hi[k], 1.0);
    }
}

}  // namespace
}  // namespace velmora
