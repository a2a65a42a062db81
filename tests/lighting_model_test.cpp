// The reflection models: Blinn-Phong's halfway vector and N.H worked by
// hand, and lit-side specular taking the power as 0 where N.L <= 0, with
// the NaN cases the ordered comparisons let through.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <limits>

#include "lighting/Illumination.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTol = 5e-7;  // the expected values below are written to six decimals

constexpr LightingModel kBlinn{ReflectionModel::BlinnPhong, SpecularSide::Always};
constexpr LightingModel kPhongLitSide{ReflectionModel::Phong, SpecularSide::LitSide};

void ExpectNear(const Intensity& got, const Intensity& want) {
    EXPECT_NEAR(got.red, want.red, kTol);
    EXPECT_NEAR(got.green, want.green, kTol);
    EXPECT_NEAR(got.blue, want.blue, kTol);
}

TEST(LightingModel, DefaultHalfway) {
    // L = (300, 300, 50) / 427.2002; L + V = (0.702247, 1.702247, 0.117041),
    // of norm 1.845128.
    const LightAndView lv = Directions(ShadingParameters{});
    EXPECT_NEAR(lv.half.x, 0.380595, kTol);
    EXPECT_NEAR(lv.half.y, 0.922564, kTol);
    EXPECT_NEAR(lv.half.z, 0.063433, kTol);
}

struct NormalCase {
    const char* name;
    LightingModel model;
    Bod normal;  // {NaN, ...} stands for H, {kInf, ...} for L
    double NL, base;
    Intensity floorAtAmbient;
    Color floorColor;
    Intensity clampDiffuse;
    Color clampColor;
};

class ModelLighting : public testing::TestWithParam<NormalCase> {};

// The default parameters (ka 0.1, kd 0.7, ks 0.2, h 3, white light, blue
// diffuse colour), lit under each rule.
TEST_P(ModelLighting, BothRules) {
    const NormalCase c = GetParam();
    ShadingParameters p;
    p.model = c.model;
    const LightAndView lv = Directions(p);
    const Bod N = std::isnan(c.normal.x) ? lv.half : std::isinf(c.normal.x) ? lv.light : c.normal;
    const Reflection rf = Reflect(N, lv, c.model.reflection);
    EXPECT_NEAR(rf.NL, c.NL, kTol);
    EXPECT_NEAR(rf.base, c.base, kTol);
    const Intensity floor = Intensities(p, rf, ShadingVariant::FloorAtAmbient);
    const Intensity clamp = Intensities(p, rf, ShadingVariant::ClampDiffuse);
    ExpectNear(floor, c.floorAtAmbient);
    ExpectNear(clamp, c.clampDiffuse);
    EXPECT_EQ(ToColor(floor), c.floorColor);
    EXPECT_EQ(ToColor(clamp), c.clampColor);
}

// N.H = H.y towards the viewer, H.x to the right; at N = H it is 1 and the
// specular term is ks whole. Phong's R.V for the same normals is 0.702247,
// -0.702247 and 0.702247 (towards the light): Blinn-Phong's highlight is
// brighter and wider at the same h.
INSTANTIATE_TEST_SUITE_P(
    Normals, ModelLighting,
    testing::Values(
        NormalCase{"blinn_towards_viewer", kBlinn, {0, 1, 0}, 0.702247, 0.922564, {0.257043, 0.257043, 0.748616},
                   {65, 65, 190}, {0.257043, 0.257043, 0.748616}, {65, 65, 190}},
        NormalCase{"blinn_right", kBlinn, {1, 0, 0}, 0.702247, 0.380595, {0.111026, 0.111026, 0.602599},
                   {28, 28, 153}, {0.111026, 0.111026, 0.602599}, {28, 28, 153}},
        NormalCase{"blinn_left", kBlinn, {-1, 0, 0}, -0.702247, -0.380595, {0.1, 0.1, 0.1}, {25, 25, 25},
                   {0.1, 0.1, 0.1}, {25, 25, 25}},
        NormalCase{"blinn_towards_light", kBlinn, {kInf, 0, 0}, 1, 0.922564, {0.257043, 0.257043, 0.957043},
                   {65, 65, 244}, {0.257043, 0.257043, 0.957043}, {65, 65, 244}},
        NormalCase{"blinn_halfway", kBlinn, {kNaN, 0, 0}, 0.922564, 1, {0.3, 0.3, 0.945794}, {76, 76, 241},
                   {0.3, 0.3, 0.945794}, {76, 76, 241}},
        // Away from the viewer R.V is 0.702247 while N.L is -0.702247: the
        // light is behind the surface, and lit-side takes the specular term away.
        NormalCase{"phong_lit_side_away_from_viewer", kPhongLitSide, {0, -1, 0}, -0.702247, 0.702247,
                   {0.1, 0.1, 0.1}, {25, 25, 25}, {0.1, 0.1, 0.1}, {25, 25, 25}},
        NormalCase{"phong_lit_side_towards_viewer", kPhongLitSide, {0, 1, 0}, 0.702247, 0.702247,
                   {0.169263, 0.169263, 0.660836}, {43, 43, 168}, {0.169263, 0.169263, 0.660836}, {43, 43, 168}}),
    CaseName{});

