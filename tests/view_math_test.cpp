// The arithmetic of the views on small pictures, and the geometry of the overlays.
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <array>
#include <cstdint>
#include <vector>

#include "views/ClippingMap.h"
#include "views/Difference.h"
#include "views/Overlays.h"
#include "press/Press.h"
#include "modes/QuadCorners.h"
#include "views/Views.h"
#include "surface/RecordingSurface.h"

namespace velmora {
namespace {

// A coverage word: the press painted this pixel.
constexpr uint32_t kPainted = WordOf(255, 255, 255);
constexpr uint32_t kUnpainted = WordOf(0, 0, 0);

// A picture of a few pixels in one row.
struct Strip {
    std::vector<uint32_t> words;

    PixelRows Rows() { return PixelRows{words.data(), static_cast<int32_t>(words.size()), 1, 0}; }
};

struct DifferenceCase {
    const char* name;
    uint32_t a, b;
    int gain;
    int grey;  // what the difference shows
};

class DifferencePixel : public testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferencePixel, ShowsTheLargestChannelDifferenceTimesTheGain) {
    const DifferenceCase& c = GetParam();
    Strip a{{c.a}}, b{{c.b}}, out{{0}}, painted{{kPainted}};
    const DifferenceCount count = DifferenceOf(a.Rows(), b.Rows(), painted.Rows(), painted.Rows(), c.gain, out.Rows());
    EXPECT_EQ(out.words[0], WordOf(c.grey, c.grey, c.grey));
    EXPECT_EQ(count.differing, c.a == c.b ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, DifferencePixel,
    testing::Values(DifferenceCase{"agree_black", WordOf(43, 43, 168), WordOf(43, 43, 168), 64, 0},
                    DifferenceCase{"red_only", WordOf(10, 0, 0), WordOf(15, 0, 0), 16, 80},
                    DifferenceCase{"largest_channel_wins", WordOf(3, 10, 1), WordOf(0, 0, 0), 4, 40},
                    DifferenceCase{"either_order", WordOf(0, 0, 0), WordOf(3, 10, 1), 4, 40},
                    DifferenceCase{"saturates_at_255", WordOf(0, 0, 100), WordOf(0, 0, 120), 16, 255},
                    DifferenceCase{"gain_one", WordOf(200, 0, 0), WordOf(0, 0, 0), 1, 200},
                    DifferenceCase{"white_against_black", WordOf(255, 255, 255), WordOf(0, 0, 0), 1, 255}),
    CaseName{});

TEST(Difference, CountsDifferingPixelsAndTheLargest) {
    Strip a{{WordOf(1, 2, 3), WordOf(9, 9, 9), WordOf(0, 0, 0), WordOf(50, 60, 70)}};
    Strip b{{WordOf(1, 2, 3), WordOf(9, 9, 21), WordOf(0, 7, 0), WordOf(50, 60, 70)}};
    Strip out{std::vector<uint32_t>(4)};
    Strip painted{std::vector<uint32_t>(4, kPainted)};
    const DifferenceCount count = DifferenceOf(a.Rows(), b.Rows(), painted.Rows(), painted.Rows(), kDefaultGain, out.Rows());
    EXPECT_EQ(count.differing, 2);
    EXPECT_EQ(count.largest, 12);
    EXPECT_EQ(out.words, (std::vector<uint32_t>{WordOf(0, 0, 0), WordOf(192, 192, 192), WordOf(112, 112, 112),
                                                WordOf(0, 0, 0)}));
}

TEST(Difference, FollowsEachPicturesRowStride) {
    // Two rows of two pixels inside rows of three words: the third is not
    // part of the picture and must stay as it is.
    std::vector<uint32_t> a = {WordOf(0, 0, 0), WordOf(0, 0, 0), 7, WordOf(0, 0, 0), WordOf(0, 0, 5), 7};
    std::vector<uint32_t> b(6, WordOf(0, 0, 0));
    std::vector<uint32_t> out(6, 1);
    // Painted everywhere in the picture, nowhere beside it.
    const std::vector<uint32_t> painted = {kPainted, kPainted, 0, kPainted, kPainted, 0};
    const ConstPixelRows paintedRows{painted.data(), 2, 2, 3};
    const DifferenceCount count = DifferenceOf(ConstPixelRows{a.data(), 2, 2, 3}, ConstPixelRows{b.data(), 2, 2, 3},
                                               paintedRows, paintedRows, 1, PixelRows{out.data(), 2, 2, 3});
    EXPECT_EQ(count.differing, 1);
    EXPECT_EQ(count.largest, 5);
    EXPECT_EQ(count.largestX, 1);
    EXPECT_EQ(count.largestY, 1);
    EXPECT_EQ(out[4], WordOf(5, 5, 5));
    EXPECT_EQ(out[2], 1u);
    EXPECT_EQ(out[5], 1u);
}

// Four pixels of one row: the pictures, where each press painted, and what
// is measured of them.
struct MeasuredCase {
    const char* name;
    std::vector<uint32_t> a, b, paintedA, paintedB;
    int gain;
    int64_t differing;
    int largest;
    int32_t largestX;
    int64_t paintedByOne;
};

class DifferenceMeasured : public testing::TestWithParam<MeasuredCase> {};

TEST_P(DifferenceMeasured, OverPixelsPaintedByBoth) {
    const MeasuredCase& c = GetParam();
    Strip a{c.a}, b{c.b}, paintedA{c.paintedA}, paintedB{c.paintedB}, out{std::vector<uint32_t>(c.a.size())};
    const DifferenceCount count = DifferenceOf(a.Rows(), b.Rows(), paintedA.Rows(), paintedB.Rows(), c.gain, out.Rows());
    EXPECT_EQ(count.differing, c.differing);
    EXPECT_EQ(count.largest, c.largest);
    EXPECT_EQ(count.largestX, c.largestX);
    EXPECT_EQ(count.largestY, c.largestX < 0 ? -1 : 0);
    EXPECT_EQ(count.paintedByOne, c.paintedByOne);
}

constexpr uint32_t kBack = WordOf(40, 40, 40);
constexpr uint32_t kP = kPainted;
constexpr uint32_t kU = kUnpainted;

INSTANTIATE_TEST_SUITE_P(
    Cases, DifferenceMeasured,
    testing::Values(
        // The old rule: 2 differ, the largest by 230 (the edge of A against B's background).
        MeasuredCase{"outline_counted_apart",
                     {WordOf(250, 250, 250), WordOf(100, 0, 0), kBack, kBack},
                     {WordOf(20, 20, 20), WordOf(112, 0, 0), kBack, kBack},
                     {kP, kP, kU, kU}, {kU, kP, kU, kU}, 16, 1, 12, 1, 1},
        // At gain 64 both show 255: the brightest of the picture is the first, the largest d the second.
        MeasuredCase{"saturated_grey_still_finds_the_largest",
                     {WordOf(20, 0, 0), kBack, WordOf(30, 0, 0), kBack},
                     {WordOf(0, 0, 0), kBack, WordOf(0, 0, 0), kBack},
                     {kP, kP, kP, kP}, {kP, kP, kP, kP}, 64, 2, 30, 2, 0},
        MeasuredCase{"equal_largest_takes_the_first",
                     {kBack, WordOf(7, 0, 0), kBack, WordOf(0, 7, 0)},
                     {kBack, WordOf(0, 0, 0), kBack, WordOf(0, 0, 0)},
                     {kP, kP, kP, kP}, {kP, kP, kP, kP}, 1, 2, 7, 1, 0},
        MeasuredCase{"painted_by_neither_is_not_measured",
                     {WordOf(9, 9, 9), kBack, kBack, kBack},
                     {WordOf(0, 0, 0), kBack, kBack, kBack},
                     {kU, kP, kP, kP}, {kU, kP, kP, kP}, 1, 0, 0, -1, 0},
        // Wireframe against a filled mode: every pixel of the lines or the fill alone.
        MeasuredCase{"only_one_mode_paints",
                     {WordOf(255, 255, 255), kBack, kBack, WordOf(255, 255, 255)},
                     {WordOf(90, 90, 90), WordOf(90, 90, 90), WordOf(90, 90, 90), WordOf(90, 90, 90)},
                     {kP, kU, kU, kP}, {kP, kP, kP, kP}, 1, 2, 165, 0, 2}),
    CaseName{});

struct TintCase {
    const char* name;
    uint32_t shaded;
    uint32_t flags;
    uint32_t tinted;
};

class ClippingTintPixel : public testing::TestWithParam<TintCase> {};

TEST_P(ClippingTintPixel, MovesTowardsTheTintsOfTheClampsThatActed) {
    const TintCase& c = GetParam();
    Strip shaded{{c.shaded}}, flags{{c.flags}}, out{{0}};
    TintClipping(shaded.Rows(), flags.Rows(), out.Rows());
    EXPECT_EQ(RedOf(out.words[0]), RedOf(c.tinted));
    EXPECT_EQ(GreenOf(out.words[0]), GreenOf(c.tinted));
    EXPECT_EQ(BlueOf(out.words[0]), BlueOf(c.tinted));
}

// Tints: cut at 1 (255, 0, 0); lifted (255, 230, 0); NL clamped (0, 220, 0).
INSTANTIATE_TEST_SUITE_P(
    Pixels, ClippingTintPixel,
    testing::Values(TintCase{"no_clamp_unchanged", WordOf(43, 43, 168), WordOf(0, 0, 0), WordOf(43, 43, 168)},
                    TintCase{"cut_half_way_to_red", WordOf(0, 0, 255), WordOf(255, 0, 0), WordOf(127, 0, 128)},
                    TintCase{"lifted_half_way_to_yellow", WordOf(25, 25, 25), WordOf(0, 255, 0), WordOf(140, 127, 13)},
                    TintCase{"NL_clamped_half_way_to_green", WordOf(25, 25, 25), WordOf(0, 0, 255),
                             WordOf(13, 122, 13)},
                    TintCase{"interpolated_flag_in_proportion", WordOf(0, 0, 0), WordOf(0, 0, 102), WordOf(0, 44, 0)},
                    TintCase{"first_in_the_legend_on_top", WordOf(0, 0, 0), WordOf(255, 0, 255), WordOf(127, 55, 0)}),
    CaseName{});

TEST(Brightest, OnlyPaintedPositionsFirstAmongEquals) {
    const uint32_t white = WordOf(255, 255, 255);
    const uint32_t black = WordOf(0, 0, 0);
    Strip picture{{white, WordOf(43, 43, 168), WordOf(75, 75, 240), white, WordOf(240, 75, 75)}};
    Strip painted{{black, white, white, black, white}};
    const std::optional<PixelPosition> found = Brightest(picture.Rows(), painted.Rows());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->x, 2) << "the background is brighter but was not painted; the later equal pixel loses";
    EXPECT_EQ(found->y, 0);
    Strip nothing{{black, black, black, black, black}};
    EXPECT_FALSE(Brightest(picture.Rows(), nothing.Rows()).has_value());
}

std::vector<Quad> CornersOf(Mode mode, SurfaceCall::Kind kind) {
    RecordingSurface surface;
    EXPECT_TRUE(RecordPress(mode, TextTable(), {}, surface).Drawn());
    std::vector<Quad> quads;
    for (const SurfaceCall& call : surface.Calls()) {
        if (call.kind == kind) {
            quads.push_back(call.corners);
        }
    }
    return quads;
}

void ExpectSameQuads(const std::vector<Quad>& got, const std::vector<Quad>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t q = 0; q < got.size(); ++q) {
        for (std::size_t k = 0; k < 4; ++k) {
            ASSERT_EQ(got[q][k].x, want[q][k].x) << "quad " << q << " corner " << k;
            ASSERT_EQ(got[q][k].y, want[q][k].y) << "quad " << q << " corner " << k;
        }
    }
}

