/*
 * Runs whole presses against a RecordingSurface and checks the calls it records. Each press first
 * clears to the background, then draws one outline per quad in wireframe, one fill per quad facing
 * the viewer in flat, and single pixels in the smooth modes. PressWith builds a TextTable from
 * NAME=TEXT pairs, presses with fresh PanelValues, and returns the calls together with the values
 * read. The helpers count calls by kind, keep each position's final colour and compare quad
 * corners. The cases cover call counts on degenerate meshes, exact corners and colours, where the
 * two lighting rules part, ambient-only lighting, and what colour and conversion errors leave
 * behind.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "press/Messages.h"
#include "press/Press.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

using Kind = SurfaceCall::Kind;
using Settings = std::vector<std::pair<const char*, const char*>>;

// The surface calls in the order they were made, and the panel values the press left behind.
struct Outcome {
    std::vector<SurfaceCall> calls;
    PanelValues values;
};

// A text the table refuses fails the test, but the press still runs with the boxes that were set.
// Press reads into outcome.values, which starts default-constructed.
Outcome PressWith(Mode mode, const Settings& settings = {}) {
    TextTable texts;
    for (const auto& [name, text] : settings) {
        EXPECT_TRUE(texts.Set(name, text)) << name;
    }
    RecordingSurface surface;
    Outcome outcome;
    Press(mode, texts, outcome.values, surface);
    outcome.calls = surface.Calls();
    return outcome;
}

std::size_t CountOf(const std::vector<SurfaceCall>& calls, Kind kind) {
    std::size_t count = 0;
    for (const SurfaceCall& call : calls) {
        count += call.kind == kind ? 1 : 0;
    }
    return count;
}

// The colour each picture position ends with.
std::map<std::pair<int, int>, Color> FinalPixels(const std::vector<SurfaceCall>& calls) {
    std::map<std::pair<int, int>, Color> pixels;
    for (const SurfaceCall& call : calls) {
        if (call.kind == Kind::Pixel) {
            // Later calls overwrite earlier ones, so a position painted more than once keeps the
            // colour of its last paint.
            pixels[{call.x, call.y}] = call.color;
        }
    }
    return pixels;
}

// Corners are compared in order, so a quad with the right points in another order fails.
void ExpectQuad(const SurfaceCall& call, const Quad& corners) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(call.corners[k].x, corners[k].x) << "corner " << k;
        EXPECT_EQ(call.corners[k].y, corners[k].y) << "corner " << k;
    }
}

struct CallsCase {
    const char* name;
    Mode mode;
    Settings settings;
    Kind kind;          // of every call after the clear
    std::size_t calls;  // the clear included
};

class CallsPerPress : public testing::TestWithParam<CallsCase> {};

// Every press starts with one clear to kBackground. All `calls` − 1 calls after it must be of the
// single expected kind.
TEST_P(CallsPerPress, ClearThenCalls) {
    const CallsCase& c = GetParam();
    const Outcome outcome = PressWith(c.mode, c.settings);
    ASSERT_FALSE(outcome.calls.empty());
    EXPECT_EQ(outcome.calls.front().kind, Kind::Clear);
    EXPECT_EQ(outcome.calls.front().color, kBackground);
    EXPECT_EQ(outcome.calls.size(), c.calls);
    EXPECT_EQ(CountOf(outcome.calls, c.kind), c.calls - 1);
}

constexpr Mode W = Mode::Wireframe;
constexpr Mode F = Mode::Flat;
constexpr Mode G = Mode::Gouraud;
constexpr Mode P = Mode::Phong;
// Zero or negative segment or ring counts leave the mesh with no quads, so only the clear is
// recorded.
const Settings kNoSegments{{"m", "0"}};
const Settings kNoRings{{"n", "0"}};
const Settings kNegativeSegments{{"m", "-3"}};
// r = -150 turns the sphere inside out; r = 0 collapses it to a single point.
const Settings kNegativeRadius{{"r", "-150"}};
const Settings kZeroRadius{{"r", "0"}};

// With the defaults (m = 24, n = 12), wireframe outlines all 24 × 12 = 288 quads, which makes 289
// calls with the clear. Flat fills the 12 quads per ring that face the viewer, 12 × 12 = 144,
// which makes 145. The smooth modes' counts are pixel calls, repaints included.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallsPerPress,
    testing::Values(
        CallsCase{"wireframe_defaults", W, {}, Kind::Outline, 289}, CallsCase{"flat_defaults", F, {}, Kind::Fill, 145},
        CallsCase{"gouraud_defaults", G, {}, Kind::Pixel, 69889}, CallsCase{"phong_defaults", P, {}, Kind::Pixel, 75629},
        // No quads.
        CallsCase{"wireframe_no_segments", W, kNoSegments, Kind::Outline, 1},
        CallsCase{"flat_no_segments", F, kNoSegments, Kind::Fill, 1},
        CallsCase{"gouraud_no_segments", G, kNoSegments, Kind::Pixel, 1},
        CallsCase{"phong_no_segments", P, kNoSegments, Kind::Pixel, 1},
        CallsCase{"wireframe_no_rings", W, kNoRings, Kind::Outline, 1},
        CallsCase{"flat_no_rings", F, kNoRings, Kind::Fill, 1},
        CallsCase{"gouraud_no_rings", G, kNoRings, Kind::Pixel, 1},
        CallsCase{"phong_no_rings", P, kNoRings, Kind::Pixel, 1},
        CallsCase{"wireframe_negative_segments", W, kNegativeSegments, Kind::Outline, 1},
        CallsCase{"flat_negative_segments", F, kNegativeSegments, Kind::Fill, 1},
        CallsCase{"gouraud_negative_segments", G, kNegativeSegments, Kind::Pixel, 1},
        CallsCase{"phong_negative_segments", P, kNegativeSegments, Kind::Pixel, 1},
        // Turned inside out: outlined, and filled by its inward face normals,
        // but every vertex normal faces away.
        CallsCase{"wireframe_negative_radius", W, kNegativeRadius, Kind::Outline, 289},
        CallsCase{"flat_negative_radius", F, kNegativeRadius, Kind::Fill, 145},
        CallsCase{"gouraud_negative_radius", G, kNegativeRadius, Kind::Pixel, 1},
        CallsCase{"phong_negative_radius", P, kNegativeRadius, Kind::Pixel, 1},
        // A point: outlined where it is, but every normal is NaN.
        CallsCase{"wireframe_zero_radius", W, kZeroRadius, Kind::Outline, 289},
        CallsCase{"flat_zero_radius", F, kZeroRadius, Kind::Fill, 1},
        CallsCase{"gouraud_zero_radius", G, kZeroRadius, Kind::Pixel, 1},
        CallsCase{"phong_zero_radius", P, kZeroRadius, Kind::Pixel, 1},
        // One ring: each quad's corners all lie on one line, so no face normal.
        CallsCase{"flat_one_ring", F, {{"n", "1"}}, Kind::Fill, 1}),
    CaseName{});

// The first default outline starts at the pole (300, 400), where two corners coincide. The last
// one ends at the opposite pole (300, 100). With m = 4 and n = 2 there are 8 quads. The first four
// fan from (300, 400) to the equator at y = 250, where x is 150, 300 or 450. The last four run
// from the equator to (300, 100).
TEST(Press, WireframeCorners) {
    const Outcome defaults = PressWith(Mode::Wireframe);
    ExpectQuad(defaults.calls[1], {{{300, 400}, {300, 400}, {337.5f, 394.88885f}, {338.82285f, 394.88885f}}});
    ExpectQuad(defaults.calls.back(), {{{337.5f, 105.11113f}, {338.82285f, 105.11113f}, {300, 100}, {300, 100}}});
    EXPECT_EQ(defaults.calls[1].color, kWireBlue);

    const Outcome small = PressWith(Mode::Wireframe, {{"m", "4"}, {"n", "2"}});
    const Quad expected[8] = {{{{300, 400}, {300, 400}, {300, 250}, {450, 250}}},
                              {{{300, 400}, {300, 400}, {150, 250}, {300, 250}}},
                              {{{300, 400}, {300, 400}, {300, 250}, {150, 250}}},
                              {{{300, 400}, {300, 400}, {450, 250}, {300, 250}}},
                              {{{450, 250}, {300, 250}, {300, 100}, {300, 100}}},
                              {{{300, 250}, {150, 250}, {300, 100}, {300, 100}}},
                              {{{150, 250}, {300, 250}, {300, 100}, {300, 100}}},
                              {{{300, 250}, {450, 250}, {300, 100}, {300, 100}}}};
    // The clear plus eight outlines.
    ASSERT_EQ(small.calls.size(), 9u);
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE("outline " + std::to_string(k));
        ExpectQuad(small.calls[k + 1], expected[k]);
    }
}

TEST(Press, FlatCorners) {
    const Outcome outcome = PressWith(Mode::Flat);
    // Quads (i, 0 .. 11) are filled in ring order: quad (i, j) is fill 12 i + j.
    ExpectQuad(outcome.calls[1 + 12 * 5 + 4],
               {{{372.444427f, 288.822845f}, {337.5f, 288.822845f}, {338.822845f, 250}, {375, 250}}});
    // With n = 2 the mesh keeps 24 segments, and the quads facing the viewer still number 12 per
    // ring: 24 fills in all.
    EXPECT_EQ(CountOf(PressWith(Mode::Flat, {{"n", "2"}}).calls, Kind::Fill), 24u);
}

struct PixelCase {
    const char* name;
    Mode mode;
    Settings settings;
    int x, y;  // picture pixels
    Color color;
};

class PixelColours : public testing::TestWithParam<PixelCase> {};

// Checks the colour a position ends with, after any repaints.
TEST_P(PixelColours, AsLit) {
    const PixelCase& c = GetParam();
    const auto pixels = FinalPixels(PressWith(c.mode, c.settings).calls);
    const auto at = pixels.find({c.x, c.y});
    ASSERT_NE(at, pixels.end()) << "not painted";
    // The channels are widened with int{} so they print as numbers.
    EXPECT_EQ(at->second, c.color) << int{at->second.red()} << " " << int{at->second.green()} << " "
                                   << int{at->second.blue()};
}

// Where the two lighting rules part: with the light behind the sphere, N.L
// is negative over most of what the viewer sees while the highlight still
// reaches the viewer; with a negative kd the diffuse term darkens wherever
// N.L is positive. Phong and Flat use N.L signed and floor each channel at
// its ambient product; Gouraud clamps N.L at zero and has no floor. The
// colour the other rule gives is noted.
const Settings kLightBehind{{"lx", "100"}, {"ly", "-300"}, {"lz", "-50"}};
// The decimal comma gives kd = -0.1.
const Settings kNegativeKd{{"kd", "-0,1"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelColours,
    testing::Values(PixelCase{"phong_centre", P, {}, 300, 250, {43, 43, 168}},
                    PixelCase{"phong_right_rim", P, {}, 450, 250, {25, 25, 150}},
                    PixelCase{"phong_pole", P, {}, 300, 400, {25, 25, 46}},
                    PixelCase{"phong_highlight", P, {}, 361, 259, {76, 76, 243}},
                    PixelCase{"phong_403_289", P, {}, 403, 289, {38, 38, 215}},
                    PixelCase{"phong_375_300", P, {}, 375, 300, {52, 52, 222}},
                    PixelCase{"phong_420_330", P, {}, 420, 330, {25, 25, 168}},
                    PixelCase{"gouraud_403_289", G, {}, 403, 289, {39, 39, 215}},
                    PixelCase{"gouraud_centre", G, {}, 300, 250, {43, 43, 168}},
                    PixelCase{"gouraud_375_300", G, {}, 375, 300, {51, 51, 219}},
                    PixelCase{"gouraud_420_330", G, {}, 420, 330, {25, 25, 167}},
                    PixelCase{"gouraud_light_behind", G, kLightBehind, 247, 389, {67, 67, 67}},  // floored: 67 67 25
                    PixelCase{"phong_light_behind", P, kLightBehind, 247, 389, {67, 67, 25}},    // clamped: 67 67 67
                    PixelCase{"gouraud_negative_kd", G, kNegativeKd, 330, 330, {36, 36, 16}},    // floored: 36 36 25
                    PixelCase{"phong_negative_kd", P, kNegativeKd, 330, 330, {35, 35, 25}}),     // clamped: 35 35 15
    CaseName{});

struct QuadCase {
    const char* name;
    Settings settings;
    // `i` is the ring and `j` the quad along it. The expected fill is call 1 + 12 i + j; for
    // example, quad (5, 4) is call 65.
    int i, j;
    Color color;
};

class FlatQuadColours : public testing::TestWithParam<QuadCase> {};

TEST_P(FlatQuadColours, AsLit) {
    const QuadCase& c = GetParam();
    const Outcome outcome = PressWith(Mode::Flat, c.settings);
    // The 12 quads of a ring that face the viewer are filled in ring order.
    const std::size_t call = 1 + 12 * static_cast<std::size_t>(c.i) + static_cast<std::size_t>(c.j);
    // An index past the last call means fewer facing quads were filled than the index assumes.
    ASSERT_LT(call, outcome.calls.size());
    EXPECT_EQ(outcome.calls[call].color, c.color) << TraceLine(outcome.calls[call]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatQuadColours,
    testing::Values(QuadCase{"quad_5_4", {}, 5, 4, {75, 75, 240}}, QuadCase{"quad_0_0", {}, 0, 0, {25, 25, 64}},
                    QuadCase{"quad_1_10", {}, 1, 10, {25, 25, 25}}, QuadCase{"quad_2_4", {}, 2, 4, {25, 25, 142}},
                    QuadCase{"quad_11_0", {}, 11, 0, {25, 25, 25}},
                    QuadCase{"light_behind", kLightBehind, 0, 0, {66, 66, 43}},  // clamped: 66 66 66
                    QuadCase{"negative_kd", kNegativeKd, 5, 1, {25, 25, 25}}),   // clamped: 25 25 1
    CaseName{});

// Counts the pixel calls made at each position. Positions on edges that neighbouring quads share
// are painted twice. The pole (300, 400) is painted once by each of the 24 quads that meet there,
// the centre (300, 250) four times, and the rim point (450, 250) only once.
TEST(Press, PhongPaintsNeighboursTwiceAndThePoleFromEveryQuad) {
    std::map<std::pair<int, int>, int> paints;
    for (const SurfaceCall& call : PressWith(Mode::Phong).calls) {
        if (call.kind == Kind::Pixel) {
            ++paints[{call.x, call.y}];
        }
    }
    const auto repainted = std::count_if(paints.begin(), paints.end(), [](const auto& p) { return p.second > 1; });
    EXPECT_EQ(paints.size(), 69900u);
    EXPECT_EQ(repainted, 5464);
    EXPECT_EQ(paints.at({300, 400}), 24);
    EXPECT_EQ(paints.at({300, 250}), 4);
    EXPECT_EQ(paints.at({450, 250}), 1);
}

// An empty table reads every box from its default text. The shading parameters built from those
// values must equal a default-constructed ShadingParameters member by member. ReadAllParameters
// returns the light position, here (300, 300, 50).
TEST(Press, DefaultTextsReadAsTheDefaultParameters) {
    TextTable texts;
    PanelValues values;
    const Bod light = ReadAllParameters(texts, values);
    const ShadingParameters read = ShadingOf(values, light);
    const ShadingParameters defaults;
    EXPECT_EQ(values.r, 150.0);
    EXPECT_EQ(values.m, 24);
    EXPECT_EQ(values.n, 12);
    // Pointers to the sixteen double members, checked one by one so a mismatch reports its index.
    const double ShadingParameters::*members[] = {
        &ShadingParameters::ks, &ShadingParameters::kd, &ShadingParameters::ka, &ShadingParameters::lr,
        &ShadingParameters::lg, &ShadingParameters::lb, &ShadingParameters::sr, &ShadingParameters::sg,
        &ShadingParameters::sb, &ShadingParameters::dr, &ShadingParameters::dg, &ShadingParameters::db,
        &ShadingParameters::ar, &ShadingParameters::ag, &ShadingParameters::ab, &ShadingParameters::h};
    for (std::size_t k = 0; k < std::size(members); ++k) {
        EXPECT_EQ(read.*members[k], defaults.*members[k]) << "member " << k;
    }
    EXPECT_EQ(read.light.x, 300.0);
    EXPECT_EQ(read.light.y, 300.0);
    EXPECT_EQ(read.light.z, 50.0);
}

struct AmbientCase {
    const char* name;
    Mode mode;
    const char* ka;
    uint8_t level;
};

class OnlyAmbient : public testing::TestWithParam<AmbientCase> {};

// With ks = kd = 0 every corner, normal and pixel is lit exactly ka. 255 ka
// is 25.5 for ka = 0,1, but exactly 51 for 0,2 and 255 for 1: there a value
// interpolated one step below its corners would drop a whole level, and the
// smooth modes' floors must lift it back.
TEST_P(OnlyAmbient, GivesOneColour) {
    const AmbientCase& c = GetParam();
    const Outcome outcome = PressWith(c.mode, {{"ks", "0"}, {"kd", "0"}, {"ka", c.ka}});
    ASSERT_GT(outcome.calls.size(), 1u);
    const Color want{c.level, c.level, c.level};
    std::size_t other = 0;
    // Starting after the clear, every fill or pixel call must carry the single expected grey.
    for (std::size_t k = 1; k < outcome.calls.size(); ++k) {
        other += outcome.calls[k].color == want ? 0 : 1;
    }
    // The message, and the find_if inside it, is only evaluated when the count is nonzero, so a
    // differing call is always found.
    EXPECT_EQ(other, 0u) << "first other: "
                         << TraceLine(*std::find_if(outcome.calls.begin() + 1, outcome.calls.end(),
                                                    [&want](const SurfaceCall& call) { return call.color != want; }));
}

// With ka = 0,1 the value 25.5 ends as 25. With ka = 0,2 and ka = 1 the exact levels 51 and 255
// must hold in every mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnlyAmbient,
    testing::Values(AmbientCase{"flat_ka_0_1", F, "0,1", 25}, AmbientCase{"flat_ka_0_2", F, "0,2", 51},
                    AmbientCase{"flat_ka_1", F, "1", 255}, AmbientCase{"gouraud_ka_0_1", G, "0,1", 25},
                    AmbientCase{"gouraud_ka_0_2", G, "0,2", 51}, AmbientCase{"gouraud_ka_1", G, "1", 255},
                    AmbientCase{"phong_ka_0_1", P, "0,1", 25}, AmbientCase{"phong_ka_0_2", P, "0,2", 51},
                    AmbientCase{"phong_ka_1", P, "1", 255}),
    CaseName{});

struct FirstColourCase {
    const char* name;
    Mode mode;
    Settings settings;
    DrawSite site;
    ColorError::Channel channel;
};

class ColourErrorAtTheFirstColour : public testing::TestWithParam<FirstColourCase> {};

// The press throws ColorError at the first colour it computes, so only the clear reaches the
// surface. The error's site and channel must match the case. FAIL returns from the test when
// nothing is thrown.
TEST_P(ColourErrorAtTheFirstColour, EndsThePressWithNothingDrawn) {
    const FirstColourCase& c = GetParam();
    TextTable texts;
    for (const auto& [name, text] : c.settings) {
        ASSERT_TRUE(texts.Set(name, text)) << name;
    }
    RecordingSurface surface;
    PanelValues values;
    try {
        Press(c.mode, texts, values, surface);
        FAIL() << "no colour error";
    } catch (const ColorError& error) {
        EXPECT_EQ(error.site().kind, c.site.kind);
        EXPECT_EQ(error.site().a, c.site.a);
        EXPECT_EQ(error.site().b, c.site.b);
        EXPECT_EQ(error.channel(), c.channel);
    }
    EXPECT_EQ(surface.Calls().size(), 1u);
}

const Settings kZeroLight{{"lx", "0"}, {"ly", "0"}, {"lz", "0"}};
constexpr DrawSite::Kind kPixel = DrawSite::Kind::Pixel;
constexpr ColorError::Channel kRed = ColorError::Channel::Red;

// A light at the origin fails at the first mesh quad in flat and at the first pixel painted in the
// smooth modes. "-0,1" and "-0.1" both read as -0.1, so either decimal separator gives the same
// negative ambient.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourErrorAtTheFirstColour,
    testing::Values(FirstColourCase{"flat_zero_light", F, kZeroLight, {DrawSite::Kind::MeshQuad, 0, 0}, kRed},
                    FirstColourCase{"gouraud_zero_light", G, kZeroLight, {kPixel, 337, 395}, kRed},
                    FirstColourCase{"gouraud_negative_ambient", G, {{"ka", "-0,1"}}, {kPixel, 337, 395}, kRed},
                    FirstColourCase{"phong_negative_ambient", P, {{"ka", "-0.1"}}, {kPixel, 344, 394}, kRed},
                    FirstColourCase{"phong_zero_light", P, kZeroLight, {kPixel, 344, 394}, kRed}),
    CaseName{});

TEST(Press, ColourErrorMidRowKeepsThePixelsBeforeIt) {
    // Lit from the left with a negative ambient product: the red channel
    // fails where the diffuse term fades, partway along a row.
    TextTable texts;
    for (const auto& [name, text] : Settings{{"ka", "-0,01"}, {"dr", "1"}, {"ag", "0"}, {"ab", "0"},
                                             {"lx", "-1000"}, {"ly", "0"}, {"lz", "1000"}}) {
        texts.Set(name, text);
    }
    RecordingSurface surface;
    PanelValues values;
    // The site is only compared after a throw, because FAIL returns from the test before it is
    // read.
    DrawSite site;
    try {
        Press(Mode::Phong, texts, values, surface);
        FAIL() << "no colour error";
    } catch (const ColorError& error) {
        site = error.site();
        EXPECT_EQ(error.channel(), ColorError::Channel::Red);
    }
    // The walk does not depend on the lighting: the failing press painted
    // exactly the positions a full press paints before the failing one.
    const std::vector<SurfaceCall> full = PressWith(Mode::Phong).calls;
    const std::vector<SurfaceCall>& partial = surface.Calls();
    ASSERT_GT(partial.size(), 2u);
    ASSERT_LT(partial.size(), full.size());
    // Index 0, the clear, is skipped. Pixel call k of the failing press must sit at the same
    // position as call k of a full default press.
    for (std::size_t k = 1; k < partial.size(); ++k) {
        ASSERT_EQ(partial[k].x, full[k].x) << k;
        ASSERT_EQ(partial[k].y, full[k].y) << k;
    }
    // The next call a full press makes lies at the failing position. It is on the same row as the
    // last pixel the failing press painted.
    EXPECT_EQ(full[partial.size()].x, site.a);
    EXPECT_EQ(full[partial.size()].y, site.b);
    EXPECT_EQ(partial.back().y, site.b);  // the same row
}

// PanelValues carries over from the first press to the second. The boxes are read in order, and
// the refusal of textBox13 stops the reading there. Boxes before it take their new texts. db and
// the boxes after it keep the values the first press read.
TEST(Press, RefusedTextKeepsLaterFieldsAndDrawsNothing) {
    TextTable texts;
    PanelValues values;
    RecordingSurface first;
    Press(Mode::Phong, texts, values, first);

    texts.Set("textBox1", "100");
    texts.Set("textBox14", "0,5");   // dg, read before db
    texts.Set("textBox13", "blue");  // db
    texts.Set("textBox22", "7");     // h, read after db
    RecordingSurface second;
    try {
        Press(Mode::Gouraud, texts, values, second);
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.box().box, "textBox13");
        EXPECT_EQ(error.text(), "blue");
        EXPECT_EQ(Describe(error), "diffuse colour blue: not a number: \"blue\"");
    }
    // The refusal comes before any drawing, so only the clear is recorded.
    EXPECT_EQ(second.Calls().size(), 1u);
    EXPECT_EQ(values.r, 100.0);
    EXPECT_EQ(values.dg, 0.5);
    EXPECT_EQ(values.db, 1.0);
    EXPECT_EQ(values.h, 3.0);
}

// Wireframe never reads these lighting boxes. Their unparsable texts stop nothing: 289 calls is a
// full default draw, and the ks already held stays at 42.
TEST(Press, WireframeReadsOnlyTheSphere) {
    TextTable texts;
    for (const char* box : {"textBox4", "textBox13", "textBox22"}) {
        texts.Set(box, "not a number");
    }
    RecordingSurface surface;
    PanelValues values;
    values.ks = 42;
    Press(Mode::Wireframe, texts, values, surface);
    EXPECT_EQ(surface.Calls().size(), 289u);
    EXPECT_EQ(values.ks, 42.0);
}

// textBox3 holds the rings from pole to pole. The largest int reads as a number but exceeds the
// mesh limit of 1500, so it is refused as AboveLimit.
TEST(Press, CountAboveTheLimitIsRefusedAtItsBox) {
    TextTable texts;
    texts.Set("textBox3", "2147483647");
    RecordingSurface surface;
    PanelValues values;
    try {
        Press(Mode::Wireframe, texts, values, surface);
        FAIL() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.box().box, "textBox3");
        EXPECT_EQ(error.refusal(), Refusal::AboveLimit);
        EXPECT_EQ(Describe(error), "rings from pole to pole: more than the mesh can hold (at most 1500): \"2147483647\"");
    }
    EXPECT_EQ(values.m, 24);  // read before the refused box
}

}  // namespace
}  // namespace velmora
