#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "render/Messages.h"
#include "render/Press.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

using Kind = SurfaceCall::Kind;
using Settings = std::vector<std::pair<const char*, const char*>>;

struct Outcome {
    std::vector<SurfaceCall> calls;
    PanelValues values;
};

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
            pixels[{call.x, call.y}] = call.color;
        }
    }
    return pixels;
}

void ExpectQuad(const SurfaceCall& call, const Quad& corners) {
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(call.corners[k].x, corners[k].x) << "corner " << k;
        EXPECT_EQ(call.corners[k].y, corners[k].y) << "corner " << k;
    }
}

TEST(Press, DefaultCountsPerMode) {
    const struct {
        Mode mode;
        Kind kind;
        std::size_t count;
    } cases[] = {{Mode::Wireframe, Kind::Outline, 288}, {Mode::Flat, Kind::Fill, 144},
                 {Mode::Gouraud, Kind::Pixel, 69888}, {Mode::Phong, Kind::Pixel, 75628}};
    for (const auto& c : cases) {
        const Outcome outcome = PressWith(c.mode);
        ASSERT_FALSE(outcome.calls.empty());
        EXPECT_EQ(outcome.calls.front().kind, Kind::Clear);
        EXPECT_EQ(outcome.calls.front().color, kBackground);
        EXPECT_EQ(CountOf(outcome.calls, c.kind), c.count) << ModeName(c.mode);
        EXPECT_EQ(outcome.calls.size(), c.count + 1) << ModeName(c.mode);
    }
}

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
    ASSERT_EQ(small.calls.size(), 9u);
    for (std::size_t k = 0; k < 8; ++k) {
        ExpectQuad(small.calls[k + 1], expected[k]);
    }
}

TEST(Press, FlatColoursAndCorners) {
    const Outcome outcome = PressWith(Mode::Flat);
    // Quads (i, 0 .. 11) are filled in ring order: quad (i, j) is fill 12 i + j.
    auto fill = [&outcome](int i, int j) { return outcome.calls[1 + 12 * i + j]; };
    EXPECT_EQ(fill(5, 4).color, (Color{75, 75, 240}));
    ExpectQuad(fill(5, 4), {{{372.444427f, 288.822845f}, {337.5f, 288.822845f}, {338.822845f, 250}, {375, 250}}});
    EXPECT_EQ(fill(0, 0).color, (Color{25, 25, 64}));
    EXPECT_EQ(fill(1, 10).color, (Color{25, 25, 25}));
    EXPECT_EQ(fill(2, 4).color, (Color{25, 25, 142}));
    EXPECT_EQ(fill(11, 0).color, (Color{25, 25, 25}));
    EXPECT_EQ(CountOf(PressWith(Mode::Flat, {{"n", "2"}}).calls, Kind::Fill), 24u);
}

TEST(Press, SmoothModesColourKnownPositions) {
    const auto phong = FinalPixels(PressWith(Mode::Phong).calls);
    EXPECT_EQ(phong.size(), 69900u);
    const std::pair<std::pair<int, int>, Color> phongCases[] = {
        {{300, 250}, {43, 43, 168}}, {{450, 250}, {25, 25, 150}}, {{300, 400}, {25, 25, 46}},
        {{361, 259}, {76, 76, 243}}, {{403, 289}, {38, 38, 215}}, {{375, 300}, {52, 52, 222}},
        {{420, 330}, {25, 25, 168}}};
    for (const auto& [position, color] : phongCases) {
        EXPECT_EQ(phong.at(position), color) << position.first << "," << position.second;
    }
    const auto gouraud = FinalPixels(PressWith(Mode::Gouraud).calls);
    const std::pair<std::pair<int, int>, Color> gouraudCases[] = {
        {{403, 289}, {39, 39, 215}}, {{300, 250}, {43, 43, 168}}, {{375, 300}, {51, 51, 219}},
        {{420, 330}, {25, 25, 167}}};
    for (const auto& [position, color] : gouraudCases) {
        EXPECT_EQ(gouraud.at(position), color) << position.first << "," << position.second;
    }
}

TEST(Press, PhongPaintsNeighboursTwiceAndThePoleFromEveryQuad) {
    std::map<std::pair<int, int>, int> paints;
    for (const SurfaceCall& call : PressWith(Mode::Phong).calls) {
        if (call.kind == Kind::Pixel) {
            ++paints[{call.x, call.y}];
        }
    }
    const auto repainted = std::count_if(paints.begin(), paints.end(), [](const auto& p) { return p.second > 1; });
    EXPECT_EQ(repainted, 5464);
    EXPECT_EQ(paints.at({300, 400}), 24);
    EXPECT_EQ(paints.at({300, 250}), 4);
    EXPECT_EQ(paints.at({450, 250}), 1);
}

