// The lesson presets: each reads, and each picture shows what its
// description promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "press/Messages.h"
#include "press/Press.h"
#include "modes/Probe.h"
#include "text/Setup.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// velmora::Setup is spelt out: inside a test body gtest reserves the bare name.
velmora::Setup Lesson(const std::string& name) {
    const fs::path path = fs::path(VELMORA_LESSONS) / (name + ".velmora");
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto read = ReadSetup(text);
    if (auto* error = std::get_if<SetupError>(&read)) {
        error->file = path.string();
        ADD_FAILURE() << Describe(*error);
        return {};
    }
    return std::get<velmora::Setup>(read);
}

// The picture a press leaves, pixel by pixel (the smooth modes paint
// single pixels), and the colours it filled polygons with (flat).
class Painted final : public Surface {
public:
    static constexpr int kWidth = 624, kHeight = 544;
    static constexpr uint32_t kUnpainted = 0xFFFFFFFF;

    Painted() : picture_(std::size_t(kWidth) * kHeight, kUnpainted) {}

    void Clear(Color) override {}
    void Outline(const Quad&, Color) override {}
    void Fill(const Quad&, Color color) override { fills.insert(color.rgb()); }
    void FillPixel(int32_t x, int32_t y, Color color) override {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
            picture_[std::size_t(y) * kWidth + std::size_t(x)] = color.rgb();
        }
    }

    // Painted pixels for which `test` (x, colour) holds.
    template <typename Test>
    long Count(Test test) const {
        long count = 0;
        for (std::size_t k = 0; k < picture_.size(); ++k) {
            if (picture_[k] != kUnpainted) {
                count += test(int(k % kWidth), Color(uint8_t(picture_[k] >> 16), uint8_t(picture_[k] >> 8),
                                                     uint8_t(picture_[k])))
                             ? 1
                             : 0;
            }
        }
        return count;
    }
    Color At(int x, int y) const {
        const uint32_t rgb = picture_[std::size_t(y) * kWidth + std::size_t(x)];
        return Color(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
    }
    long Pixels() const { return Count([](int, Color) { return true; }); }
    long Bright() const { return Count([](int, Color c) { return c.red() >= 128; }); }
    std::set<uint32_t> Colors() const {
        std::set<uint32_t> colors(picture_.begin(), picture_.end());
        colors.erase(kUnpainted);
        return colors;
    }

    std::set<uint32_t> fills;

private:
    std::vector<uint32_t> picture_;
};

Painted Draw(const velmora::Setup& lesson, std::optional<Mode> instead = {}) {
    Painted painted;
    PanelValues values;
    Press(instead.value_or(*lesson.mode), lesson.texts, values, painted, nullptr, lesson.model);
    return painted;
}

// The lesson with one box changed, as a step tells the student to.
velmora::Setup Changed(velmora::Setup lesson, const char* box, const char* text) {
    EXPECT_TRUE(lesson.texts.Set(box, text)) << box;
    return lesson;
}

// The lesson's own press at one pixel: its colour and what made it.
struct Probed {
    Color colour;
    ProbeResult result;
};

Probed ProbeLesson(const velmora::Setup& lesson, ProbeRequest at) {
    Painted painted;
    PanelValues values;
    Probe probe(at);
    Press(*lesson.mode, lesson.texts, values, painted, &probe, lesson.model);
    return Probed{painted.At(at.x, at.y), probe.Result()};
}

TEST(Lessons, EachReadsWithAModeAndADescription) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(VELMORA_LESSONS)) {
        if (entry.path().extension() != ".velmora") {
            continue;
        }
        ++count;
        const velmora::Setup lesson = Lesson(entry.path().stem().string());
        EXPECT_TRUE(lesson.mode.has_value()) << entry.path();
        EXPECT_FALSE(lesson.description.empty()) << entry.path();
        EXPECT_LE(lesson.description.size(), 200u) << entry.path() << ": a description fits one status line";
    }
    EXPECT_GE(count, 7);
}

TEST(Lessons, GouraudLosesTheHighlightThatPhongShows) {
    const velmora::Setup lesson = Lesson("gouraud-loses-the-highlight");
    ASSERT_EQ(lesson.mode, Mode::Gouraud);
    const Painted gouraud = Draw(lesson);
    const Painted phong = Draw(lesson, Mode::Phong);
    EXPECT_EQ(gouraud.Count([](int, Color c) { return c.red() >= 64; }), 0) << "a highlight shows in gouraud";
    EXPECT_GT(phong.Bright(), 100) << "no highlight in phong";
}

TEST(Lessons, FlatFacetsEachShowTheirOwnShade) {
    const velmora::Setup lesson = Lesson("flat-facets-on-a-coarse-mesh");
    ASSERT_EQ(lesson.mode, Mode::Flat);
    const Painted flat = Draw(lesson);
    EXPECT_GE(flat.fills.size(), 10u);
    EXPECT_LE(flat.fills.size(), 60u);
}

