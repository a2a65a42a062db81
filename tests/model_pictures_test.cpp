// Pictures under each lighting model: pixels of each shaded mode worked out
// by hand from the formulas, and the model touching the specular term alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "tests/CaseName.h"
#include "tests/PictureCompare.h"

namespace velmora {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

constexpr LightingModel kPhong{};
constexpr LightingModel kPhongLitSide{ReflectionModel::Phong, SpecularSide::LitSide};
constexpr LightingModel kBlinn{ReflectionModel::BlinnPhong, SpecularSide::Always};
constexpr LightingModel kBlinnLitSide{ReflectionModel::BlinnPhong, SpecularSide::LitSide};

Picture Pressed(Mode mode, const Settings& settings, LightingModel model) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    ImageSurface surface;
    const PressRecord record = RecordPress(mode, texts, {}, surface, nullptr, nullptr, LightingView::Shaded, model);
    EXPECT_TRUE(record.Drawn());
    return Picture(surface.View());
}

struct PixelCase {
    const char* name;
    Mode mode;
    LightingModel model;
    Settings settings;
    int x, y;
    Color colour;
};

class ModelPixels : public testing::TestWithParam<PixelCase> {};

TEST_P(ModelPixels, AsWorkedByHand) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(ColorOf(Pressed(c.mode, c.settings, c.model).At(c.x, c.y)), c.colour);
}

