// Colours decided near the power formed by repeated squaring: kept only
// where every power within the radius gives the same valid byte in every
// channel; anywhere else pow itself is needed.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <limits>
#include <random>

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

// The same without a floor (ClampDiffuse) and with red's light at -1: red
// is -255 * power, valid down to just above -1.
LightingTerms PowerInRedNegated() {
    LightingTerms t = PowerInRed();
    t.light.red = -1;
    return t;
}

// Green and blue at an ambient of 0.2, whose channel 255 * 0.2 rounds to
// exactly 51: where the floor lifts them, the channel sits on a step.
LightingTerms WholeAmbient() {
    LightingTerms t = PowerInRed();
    t.ambient.green = 0.2;
    t.ambient.blue = 0.2;
    return t;
}

// Red with a diffuse term too, so that a huge NL reaches it.
LightingTerms DiffuseRed() {
    LightingTerms t = PowerInRed();
    t.diffuse.red = 0.5;
    return t;
}

enum class Terms { PowerInRed, Negated, WholeAmbient, DiffuseRed };

// The radius PowersNear gives a power formed by squaring.
double RadiusOf(double near) { return near * 0x1p-40 + 0x1p-998; }

struct NearCase {
    const char* name;
    Terms terms;  // Negated: without a floor
    double NL, near, radius;
    bool decided;
    Color color;  // when decided
};

class DecideNearPower : public testing::TestWithParam<NearCase> {};

TEST_P(DecideNearPower, OnlyWhereTheMarginHolds) {
    const NearCase c = GetParam();
    const LightingTerms t = c.terms == Terms::Negated        ? PowerInRedNegated()
                            : c.terms == Terms::WholeAmbient ? WholeAmbient()
                            : c.terms == Terms::DiffuseRed   ? DiffuseRed()
                                                             : PowerInRed();
    const ShadingVariant variant =
        c.terms == Terms::Negated ? ShadingVariant::ClampDiffuse : ShadingVariant::FloorAtAmbient;
    Color color{1, 2, 3};
    uint8_t decided = 9;
    const std::size_t count = velmora::DecideNearPower(t, variant, &c.NL, &c.near, &c.radius, 1, &color, &decided);
    EXPECT_EQ(count, c.decided ? 1u : 0u);
    EXPECT_EQ(decided, c.decided ? 1 : 0);
    if (c.decided) {
        EXPECT_EQ(color, c.color);
    }
}

// Red turns from 99 to 100 at a power of 100 / 255; from 0 to invalid at a
// negated power of 1 / 255.
const double kStep = 100.0 / 255.0;
const double kEdge = 1.0 / 255.0;

INSTANTIATE_TEST_SUITE_P(
    Margins, DecideNearPower,
    testing::Values(
        NearCase{"inside_a_step", Terms::PowerInRed, 0.5, 0.5, RadiusOf(0.5), true, {127, 114, 114}},
        NearCase{"a_millionth_below_a_step", Terms::PowerInRed, 0.5, kStep - 1e-9, RadiusOf(kStep), true, {99, 114, 114}},
        NearCase{"a_millionth_above_a_step", Terms::PowerInRed, 0.5, kStep + 1e-9, RadiusOf(kStep), true, {100, 114, 114}},
        // 255 * (100/255) rounds to exactly 100: a power a hair lower gives 99.
        NearCase{"on_a_step", Terms::PowerInRed, 0.5, kStep, RadiusOf(kStep), false, {}},
        NearCase{"within_the_radius_below_a_step", Terms::PowerInRed, 0.5, kStep - kStep * 0x1p-44, RadiusOf(kStep), false, {}},
        NearCase{"within_the_radius_above_a_step", Terms::PowerInRed, 0.5, kStep + kStep * 0x1p-44, RadiusOf(kStep), false, {}},
        NearCase{"exact_power", Terms::PowerInRed, 1.0, 0.25, 0.0, true, {63, 203, 203}},
        NearCase{"tiny_power_floored", Terms::PowerInRed, -1.0, 0.0, 0x1p-998, true, {0, 25, 25}},
        NearCase{"capped_above_one", Terms::PowerInRed, 1.0, 1.5, RadiusOf(1.5), true, {255, 203, 203}},
        NearCase{"power_beyond_two", Terms::PowerInRed, 1.0, 3.0, RadiusOf(3.0), false, {}},
        // 255 either way, but a power a hair lower would not be capped.
        NearCase{"capped_just_above_one", Terms::PowerInRed, 1.0, 1 + 0x1p-45, RadiusOf(1.0), false, {}},
        NearCase{"floored_onto_a_whole_byte", Terms::WholeAmbient, -1.0, 0.5, RadiusOf(0.5), true, {127, 51, 51}},
        // Green and blue have no specular term: the power cannot move them.
        NearCase{"on_a_whole_byte_without_specular", Terms::WholeAmbient, 0.0, 0.5, RadiusOf(0.5), true, {127, 51, 51}},
        NearCase{"zero_just_above_minus_one", Terms::Negated, 0.5, kEdge - 1e-9, RadiusOf(kEdge), true, {0, 114, 114}},
        NearCase{"invalid_just_below_minus_one", Terms::Negated, 0.5, kEdge + 1e-9, RadiusOf(kEdge), false, {}},
        NearCase{"on_minus_one", Terms::Negated, 0.5, kEdge, RadiusOf(kEdge), false, {}},
        NearCase{"wide_radius", Terms::PowerInRed, 0.5, 0.5, 0.01, false, {}},
        NearCase{"no_power", Terms::PowerInRed, 0.5, kNaN, kNaN, false, {}},
        NearCase{"no_radius", Terms::PowerInRed, 0.5, 0.5, kNaN, false, {}},
        NearCase{"infinite_radius", Terms::PowerInRed, 0.5, 0.5, HUGE_VAL, false, {}},
        NearCase{"normal_nan", Terms::PowerInRed, kNaN, 0.5, RadiusOf(0.5), false, {}},
        // Capped, but sums this large are never decided: they could overflow.
        NearCase{"huge_normal", Terms::DiffuseRed, 1e300, 0.5, RadiusOf(0.5), false, {}}),
    CaseName{});