TEST(Press, DefaultTextsReadAsTheDefaultParameters) {
    TextTable texts;
    PanelValues values;
    const Bod light = ReadAllParameters(texts, values);
    const ShadingParameters read = ShadingOf(values, light);
    const ShadingParameters defaults;
    EXPECT_EQ(values.r, 150.0);
    EXPECT_EQ(values.m, 24);
    EXPECT_EQ(values.n, 12);
    const double ShadingParameters::*members[] = {
        &ShadingParameters::ks, &ShadingParameters::kd, &ShadingParameters::ka, &ShadingParameters::lr,
        &ShadingParameters::lg, &ShadingParameters::lb, &ShadingParameters::sr, &ShadingParameters::sg,
        &ShadingParameters::sb, &ShadingParameters::dr, &ShadingParameters::dg, &ShadingParameters::db,
        &ShadingParameters::ar, &ShadingParameters::ag, &ShadingParameters::ab, &ShadingParameters::h};
    for (const auto member : members) {
        EXPECT_EQ(read.*member, defaults.*member);
    }
    EXPECT_EQ(read.light.x, 300.0);
    EXPECT_EQ(read.light.y, 300.0);
    EXPECT_EQ(read.light.z, 50.0);
}

TEST(Press, NoLightingButAmbientGivesOneColour) {
    for (Mode mode : {Mode::Gouraud, Mode::Phong}) {
        const Outcome outcome = PressWith(mode, {{"ks", "0"}, {"kd", "0"}});
        ASSERT_GT(outcome.calls.size(), 1u);
        for (std::size_t k = 1; k < outcome.calls.size(); ++k) {
            ASSERT_EQ(outcome.calls[k].color, (Color{25, 25, 25})) << ModeName(mode) << " call " << k;
        }
    }
}

TEST(Press, DegenerateSpheresDrawNothing) {
    const Settings cases[] = {{{"m", "0"}}, {{"n", "0"}}, {{"m", "-3"}}, {{"r", "-150"}}, {{"r", "0"}}};
    for (Mode mode : kModes) {
        for (const Settings& settings : cases) {
            const std::string_view text = settings[0].second;
            if ((mode == Mode::Wireframe && text == "0") || (mode <= Mode::Flat && text == "-150")) {
                continue;  // outlined, or filled with its inward face normals
            }
            EXPECT_EQ(PressWith(mode, settings).calls.size(), 1u)
                << ModeName(mode) << " " << settings[0].first << "=" << settings[0].second;
        }
    }
    EXPECT_EQ(PressWith(Mode::Flat, {{"n", "1"}}).calls.size(), 1u);
}

TEST(Press, ColourErrorEndsThePressWithNothingDrawn) {
    const struct {
        Mode mode;
        Settings settings;
        DrawSite::Kind site;
        int a, b;
    } cases[] = {
        {Mode::Flat, {{"lx", "0"}, {"ly", "0"}, {"lz", "0"}}, DrawSite::Kind::MeshQuad, 0, 0},
        {Mode::Gouraud, {{"lx", "0"}, {"ly", "0"}, {"lz", "0"}}, DrawSite::Kind::Pixel, -1, -1},
        {Mode::Gouraud, {{"ka", "-0,1"}}, DrawSite::Kind::Pixel, -1, -1},
        {Mode::Phong, {{"ka", "-0.1"}}, DrawSite::Kind::Pixel, 344, 394},
        {Mode::Phong, {{"lx", "0"}, {"ly", "0"}, {"lz", "0"}}, DrawSite::Kind::Pixel, 344, 394},
    };
    for (const auto& c : cases) {
        TextTable texts;
        for (const auto& [name, text] : c.settings) {
            texts.Set(name, text);
        }
        RecordingSurface surface;
        PanelValues values;
        try {
            Press(c.mode, texts, values, surface);
            ADD_FAILURE() << ModeName(c.mode) << ": no colour error";
        } catch (const ColorError& error) {
            EXPECT_EQ(error.site().kind, c.site) << ModeName(c.mode);
            if (c.a >= 0) {
                EXPECT_EQ(error.site().a, c.a);
                EXPECT_EQ(error.site().b, c.b);
            }
            EXPECT_FALSE(Describe(error).empty());
        }
        EXPECT_EQ(surface.Calls().size(), 1u) << ModeName(c.mode);
    }
}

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
    for (std::size_t k = 1; k < partial.size(); ++k) {
        ASSERT_EQ(partial[k].x, full[k].x) << k;
        ASSERT_EQ(partial[k].y, full[k].y) << k;
    }
    EXPECT_EQ(full[partial.size()].x, site.a);
    EXPECT_EQ(full[partial.size()].y, site.b);
    EXPECT_EQ(partial.back().y, site.b);  // the same row
}

TEST(Press, NegativeDiffuseCompletes) {
    for (Mode mode : {Mode::Gouraud, Mode::Phong}) {
        EXPECT_GT(PressWith(mode, {{"kd", "-0,1"}}).calls.size(), 1u);
    }
}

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
    EXPECT_EQ(second.Calls().size(), 1u);
    EXPECT_EQ(values.r, 100.0);
    EXPECT_EQ(values.dg, 0.5);
    EXPECT_EQ(values.db, 1.0);
    EXPECT_EQ(values.h, 3.0);
}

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
