/*
 * Tests ScanQuadRows, the row walk over one quad frame, on small quads built by hand and on quads
 * of a SphereMesh. FrameOf turns a hand quad into a frame, and EachPosition unpacks each RowRun
 * the walk emits into one callback per position. Walk collects those positions as Visits, and
 * RowSpans and RowOf summarise them. The tests check row and column extents, position counts and
 * order, the interpolated values down to their last bits, clipping to the picture area, and that
 * degenerate or non-finite quads yield no positions.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <map>
#include <vector>

#include "geometry/SphereMesh.h"
#include "modes/ScanQuad.h"

namespace velmora {
namespace {

// One position handed on by the walk, with the value interpolated from the first corner table.
struct Visit {
    int32_t x;
    int32_t y;
    double value;
};

// Two rings of two vertices, walked as quad (0, 0). Only x and z matter.
struct HandQuad {
    double topJ, topK, topZ;           // ring i: x of edge j, x of edge j+1, z
    double bottomJ, bottomK, bottomZ;  // ring i+1
};

// Corner order is top j, top k, bottom j, bottom k, with every y set to 0; the mesh overload of
// FrameOf is used at the sphere tests.
QuadFrame FrameOf(const HandQuad& q) {
    return FrameOf(Bod{q.topJ, 0, q.topZ}, Bod{q.topK, 0, q.topZ}, Bod{q.bottomJ, 0, q.bottomZ},
                   Bod{q.bottomK, 0, q.bottomZ});
}

// Every position the walk hands on, one at a time, in order.
template <typename Action>
void EachPosition(const QuadFrame& frame, ScanVariant variant, const CornerTable& values, Action action) {
    // The same table is passed in all three slots, with Unadjusted for both adjustments, and only
    // slot 0 is read back below.
    ScanQuadRows(frame, variant, {&values, &values, &values}, Unadjusted{}, Unadjusted{},
                 [&action](const RowRun& run) {
                     // Each run covers count consecutive columns from run.first on row run.y, with
                     // values[0][k] belonging to column first + k.
                     for (int32_t k = 0; k < run.count; ++k) {
                         action(run.first + k, run.y, run.values[0][k]);
                     }
                 });
}

std::vector<Visit> Walk(const QuadFrame& frame, ScanVariant variant, const CornerTable& values) {
    std::vector<Visit> visits;
    EachPosition(frame, variant, values, [&visits](int32_t x, int32_t y, double p) { visits.push_back({x, y, p}); });
    return visits;
}

// Rows visited, with their first and last column.
std::map<int32_t, std::pair<int32_t, int32_t>> RowSpans(const std::vector<Visit>& visits) {
    std::map<int32_t, std::pair<int32_t, int32_t>> spans;
    for (const Visit& v : visits) {
        // A new row starts with the span (x, x), and later visits only widen it. Because std::map
        // orders rows by key, begin() gives the lowest row and rbegin() the highest.
        auto [it, fresh] = spans.try_emplace(v.y, v.x, v.x);
        if (!fresh) {
            it->second.first = std::min(it->second.first, v.x);
            it->second.second = std::max(it->second.second, v.x);
        }
    }
    return spans;
}

// All corner values are zero, for the tests that check positions only.
constexpr CornerTable kZeros{};

struct HandCase {
    const char* name;
    HandQuad quad;
    ScanVariant variant;
    int32_t firstRow, lastRow, firstColumn, lastColumn;  // rectangle of positions visited
    std::size_t count;
};

class HandQuads : public testing::TestWithParam<HandCase> {};

TEST_P(HandQuads, VisitTheirExtents) {
    const HandCase c = GetParam();
    const std::vector<Visit> visits = Walk(FrameOf(c.quad), c.variant, kZeros);
    ASSERT_EQ(visits.size(), c.count);
    // An empty walk leaves no spans, so begin() must not be dereferenced.
    if (c.count == 0) {
        return;
    }
    const auto spans = RowSpans(visits);
    EXPECT_EQ(spans.begin()->first, c.firstRow);
    EXPECT_EQ(spans.rbegin()->first, c.lastRow);
    // Only the first row's columns are checked against the case.
    EXPECT_EQ(spans.begin()->second.first, c.firstColumn);
    EXPECT_EQ(spans.begin()->second.second, c.lastColumn);
    // Rows ascend, columns ascend within a row, and no position repeats.
    for (std::size_t k = 1; k < visits.size(); ++k) {
        // A strict order, with rows first and then columns, also rules out repeats, since a
        // repeated position is not greater than the one before it.
        const bool ascending = visits[k].y > visits[k - 1].y ||
                               (visits[k].y == visits[k - 1].y && visits[k].x > visits[k - 1].x);
        EXPECT_TRUE(ascending) << k;
    }
}

// Edge j lies at x 4.5 and edge j+1 at 0.5, between z 0.5 and 10.5. Clipped visits rows 1 to 10
// and columns 1 to 4, which is 40 positions; unclipped adds row 0 and column 0, giving 11 times 5,
// which is 55.
constexpr HandQuad kHalves{4.5, 0.5, 10.5, 4.5, 0.5, 0.5};
// The mirror of kHalves below zero. Clipped visits rows -10 to -1 and columns -4 to -1; unclipped
// adds row 0 and column 0.
constexpr HandQuad kHalvesBelowZero{-0.5, -4.5, -0.5, -0.5, -4.5, -10.5};
// With edges and rings on whole numbers, both variants visit rows 0 to 10 and columns 0 to 4.
constexpr HandQuad kIntegers{4, 0, 10, 4, 0, 0};
// The two edges meet at x 0 on ring i at z 10 and spread to plus and minus 4 at z 0, so the rows
// narrow to a single column near the top.
constexpr HandQuad kMeeting{0, 0, 10, 4, -4, 0};
// Edge j lies left of edge j+1. Clipped visits nothing, while unclipped visits column 0 on rows 0
// to 2.
constexpr HandQuad kReversed{-0.5, 0.5, 2.5, -0.5, 0.5, 0.5};

INSTANTIATE_TEST_SUITE_P(
    Cases, HandQuads,
    testing::Values(HandCase{"halves_clipped", kHalves, ScanVariant::Clipped, 1, 10, 1, 4, 40},
                    HandCase{"halves_unclipped", kHalves, ScanVariant::Unclipped, 0, 10, 0, 4, 55},
                    HandCase{"below_zero_clipped", kHalvesBelowZero, ScanVariant::Clipped, -10, -1, -4, -1, 40},
                    HandCase{"below_zero_unclipped", kHalvesBelowZero, ScanVariant::Unclipped, -10, 0, -4, 0, 55},
                    HandCase{"integers_clipped", kIntegers, ScanVariant::Clipped, 0, 10, 0, 4, 55},
                    HandCase{"integers_unclipped", kIntegers, ScanVariant::Unclipped, 0, 10, 0, 4, 55},
                    HandCase{"meeting_clipped", kMeeting, ScanVariant::Clipped, 0, 10, -4, 4, 47},
                    HandCase{"meeting_unclipped", kMeeting, ScanVariant::Unclipped, 0, 10, -4, 4, 47},
                    HandCase{"reversed_clipped", kReversed, ScanVariant::Clipped, 0, 0, 0, 0, 0},
                    HandCase{"reversed_unclipped", kReversed, ScanVariant::Unclipped, 0, 2, 0, 0, 3}),
    CaseName{});

// The visits of one row, in the order walked.
std::vector<Visit> RowOf(const std::vector<Visit>& visits, int32_t y) {
    std::vector<Visit> row;
    for (const Visit& v : visits) {
        if (v.y == y) {
            row.push_back(v);
        }
    }
    return row;
}

TEST(ScanQuad, ExtraRowExtrapolates) {
    // 1 on ring i+1, 0 on ring i: row 0 lies 0.5 beyond ring i+1 at z 0.5,
    // so the ring-(i+1) corner weighs 1.05 and the ring-i corner -0.05.
    const CornerTable ringBelow{{{0, 0}, {1, 1}}};
    const std::vector<Visit> row0 = RowOf(Walk(FrameOf(kHalves), ScanVariant::Unclipped, ringBelow), 0);
    // Row 0 spans columns 0 to 4, and because both corners on each ring hold the same value, every
    // position in the row gets the same weighted sum.
    ASSERT_EQ(row0.size(), 5u);
    for (const Visit& v : row0) {
        EXPECT_NEAR(v.value, 1.05, 1e-12) << v.x;
    }
}

TEST(ScanQuad, MeetingEdgesUseEdgeJWhereWidthIsZero) {
    // Only the ring-i, edge-j corner holds 1, so each value read below is that corner's weight.
    const CornerTable topJOnly{{{1, 0}, {0, 0}}};
    const std::vector<Visit> visits = Walk(FrameOf(kMeeting), ScanVariant::Clipped, topJOnly);
    const auto spans = RowSpans(visits);
    for (int32_t row : {8, 9, 10}) {
        EXPECT_EQ(spans.at(row), std::make_pair(0, 0)) << row;
    }
    std::map<int32_t, double> atColumn0;
    for (const Visit& v : visits) {
        if (v.x == 0) {
            atColumn0[v.y] = v.value;
        }
    }
    // On row 10 the edges meet and the width is zero, so the whole ring-i weight of 1 goes to edge
    // j.
    EXPECT_EQ(atColumn0.at(10), 1.0);
    // Row 9 gives ring i a weight of 0.9, and column 0 lies midway between the edges at x 0.4 and
    // -0.4, so edge j takes half: 0.9 times 0.5 is 0.45.
    EXPECT_NEAR(atColumn0.at(9), 0.45, 1e-12);
}

TEST(ScanQuad, ReversedEdgesHaveNegativeWidth) {
    // Edge j lies left of edge j+1, so the width is -1. Column 0 lies 0.25
    // from edge j and 0.75 from edge j+1: edge j weighs 0.75.
    constexpr HandQuad kReversedOffCentre{-0.25, 0.75, 2.5, -0.25, 0.75, 0.5};
    // Edge j holds 1 and edge j+1 holds 3 on both rings, so each row gives 0.75 times 1 plus 0.25
    // times 3, which is 1.5 exactly.
    const CornerTable edges{{{1, 3}, {1, 3}}};
    const std::vector<Visit> visits = Walk(FrameOf(kReversedOffCentre), ScanVariant::Unclipped, edges);
    // The rings lie at z 0.5 and 2.5, so the unclipped walk gives rows 0 to 2, one position each,
    // in that order.
    ASSERT_EQ(visits.size(), 3u);
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(visits[y].x, 0);
        EXPECT_EQ(visits[y].y, y);
        EXPECT_EQ(visits[y].value, 1.5) << y;
    }
}

TEST(ScanQuad, InterpolationKeepsItsGrouping) {
    // Each value is the sum of two weighted values, each weight one
    // subtraction and one division. Here any other form of either step
    // (a + t (b - a), one weight as 1 minus the other, one division after
    // the sum, a fused multiply-add, the edge slope not formed first) gives
    // 0.51461085199282797 or 0.51461085199282808.
    const HandQuad quad{5.8, -4.3, 7.7, 12.7, -8, -3.8};
    const CornerTable values{{{0.7, 0.1}, {0.42, 0.63}}};
    const std::vector<Visit> row = RowOf(Walk(FrameOf(quad), ScanVariant::Clipped, values), -2);
    const auto at0 = std::find_if(row.begin(), row.end(), [](const Visit& v) { return v.x == 0; });
    ASSERT_NE(at0, row.end());
    // Exact equality rather than a tolerance, because the other groupings differ from this result
    // only in the last bits.
    EXPECT_EQ(at0->value, 0.51461085199282786) << std::setprecision(17) << at0->value;
}

struct SphereCase {
    const char* name;
    int32_t i, j;
    ScanVariant variant;
    int32_t firstRow, lastRow;
    std::size_t count;
};

class DefaultSphereQuads : public testing::TestWithParam<SphereCase> {};

TEST_P(DefaultSphereQuads, RowsAndCounts) {
    const SphereCase c = GetParam();
    // The same mesh parameters as DefaultQuad4_2RowSpans, so the row counts here and the spans
    // there describe the same quads.
    const SphereMesh mesh({150, 24, 12});
    const std::vector<Visit> visits = Walk(FrameOf(mesh, c.i, c.j), c.variant, kZeros);
    EXPECT_EQ(visits.size(), c.count);
    const auto spans = RowSpans(visits);
    EXPECT_EQ(spans.begin()->first, c.firstRow);
    EXPECT_EQ(spans.rbegin()->first, c.lastRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultSphereQuads,
    testing::Values(SphereCase{"q4_2_clipped", 4, 2, ScanVariant::Clipped, 39, 74, 786},
                    SphereCase{"q4_2_unclipped", 4, 2, ScanVariant::Unclipped, 38, 74, 846},
                    SphereCase{"q6_1_clipped", 6, 1, ScanVariant::Clipped, -38, -1, 560},
                    SphereCase{"q6_1_unclipped", 6, 1, ScanVariant::Unclipped, -38, 0, 614},
                    SphereCase{"q8_2_clipped", 8, 2, ScanVariant::Clipped, -106, -76, 577},
                    SphereCase{"q8_2_unclipped", 8, 2, ScanVariant::Unclipped, -106, -75, 630}),
    CaseName{});

TEST(ScanQuad, DefaultQuad4_2RowSpans) {
    const SphereMesh mesh({150, 24, 12});
    const auto clipped = RowSpans(Walk(FrameOf(mesh, 4, 2), ScanVariant::Clipped, kZeros));
    EXPECT_EQ(clipped.at(39), std::make_pair(103, 125));
    EXPECT_EQ(clipped.at(74), std::make_pair(93, 112));
    const auto unclipped = RowSpans(Walk(FrameOf(mesh, 4, 2), ScanVariant::Unclipped, kZeros));
    // The extra row 38 repeats row 39's span, and unclipped starts each listed row one column
    // further left than clipped.
    EXPECT_EQ(unclipped.at(38), std::make_pair(102, 125));
    EXPECT_EQ(unclipped.at(39), std::make_pair(102, 125));
    EXPECT_EQ(unclipped.at(74), std::make_pair(92, 112));
    const auto quad6_1 = RowSpans(Walk(FrameOf(mesh, 6, 1), ScanVariant::Unclipped, kZeros));
    EXPECT_EQ(quad6_1.at(0), std::make_pair(129, 144));
}

TEST(ScanQuad, WalksOnlyThePictureArea) {
    // A quad far larger than the picture: only positions that land on it.
    const HandQuad huge{1e7, -1e7, 1e7, 1e7, -1e7, -1e7};
    std::size_t count = 0;
    EachPosition(FrameOf(huge), ScanVariant::Unclipped, kZeros, [&count](int32_t x, int32_t y, double) {
        EXPECT_TRUE(x >= kLowestColumn && x <= kHighestColumn && y >= kLowestRow && y <= kHighestRow);
        ++count;
    });
    EXPECT_EQ(count, std::size_t{624} * 544);
}

struct UnwalkableCase {
    const char* name;
    HandQuad quad;
};

class UnwalkableQuads : public testing::TestWithParam<UnwalkableCase> {};

TEST_P(UnwalkableQuads, VisitNothing) {
    // Unclipped is the variant that visits the extra rows and columns in the cases above, and even
    // it must yield nothing here.
    EXPECT_TRUE(Walk(FrameOf(GetParam().quad), ScanVariant::Unclipped, kZeros).empty());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each quad has a NaN or infinite coordinate, a ring beyond the int32 rows, or both rings and all
// edges at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwalkableQuads,
    testing::Values(UnwalkableCase{"nan_edges", {kNaN, kNaN, 10, kNaN, kNaN, 0}},
                    UnwalkableCase{"nan_top", {4, 0, kNaN, 4, 0, 0}},
                    UnwalkableCase{"infinite_top", {4, 0, kInf, 4, 0, 0}},
                    UnwalkableCase{"bottom_beyond_int32", {4, 0, 10, 4, 0, -3e9}},
                    UnwalkableCase{"infinite_edges", {kInf, -kInf, 10, kInf, -kInf, 0}},
                    UnwalkableCase{"zero_height", {0, 0, 0, 0, 0, 0}}),
    CaseName{});

}  // namespace
}  // namespace velmora
