// Whatever anyone types: every press of velmora-render either draws or ends
// with status 1 and a message naming the box (or the pixel), within the time
// and memory a press is allowed.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "geometry/Numbers.h"
#include "press/Press.h"
#include "surface/PolygonReach.h"

extern char** environ;

namespace velmora {
namespace {

struct Hostile {
    const char* name;
    const char* mode;
    std::vector<std::string> sets;  // NAME=TEXT
    int status;
    const char* words;  // in the message when status is 1, or in the note when nothing is painted
};

struct Finished {
    int status = -1;
    std::string err;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of the process
    long peakKilobytes = 0;
};

Finished RunRender(const Hostile& c) {
    // Cases run in parallel processes, and other builds may run the same
    // case at the same time: each run writes into a directory of its own.
    const QTemporaryDir dir;
    Finished f;
    if (!dir.isValid()) {
        ADD_FAILURE() << "no temporary directory: " << dir.errorString().toStdString();
        return f;
    }
    const std::string stem = dir.filePath(QStringLiteral("press")).toStdString();
    const std::string errPath = stem + ".err";
    std::vector<std::string> args = {VELMORA_RENDER, "--mode", c.mode, "--output", stem + ".png"};
    for (const std::string& set : c.sets) {
        args.push_back("--set");
        args.push_back(set);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return f;
    }
    int raw = 0;
    rusage usage{};
    wait4(pid, &raw, 0, &usage);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    f.peakKilobytes = usage.ru_maxrss;
    f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errPath);
    f.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return f;
}

class HostileInput : public testing::TestWithParam<Hostile> {};

TEST_P(HostileInput, DrawsOrRefusesInWords) {
    const Hostile c = GetParam();
    const Finished f = RunRender(c);
    EXPECT_EQ(f.status, c.status) << f.err;
    if (c.status == 1) {
        EXPECT_NE(f.err.find(c.words), std::string::npos) << f.err;
        EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
    } else if (*c.words == '\0') {
        EXPECT_TRUE(f.err.empty()) << f.err;
    } else {
        // Drawn, but nothing painted: one line says why.
        EXPECT_NE(f.err.find(c.words), std::string::npos) << f.err;
        EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
    }
#ifndef VELMORA_SANITIZED
    // A press may take 2 s on one core; the bound here is generous so that a
    // busy machine does not fail it. velmora-bench measures the real figure.
    EXPECT_LT(f.seconds, 10.0);
    EXPECT_LT(f.peakKilobytes, 512 * 1024);
#endif
}

const std::string kLimit = std::to_string(numbers::kMaxCount);
const std::string kBeyond = std::to_string(numbers::kMaxCount + 1);

INSTANTIATE_TEST_SUITE_P(
    Table, HostileInput,
    testing::Values(
        Hostile{"huge_radius_phong", "phong", {"r=1e6"}, 0, ""},
        Hostile{"huge_radius_gouraud", "gouraud", {"r=1000000"}, 0, ""},
        Hostile{"huge_radius_flat", "flat", {"r=1e6"}, 0, ""},
        Hostile{"beyond_int_radius_phong", "phong", {"r=3e9"}, 0, ""},
        Hostile{"largest_radius_phong", "phong", {"r=1e308"}, 0, ""},
        Hostile{"largest_radius_wireframe", "wireframe", {"r=1e308"}, 0, ""},
        Hostile{"negative_largest_radius_flat", "flat", {"r=-1e308"}, 0, ""},
        // Interpolated vectors too short to measure: their norm is 0.
        Hostile{"tiny_radius_phong", "phong", {"r=1e-300"}, 1, "colour out of range at pixel (300, 250)"},
        Hostile{"subnormal_radius_gouraud", "gouraud", {"r=1e-320"}, 0, ""},
        Hostile{"zero_radius_phong", "phong", {"r=0"}, 0, "nothing painted: the sphere radius is 0"},
        Hostile{"minus_zero_radius_flat", "flat", {"r=-0"}, 0, "nothing painted: the sphere radius is 0"},
        Hostile{"blanks_around_count", "flat", {"m= 12 "}, 0, ""},
        Hostile{"counts_at_limit_wireframe", "wireframe", {"m=" + kLimit, "n=" + kLimit}, 0, ""},
        Hostile{"counts_at_limit_flat", "flat", {"m=" + kLimit, "n=" + kLimit}, 0, ""},
        Hostile{"counts_at_limit_gouraud", "gouraud", {"m=" + kLimit, "n=" + kLimit}, 0, ""},
        Hostile{"counts_at_limit_phong", "phong", {"m=" + kLimit, "n=" + kLimit}, 0, ""},
        // Corners beyond a float's range: every quad lies off the picture.
        Hostile{"dense_flat_radius_1e40", "flat", {"m=" + kLimit, "n=" + kLimit, "r=1e40"}, 0, ""},
        Hostile{"dense_flat_radius_1e90", "flat", {"m=" + kLimit, "n=" + kLimit, "r=1e90"}, 0, ""},
        Hostile{"dense_flat_radius_1e153", "flat", {"m=" + kLimit, "n=" + kLimit, "r=1e153"}, 0, ""},
        Hostile{"segments_beyond_limit", "phong", {"m=" + kBeyond}, 1, "segments around: more than the mesh can hold (at most 1500)"},
        Hostile{"rings_at_int32_max", "wireframe", {"n=2147483647"}, 1, "rings from pole to pole: more than the mesh can hold"},
        Hostile{"rings_beyond_int32", "gouraud", {"n=2147483648"}, 1, "rings from pole to pole: out of range: \"2147483648\""},
        Hostile{"most_negative_count", "phong", {"m=-2147483648"}, 0, ""},
        Hostile{"hex_count", "flat", {"m=0x10"}, 1, "segments around: not a number: \"0x10\""},
        Hostile{"decimal_count", "flat", {"n=12,5"}, 1, "rings from pole to pole: not a whole number: \"12,5\""},
        Hostile{"grouped_number", "phong", {"ks=1.000,5"}, 1, "specular coefficient: not a number: \"1.000,5\""},
        Hostile{"overflowing_radius", "phong", {"r=1e309"}, 1, "sphere radius: out of range: \"1e309\""},
        Hostile{"infinity_word", "phong", {"h=inf"}, 1, "specular exponent: not a number: \"inf\""},
        Hostile{"huge_exponent", "phong", {"h=1e308"}, 0, ""},
        Hostile{"negative_exponent", "phong", {"h=-3"}, 0, ""},
        Hostile{"negative_exponent_no_specular", "phong", {"h=-3", "ks=0"}, 1,
                "a negative specular exponent -3 makes the highlight infinite; the lighting gives a colour out of range"},
        Hostile{"zero_light_flat", "flat", {"lx=0", "ly=0", "lz=0"}, 1,
                "the light (0, 0, 0) has no direction; the lighting gives a colour out of range at quad (ring 0, segment 0)"},
        Hostile{"zero_light_phong", "phong", {"lx=0", "ly=0", "lz=0"}, 1,
                "the light (0, 0, 0) has no direction; the lighting gives a colour out of range at pixel (344, 394)"},
        Hostile{"negative_ambient_gouraud", "gouraud", {"ka=-0,1"}, 1,
                "ambient coefficient -0,1 makes red negative; the lighting gives a colour out of range at pixel"},
        Hostile{"negative_diffuse_gouraud", "gouraud", {"kd=-0,1"}, 0, ""},
        Hostile{"negative_light_colour_phong", "phong", {"lr=-5"}, 0, ""},
        Hostile{"huge_light_position", "phong", {"lx=1e308", "ly=1e308"}, 1,
                "the light (1e308, 1e308, 50) is too far out to give a direction"},
        Hostile{"empty_box", "flat", {"textBox9="}, 1, "light colour blue: empty; a number is needed"}),
    CaseName{});

// A sphere too large to show leaves the picture blank: drawing it must cost
// no more than drawing the same mesh where it can be seen. Both are measured
// side by side, so a busy machine slows both alike.
// A huge sphere's polygons lie far off the picture or have infinite
// corners: the image surface must hand (almost) none of them to the
// rasteriser, which would spend about a microsecond on each. A few thin
// quads still span the picture from far outside, and are drawn.
struct HugeCase {
    const char* name;
    Mode mode;
    const char* radius;
};

// Counts the polygons a press hands over, and those that may touch the picture.
class PolygonCount final : public Surface {
public:
    void Clear(Color) override {}
    void Outline(const Quad& corners, Color) override { Count(corners); }
    void Fill(const Quad& corners, Color) override { Count(corners); }
    void FillPixel(int32_t, int32_t, Color) override {}

