// Whole presses pinned to the bit. For each row: the outcome of the press,
// a checksum of the picture it leaves, and a checksum of the drawing calls it
// made, in order, with every colour, corner and position they carried (the
// calls `velmora-render --trace` prints; the text of each kind of line is
// pinned by the rows at the end). The numbers were taken from a run of the
// code as it stood when the rows were written: a change that moves one
// channel of one pixel by one, a corner by one float step, or the order of
// two calls, fails here; then either the change is wrong, or the picture was
// meant to change and the row is taken again from the values the failure
// shows.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "lighting/ColorError.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

// FNV-1a, 64 bits.
class Fnv1a {
public:
    void Add(uint8_t byte) { hash_ = (hash_ ^ byte) * 0x100000001b3u; }
    // Least significant byte first, whatever the machine.
    void Add(uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            Add(static_cast<uint8_t>(word >> shift));
        }
    }
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016" PRIx64, hash_);
        return text;
    }

private:
    uint64_t hash_ = 0xcbf29ce484222325u;
};

// Hashes every call, in order, with all it carries (a corner by the bits of
// its float), and passes it on to the image.
class CallHashingSurface final : public Surface {
public:
    explicit CallHashingSurface(Surface& next) : next_(next) {}

    void Clear(Color color) override {
        Call(SurfaceCall::Kind::Clear, color);
        next_.Clear(color);
    }
    void Outline(const Quad& corners, Color pen) override {
        Call(SurfaceCall::Kind::Outline, pen);
        Corners(corners);
        next_.Outline(corners, pen);
    }
    void Fill(const Quad& corners, Color color) override {
        Call(SurfaceCall::Kind::Fill, color);
        Corners(corners);
        next_.Fill(corners, color);
    }
    void FillPixel(int32_t x, int32_t y, Color color) override {
        Pixel(x, y, color);
        next_.FillPixel(x, y, color);
    }
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override {
        for (std::size_t k = 0; k < colors.size(); ++k) {
            Pixel(firstX + static_cast<int32_t>(k), y, colors[k]);
        }
        next_.FillPixels(firstX, y, colors);
    }

    std::string Hex() const { return hash_.Hex(); }

private:
    void Call(SurfaceCall::Kind kind, Color color) {
        hash_.Add(static_cast<uint8_t>(kind));
        hash_.Add(color.rgb());
    }
    void Corners(const Quad& corners) {
        for (const PointF& corner : corners) {
            hash_.Add(std::bit_cast<uint32_t>(corner.x));
            hash_.Add(std::bit_cast<uint32_t>(corner.y));
        }
    }
    void Pixel(int32_t x, int32_t y, Color color) {
        Call(SurfaceCall::Kind::Pixel, color);
        hash_.Add(static_cast<uint32_t>(x));
        hash_.Add(static_cast<uint32_t>(y));
    }

    Surface& next_;
    Fnv1a hash_;
};

// The picture's red, green and blue bytes, row by row from the top left.
std::string PictureHex(const PictureView& picture) {
    Fnv1a hash;
    for (int32_t y = 0; y < picture.height; ++y) {
        const Rgb32* line = picture.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            const Color c = ColorOf(line[x]);
            hash.Add(c.red());
            hash.Add(c.green());
            hash.Add(c.blue());
        }
    }
    return hash.Hex();
}

std::string SiteText(DrawSite site) {
    const char* kind = site.kind == DrawSite::Kind::Pixel      ? "pixel"
                       : site.kind == DrawSite::Kind::MeshQuad ? "quad"
                                                               : "?";
    return std::string(kind) + " " + std::to_string(site.a) + " " + std::to_string(site.b);
}

const char* ChannelText(ColorError::Channel channel) {
    switch (channel) {
    case ColorError::Channel::Red: return "red";
    case ColorError::Channel::Green: return "green";
    case ColorError::Channel::Blue: return "blue";
    }
    return "?";
}

struct Pressed {
    std::string outcome;  // "drawn", "refused BOX" or "colour CHANNEL at pixel X Y" / "at quad RING SEGMENT"
    std::string picture;
    std::string calls;
};

using Settings = std::vector<std::pair<const char*, std::string>>;