struct LitSideCase {
    const char* name;
    double NL;
    double base;
    double h;
    double always;  // the power under the two choices
    double litSide;
};

class LitSide : public testing::TestWithParam<LitSideCase> {};

bool SameNumber(double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b); }

TEST_P(LitSide, ZeroesThePowerWhereNLIsNotAboveZero) {
    const LitSideCase c = GetParam();
    ShadingParameters p;
    p.h = c.h;
    for (SpecularSide side : {SpecularSide::Always, SpecularSide::LitSide}) {
        p.model.specular = side;
        const double want = side == SpecularSide::Always ? c.always : c.litSide;
        for (ShadingVariant rule : {ShadingVariant::FloorAtAmbient, ShadingVariant::ClampDiffuse}) {
            const LightingSteps s = Light(TermsOf(p), Reflection{c.NL, c.base}, rule);
            EXPECT_TRUE(SameNumber(s.power, want)) << InfoOf(side).name << ": " << s.power << ", not " << want;
            EXPECT_EQ(s.powerZeroed, side == SpecularSide::LitSide && c.NL <= 0);
            // ks * specular colour times the power, for every channel.
            EXPECT_TRUE(SameNumber(s.specular.red, (0.2 * 1.0) * want));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    NLs, LitSide,
    testing::Values(LitSideCase{"NL_negative", -0.5, 0.5, 2, 0.25, 0},
                    LitSideCase{"NL_zero", 0.0, 0.5, 2, 0.25, 0},
                    LitSideCase{"NL_minus_zero", -0.0, 0.5, 2, 0.25, 0},
                    LitSideCase{"NL_least_positive", std::numeric_limits<double>::denorm_min(), 0.5, 2, 0.25, 0.25},
                    LitSideCase{"NL_nan_keeps_the_term", kNaN, 0.5, 2, 0.25, 0.25},
                    LitSideCase{"base_nan_on_the_dark_side", -0.5, kNaN, 2, kNaN, 0},
                    LitSideCase{"pow_infinite_on_the_dark_side", -0.5, 0.0, -1, kInf, 0},
                    LitSideCase{"base_negative_lit", 0.5, -0.5, 2, 0, 0}),
    CaseName{});

struct LightCase {
    const char* name;
    Bod light;
    LightingModel model;
    Bod normal;
    bool colourFails;  // the intensity is NaN: ToColor refuses it
    Color color;
};

class ModelLights : public testing::TestWithParam<LightCase> {};

TEST_P(ModelLights, NaNFlowsWhereTheFormulasGiveIt) {
    const LightCase c = GetParam();
    ShadingParameters p;
    p.light = c.light;
    p.model = c.model;
    const LightAndView lv = Directions(p);
    const Intensity I = Intensities(p, Reflect(c.normal, lv, c.model.reflection), ShadingVariant::ClampDiffuse);
    if (c.colourFails) {
        EXPECT_THROW(ToColor(I), ColorError);
    } else {
        EXPECT_EQ(ToColor(I), c.color);
    }
}

// A light straight behind the sphere gives L + V = 0: H is 0 / 0, NaN, and
// so is N.H and every intensity made from it; lit-side still takes the power
// as 0 where N.L <= 0, so a normal facing away from the light is drawn. A
// light straight in front gives H = V.
INSTANTIATE_TEST_SUITE_P(
    Lights, ModelLights,
    testing::Values(
        LightCase{"blinn_zero_light", {0, 0, 0}, kBlinn, {0, 1, 0}, true, {}},
        LightCase{"blinn_lit_side_zero_light_nan_NL_keeps_the_term",
                  {0, 0, 0},
                  {ReflectionModel::BlinnPhong, SpecularSide::LitSide},
                  {0, 1, 0},
                  true,
                  {}},
        LightCase{"blinn_light_straight_behind", {0, -300, 0}, kBlinn, {0, 1, 0}, true, {}},
        LightCase{"blinn_lit_side_light_straight_behind",
                  {0, -300, 0},
                  {ReflectionModel::BlinnPhong, SpecularSide::LitSide},
                  {0, 1, 0},
                  false,
                  {25, 25, 25}},
        LightCase{"phong_light_straight_behind", {0, -300, 0}, LightingModel{}, {0, 1, 0}, false, {25, 25, 25}},
        // N.H = 0.6 and N.L = 0.6: 0.1 + 0.7 * 0.6 + 0.2 * 0.216 in blue.
        LightCase{"blinn_light_straight_in_front", {0, 300, 0}, kBlinn, {0.8, 0.6, 0}, false, {36, 36, 143}}),
    CaseName{});

}  // namespace
}  // namespace velmora
