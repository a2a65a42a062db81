// Presses split among threads against the same presses made by one thread,
// on surfaces that record calls: every picture row must get the same pixel
// calls in the same order, and the polygons must come in the same order.
// Those are what make the pictures equal, whatever the surface draws with.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Numbers.h"
#include "press/Messages.h"
#include "press/Press.h"
#include "modes/Bands.h"
#include "modes/Split.h"
#include "surface/ConcurrentDrawing.h"
#include "surface/RecordingSurface.h"
#include "surface/WorkerPool.h"

namespace velmora {
namespace {

using Kind = SurfaceCall::Kind;

// What decides a picture: the pixel calls of each row, and every other call.
struct Calls {
    std::vector<SurfaceCall> polygons;  // Clear, Outline, Fill, in order
    std::array<std::vector<SurfaceCall>, numbers::kPictureHeight> rows;
    std::map<int32_t, std::vector<SurfaceCall>> bands;  // by first row: the polygons of a split press

    void Add(const SurfaceCall& call) {
        if (call.kind == Kind::Pixel) {
            rows.at(static_cast<std::size_t>(call.y)).push_back(call);
        } else {
            polygons.push_back(call);
        }
    }
};

// Records like the recording surface, and lets presses be split: rows from
// several threads at once, each row a list of its own; layers recorded
// apart and appended in order when merged.
class SplitRecorder final : public Surface, private ConcurrentDrawing {
public:
    explicit SplitRecorder(int threads) : workers_(threads) {}

    void Clear(Color color) override {
        calls_ = std::make_unique<Calls>();
        calls_->Add({Kind::Clear, color, {}, 0, 0});
        cleared_ = color;
        fresh_ = true;
    }
    void Outline(const Quad& corners, Color pen) override { Add({Kind::Outline, pen, corners, 0, 0}); }
    void Fill(const Quad& corners, Color color) override { Add({Kind::Fill, color, corners, 0, 0}); }
    // Called from several threads at once, never two on one row: each
    // touches only its row's list.
    void FillPixel(int32_t x, int32_t y, Color color) override {
        calls_->Add({Kind::Pixel, color, {}, x, y});
        if (cancel != nullptr && pixels_.fetch_add(1) + 1 == cancelAfterPixels) {
            cancel->cancelled.store(true);
        }
    }
    ConcurrentDrawing* Concurrent() override {
        if (fresh_ && workers_.Threads() > 1) {
            ++splits;
            fresh_ = false;  // the press is under way
            return this;
        }
        return nullptr;
    }

    const Calls& Recorded() const { return *calls_; }
    int splits = 0;     // presses offered threads
    int restarts = 0;   // presses drawn again by one thread
    // Set `cancel` after that many pixels, or at the first polygon of a band.
    PressControl* cancel = nullptr;
    int cancelAfterPixels = 0;
    bool cancelAtPolygons = false;

private:
    void Add(const SurfaceCall& call) {
        fresh_ = false;
        calls_->Add(call);
    }
    WorkerPool& Workers() override { return workers_; }
    void Restart() override {
        ++restarts;
        Clear(cleared_);
    }
    // Each band's polygons in a list of its own.
    void OutlineRows(const Quad& corners, Color pen, RowBand rows) override {
        AddToBand(rows, {Kind::Outline, pen, corners, 0, 0});
    }
    void FillRows(const Quad& corners, Color color, RowBand rows) override {
        AddToBand(rows, {Kind::Fill, color, corners, 0, 0});
    }
    void AddToBand(RowBand rows, const SurfaceCall& call) {
        if (cancel != nullptr && cancelAtPolygons) {
            cancel->cancelled.store(true);
        }
        const std::lock_guard<std::mutex> lock(bandsMutex_);
        calls_->bands[rows.first].push_back(call);
    }

