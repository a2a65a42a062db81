// The looks inside the lighting: one term alone, and which clamp acted.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "lighting/Illumination.h"
#include "press/Press.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

std::vector<SurfaceCall> CallsOf(Mode mode, const Settings& settings, LightingView view) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    RecordingSurface surface;
    const PressRecord record = RecordPress(mode, texts, {}, surface, nullptr, nullptr, view);
    EXPECT_TRUE(record.Drawn()) << ModeName(mode);
    EXPECT_EQ(record.view, view);
    return surface.Calls();
}

void ExpectSameCalls(const std::vector<SurfaceCall>& got, const std::vector<SurfaceCall>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        ASSERT_EQ(TraceLine(got[k]), TraceLine(want[k])) << "call " << k;
    }
}

struct TermCase {
    std::string name;
    Mode mode;
    LightingView view;
    Settings settings;  // besides the zeroed coefficients
};

// A term alone is, by definition, what the same press draws when the other
// two coefficients are 0: the unchanged model then sums one term, and with
// colours that are not negative neither the ambient floor (now 0) nor the
// zero clamp of NL changes it.
class TermView : public testing::TestWithParam<TermCase> {};

TEST_P(TermView, IsThePressWithTheOtherTermsAtZero) {
    const TermCase& c = GetParam();
    const char* zeroed[2] = {};
    switch (c.view) {
    case LightingView::Ambient:
        zeroed[0] = "ks", zeroed[1] = "kd";
        break;
    case LightingView::Diffuse:
        zeroed[0] = "ks", zeroed[1] = "ka";
        break;
    default:
        zeroed[0] = "kd", zeroed[1] = "ka";
        break;
    }
    Settings alone = c.settings;
    alone.emplace_back(zeroed[0], "0");
    alone.emplace_back(zeroed[1], "0");
    ExpectSameCalls(CallsOf(c.mode, c.settings, c.view), CallsOf(c.mode, alone, LightingView::Shaded));
}