const SphereSize kDefaultSphere{150, 24, 12};

TEST(VisibleQuads, AreTheQuadsThePressDraws) {
    ExpectSameQuads(VisibleQuads(Mode::Flat, kDefaultSphere), CornersOf(Mode::Flat, SurfaceCall::Kind::Fill));
    ExpectSameQuads(VisibleQuads(Mode::Wireframe, kDefaultSphere),
                    CornersOf(Mode::Wireframe, SurfaceCall::Kind::Outline));
    // The smooth modes walk all 24 quads of ring 0 and segments 0 to 11 of
    // rings 1 to 11; flat skips the ring-0 quads of segments 12 to 23.
    EXPECT_EQ(VisibleQuads(Mode::Gouraud, kDefaultSphere).size(), 156u);
    EXPECT_EQ(VisibleQuads(Mode::Phong, kDefaultSphere).size(), 156u);
    // At the centre Gouraud's unit normals are NaN and skip every quad; Phong
    // tests the vertex itself, whose y of zero passes.
    EXPECT_TRUE(VisibleQuads(Mode::Gouraud, {0, 24, 12}).empty());
    EXPECT_EQ(VisibleQuads(Mode::Phong, {0, 24, 12}).size(), 288u);
}

// A dense mesh is outlined in blocks, so that its overlays draw in bounded
// time: a block's corners are vertices of the mesh, the outer ones the mesh's own.
TEST(VisibleQuads, ADenseMeshIsOutlinedInBlocks) {
    const struct {
        const char* name;
        SphereSize size;
        std::size_t quads;  // the wireframe's, which hides none
    } cases[] = {
        {"default_every_quad", kDefaultSphere, 24u * 12u},
        {"at_the_limit_every_quad", {150, kMostOverlayLines, kMostOverlayLines}, std::size_t(kMostOverlayLines) * kMostOverlayLines},
        {"one_more_in_pairs", {150, kMostOverlayLines + 1, 10}, std::size_t(kMostOverlayLines / 2 + 1) * 10},
        {"densest", {150, 1500, 1500}, 63u * 63u},
    };
    for (const auto& c : cases) {
        const std::vector<Quad> quads = VisibleQuads(Mode::Wireframe, c.size);
        EXPECT_EQ(quads.size(), c.quads) << c.name;
        const SphereMesh mesh(c.size);
        // The last block ends on the mesh's last ring and segment.
        const Quad last = QuadCorners(mesh, mesh.Rings() - 1, mesh.Segments() - 1);
        EXPECT_EQ(quads.back()[2].x, last[2].x) << c.name;
        EXPECT_EQ(quads.back()[2].y, last[2].y) << c.name;
        EXPECT_LE(NormalLines(c.size, 16).size(), std::size_t(kMostOverlayLines + 1) * (kMostOverlayLines + 1)) << c.name;
    }
}