Pressed PressAndHash(Mode mode, const Settings& settings) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    PanelValues values;
    ImageSurface image;
    CallHashingSurface surface(image);
    Pressed pressed{"drawn", "", ""};
    try {
        Press(mode, texts, values, surface);
    } catch (const ConversionError& error) {
        pressed.outcome = "refused " + std::string(error.box().box);
    } catch (const ColorError& error) {
        pressed.outcome = std::string("colour ") + ChannelText(error.channel()) + " at " + SiteText(error.site());
    }
    pressed.picture = PictureHex(image.View());
    pressed.calls = surface.Hex();
    return pressed;
}

struct PinnedRow {
    std::string name;
    Mode mode;
    Settings settings;
    Pressed expected;
};

class PinnedPictures : public testing::TestWithParam<PinnedRow> {};

TEST_P(PinnedPictures, OutcomePictureAndCallsAsPinned) {
    const PinnedRow& row = GetParam();
    const Pressed got = PressAndHash(row.mode, row.settings);
    EXPECT_EQ(got.outcome, row.expected.outcome);
    EXPECT_EQ(got.picture, row.expected.picture);
    EXPECT_EQ(got.calls, row.expected.calls);
}

// The parameter sets, as texts typed into the boxes.
const Settings kDefaults{};
const Settings kLightBehind{{"lx", "100"}, {"ly", "-300"}, {"lz", "-50"}};
const Settings kNegativeKd{{"kd", "-0,1"}};
// 255 times 0.2 is exactly 51 and 255 times 1 exactly 255: a value rounded
// one step below the lighting's drops a whole level. With ka = 1 red is
// capped at 1 all over the sphere and green is 0.2 wherever it is unlit.
const Settings kKa02{{"ka", "0,2"}};
const Settings kKa1{{"ka", "1"}, {"ag", "0,2"}, {"ab", "0"}};
const Settings kOnlyAmbientKa02{{"ks", "0"}, {"kd", "0"}, {"ka", "0,2"}};
const Settings kHMinus1{{"h", "-1"}};
const Settings kZeroLight{{"lx", "0"}, {"ly", "0"}, {"lz", "0"}};
const Settings kHugeRadius{{"r", "1e6"}};
const Settings kInsideOut{{"r", "-150"}};
const Settings kTinyRadius{{"r", "1e-300"}};
const Settings kDense200x150{{"m", "200"}, {"n", "150"}};
const Settings kDense300{{"m", "300"}, {"n", "300"}};
const Settings kDense1500{{"m", "1500"}, {"n", "1500"}};
const Settings kRefusedColour{{"textBox13", "blue"}};
const Settings kRefusedCount{{"m", "12,5"}};
// Lit from the left with a slightly negative ambient product: red fails
// partway along a row, after thousands of pixels were drawn.
const Settings kColourErrorMidPress{{"ka", "-0,01"}, {"dr", "1"}, {"ag", "0"}, {"ab", "0"},
                                    {"lx", "-1000"}, {"ly", "0"}, {"lz", "1000"}};

// The picture area all white, and a press that only cleared it: a press
// refused, or ended by the colour of its first quad or pixel.
const char* const kBlank = "f5c73fc0dfd74525";
const char* const kOnlyClear = "ac9bf8a20a084ea2";

PinnedRow Row(std::string name, Mode mode, const Settings& settings, Pressed expected) {
    return PinnedRow{std::move(name), mode, settings, std::move(expected)};
}

constexpr Mode W = Mode::Wireframe;
constexpr Mode F = Mode::Flat;
constexpr Mode G = Mode::Gouraud;
constexpr Mode P = Mode::Phong;

