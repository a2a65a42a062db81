// The flat press on a surface that keeps only its picture, which may leave
// unlit the quads that paint nothing, against the same press on a surface
// that takes every call: the same picture bit for bit, and the same failure
// with everything drawn before it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "modes/Modes.h"
#include "surface/ImageSurface.h"
#include "surface/Picture.h"
#include "tests/CaseName.h"
#include "tests/PictureCompare.h"

namespace velmora {
namespace {

// The image surface, taking every call in order on one thread.
class EveryCall final : public Surface {
public:
    void Clear(Color color) override { image_.Clear(color); }
    void Outline(const Quad& corners, Color pen) override { image_.Outline(corners, pen); }
    void Fill(const Quad& corners, Color color) override { image_.Fill(corners, color); }
    void FillPixel(int32_t x, int32_t y, Color color) override { image_.FillPixel(x, y, color); }

    PictureView View() const { return image_.View(); }

private:
    ImageSurface image_{1};
};

struct Outcome {
    Picture picture;
    std::optional<ColorError> error;
};

template <typename Target>
Outcome PressOn(Target& surface, SphereSize size, const ShadingParameters& p) {
    surface.Clear(kBackground);
    std::optional<ColorError> error;
    try {
        DrawFlat(size, p, surface, nullptr);
    } catch (const ColorError& e) {
        error = e;
    }
    return Outcome{Picture(surface.View()), error};
}

std::string Failure(const Outcome& outcome) {
    if (!outcome.error) {
        return "drawn";
    }
    const ColorError& e = *outcome.error;
    return "failed at (" + std::to_string(e.site().a) + ", " + std::to_string(e.site().b) + ") on channel " +
           std::to_string(static_cast<int>(e.channel()));
}

struct FlatCase {
    const char* name;
    SphereSize size;
    void (*change)(ShadingParameters&);
};

class FlatPaintedOnly : public testing::TestWithParam<FlatCase> {};

TEST_P(FlatPaintedOnly, SamePictureAndFailureAsEveryCall) {
    const FlatCase& c = GetParam();
    ShadingParameters p;
    c.change(p);
    EveryCall every;
    const Outcome want = PressOn(every, c.size, p);
    for (const int threads : {1, 4}) {
        ImageSurface image(threads);
        const Outcome got = PressOn(image, c.size, p);
        EXPECT_EQ(Failure(got), Failure(want)) << threads << " threads";
        EXPECT_EQ(FirstDifference(want.picture, got.picture), "") << threads << " threads";
    }
}

constexpr SphereSize kDense{250, 1500, 1500};
constexpr SphereSize kDenseSmall{40, 600, 600};

INSTANTIATE_TEST_SUITE_P(
    Presses, FlatPaintedOnly,
    testing::Values(
        FlatCase{"defaults", {250, 24, 12}, [](ShadingParameters&) {}},
        FlatCase{"dense", kDense, [](ShadingParameters&) {}},
        FlatCase{"dense_small_sphere", kDenseSmall, [](ShadingParameters&) {}},
        FlatCase{"dense_blinn_phong_lit_side", kDense,
                 [](ShadingParameters& p) {
                     p.model = {ReflectionModel::BlinnPhong, SpecularSide::LitSide}, p.light = {30, -10, 40};
                 }},
        FlatCase{"dense_exponent_zero", kDense, [](ShadingParameters& p) { p.h = 0; }},
        FlatCase{"dense_saturated", kDense, [](ShadingParameters& p) { p.ks = 300, p.kd = 300; }},
        // Each of these leaves some colour able to fail, so every quad is lit.
        FlatCase{"dense_negative_ambient_fails", kDense, [](ShadingParameters& p) { p.ka = -0.1; }},
        FlatCase{"dense_negative_exponent", kDense, [](ShadingParameters& p) { p.h = -2, p.ks = 0; }},
        FlatCase{"dense_light_without_direction", kDenseSmall, [](ShadingParameters& p) { p.light = {0, 0, 0}; }},
        FlatCase{"dense_infinite_specular", kDenseSmall, [](ShadingParameters& p) { p.ks = HUGE_VAL; }},
        FlatCase{"dense_blinn_phong_light_opposite_viewer", kDenseSmall,
                 [](ShadingParameters& p) { p.model.reflection = ReflectionModel::BlinnPhong, p.light = {0, -5, 0}; }},
        // Quads far smaller than a pixel, and normals from crosses near the
        // smallest a double holds.
        FlatCase{"dense_tiny_radius", {1e-160, 600, 600}, [](ShadingParameters&) {}},
        FlatCase{"dense_huge_radius", {1e200, 600, 600}, [](ShadingParameters&) {}}),
    CaseName{});

}  // namespace
}  // namespace velmora