    WorkerPool workers_;
    std::atomic<int> pixels_{0};
    std::unique_ptr<Calls> calls_ = std::make_unique<Calls>();
    Color cleared_ = kBackground;
    bool fresh_ = false;
    std::mutex bandsMutex_;
};

Calls OnePass(const RecordingSurface& surface) {
    Calls calls;
    for (const SurfaceCall& call : surface.Calls()) {
        calls.Add(call);
    }
    return calls;
}

bool SameCall(const SurfaceCall& a, const SurfaceCall& b) {
    if (a.kind != b.kind || a.color != b.color || a.x != b.x || a.y != b.y) {
        return false;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        if (a.corners[k].x != b.corners[k].x || a.corners[k].y != b.corners[k].y) {
            return false;
        }
    }
    return true;
}

// The first difference in words, or none.
std::optional<std::string> FirstDifference(const std::vector<SurfaceCall>& expected,
                                           const std::vector<SurfaceCall>& actual, const std::string& where) {
    for (std::size_t k = 0; k < std::max(expected.size(), actual.size()); ++k) {
        if (k >= expected.size() || k >= actual.size() || !SameCall(expected[k], actual[k])) {
            return where + ", call " + std::to_string(k) + ": expected " +
                   (k < expected.size() ? TraceLine(expected[k]) : "nothing") + ", got " +
                   (k < actual.size() ? TraceLine(actual[k]) : "nothing");
        }
    }
    return std::nullopt;
}

// Empty when `part` is `whole` with some calls left out, in the same order;
// else the first call of `part` that is not.
std::string InOrderWithin(const std::vector<SurfaceCall>& part, const std::vector<SurfaceCall>& whole) {
    std::size_t at = 0;
    for (const SurfaceCall& call : part) {
        while (at < whole.size() && !SameCall(whole[at], call)) {
            ++at;
        }
        if (at == whole.size()) {
            return TraceLine(call);
        }
        ++at;
    }
    return {};
}

using Settings = std::vector<std::pair<const char*, const char*>>;

struct SplitCase {
    const char* name;
    Mode mode;
    Settings settings;
    bool fails;  // the press ends with a colour error
    int threads = 4;
    bool reachesTheBottom = false;  // the sphere paints the picture's last row
};

// Light along +z with a negative ambient: the colour fails about the
// equator, well into the press, after many rows and quads are drawn.
const Settings kLateFailure = {{"ka", "-0,1"}, {"kd", "1"}, {"dr", "1"}, {"dg", "1"}, {"db", "1"},
                               {"lx", "0"},    {"ly", "0"}, {"lz", "300"}};

// Light from behind and below, a negative ambient and a strongly negative
// specular term: the first colour to fail lies in the highlight, a small
// patch about a quarter of the way from the pole, and quads after it in mesh
// order (beside the patch, and on later rings) would draw again.
const Settings kFailureInHighlight = {{"ka", "-0,1"}, {"kd", "1"}, {"dr", "1"}, {"dg", "1"}, {"db", "1"},
                                      {"lx", "0"},    {"ly", "-300"}, {"lz", "300"}, {"ks", "-10"}, {"h", "20"}};

Settings With(Settings settings, const Settings& more) {
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const Settings kDense = {{"m", "200"}, {"n", "180"}};

class SplitPress : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPress, DrawsWhatOneThreadDraws) {
    const SplitCase& c = GetParam();
    TextTable texts;
    for (const auto& [name, text] : c.settings) {
        ASSERT_TRUE(texts.Set(name, text)) << name;
    }
    RecordingSurface serial;
    const PressRecord expected = RecordPress(c.mode, texts, {}, serial);
    ASSERT_EQ(expected.failure.has_value(), c.fails) << (expected.failure ? Describe(*expected.failure) : "drawn");