INSTANTIATE_TEST_SUITE_P(
    Presses, PinnedPictures,
    testing::Values(
        Row("wireframe_defaults", W, kDefaults, {"drawn", "1ba7fce9ac303e13", "d0873479cc506712"}),
        Row("wireframe_huge_radius", W, kHugeRadius, {"drawn", "389bfb655e7faa89", "671b0fbb297ac0ae"}),
        Row("wireframe_inside_out", W, kInsideOut, {"drawn", "1ba7fce9ac303e13", "0a9854d1f475718a"}),
        Row("wireframe_dense_200x150", W, kDense200x150, {"drawn", "327018d563a094bb", "17217c517bb3a44a"}),
        Row("wireframe_dense_300x300", W, kDense300, {"drawn", "5ad89f41025722cb", "e363f633a499d34a"}),
        Row("wireframe_ignores_refused_colour", W, kRefusedColour, {"drawn", "1ba7fce9ac303e13", "d0873479cc506712"}),
        Row("wireframe_refused_count", W, kRefusedCount, {"refused textBox2", kBlank, kOnlyClear}),

        Row("flat_defaults", F, kDefaults, {"drawn", "6784ced3643c52b6", "859247283485b3d9"}),
        Row("flat_light_behind", F, kLightBehind, {"drawn", "a0a4c6cfa8b63606", "7bcd3b9d8dfed18b"}),
        Row("flat_negative_kd", F, kNegativeKd, {"drawn", "fbc90c3816b6cb92", "ab2aa58764b1dd30"}),
        Row("flat_ka_0_2", F, kKa02, {"drawn", "c233444e9f58f485", "56d51610984cc5f3"}),
        Row("flat_ka_1", F, kKa1, {"drawn", "5a467adb2254bc30", "c78419e22cc4b7ea"}),
        Row("flat_only_ambient_ka_0_2", F, kOnlyAmbientKa02, {"drawn", "7b8b993cf3944445", "71e36db3e20edce6"}),
        Row("flat_h_minus_1", F, kHMinus1, {"drawn", "45ab5397c3d818c0", "516aee5a8213391c"}),
        Row("flat_zero_light", F, kZeroLight, {"colour red at quad 0 0", kBlank, kOnlyClear}),
        Row("flat_huge_radius", F, kHugeRadius, {"drawn", "da26c5a6df9f5dfd", "54b3ab502e61985d"}),
        Row("flat_inside_out", F, kInsideOut, {"drawn", "67f7aa1cb7af7bf0", "1a92dd3bf4488499"}),
        Row("flat_dense_200x150", F, kDense200x150, {"drawn", "0e40f3da8a47c0bc", "23c02f0053f915da"}),
        Row("flat_dense_300x300", F, kDense300, {"drawn", "15aa7d466e909635", "3dce0f653a3be835"}),
        Row("flat_refused_colour", F, kRefusedColour, {"refused textBox13", kBlank, kOnlyClear}),
        Row("flat_colour_error_mid_press", F, kColourErrorMidPress,
            {"colour red at quad 3 0", "cdf96593d6460747", "680e76b859904de7"}),

        Row("gouraud_defaults", G, kDefaults, {"drawn", "f0a73af5ae57d445", "6d191fb9fd753b0e"}),
        Row("gouraud_light_behind", G, kLightBehind, {"drawn", "80864ba998ce6041", "f1bc19990a625948"}),
        Row("gouraud_negative_kd", G, kNegativeKd, {"drawn", "cbfc513850b95ac2", "9bb1844ffa51f74b"}),
        Row("gouraud_ka_0_2", G, kKa02, {"drawn", "9617396329b36da8", "934bd2ebfaf52c13"}),
        Row("gouraud_ka_1", G, kKa1, {"drawn", "e45922c093870496", "9f39894136dd087f"}),
        Row("gouraud_only_ambient_ka_0_2", G, kOnlyAmbientKa02, {"drawn", "bf15aaf182b7f52d", "1adb587d7b680bcc"}),
        Row("gouraud_h_minus_1", G, kHMinus1, {"drawn", "ff20c2997e4de9d7", "f8fbf7ccb6991654"}),
        Row("gouraud_zero_light", G, kZeroLight, {"colour red at pixel 337 395", kBlank, kOnlyClear}),
        Row("gouraud_huge_radius", G, kHugeRadius, {"drawn", "ee32825128ea8325", "330a22aff761c322"}),
        Row("gouraud_dense_200x150", G, kDense200x150, {"drawn", "6fb04cb3e30f27d3", "4d77fc1f9eb8ba18"}),
        Row("gouraud_dense_300x300", G, kDense300, {"drawn", "58f1f9c66431c9df", "62cc46e68cf9a078"}),
        Row("gouraud_dense_1500x1500", G, kDense1500, {"drawn", "ac22dbb925bd6343", "969ce4e27c1ac5ac"}),
        Row("gouraud_refused_colour", G, kRefusedColour, {"refused textBox13", kBlank, kOnlyClear}),
        Row("gouraud_colour_error_mid_press", G, kColourErrorMidPress,
            {"colour red at pixel 426 325", "ff95ba4e7d35b11b", "168889df80aa43c7"}),

        Row("phong_defaults", P, kDefaults, {"drawn", "8c518b6a1691899e", "1cc10adfc7a96554"}),
        Row("phong_light_behind", P, kLightBehind, {"drawn", "7a45de8a9778dcbd", "c1f59959f7bb761a"}),
        Row("phong_negative_kd", P, kNegativeKd, {"drawn", "c1f0aa81d8c25ec5", "2885a515a6439217"}),
        Row("phong_ka_0_2", P, kKa02, {"drawn", "29490602bf01487a", "b2f248ed2e8e9610"}),
        Row("phong_ka_1", P, kKa1, {"drawn", "73b804fe8d299d3e", "dc38e865b771adef"}),
        Row("phong_only_ambient_ka_0_2", P, kOnlyAmbientKa02, {"drawn", "3113ab2675dc3d15", "6322efb27aef8b9c"}),
        Row("phong_h_minus_1", P, kHMinus1, {"drawn", "2ff633174afe709a", "e0d97a8ba265d599"}),
        Row("phong_zero_light", P, kZeroLight, {"colour red at pixel 344 394", kBlank, kOnlyClear}),
        Row("phong_huge_radius", P, kHugeRadius, {"drawn", "ee32825128ea8325", "93bf512f61496f38"}),
        Row("phong_tiny_radius", P, kTinyRadius, {"colour red at pixel 300 250", kBlank, kOnlyClear}),
        Row("phong_dense_200x150", P, kDense200x150, {"drawn", "c4ca1d653be1f278", "0fcb2f457d40abb7"}),
        Row("phong_dense_300x300", P, kDense300, {"drawn", "d66ded1623080cb7", "6a8e21858516d456"}),
        Row("phong_dense_1500x1500", P, kDense1500, {"drawn", "fe8d4974bf12cf9a", "0f74d3a4af4e4201"}),
        Row("phong_refused_colour", P, kRefusedColour, {"refused textBox13", kBlank, kOnlyClear}),
        Row("phong_refused_count", P, kRefusedCount, {"refused textBox2", kBlank, kOnlyClear}),
        Row("phong_colour_error_mid_press", P, kColourErrorMidPress,
            {"colour red at pixel 405 356", "068ee7c2be9ffb5d", "f6f39ba8dddbbc1e"})),
    CaseName{});