// The normals, from the probe: flat (361, 259) lies in quad (5, 4), face
// normal (0.379465, 0.916109, 0.129428); flat (420, 200) in quad (7, 2),
// (0.733879, 0.563125, -0.379884); phong (361, 259) has P = (61, 134.431275,
// 9), phong (420, 200) P = (120, 72.042693, -50); gouraud (300, 250) is
// vertex [6][6], N = (0, 1, 0) to within rounding. With the light behind
// (ly = -300, ks 0,8), flat (390, 250) is quad (5, 3), face normal (0.603641,
// 0.786680, 0.129428), N.L = -0.113390, and phong (390, 250) has P = (90,
// 118.393906, 0), N.L = -0.134076: both face away from the light, and only
// lit-side takes their specular light away. From these, each model's
// N.L, R.V or N.H, power and channels give the colours below.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ModelPixels,
    testing::Values(
        PixelCase{"flat_highlight_phong", Mode::Flat, kPhong, {}, 361, 259, Color(75, 75, 240)},
        PixelCase{"flat_highlight_blinn", Mode::Flat, kBlinn, {}, 361, 259, Color(76, 76, 241)},
        PixelCase{"flat_off_highlight_phong", Mode::Flat, kPhong, {}, 420, 200, Color(26, 26, 181)},
        PixelCase{"flat_off_highlight_blinn", Mode::Flat, kBlinn, {}, 420, 200, Color(49, 49, 203)},
        PixelCase{"flat_off_highlight_blinn_lit_side", Mode::Flat, kBlinnLitSide, {}, 420, 200, Color(49, 49, 203)},
        PixelCase{"phong_highlight_phong", Mode::Phong, kPhong, {}, 361, 259, Color(76, 76, 243)},
        PixelCase{"phong_highlight_blinn", Mode::Phong, kBlinn, {}, 361, 259, Color(76, 76, 243)},
        PixelCase{"phong_off_highlight_phong_lit_side", Mode::Phong, kPhongLitSide, {}, 420, 200, Color(25, 25, 180)},
        PixelCase{"phong_off_highlight_blinn", Mode::Phong, kBlinn, {}, 420, 200, Color(45, 45, 200)},
        PixelCase{"gouraud_centre_phong", Mode::Gouraud, kPhong, {}, 300, 250, Color(43, 43, 168)},
        PixelCase{"gouraud_centre_blinn", Mode::Gouraud, kBlinn, {}, 300, 250, Color(65, 65, 190)},
        PixelCase{"gouraud_centre_blinn_lit_side", Mode::Gouraud, kBlinnLitSide, {}, 300, 250, Color(65, 65, 190)},
        PixelCase{"flat_dark_side_phong", Mode::Flat, kPhong, {{"ly", "-300"}, {"ks", "0,8"}}, 390, 250,
                  Color(54, 54, 34)},
        PixelCase{"flat_dark_side_phong_lit_side", Mode::Flat, kPhongLitSide, {{"ly", "-300"}, {"ks", "0,8"}}, 390,
                  250, Color(25, 25, 25)},
        PixelCase{"flat_dark_side_blinn", Mode::Flat, kBlinn, {{"ly", "-300"}, {"ks", "0,8"}}, 390, 250,
                  Color(160, 160, 140)},
        PixelCase{"flat_dark_side_blinn_lit_side", Mode::Flat, kBlinnLitSide, {{"ly", "-300"}, {"ks", "0,8"}}, 390,
                  250, Color(25, 25, 25)},
        PixelCase{"phong_dark_side_phong", Mode::Phong, kPhong, {{"ly", "-300"}, {"ks", "0,8"}}, 390, 250,
                  Color(49, 49, 25)},
        PixelCase{"phong_dark_side_phong_lit_side", Mode::Phong, kPhongLitSide, {{"ly", "-300"}, {"ks", "0,8"}}, 390,
                  250, Color(25, 25, 25)},
        PixelCase{"phong_dark_side_blinn", Mode::Phong, kBlinn, {{"ly", "-300"}, {"ks", "0,8"}}, 390, 250,
                  Color(154, 154, 130)},
        PixelCase{"phong_dark_side_blinn_lit_side", Mode::Phong, kBlinnLitSide, {{"ly", "-300"}, {"ks", "0,8"}}, 390,
                  250, Color(25, 25, 25)},
        // At the centre, with the light behind, R.V is -0.702247 but N.H is
        // 0.385 while N.L is -0.702247: Gouraud's clamped diffuse term leaves
        // Blinn-Phong's specular term to show, unless lit-side takes it.
        PixelCase{"gouraud_centre_behind_phong", Mode::Gouraud, kPhong, {{"ly", "-300"}, {"ks", "0,8"}}, 300, 250,
                  Color(25, 25, 25)},
        PixelCase{"gouraud_centre_behind_blinn", Mode::Gouraud, kBlinn, {{"ly", "-300"}, {"ks", "0,8"}}, 300, 250,
                  Color(37, 37, 37)},
        PixelCase{"gouraud_centre_behind_blinn_lit_side", Mode::Gouraud, kBlinnLitSide,
                  {{"ly", "-300"}, {"ks", "0,8"}}, 300, 250, Color(25, 25, 25)}),
    CaseName{});

struct ModeCase {
    const char* name;
    Mode mode;
};

class WithoutSpecular : public testing::TestWithParam<ModeCase> {};

// The model changes the specular term only: with ks at 0 every model draws
// the same picture, also with the light behind the sphere.
TEST_P(WithoutSpecular, EveryModelDrawsTheSamePicture) {
    const Mode mode = GetParam().mode;
    for (const Settings& settings : {Settings{{"ks", "0"}}, Settings{{"ks", "0"}, {"ly", "-300"}, {"lz", "-100"}}}) {
        const Picture phong = Pressed(mode, settings, kPhong);
        for (LightingModel model : {kPhongLitSide, kBlinn, kBlinnLitSide}) {
            EXPECT_TRUE(Pressed(mode, settings, model) == phong)
                << InfoOf(model.reflection).name << " " << InfoOf(model.specular).name;
        }
    }
    // And with it the models differ.
    EXPECT_FALSE(Pressed(mode, {}, kBlinn) == Pressed(mode, {}, kPhong));
}

INSTANTIATE_TEST_SUITE_P(Modes, WithoutSpecular,
                         testing::Values(ModeCase{"flat", Mode::Flat}, ModeCase{"gouraud", Mode::Gouraud},
                                         ModeCase{"phong", Mode::Phong}),
                         CaseName{});

}  // namespace
}  // namespace velmora
