/*
 * Checks the vector helpers Norm, Dot and Cross, the min and max helpers on NaN and signed zero,
 * and how SphereMesh lays out its vertices and how ProjectCorner places them on the picture.
 * Corners are compared as exact 32-bit values, so any change in the order of rounding fails a
 * case. A mesh of n rings and m segments has n + 1 rings and m + 1 columns, and the last column
 * falls on column 0. Degenerate counts give empty meshes or NaN vertices, not failures.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>
#include <limits>

#include "geometry/Bod.h"
#include "geometry/SphereMesh.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 3² + 4² + 12² = 169, so the norm 13 is exact. The cross product of a vector with itself is zero.
TEST(Bod, NormDotCross) {
    EXPECT_EQ(Norm({3, 4, 12}), 13.0);
    EXPECT_EQ(Norm({0, 0, 0}), 0.0);
    EXPECT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32.0);
    const Bod z = Cross({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(z.x, 0.0);
    EXPECT_EQ(z.y, 0.0);
    EXPECT_EQ(z.z, 1.0);
    EXPECT_EQ(Cross({0, 1, 0}, {1, 0, 0}).z, -1.0);
    const Bod self = Cross({1.5, -2.25, 7}, {1.5, -2.25, 7});
    EXPECT_EQ(Norm(self), 0.0);
}

struct MinMaxCase {
    const char* name;
    double a;
    double b;
    double min;
    double max;
};

// Both helpers return the second argument unless a strict < comparison favours the first, so a NaN
// in second place is returned and a NaN in first place is passed over.
class MinMax : public testing::TestWithParam<MinMaxCase> {};

// Compares bit patterns so that NaN and the sign of zero count.
bool SameBits(double a, double b) {
    // NaN never equals itself, so it is matched with isnan. +0 == -0 holds, so signbit is needed
    // to tell the zeros apart.
    return std::isnan(a) ? std::isnan(b) : (a == b && std::signbit(a) == std::signbit(b));
}

TEST_P(MinMax, FollowsOrderedComparison) {
    const MinMaxCase c = GetParam();
    EXPECT_TRUE(SameBits(min(c.a, c.b), c.min)) << min(c.a, c.b);
    EXPECT_TRUE(SameBits(max(c.a, c.b), c.max)) << max(c.a, c.b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinMax,
    testing::Values(MinMaxCase{"ordered", 1, 2, 1, 2}, MinMaxCase{"reversed", 2, 1, 1, 2},
                    MinMaxCase{"nan_first_gives_second", kNaN, 1, 1, 1},
                    MinMaxCase{"nan_second_is_returned", 1, kNaN, kNaN, kNaN},
                    MinMaxCase{"plus_then_minus_zero", +0.0, -0.0, -0.0, -0.0},
                    MinMaxCase{"minus_then_plus_zero", -0.0, +0.0, +0.0, +0.0}),
    CaseName{});

// Projected corner of a vertex, compared exactly with 32-bit values.
void ExpectCorner(const SphereMesh& points, int i, int j, float x, float y) {
    const PointF p = ProjectCorner(points.Vertex(i, j));
    EXPECT_EQ(p.x, x) << "vertex [" << i << "][" << j << "]";
    EXPECT_EQ(p.y, y) << "vertex [" << i << "][" << j << "]";
}

// Radius 150, 24 segments, 12 rings. Ring 0 projects to y 400 and ring 12 to y 100 about a centre
// at (300, 250), and ring 6 spans x from 450 to 150.
TEST(SphereMesh, DefaultMeshProjectsOntoKnownCorners) {
    const SphereMesh points({150, 24, 12});
    ASSERT_EQ(points.RingCount(), 13);
    ASSERT_EQ(points.Columns(), 25);
    for (int j = 0; j <= 24; ++j) {
        ExpectCorner(points, 0, j, 300.0f, 400.0f);
        ExpectCorner(points, 12, j, 300.0f, 100.0f);
    }
    ExpectCorner(points, 6, 0, 450.0f, 250.0f);
    ExpectCorner(points, 6, 12, 150.0f, 250.0f);
    // Only rounding z to 32 bits before adding 250 gives 394.88885.
    ExpectCorner(points, 1, 0, 338.82285f, 394.88885f);
    ExpectCorner(points, 1, 1, 337.5f, 394.88885f);
    // The z value rounded to float and then added to 250 gives 394.88885; the double sum rounded
    // to float gives 394.88889.
    EXPECT_EQ(static_cast<float>(points.Vertex(1, 0).z), 144.88887f);
    EXPECT_EQ(static_cast<float>(points.Vertex(1, 0).z + 250.0), 394.88889f);

    int differing = 0;
    for (int i = 0; i <= 12; ++i) {
        for (int j = 0; j <= 24; ++j) {
            const Bod v = points.Vertex(i, j);
            const PointF p = ProjectCorner(v);
            EXPECT_TRUE(p.x >= 150 && p.x <= 450 && p.y >= 100 && p.y <= 400);
            // Counts the vertices whose projection differs from the double sum rounded to float;
            // 115 of the 325 differ.
            differing += (p.x != static_cast<float>(v.x + 300.0) || p.y != static_cast<float>(v.z + 250.0)) ? 1 : 0;
        }
        // The seam column repeats column 0 exactly on the picture.
        const PointF seam = ProjectCorner(points.Vertex(i, 24));
        EXPECT_EQ(seam.x, ProjectCorner(points.Vertex(i, 0)).x);
        EXPECT_EQ(seam.y, ProjectCorner(points.Vertex(i, 0)).y);
    }
    EXPECT_EQ(differing, 115);
}

TEST(SphereMesh, SmallAndMirroredMeshes) {
    // Four segments put the equator's columns at x 450, 300, 150, 300 and 450. The depth of the
    // 300 columns does not show on the picture.
    const SphereMesh small({150, 4, 2});
    const float ring1[5][2] = {{450, 250}, {300, 250}, {150, 250}, {300, 250}, {450, 250}};
    for (int j = 0; j <= 4; ++j) {
        ExpectCorner(small, 0, j, 300, 400);
        ExpectCorner(small, 1, j, ring1[j][0], ring1[j][1]);
        ExpectCorner(small, 2, j, 300, 100);
    }
    // A negative radius swaps the poles: ring 0 lands at y 100 and ring 12 at y 400.
    const SphereMesh mirrored({-150, 24, 12});
    ExpectCorner(mirrored, 0, 5, 300, 100);
    ExpectCorner(mirrored, 12, 5, 300, 400);
}

TEST(SphereMesh, DegenerateCountsGiveNoQuads) {
    // A negative ring count gives no rings, even at the most negative int.
    EXPECT_EQ(SphereMesh({150, 24, -1}).RingCount(), 0);
    EXPECT_EQ(SphereMesh({150, 24, -2147483647 - 1}).RingCount(), 0);
    // A negative segment count still gives rings + 1 rings but no columns. Zero segments gives one
    // column.
    const SphereMesh emptyRows({150, -5, 3});
    ASSERT_EQ(emptyRows.RingCount(), 4);
    EXPECT_EQ(emptyRows.Columns(), 0);
    const SphereMesh zeroSegments({150, 0, 2});
    ASSERT_EQ(zeroSegments.RingCount(), 3);
    ASSERT_EQ(zeroSegments.Columns(), 1);
    EXPECT_TRUE(std::isnan(zeroSegments.Vertex(1, 0).y));  // 0 times an infinite step
}

}  // namespace
}  // namespace velmora
