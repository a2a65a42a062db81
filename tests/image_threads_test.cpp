// The image surface's threads against one thread: the same pictures, bit for
// bit, press after press on one surface, failing presses included.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "press/ProbeJson.h"
#include "press/ProbeReport.h"
#include "press/Messages.h"
#include "press/Press.h"
#include "modes/Probe.h"
#include "surface/ImageSurface.h"
#include "tests/CaseName.h"
#include "tests/PictureCompare.h"

namespace velmora {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

struct ThreadsCase {
    const char* name;
    Mode mode;
    Settings settings;
};

std::string Outcome(const PressRecord& record) { return record.failure ? Describe(*record.failure) : "drawn"; }

// Light from behind and below, a negative ambient and a strongly negative
// specular term: the colour first fails inside the highlight, and quads
// after it would draw again.
const Settings kFailureInHighlight = {{"ka", "-0,1"}, {"kd", "1"}, {"dr", "1"}, {"dg", "1"}, {"db", "1"},
                                      {"lx", "0"},    {"ly", "-300"}, {"lz", "300"}, {"ks", "-10"}, {"h", "20"}};

Settings With(Settings settings, const Settings& more) {
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const Settings kDense = {{"m", "400"}, {"n", "300"}};

// Lit from the top of the picture with a negative ambient: the first quad in
// mesh order (at the bottom) fails at once, while the rows above, walked by
// other threads, draw a lit cap before they fail in turn.
const Settings kFailsFirstLitAbove = {{"ka", "-0,1"}, {"kd", "1"}, {"dr", "1"}, {"dg", "1"},
                                      {"db", "1"},    {"lx", "0"}, {"ly", "0"}, {"lz", "-300"}};

class ImageThreads : public testing::TestWithParam<ThreadsCase> {};

TEST_P(ImageThreads, PaintTheSamePictureAsOneThread) {
    const ThreadsCase& c = GetParam();
    TextTable texts;
    for (const auto& [name, text] : c.settings) {
        ASSERT_TRUE(texts.Set(name, text)) << name;
    }
    ImageSurface one(1);
    const PressRecord expected = RecordPress(c.mode, texts, {}, one);
    // The threaded surface has drawn another dense picture first, so that
    // layers and rows left from it would show.
    ImageSurface several(4);
    TextTable other;
    other.Set("m", "300");
    other.Set("n", "250");
    RecordPress(c.mode == Mode::Wireframe ? Mode::Flat : Mode::Wireframe, other, {}, several);
    const PressRecord actual = RecordPress(c.mode, texts, {}, several);
    EXPECT_EQ(Outcome(actual), Outcome(expected));
    EXPECT_EQ(FirstDifference(Picture(one.View()), Picture(several.View())), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageThreads,
    testing::Values(ThreadsCase{"wireframe_dense", Mode::Wireframe, kDense},
                    ThreadsCase{"wireframe_full_count", Mode::Wireframe, {{"m", "1500"}, {"n", "1500"}}},
                    ThreadsCase{"wireframe_large_radius_dense", Mode::Wireframe, With(kDense, {{"r", "400"}})},
                    ThreadsCase{"flat_dense", Mode::Flat, kDense},
                    ThreadsCase{"flat_dense_light_behind", Mode::Flat, With(kDense, {{"ly", "-300"}})},
                    ThreadsCase{"flat_dense_fails_in_highlight", Mode::Flat, With(kDense, kFailureInHighlight)},
                    ThreadsCase{"flat_dense_large_radius", Mode::Flat, With(kDense, {{"r", "1000"}})},
                    ThreadsCase{"gouraud_default", Mode::Gouraud, {}},
                    ThreadsCase{"gouraud_dense", Mode::Gouraud, kDense},
                    ThreadsCase{"gouraud_dense_fails_in_highlight", Mode::Gouraud, With(kDense, kFailureInHighlight)},
                    ThreadsCase{"phong_default", Mode::Phong, {}},
                    ThreadsCase{"phong_large_radius", Mode::Phong, {{"r", "100000"}}},
                    ThreadsCase{"phong_dense", Mode::Phong, kDense},
                    ThreadsCase{"phong_fails_first", Mode::Phong, {{"ka", "-0,1"}}},
                    ThreadsCase{"phong_dense_fails_first_lit_above", Mode::Phong, With(kDense, kFailsFirstLitAbove)},
                    ThreadsCase{"gouraud_fails_first_lit_above", Mode::Gouraud, kFailsFirstLitAbove},
                    ThreadsCase{"phong_dense_fails_late", Mode::Phong,
                                With(kDense, {{"ka", "-0,1"}, {"kd", "1"}, {"dr", "1"}, {"dg", "1"}, {"db", "1"},
                                              {"lx", "0"}, {"ly", "0"}, {"lz", "300"}})}),
    CaseName{});

// A probe on a split press sees what it sees on one thread: its row's band
// alone reports to it, and a press drawn again after a colour error starts
// it afresh.
struct ProbeThreadsCase {
    const char* name;
    Mode mode;
    Settings settings;
    ProbeRequest at;
};

class ProbeThreads : public testing::TestWithParam<ProbeThreadsCase> {};

TEST_P(ProbeThreads, ReportWhatOneThreadReports) {
    const ProbeThreadsCase& c = GetParam();
    TextTable texts;
    for (const auto& [name, text] : c.settings) {
        ASSERT_TRUE(texts.Set(name, text)) << name;
    }
    const auto report = [&](int threads) {
        ImageSurface surface(threads);
        Probe probe(c.at);
        const PressRecord record = RecordPress(c.mode, texts, {}, surface, &probe);
        return ProbeJson(ReportOf(record, probe.Result(), surface.View()));
    };
    const std::string one = report(1);
    EXPECT_NE(one.find("\"paints\""), std::string::npos) << one;
    EXPECT_EQ(report(4), one);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeThreads,
    testing::Values(ProbeThreadsCase{"phong_highlight", Mode::Phong, {}, {361, 259}},
                    ProbeThreadsCase{"phong_pole", Mode::Phong, {}, {300, 400}},
                    ProbeThreadsCase{"gouraud_dense", Mode::Gouraud, kDense, {403, 289}},
                    ProbeThreadsCase{"phong_dense_repainted", Mode::Phong, kDense, {350, 150}},
                    // Painted by other threads before the press is drawn again and fails.
                    ProbeThreadsCase{"phong_fails_first_probe_above", Mode::Phong, With(kDense, kFailsFirstLitAbove),
                                     {300, 150}},
                    ProbeThreadsCase{"gouraud_fails_first_probe_above", Mode::Gouraud, kFailsFirstLitAbove,
                                     {300, 140}},
                    ProbeThreadsCase{"flat_dense", Mode::Flat, kDense, {330, 300}},
                    ProbeThreadsCase{"wireframe_dense", Mode::Wireframe, kDense, {300, 250}}),
    CaseName{});

TEST(ImageThreads, OfferedOnlyOnAPictureJustCleared) {
    ImageSurface several(2);
    several.Clear(kBackground);
    EXPECT_NE(several.Concurrent(), nullptr);
    several.FillPixel(3, 4, Color(1, 2, 3));
    // Drawing the press again from the start would wipe that pixel.
    EXPECT_EQ(several.Concurrent(), nullptr);
    several.Clear(kBackground);
    several.Fill({PointF{0, 0}, PointF{5, 0}, PointF{5, 5}, PointF{0, 5}}, Color(1, 2, 3));
    EXPECT_EQ(several.Concurrent(), nullptr);
    several.Clear(kBackground);
    EXPECT_NE(several.Concurrent(), nullptr);

    ImageSurface one(1);
    one.Clear(kBackground);
    EXPECT_EQ(one.Concurrent(), nullptr);
}

}  // namespace
}  // namespace velmora