std::vector<TermCase> TermCases() {
    // A bright light that is not white, a saturating diffuse colour and
    // ambient, and a broad highlight: every term reaches the cap somewhere,
    // and a term that forgot the light colour, the clamp of NL or the cap
    // would show.
    const Settings bright = {{"lr", "0,5"}, {"lg", "0,8"}, {"db", "255"}, {"dr", "0,3"},
                             {"ks", "0,9"}, {"h", "1"},    {"ag", "0,4"}, {"ka", "3"}};
    const std::pair<LightingView, const char*> views[] = {
        {LightingView::Ambient, "ambient"}, {LightingView::Diffuse, "diffuse"}, {LightingView::Specular, "specular"}};
    std::vector<TermCase> cases;
    for (Mode mode : {Mode::Flat, Mode::Gouraud, Mode::Phong}) {
        for (const auto& [view, name] : views) {
            const std::string prefix = std::string(ModeName(mode)) + "_" + name;
            cases.push_back({prefix + "_defaults", mode, view, {}});
            cases.push_back({prefix + "_bright", mode, view, bright});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Presses, TermView, testing::ValuesIn(TermCases()), CaseName{});

TEST(TermViews, WireframeDrawsTheSameWhateverTheView) {
    const auto plain = CallsOf(Mode::Wireframe, {}, LightingView::Shaded);
    for (LightingView view : {LightingView::Ambient, LightingView::Specular, LightingView::Clipping}) {
        ExpectSameCalls(CallsOf(Mode::Wireframe, {}, view), plain);
    }
}

struct ClampCase {
    const char* name;
    ShadingParameters p;
    Bod normal;
    ShadingVariant variant;
    Intensity acted;  // cut at 1, lifted to the floor, NL clamped
};

ShadingParameters With(void (*change)(ShadingParameters&)) {
    ShadingParameters p;
    change(p);
    return p;
}

// The same value, or NaN on both sides (which NaN an operation gives may
// differ with the order the compiler chose for its operands).
void ExpectSame(double got, double want, const char* step) {
    EXPECT_TRUE((std::isnan(got) && std::isnan(want)) || (got == want && std::signbit(got) == std::signbit(want)))
        << step << ": " << got << " against " << want;
}

void ExpectSame(const Intensity& got, const Intensity& want, const char* step) {
    ExpectSame(got.red, want.red, step);
    ExpectSame(got.green, want.green, step);
    ExpectSame(got.blue, want.blue, step);
}

void ExpectSameSteps(const LightingSteps& got, const LightingSteps& want) {
    ExpectSame(got.reflection.NL, want.reflection.NL, "NL");
    ExpectSame(got.reflection.base, want.reflection.base, "RV");
    ExpectSame(got.power, want.power, "power");
    ExpectSame(got.ambient, want.ambient, "ambient");
    ExpectSame(got.diffuse, want.diffuse, "diffuse");
    ExpectSame(got.specular, want.specular, "specular");
    ExpectSame(got.sum, want.sum, "sum");
}

class ClampsActed : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampsActed, AreHandedOnAndEveryOtherStepStays) {
    const ClampCase& c = GetParam();
    ShadingParameters p = c.p;
    const LightAndView lv = Directions(p);
    const Reflection rf = Reflect(c.normal, lv.light, lv.view);
    const LightingSteps shaded = Light(TermsOf(p), rf, c.variant);
    p.view = LightingView::Clipping;
    const LightingSteps clipping = Light(TermsOf(p), rf, c.variant);
    EXPECT_EQ(clipping.intensity.red, c.acted.red) << "cut at 1";
    EXPECT_EQ(clipping.intensity.green, c.acted.green) << "lifted to the ambient floor";
    EXPECT_EQ(clipping.intensity.blue, c.acted.blue) << "NL clamped";
    // What a probe reads before the intensity is the press's own lighting.
    ExpectSameSteps(clipping, shaded);
}

INSTANTIATE_TEST_SUITE_P(
    Normals, ClampsActed,
    testing::Values(
        ClampCase{"none_towards_viewer", {}, {0, 1, 0}, ShadingVariant::FloorAtAmbient, {0, 0, 0}},
        ClampCase{"blue_cut", With([](ShadingParameters& p) { p.db = 255; }), {0, 1, 0},
                  ShadingVariant::FloorAtAmbient, {1, 0, 0}},
        ClampCase{"blue_lifted_away_from_light", {}, {0, -1, 0}, ShadingVariant::FloorAtAmbient, {0, 1, 0}},
        ClampCase{"NL_clamped_away_from_light", {}, {0, -1, 0}, ShadingVariant::ClampDiffuse, {0, 0, 1}},
        ClampCase{"NL_clamped_and_cut", With([](ShadingParameters& p) { p.ks = 10; }), {0, -1, 0},
                  ShadingVariant::ClampDiffuse, {1, 0, 1}},
        ClampCase{"floor_rule_never_clamps_NL", {}, {-1, 0, 0}, ShadingVariant::FloorAtAmbient, {0, 1, 0}},
        ClampCase{"clamp_rule_never_lifts", With([](ShadingParameters& p) { p.kd = -5; }), {0, 1, 0},
                  ShadingVariant::ClampDiffuse, {0, 0, 0}},
        ClampCase{"exactly_at_the_floor_is_not_lifted", With([](ShadingParameters& p) { p.db = 0; }), {-1, 0, 0},
                  ShadingVariant::FloorAtAmbient, {0, 0, 0}},
        ClampCase{"lifted_above_one_is_cut",
                  With([](ShadingParameters& p) { p.ka = 1.5, p.ar = 0, p.ag = 0, p.kd = 1; }), {-1, 0, 0},
                  ShadingVariant::FloorAtAmbient, {1, 1, 0}},
        ClampCase{"exactly_one_is_not_cut", With([](ShadingParameters& p) { p.ka = 1, p.kd = 0, p.ks = 0; }),
                  {0, 1, 0}, ShadingVariant::FloorAtAmbient, {0, 0, 0}},
        ClampCase{"NaN_passes_every_clamp", With([](ShadingParameters& p) { p.light = {0, 0, 0}; }), {0, 1, 0},
                  ShadingVariant::ClampDiffuse, {0, 0, 0}}),
    CaseName{});

}  // namespace
}  // namespace velmora