// One line of each kind, as the trace prints it: corners in the shortest
// form that reads back to the same float, colours and pixels as integers.
struct TraceRow {
    std::string name;
    Mode mode;
    Settings settings;
    std::size_t call;  // index in the press's calls; 0 is the clear
    std::string text;
};

class TraceLines : public testing::TestWithParam<TraceRow> {};

TEST_P(TraceLines, ReadAsPinned) {
    const TraceRow& row = GetParam();
    TextTable texts;
    for (const auto& [name, text] : row.settings) {
        ASSERT_TRUE(texts.Set(name, text)) << name;
    }
    PanelValues values;
    RecordingSurface surface;
    Press(row.mode, texts, values, surface);
    ASSERT_LT(row.call, surface.Calls().size());
    EXPECT_EQ(TraceLine(surface.Calls()[row.call]), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TraceLines,
    testing::Values(TraceRow{"clear", F, kDefaults, 0, "clear 255 255 255"},
                    TraceRow{"outline", W, kDefaults, 1,
                             "outline 0 0 255 300 400 300 400 337.5 394.88885 338.82285 394.88885"},
                    TraceRow{"outline_far_corners", W, {{"r", "1e20"}}, 1,
                             "outline 0 0 255 300 1e+20 300 1e+20 2.5e+19 9.659258e+19 2.5881906e+19 9.659258e+19"},
                    TraceRow{"fill", F, kDefaults, 1,
                             "fill 25 25 64 300 400 300 400 337.5 394.88885 338.82285 394.88885"},
                    TraceRow{"pixel", P, kDefaults, 1, "pixel 25 25 91 344 394"}),
    CaseName{});

}  // namespace
}  // namespace velmora
