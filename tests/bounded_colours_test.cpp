// Colours decided from two ends of the power: only where both ends give the
// same valid colour in every channel; anywhere else pow itself is needed.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <limits>

#include "lighting/BoundedColours.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A light that shows the power alone in red, 255 * power truncated; green
// and blue show 0.1 + 0.7 NL (0.1 + 0.7 rounds to just below 0.8: 203).
LightingTerms PowerInRed() {
    LightingTerms t{};
    t.ambient = {0, 0.1, 0.1};
    t.diffuse = {0, 0.7, 0.7};
    t.specular = {1, 0, 0};
    t.light = {1, 1, 1};
    t.h = 3;
    t.view = LightingView::Shaded;
    return t;
}

struct EndsCase {
    const char* name;
    double NL, lo, hi;
    bool decided;
    Color color;  // when decided
};

class DecideColours : public testing::TestWithParam<EndsCase> {};

TEST_P(DecideColours, OnlyWhenBothEndsAgree) {
    const EndsCase c = GetParam();
    Color color{1, 2, 3};
    uint8_t decided = 9;
    const std::size_t count =
        velmora::DecideColours(PowerInRed(), ShadingVariant::FloorAtAmbient, &c.NL, &c.lo, &c.hi, 1, &color, &decided);
    EXPECT_EQ(count, c.decided ? 1u : 0u);
    EXPECT_EQ(decided, c.decided ? 1 : 0);
    if (c.decided) {
        EXPECT_EQ(color, c.color);
    }
}

// 100 / 255 is where red turns from 99 to 100.
const double kEdge = 100.0 / 255.0;

INSTANTIATE_TEST_SUITE_P(
    Ends, DecideColours,
    testing::Values(EndsCase{"same_colour", 0.5, 0.5, 0.5 + 1e-12, true, {127, 114, 114}},
                    EndsCase{"ends_either_side_of_a_step", 0.5, kEdge - 1e-9, kEdge + 1e-9, false, {}},
                    EndsCase{"equal_ends", 1.0, 0.25, 0.25, true, {63, 203, 203}},
                    EndsCase{"floored_below_ambient", -1.0, 0.0, 0x1p-998, true, {0, 25, 25}},
                    EndsCase{"capped_above_one", 1.0, 3.0, 4.0, true, {255, 203, 203}},
                    EndsCase{"no_bounds", 0.5, kNaN, kNaN, false, {}},
                    EndsCase{"normal_nan", kNaN, 0.5, 0.5, false, {}},
                    EndsCase{"infinite_end", 0.5, 0.5, HUGE_VAL, false, {}}),
    CaseName{});

// A negative sum on a channel without floor fails: never decided.
TEST(DecideColoursWithoutFloor, InvalidEndsAreLeftToPow) {
    LightingTerms t = PowerInRed();
    t.light = {-1, 1, 1};
    const double NL = 0.5;
    const double lo = 0.5;
    const double hi = 0.5;
    Color color{};
    uint8_t decided = 9;
    EXPECT_EQ(velmora::DecideColours(t, ShadingVariant::ClampDiffuse, &NL, &lo, &hi, 1, &color, &decided), 0u);
    EXPECT_EQ(decided, 0);
}

}  // namespace
}  // namespace velmora