// A newer press or a closed window stops an overlay where it is.
TEST(Overlays, StopWhenTheirPressIsStopped) {
    PressControl stop;
    stop.cancelled = true;
    EXPECT_TRUE(VisibleQuads(Mode::Wireframe, {150, 1500, 1500}, &stop).empty());
    EXPECT_TRUE(NormalLines({150, 1500, 1500}, 16, &stop).empty());
    const uint32_t white = WordOf(255, 255, 255);
    Strip painted{{white, white}};
    EXPECT_FALSE(Brightest(painted.Rows(), painted.Rows(), &stop).has_value());
    EXPECT_TRUE(Brightest(painted.Rows(), painted.Rows()).has_value());
}

TEST(Overlays, NormalLinesAndLightArrow) {
    const std::vector<Segment> lines = NormalLines(kDefaultSphere, 16);
    ASSERT_FALSE(lines.empty());
    // The first is at the pole of ring 0, (0, 0, 150): its normal is +z,
    // which the picture shows downwards.
    EXPECT_EQ(lines.front().from.x, 300.0f);
    EXPECT_EQ(lines.front().from.y, 400.0f);
    EXPECT_EQ(lines.front().to.x, 300.0f);
    EXPECT_EQ(lines.front().to.y, 416.0f);

    const std::optional<Arrow> arrow = LightArrow({300, 300, 50}, 100);
    ASSERT_TRUE(arrow.has_value());
    EXPECT_EQ(arrow->shaft.from.x, 300.0f);
    EXPECT_EQ(arrow->shaft.from.y, 250.0f);
    EXPECT_NEAR(arrow->shaft.to.x, 300 + 70.2247, 1e-3);
    EXPECT_NEAR(arrow->shaft.to.y, 250 + 11.7041, 1e-3);
    EXPECT_FALSE(arrow->behind);
    EXPECT_TRUE(LightArrow({0, -300, 10}, 100)->behind);
    EXPECT_FALSE(LightArrow({0, 0, 0}, 100).has_value());
}