TEST(Lessons, AmbientOnlyPaintsOneColour) {
    const Painted painted = Draw(Lesson("ambient-only"));
    EXPECT_GT(painted.Pixels(), 50000);
    EXPECT_EQ(painted.Colors().size(), 1u);
}

TEST(Lessons, LightBehindLightsOnlyACrescent) {
    const Painted painted = Draw(Lesson("light-behind-the-sphere"));
    const long lit = painted.Count([](int, Color c) { return c.blue() > 60; });
    EXPECT_GT(lit, 100);
    EXPECT_LT(lit * 5, painted.Pixels()) << "more than a fifth of the sphere faces the light";
}

// "only a thin crescent at the right edge faces it"
TEST(Lessons, LightBehindLightsItsCrescentAtTheRightEdge) {
    const Painted painted = Draw(Lesson("light-behind-the-sphere"));
    // Diffuse blue only where N·L > 0; the sphere's centre is at x = 312.
    const long left = painted.Count([](int x, Color c) { return c.blue() > 60 && x <= 312; });
    const long right = painted.Count([](int x, Color c) { return c.blue() > 60 && x > 312; });
    EXPECT_GT(right, 100);
    EXPECT_LT(left * 20, right);
}

// "Elsewhere N·L < 0, yet specular light still shows wherever R·V > 0", and
// the step's numbers at (400, 240).
TEST(Lessons, LightBehindShowsSpecularLightWhereNLIsNegative) {
    const velmora::Setup lesson = Lesson("light-behind-the-sphere");
    const Probed at = ProbeLesson(lesson, ProbeRequest{400, 240});
    ASSERT_TRUE(at.result.last.has_value());
    const auto* paint = std::get_if<PhongPaint>(&*at.result.last);
    ASSERT_NE(paint, nullptr);
    EXPECT_LT(paint->steps.reflection.NL, 0);
    EXPECT_NEAR(paint->steps.reflection.NL, -0.05, 0.005);
    EXPECT_NEAR(paint->steps.reflection.base, 0.63, 0.005);
    EXPECT_GT(paint->steps.power, 0);
    EXPECT_EQ(at.colour.rgb(), Color(38, 38, 29).rgb());
    // The ambient alone would be 25 in every channel; red comes only from specular light.
    const Painted painted = Draw(lesson);
    const auto unlitButGlowing = [](int, Color c) { return c.blue() <= 60 && c.red() > 25; };
    EXPECT_GT(painted.Count(unlitButGlowing), 5000) << "no glow on the unlit side";
    EXPECT_GT(painted.Count([](int, Color c) { return c.red() == 25 && c.green() == 25 && c.blue() == 25; }), 1000)
        << "the ambient alone shows nowhere, where R·V <= 0";
}

// "set ks to 0: the glow is gone"
TEST(Lessons, LightBehindWithoutSpecularIsAmbientWhereUnlit) {
    const Painted painted = Draw(Changed(Lesson("light-behind-the-sphere"), "ks", "0"));
    EXPECT_EQ(painted.Count([](int, Color c) { return c.red() > 25; }), 0);
}

velmora::Setup WithModel(velmora::Setup lesson, LightingModel model) {
    lesson.model = model;
    return lesson;
}

// "at the same exponent the highlight is broader"; "set h to 12: the
// highlight shrinks, and is still broader than Phong's at 12"
TEST(Lessons, BlinnPhongBroadensTheHighlight) {
    const velmora::Setup lesson = Lesson("blinn-phong-broadens-the-highlight");
    ASSERT_EQ(lesson.model.reflection, ReflectionModel::BlinnPhong);
    const LightingModel phong{};
    // Red comes from specular light alone: the ambient gives 25 of it.
    const auto highlight = [](const velmora::Setup& setup) {
        return Draw(setup).Count([](int, Color c) { return c.red() > 40; });
    };
    const long blinn = highlight(lesson);
    EXPECT_GT(blinn, highlight(WithModel(lesson, phong)) + 1000);
    const long blinnAt12 = highlight(Changed(lesson, "h", "12"));
    EXPECT_LT(blinnAt12, blinn);
    EXPECT_GT(blinnAt12, highlight(WithModel(Changed(lesson, "h", "12"), phong)));
}

// The largest channel difference between two pictures, over every pixel.
int LargestDifference(const Painted& a, const Painted& b) {
    int largest = 0;
    for (int y = 0; y < Painted::kHeight; ++y) {
        for (int x = 0; x < Painted::kWidth; ++x) {
            const Color p = a.At(x, y);
            const Color q = b.At(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue())});
        }
    }
    return largest;
}