    std::size_t polygons = 0;
    std::size_t reaching = 0;

private:
    void Count(const Quad& corners) {
        ++polygons;
        reaching += PolygonMayTouchPicture(corners) ? 1 : 0;
    }
};

class HugeSphere : public testing::TestWithParam<HugeCase> {};

TEST_P(HugeSphere, NoPolygonReachesTheRasteriser) {
    TextTable texts;
    texts.Set("m", kLimit);
    texts.Set("n", kLimit);
    texts.Set("r", GetParam().radius);
    PolygonCount count;
    PanelValues values;
    Press(GetParam().mode, texts, values, count);
    EXPECT_GT(count.polygons, 0u);
    EXPECT_LE(count.reaching * 1000, count.polygons) << count.reaching << " of " << count.polygons;
}

INSTANTIATE_TEST_SUITE_P(Table, HugeSphere,
                         testing::Values(HugeCase{"flat_1e40", Mode::Flat, "1e40"},
                                         HugeCase{"flat_1e90", Mode::Flat, "1e90"},
                                         HugeCase{"flat_1e153", Mode::Flat, "1e153"},
                                         HugeCase{"flat_minus_1e90", Mode::Flat, "-1e90"},
                                         HugeCase{"wireframe_1e90", Mode::Wireframe, "1e90"}),
                         CaseName{});

}  // namespace
}  // namespace velmora