    SplitRecorder split(c.threads);
    if (c.reachesTheBottom) {
        const Calls serialCalls = OnePass(serial);
        const bool polygonBelow = std::any_of(serialCalls.polygons.begin(), serialCalls.polygons.end(), [](const SurfaceCall& call) {
            return std::any_of(call.corners.begin(), call.corners.end(), [](PointF p) { return p.y > 544; });
        });
        ASSERT_TRUE(!serialCalls.rows.back().empty() || polygonBelow) << "the sphere stops short of the last row";
    }
    // Twice on the same surface, as the window presses again and again.
    for (int press = 0; press < 2; ++press) {
        const PressRecord actual = RecordPress(c.mode, texts, {}, split);
        EXPECT_EQ(actual.failure ? Describe(*actual.failure) : "drawn",
                  expected.failure ? Describe(*expected.failure) : "drawn");
        const Calls want = OnePass(serial);
        const Calls& got = split.Recorded();
        if (got.bands.empty()) {
            if (auto difference = FirstDifference(want.polygons, got.polygons, "polygons")) {
                FAIL() << *difference;
            }
        } else {
            // Split by bands: each band takes the polygons that reach it, in the press's order.
            EXPECT_EQ(got.polygons.size(), 1u) << "only the clear on the surface itself";
            for (const auto& [first, polygons] : got.bands) {
                EXPECT_FALSE(polygons.empty()) << "band at row " << first;
                EXPECT_EQ(InOrderWithin(polygons, want.polygons), "") << "band at row " << first;
            }
        }
        for (std::size_t y = 0; y < want.rows.size(); ++y) {
            if (auto difference = FirstDifference(want.rows[y], got.rows[y], "row " + std::to_string(y))) {
                FAIL() << *difference;
            }
        }
    }
    EXPECT_EQ(split.splits, 2) << "the press was never split";
    EXPECT_EQ(split.restarts, c.fails ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPress,
    testing::Values(
        SplitCase{"wireframe_dense", Mode::Wireframe, kDense, false},
        SplitCase{"wireframe_dense_highlight_failure_unread", Mode::Wireframe, With(kDense, kFailureInHighlight), false},
        SplitCase{"flat_dense", Mode::Flat, kDense, false},
        SplitCase{"flat_dense_fails_in_highlight", Mode::Flat, With(kDense, kFailureInHighlight), true},
        SplitCase{"wireframe_three_threads_to_the_bottom", Mode::Wireframe, With(kDense, {{"r", "300"}}), false, 3, true},
        SplitCase{"flat_three_threads_to_the_bottom", Mode::Flat, With(kDense, {{"r", "300"}}), false, 3, true},
        SplitCase{"gouraud_default", Mode::Gouraud, {}, false},
        SplitCase{"gouraud_dense", Mode::Gouraud, kDense, false},
        SplitCase{"gouraud_fails_late", Mode::Gouraud, kLateFailure, true},
        SplitCase{"gouraud_large_radius", Mode::Gouraud, {{"r", "100000"}}, false},
        SplitCase{"phong_default", Mode::Phong, {}, false},
        SplitCase{"phong_dense_light_behind", Mode::Phong, With(kDense, {{"ly", "-300"}}), false},
        SplitCase{"phong_fails_late", Mode::Phong, kLateFailure, true},
        SplitCase{"phong_dense_fails_in_highlight", Mode::Phong, With(kDense, kFailureInHighlight), true},
        SplitCase{"gouraud_dense_fails_in_highlight", Mode::Gouraud, With(kDense, kFailureInHighlight), true},
        SplitCase{"phong_fails_first", Mode::Phong, {{"lx", "0"}, {"ly", "0"}, {"lz", "0"}}, true},
        SplitCase{"phong_negative_radius", Mode::Phong, {{"r", "-150"}, {"m", "300"}, {"n", "300"}}, false},
        SplitCase{"phong_huge_radius", Mode::Phong, {{"r", "1e40"}, {"m", "300"}, {"n", "300"}}, false},
        // Three threads cut the 544 rows into bands of 46: the last band is
        // short, and holds rows the sphere paints.
        SplitCase{"phong_three_threads_to_the_bottom", Mode::Phong, {{"r", "300"}}, false, 3, true},
        SplitCase{"gouraud_three_threads_to_the_bottom", Mode::Gouraud, {{"r", "300"}}, false, 3, true},
        SplitCase{"phong_seven_threads_to_the_bottom", Mode::Phong, {{"r", "300"}}, false, 7, true}),
    CaseName{});

// A quad whose rows no band holds still has its colour worked out, by the
// band of the top rows alone, so that its colour error is found whatever the
// split. (A press cannot show this: whenever quads beyond the picture's rows
// fail, quads at the sphere's outline within them fail too.)
TEST(PolygonRows, AQuadBeyondEveryBandIsLitByTheFirstBandOnly) {
    SplitRecorder split(2);
    split.Clear(kBackground);
    ConcurrentDrawing& concurrent = *split.Concurrent();
    const PolygonRows first(concurrent, RowBand{0, 46});
    const PolygonRows later(concurrent, RowBand{46, 92});
    for (const auto& [top, bottom] : {std::pair{900.0f, 910.0f}, std::pair{-80.0f, -70.0f}}) {
        EXPECT_FALSE(first.Reaches(top, bottom)) << top;
        EXPECT_TRUE(first.Lights(top, bottom)) << top;
        EXPECT_FALSE(later.Lights(top, bottom)) << top;
    }
    EXPECT_TRUE(later.Lights(50, 51));
    EXPECT_FALSE(first.Lights(50, 51));
    RecordingSurface whole;
    EXPECT_TRUE(PolygonRows(whole).Reaches(900, 910)) << "one pass draws every polygon";
}

// A press split among threads is cancelled like one on a single thread:
// every thread stops at its next drawing call, and the press ends cancelled
// instead of failing.
struct CancelCase {
    const char* name;
    Mode mode;
    bool atPolygons;  // cancelled at a band's first polygon, else after some pixels
};

class CancelSplit : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelSplit, EndsThePressCancelled) {
    const CancelCase& c = GetParam();
    TextTable texts;
    for (const auto& [name, text] : kDense) {
        texts.Set(name, text);
    }
    PressControl control;
    SplitRecorder split(4);
    split.cancel = &control;
    split.cancelAtPolygons = c.atPolygons;
    split.cancelAfterPixels = 500;
    const PressRecord record = RecordPress(c.mode, texts, {}, split, nullptr, &control);
    EXPECT_TRUE(record.cancelled);
    EXPECT_FALSE(record.failure.has_value());
    EXPECT_EQ(split.splits, 1);
    EXPECT_EQ(split.restarts, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelSplit,
                         testing::Values(CancelCase{"wireframe", Mode::Wireframe, true},
                                         CancelCase{"flat", Mode::Flat, true},
                                         CancelCase{"gouraud", Mode::Gouraud, false},
                                         CancelCase{"phong", Mode::Phong, false}),
                         CaseName{});

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Bands of a split polygon press: whatever the quads, every picture row in
// exactly one band, none empty, the first at the top; a crowded row gets a
// band of its own rather than being drawn by many narrow ones.
struct BandCase {
    const char* name;
    RowWork quads;
    int threads;
};

RowWork QuadsOnRows(std::initializer_list<std::pair<int32_t, int64_t>> rows) {
    RowWork quads{};
    for (const auto& [y, count] : rows) {
        quads[static_cast<std::size_t>(y)] = count;
    }
    return quads;
}

class BandStarts : public testing::TestWithParam<BandCase> {};

TEST_P(BandStarts, CoverEveryRowOnce) {
    const BandCase& c = GetParam();
    const std::vector<int32_t> starts = BandStartsFor(c.quads, c.threads);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front(), 0);
    EXPECT_LE(starts.size(), static_cast<std::size_t>(kMostBandsPerThread * c.threads));
    for (std::size_t k = 1; k < starts.size(); ++k) {
        EXPECT_LT(starts[k - 1], starts[k]) << "band " << k;
    }
    EXPECT_LT(starts.back(), numbers::kPictureHeight);
    // The balanced cut alone: at most a band a thread, none empty.
    const std::vector<int32_t> balanced = BalancedBandStarts(c.quads, c.threads);
    EXPECT_LE(balanced.size(), static_cast<std::size_t>(c.threads));
    EXPECT_EQ(std::adjacent_find(balanced.begin(), balanced.end(), std::greater_equal<>()), balanced.end());
}

const RowWork kDenseSphere = QuadsPerRow(SphereMesh(SphereSize{150.0, 1500, 1500}));

INSTANTIATE_TEST_SUITE_P(
    Cases, BandStarts,
    testing::Values(BandCase{"no_quads", RowWork{}, 8}, BandCase{"one_thread", kDenseSphere, 1},
                    BandCase{"dense_sphere", kDenseSphere, 8}, BandCase{"many_threads", kDenseSphere, 300},
                    // Thread counts that do not divide the picture's 544 rows.
                    BandCase{"no_quads_three_threads", RowWork{}, 3}, BandCase{"no_quads_seven_threads", RowWork{}, 7},
                    BandCase{"dense_sphere_five_threads", kDenseSphere, 5},
                    BandCase{"all_on_the_last_row", QuadsOnRows({{543, 1000}}), 8},
                    BandCase{"all_on_the_first_row", QuadsOnRows({{0, 1000}}), 8},
                    BandCase{"two_crowded_rows", QuadsOnRows({{100, 1'000'000}, {400, 1'000'000}, {250, 10}}), 4}),
    CaseName{});

// A radius beyond a float's range puts rings from -inf to +inf: over every
// row, with no middle row to count them on (the sanitizers catch a NaN made
// into a row index).
TEST(QuadsPerRow, RingsOverEveryRowAreLeftOut) {
    const SphereMesh mesh(SphereSize{1e153, 60, 60});
    const RowWork quads = QuadsPerRow(mesh);
    int64_t counted = 0;
    for (const int64_t q : quads) {
        EXPECT_EQ(q % 60, 0);
        counted += q;
    }
    EXPECT_LT(counted, QuadCount(mesh));
}

// Two rings from the picture's middle row to a million rows above and
// below it: each counted on the edge row nearest its middle.
TEST(QuadsPerRow, RingsRunningFarOffThePictureAreCountedOnItsEdgeRows) {
    const RowWork quads = QuadsPerRow(SphereMesh(SphereSize{1e6, 24, 2}));
    EXPECT_EQ(quads.front(), 24);
    EXPECT_EQ(quads.back(), 24);
    EXPECT_EQ(std::accumulate(quads.begin(), quads.end(), int64_t{0}), 48);
}

// The dense sphere's poles crowd a few rows each with a twentieth of its
// quads: narrow bands there would each draw them again.
TEST(BandStarts, DrawAQuadAboutOnceAndShareTheWork) {
    const std::vector<int32_t> starts = BandStartsFor(kDenseSphere, 8);
    int64_t total = 0;
    for (const int64_t q : kDenseSphere) {
        total += q;
    }
    int64_t drawn = 0;
    int64_t longest = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const int32_t end = k + 1 < starts.size() ? starts[k + 1] : numbers::kPictureHeight;
        int64_t work = 0;
        for (int32_t y = std::max(0, starts[k] - kReachRows); y < std::min(numbers::kPictureHeight, end + kReachRows); ++y) {
            work += kDenseSphere[static_cast<std::size_t>(y)];
        }
        drawn += work;
        longest = std::max(longest, work);
    }
    EXPECT_LT(static_cast<double>(drawn), 1.25 * static_cast<double>(total));
    EXPECT_LT(static_cast<double>(longest), 1.5 * static_cast<double>(total) / 8.0);
}

// Bands of a split walk row by row (Phong, Gouraud): whatever the work,
// every picture row in exactly one band, none empty, at most
// kMostBandsPerThread a thread; none with more than the first round's part
// (half the work over the threads) and one row's more, since a row cannot be
// split; handed out with the most work first.
struct WalkBandCase {
    const char* name;
    RowWork work;
    int threads;
};

int64_t WorkIn(const RowWork& work, RowBand band) {
    int64_t sum = 0;
    for (int32_t y = band.first; y < band.end; ++y) {
        sum += work[static_cast<std::size_t>(y)];
    }
    return sum;
}

class WalkBandsOf : public testing::TestWithParam<WalkBandCase> {};

TEST_P(WalkBandsOf, CoverEveryRowOnceInShares) {
    const WalkBandCase& c = GetParam();
    const std::vector<RowBand> bands = WalkBands(c.work, c.threads);
    ASSERT_FALSE(bands.empty());
    EXPECT_LE(bands.size(), static_cast<std::size_t>(kMostBandsPerThread * c.threads));
    const int64_t total = WorkIn(c.work, RowBand{});
    const int64_t heaviestRow = *std::max_element(c.work.begin(), c.work.end());
    for (std::size_t k = 0; k < bands.size(); ++k) {
        EXPECT_LT(bands[k].first, bands[k].end) << "band " << k;
        EXPECT_LE(WorkIn(c.work, bands[k]), total / (2 * c.threads) + heaviestRow) << "band " << k;
        if (k > 0) {
            EXPECT_GE(WorkIn(c.work, bands[k - 1]), WorkIn(c.work, bands[k])) << "band " << k;
        }
    }
    std::vector<RowBand> down = bands;
    std::sort(down.begin(), down.end(), [](RowBand a, RowBand b) { return a.first < b.first; });
    int32_t next = 0;
    for (const RowBand& band : down) {
        EXPECT_EQ(band.first, next) << "rows " << next << " to " << band.first;
        next = band.end;
    }
    EXPECT_EQ(next, numbers::kPictureHeight);
}

RowWork WorkOnRows(int32_t first, int32_t end, int64_t each) {
    RowWork work{};
    std::fill(work.begin() + first, work.begin() + end, each);
    return work;
}

const RowWork kDenseWalk = WalkWorkPerRow(SphereMesh(SphereSize{150.0, 1500, 1500}), ScanVariant::Unclipped);

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkBandsOf,
    testing::Values(
        WalkBandCase{"no_work", RowWork{}, 8},
        // Parts that do not divide the picture's 544 rows.
        WalkBandCase{"no_work_three_threads", RowWork{}, 3}, WalkBandCase{"no_work_seven_threads", RowWork{}, 7},
        WalkBandCase{"default_sphere", WalkWorkPerRow(SphereMesh(SphereSize{150.0, 24, 12}), ScanVariant::Unclipped), 8},
        WalkBandCase{"dense_sphere", kDenseWalk, 8}, WalkBandCase{"one_thread", kDenseWalk, 1},
        WalkBandCase{"more_parts_than_rows", kDenseWalk, 300},
        WalkBandCase{"dense_sphere_clipped_three_threads",
                     WalkWorkPerRow(SphereMesh(SphereSize{150.0, 1500, 1500}), ScanVariant::Clipped), 3},
        // Bands of equal height would leave the work to the last few.
        WalkBandCase{"all_on_the_last_rows", WorkOnRows(500, numbers::kPictureHeight, 1000), 4},
        WalkBandCase{"one_crowded_row", QuadsOnRows({{399, 1'000'000}, {250, 10}, {100, 10}}), 8}),
    CaseName{});

}  // namespace
}  // namespace velmora