// "Phong at h = 3 and Blinn-Phong at h = 12 differ by at most 3 of 255, less
// than at any other multiple up to 6"; "as Phong's at 10 and 30 look like
// Blinn-Phong's at 40 and 120"
TEST(Lessons, BlinnPhongAtFourTimesTheExponentDrawsPhongsHighlight) {
    const velmora::Setup lesson = Lesson("blinn-phong-at-four-times-the-exponent");
    ASSERT_EQ(lesson.model.reflection, ReflectionModel::BlinnPhong);
    ASSERT_EQ(lesson.texts.Text("textBox22"), "12");
    for (const int h : {3, 10, 30}) {
        const Painted phong = Draw(WithModel(Changed(lesson, "h", std::to_string(h).c_str()), LightingModel{}));
        const auto blinnAt = [&lesson, &phong, h](int times) {
            return LargestDifference(phong, Draw(Changed(lesson, "h", std::to_string(times * h).c_str())));
        };
        const int atFour = blinnAt(4);
        EXPECT_LE(atFour, 3) << "h = " << h;
        for (const int times : {1, 2, 3, 5, 6}) {
            EXPECT_GT(blinnAt(times), atFour) << "h = " << h << ", " << times << " times";
        }
    }
}

// "the glow on the unlit side is gone, and the unlit side shows the ambient
// term alone"; the step's numbers at (400, 240); "Specular light always: the
// glow comes back"
TEST(Lessons, LitSideSpecularLeavesTheUnlitSideAmbient) {
    const velmora::Setup lesson = Lesson("specular-on-the-lit-side-only");
    ASSERT_EQ(lesson.model.specular, SpecularSide::LitSide);
    const Probed at = ProbeLesson(lesson, ProbeRequest{400, 240});
    ASSERT_TRUE(at.result.last.has_value());
    const auto* paint = std::get_if<PhongPaint>(&*at.result.last);
    ASSERT_NE(paint, nullptr);
    EXPECT_NEAR(paint->steps.reflection.NL, -0.05, 0.005);
    EXPECT_TRUE(paint->steps.powerZeroed);
    EXPECT_EQ(at.colour.rgb(), Color(25, 25, 25).rgb());
    // Across the unlit side: wherever N.L <= 0 the colour is the ambient's
    // alone under lit-side, and not everywhere so under the default.
    int unlit = 0;
    int glowingByDefault = 0;
    for (int32_t x = 330; x <= 480; x += 10) {
        for (int32_t y = 120; y <= 420; y += 30) {
            const Probed here = ProbeLesson(lesson, ProbeRequest{x, y});
            const auto* last = here.result.last ? std::get_if<PhongPaint>(&*here.result.last) : nullptr;
            if (last == nullptr || !(last->steps.reflection.NL <= 0)) {
                continue;
            }
            ++unlit;
            EXPECT_EQ(here.colour.rgb(), Color(25, 25, 25).rgb()) << x << ", " << y;
            glowingByDefault += ProbeLesson(WithModel(lesson, LightingModel{}), ProbeRequest{x, y}).colour.red() > 25;
        }
    }
    EXPECT_GT(unlit, 50);
    EXPECT_GT(glowingByDefault, 10);
}

// "set h to 10 and press gouraud: the highlight comes back"
TEST(Lessons, GouraudCatchesTheHighlightAtALowerExponent) {
    const Painted gouraud = Draw(Changed(Lesson("gouraud-loses-the-highlight"), "h", "10"));
    EXPECT_GT(gouraud.Count([](int, Color c) { return c.red() >= 64; }), 100);
}

// "set kd to 0,7: the sphere is round again"
TEST(Lessons, AmbientOnlyShadesAgainWithDiffuseLight) {
    EXPECT_GT(Draw(Changed(Lesson("ambient-only"), "kd", "0,7")).Colors().size(), 50u);
}

// "set m to 40 and n to 20 and press flat: the facets shrink"
TEST(Lessons, FlatFacetsMultiplyOnAFinerMesh) {
    const velmora::Setup lesson = Lesson("flat-facets-on-a-coarse-mesh");
    const Painted finer = Draw(Changed(Changed(lesson, "m", "40"), "n", "20"));
    EXPECT_GT(finer.fills.size(), 4 * Draw(lesson).fills.size());
}

TEST(Lessons, HighExponentHighlightIsFarSmallerThanLow) {
    const Painted high = Draw(Lesson("high-exponent-small-highlight"));
    const Painted low = Draw(Lesson("low-exponent-broad-highlight"));
    EXPECT_GT(high.Bright(), 0);
    EXPECT_LT(high.Bright() * 20, low.Bright());
}

TEST(Lessons, DenseMeshPhongRowsRunBeyondTheSphere) {
    const velmora::Setup lesson = Lesson("extrapolated-rows-on-a-dense-mesh");
    ASSERT_EQ(lesson.mode, Mode::Phong);
    // The sphere of radius 150 spans x = 150 to 450.
    const auto outside = [](int x, Color) { return x < 148 || x > 452; };
    EXPECT_GT(Draw(lesson).Count(outside), 300);
    velmora::Setup coarse = lesson;
    coarse.texts = TextTable();
    EXPECT_EQ(Draw(coarse).Count(outside), 0);
}

}  // namespace
}  // namespace velmora