TEST(Views, NamesAndSetupWords) {
    for (const ViewInfo& info : kViewTable) {
        EXPECT_EQ(ViewNamed(info.name), info.kind);
    }
    EXPECT_FALSE(ViewNamed("sepia").has_value());
    ViewSettings view;
    EXPECT_EQ(ViewSetup(view, Mode::Phong), "press of phong");
    view.kind = ViewKind::Difference;
    view.first = Mode::Flat;
    view.gain = 4;
    view.overlays.set(static_cast<std::size_t>(Overlay::Mesh)).set(static_cast<std::size_t>(Overlay::Brightest));
    EXPECT_EQ(ViewSetup(view, Mode::Phong), "diff flat,phong gain 4; overlays mesh,brightest");
    view.kind = ViewKind::FourModes;
    view.overlays.reset();
    EXPECT_EQ(ViewSetup(view, Mode::Phong), "grid");
    EXPECT_EQ(GridPlaceOf(Mode::Gouraud).x, 0);
    EXPECT_EQ(GridPlaceOf(Mode::Gouraud).y, 544);
    EXPECT_EQ(GridPlaceOf(Mode::Flat).x, 624);
    EXPECT_EQ(GridPlaceOf(Mode::Flat).y, 0);
}

}  // namespace
}  // namespace velmora