// The byte of every channel, from the whole chain with power p, as the
// press forms it; -1 for an invalid channel.
std::array<int, 3> Bytes(const LightingTerms& t, ShadingVariant variant, double NL, double p) {
    const Intensity I = LightWithPower(t, Reflection{NL, 0.5}, p, variant).intensity;
    std::array<int, 3> bytes{};
    const double channels[3] = {I.red, I.green, I.blue};
    for (int q = 0; q < 3; ++q) {
        bytes[static_cast<std::size_t>(q)] = ChannelValid(channels[q]) ? ChannelOf(channels[q]) : -1;
    }
    return bytes;
}

// Powers near a step of some channel, with coefficients of several sizes:
// wherever a colour is decided, the powers at both ends of the radius, and
// a power a few units in the last place inside each end, give it too.
TEST(DecideNearPowerByChance, EveryPowerWithinTheRadiusAgrees) {
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> step(0, 255);
    int decided = 0;
    int total = 0;
    for (int round = 0; round < 4000; ++round) {
        LightingTerms t{};
        const double scale = std::ldexp(1.0, step(random) % 9 - 4);
        t.ambient = {unit(random) * 0.2, unit(random) * 0.2, -unit(random) * 0.01};
        t.diffuse = {unit(random), unit(random), unit(random) * scale};
        t.specular = {unit(random) * scale, unit(random), 1.0};
        t.light = {unit(random) * 2, 1.0, unit(random) * scale};
        t.h = 3;
        t.view = LightingView::Shaded;
        const ShadingVariant variant = round % 2 == 0 ? ShadingVariant::FloorAtAmbient : ShadingVariant::ClampDiffuse;
        const double NL = unit(random) * 2 - 1;
        // A power that puts blue (specular 1) close to a step, within some
        // multiple of the radius.
        const double d = t.diffuse.blue * (variant == ShadingVariant::ClampDiffuse ? std::max(NL, 0.0) : NL);
        const double target = (step(random) + 1) / 255.0;
        double near = ((target - t.ambient.blue) / t.light.blue - d);
        near = near > 0 ? near * (1 + (unit(random) - 0.5) * 0x1p-36) : unit(random);
        const double radius = RadiusOf(near);
        if (near > 1.9) {
            continue;  // no power is that large: never decided
        }
        Color color;
        uint8_t kept = 0;
        ++total;
        if (velmora::DecideNearPower(t, variant, &NL, &near, &radius, 1, &color, &kept) == 0) {
            continue;
        }
        ++decided;
        const std::array<int, 3> want{color.red(), color.green(), color.blue()};
        for (double p : {near - radius, near + radius, std::nextafter(near - radius, near),
                         std::nextafter(near + radius, near), near}) {
            ASSERT_EQ(Bytes(t, variant, NL, p), want) << "round " << round << ", power " << p;
        }
    }
    // Most are decided, or the margin is far too wide to be of use.
    EXPECT_GT(decided, total / 2);
}

}  // namespace
}  // namespace velmora
