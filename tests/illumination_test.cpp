/*
 * Checks the lighting arithmetic against fixed numbers along the chain Directions → Reflect →
 * Intensities → ToColor. It covers the default light and view, the N·L and R·V that five normals
 * give, and the intensities of both shading variants with their truncated colours. It also covers
 * how the clamps treat NaN, SpecularPower against std::pow bit for bit, and which intensities
 * ToColor accepts per channel. Each parameterised suite names its rows, through CaseName or a
 * lambda, so a failure is reported by case name.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "lighting/Illumination.h"

namespace velmora {
namespace {

// A quiet NaN serves as input to the clamps and, in NormalCase, as a marker that no comparison
// matches, which is why it is detected with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// 5e-7 is half a unit in the sixth decimal, so a computed value passes when it rounds to the
// written one.
constexpr double kTol = 5e-7;  // the expected values below are written to six decimals

// The light components have unit length (0.702247² · 2 + 0.117041² ≈ 1); the view is compared
// exactly because it must come out as the axis (0, 1, 0) with no rounding.
TEST(Illumination, DefaultDirections) {
    const LightAndView lv = Directions(ShadingParameters{});
    EXPECT_NEAR(lv.light.x, 0.702247, kTol);
    EXPECT_NEAR(lv.light.y, 0.702247, kTol);
    EXPECT_NEAR(lv.light.z, 0.117041, kTol);
    EXPECT_EQ(lv.view.x, 0.0);
    EXPECT_EQ(lv.view.y, 1.0);
    EXPECT_EQ(lv.view.z, 0.0);
}

// One row of the default-lighting table: the expected dot products and, for each variant, the
// unrounded intensities and the truncated colour.
struct NormalCase {
    const char* name;
    Bod normal;  // {NaN, ...} stands for "the light direction"
    double NL, RV;
    Intensity floorAtAmbient;
    Color floorColor;
    Intensity clampDiffuse;
    Color clampColor;
};

class DefaultLighting : public testing::TestWithParam<NormalCase> {};

// Compares the channels one by one so that a failure names the channel that is off.
void ExpectIntensity(const Intensity& got, const Intensity& want) {
    EXPECT_NEAR(got.red, want.red, kTol);
    EXPECT_NEAR(got.green, want.green, kTol);
    EXPECT_NEAR(got.blue, want.blue, kTol);
}

// Both variants share one Reflection, so any difference between them comes from the variant alone.
TEST_P(DefaultLighting, BothRules) {
    const NormalCase c = GetParam();
    const ShadingParameters p;
    const LightAndView lv = Directions(p);
    // std::isnan is needed here because a NaN compares unequal to everything, itself included.
    const Bod N = std::isnan(c.normal.x) ? lv.light : c.normal;
    const Reflection rf = Reflect(N, lv.light, lv.view);
    EXPECT_NEAR(rf.NL, c.NL, kTol);
    EXPECT_NEAR(rf.base, c.RV, kTol);
    const Intensity floor = Intensities(p, rf, ShadingVariant::FloorAtAmbient);
    const Intensity clamp = Intensities(p, rf, ShadingVariant::ClampDiffuse);
    ExpectIntensity(floor, c.floorAtAmbient);
    ExpectIntensity(clamp, c.clampDiffuse);
    // Colours come from truncating 255 · I, for example 0.660836 · 255 = 168.51 → 168 and 0.1 ·
    // 255 = 25.5 → 25.
    EXPECT_EQ(ToColor(floor), c.floorColor);
    EXPECT_EQ(ToColor(clamp), c.clampColor);
}

// Rows differ by variant only where N·L is negative. For away_from_viewer the floor variant drops
// blue to 0.1, while the clamp variant leaves blue at 0.169263 like red and green. For left both
// products are negative and every channel sits at 0.1.
INSTANTIATE_TEST_SUITE_P(
    Normals, DefaultLighting,
    testing::Values(
        NormalCase{"towards_viewer", {0, 1, 0}, 0.702247, 0.702247, {0.169263, 0.169263, 0.660836}, {43, 43, 168},
                   {0.169263, 0.169263, 0.660836}, {43, 43, 168}},
        NormalCase{"away_from_viewer", {0, -1, 0}, -0.702247, 0.702247, {0.169263, 0.169263, 0.1}, {43, 43, 25},
                   {0.169263, 0.169263, 0.169263}, {43, 43, 43}},
        NormalCase{"left", {-1, 0, 0}, -0.702247, -0.702247, {0.1, 0.1, 0.1}, {25, 25, 25}, {0.1, 0.1, 0.1},
                   {25, 25, 25}},
        NormalCase{"right", {1, 0, 0}, 0.702247, -0.702247, {0.1, 0.1, 0.591573}, {25, 25, 150},
                   {0.1, 0.1, 0.591573}, {25, 25, 150}},
        NormalCase{"towards_light", {kNaN, 0, 0}, 1, 0.702247, {0.169263, 0.169263, 0.869263}, {43, 43, 221},
                   {0.169263, 0.169263, 0.869263}, {43, 43, 221}}),
    CaseName{});

// NaN passes through each clamp rather than being mapped into range; a NaN floor, by contrast,
// leaves the value untouched, as the 0.5 shows.
TEST(Illumination, ClampsLetNaNThrough) {
    EXPECT_TRUE(std::isnan(ZeroClamp(kNaN)));
    EXPECT_TRUE(std::isnan(UnitCap(kNaN)));
    EXPECT_TRUE(std::isnan(AmbientFloor(kNaN, 0.1)));
    EXPECT_EQ(AmbientFloor(0.5, kNaN), 0.5);
    EXPECT_EQ(ZeroClamp(-0.5), 0.0);
    EXPECT_EQ(UnitCap(1.5), 1.0);
}

struct NamedValue {
    const char* name;
    double value;
};

// Every base is paired with every exponent: 8 bases times 13 exponents give 104 cases.
class PowerOfRV : public testing::TestWithParam<std::tuple<NamedValue, NamedValue>> {};

// Including the bases and exponents for which the answer is given without
// calling pow.
TEST_P(PowerOfRV, IsPowBitForBit) {
    const double base = std::get<0>(GetParam()).value;
    const double h = std::get<1>(GetParam()).value;
    const double want = std::pow(base, h);
    const double got = SpecularPower(base, h);
    // got == want alone would accept -0.0 for +0.0, so the sign bit is compared too; NaN is
    // matched by isnan because NaN == NaN is false.
    EXPECT_TRUE(std::isnan(want) ? std::isnan(got) : (got == want && std::signbit(got) == std::signbit(want)))
        << "pow(" << base << ", " << h << ") = " << want << ", got " << got;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    BasesAndExponents, PowerOfRV,
    testing::Combine(testing::Values(NamedValue{"plus_zero", +0.0}, NamedValue{"minus_zero", -0.0},
                                     NamedValue{"half", 0.5}, NamedValue{"one", 1.0},
                                     NamedValue{"default_RV", 0.702247}, NamedValue{"tiny", 1e-300},
                                     NamedValue{"infinity", kInf}, NamedValue{"nan", kNaN}),
                     testing::Values(NamedValue{"3", 3.0}, NamedValue{"1", 1.0}, NamedValue{"2", 2.0},
                                     NamedValue{"0_5", 0.5}, NamedValue{"plus_0", +0.0}, NamedValue{"minus_0", -0.0},
                                     NamedValue{"minus_3", -3.0}, NamedValue{"minus_2", -2.0},
                                     NamedValue{"1e308", 1e308}, NamedValue{"minus_1e308", -1e308},
                                     NamedValue{"infinity", kInf}, NamedValue{"minus_infinity", -kInf},
                                     NamedValue{"nan", kNaN})),
    [](const testing::TestParamInfo<std::tuple<NamedValue, NamedValue>>& row) {
        // Test names may hold only letters, digits and underscores, hence 0_5 for 0.5; a row
        // reads, for example, minus_zero_to_minus_3.
        return std::string(std::get<0>(row.param).name) + "_to_" + std::get<1>(row.param).name;
    });

// A zero light vector has no direction; the NaN it yields reaches every channel of both variants,
// and ToColor refuses it.
TEST(Illumination, ZeroLightMakesEveryIntensityNaN) {
    ShadingParameters p;
    p.light = {0, 0, 0};
    const LightAndView lv = Directions(p);
    for (ShadingVariant variant : {ShadingVariant::FloorAtAmbient, ShadingVariant::ClampDiffuse}) {
        const Intensity I = Intensities(p, Reflect({0, 1, 0}, lv.light, lv.view), variant);
        EXPECT_TRUE(std::isnan(I.red) && std::isnan(I.green) && std::isnan(I.blue));
        EXPECT_THROW(ToColor(I), ColorError);
    }
}

struct ChannelCase {
    const char* name;
    double intensity;
    int channel;  // -1: refused
};

class ToColorChannel : public testing::TestWithParam<ChannelCase> {};

// Only the green channel varies, so a refusal must name Green and carry back the draw site (7, 9).
TEST_P(ToColorChannel, TruncatesWithinRangeAndRefusesTheRest) {
    const ChannelCase c = GetParam();
    if (c.channel < 0) {
        try {
            ToColor({0.5, c.intensity, 0.5}, DrawSite{DrawSite::Kind::Pixel, 7, 9});
            // Reached only when ToColor returns, which for a refused row is itself the failure.
            FAIL() << "no error for " << c.intensity;
        } catch (const ColorError& error) {
            EXPECT_EQ(error.channel(), ColorError::Channel::Green);
            EXPECT_EQ(error.site().a, 7);
            EXPECT_EQ(error.site().b, 9);
            const double v = 255.0 * c.intensity;
            // The reported value is 255 · intensity before truncation, compared exactly because
            // both sides compute the same product.
            EXPECT_TRUE(std::isnan(v) ? std::isnan(error.value()) : error.value() == v);
        }
        return;
    }
    EXPECT_EQ(ToColor({0.5, c.intensity, 0.5}).green(), c.channel);
}

// Truncation goes toward zero: -0.003 · 255 = -0.765 becomes 0 and is kept, while -0.004 · 255 =
// -1.02 is refused. 1.0 gives 255, the double just below 1 gives 254, and 256/255 · 255 = 256 lies
// past the top.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ToColorChannel,
    testing::Values(ChannelCase{"one", 1.0, 255}, ChannelCase{"just_below_one", std::nextafter(1.0, 0.0), 254},
                    ChannelCase{"half", 0.5, 127}, ChannelCase{"tenth", 0.1, 25},
                    ChannelCase{"small_negative", -0.003, 0}, ChannelCase{"negative", -0.004, -1},
                    ChannelCase{"nan", kNaN, -1}, ChannelCase{"above_range", 256.0 / 255.0, -1},
                    ChannelCase{"minus_infinity", -std::numeric_limits<double>::infinity(), -1}),
    CaseName{});

}  // namespace
}  // namespace velmora
