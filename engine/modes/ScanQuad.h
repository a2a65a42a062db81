#pragma once

#include <array>
#include <cstdint>

#include "geometry/Numbers.h"
#include "geometry/SphereMesh.h"

namespace velmora {

enum class ScanVariant {
    Clipped,    // only positions within the exact extents of the quad's edges
    Unclipped,  // not cut to the edges' extents: also the row or column that truncation adds at an end
                // (both variants visit only positions inside the picture area)
};

// A quantity at the four corners of quad (i, j): entry [a][b] is its value at
// corner [i + a][j + b].
using CornerTable = std::array<std::array<double, 2>, 2>;

// The edge and pixel adjustment that changes nothing.
struct Unadjusted {
    double operator()(double value, double, double) const { return value; }
};

// An inclusive range of integer rows or columns; empty when first > last.
struct IndexRange {
    int32_t first;
    int32_t last;
};

// The integers from trunc(low) to trunc(high), narrowed by the clipped variant
// to those within [low, high] and always to [lowest, highest] (the picture
// area, in mesh units): positions outside it would paint nothing. Only the
// ends can lie outside [low, high], so narrowing them is the whole test.
// A bound that is NaN, infinite or beyond the 32-bit range gives no index.
inline IndexRange WalkRange(double low, double high, ScanVariant variant, int32_t lowest, int32_t highest) {
    constexpr double kBelowInt32 = -2147483649.0;
    constexpr double kAboveInt32 = 2147483648.0;
    if (!(low > kBelowInt32 && low < kAboveInt32 && high > kBelowInt32 && high < kAboveInt32)) {
        return IndexRange{0, -1};
    }
    auto first = static_cast<int64_t>(low);
    auto last = static_cast<int64_t>(high);
    if (variant == ScanVariant::Clipped) {
        first += static_cast<double>(first) < low ? 1 : 0;
        last -= static_cast<double>(last) > high ? 1 : 0;
    }
    first = first < lowest ? lowest : first;
    last = last > highest ? highest : last;
    if (first > last) {
        return IndexRange{0, -1};
    }
    return IndexRange{static_cast<int32_t>(first), static_cast<int32_t>(last)};
}

// The picture area in mesh units (picture position minus the centre).
inline constexpr int32_t kLowestColumn = -numbers::kCentreX;
inline constexpr int32_t kHighestColumn = numbers::kPictureWidth - 1 - numbers::kCentreX;
inline constexpr int32_t kLowestRow = -numbers::kCentreY;
inline constexpr int32_t kHighestRow = numbers::kPictureHeight - 1 - numbers::kCentreY;

// Every row of the picture area, in mesh units.
inline constexpr IndexRange kPictureRows{kLowestRow, kHighestRow};

// The rows within `band` that a walk visits between the z of a quad's
// ring-(i+1) corners and the z of its ring-i corners. On the sphere mesh
// every quad of a ring has the same two z, so this is one answer per ring.
inline IndexRange QuadRows(double ringBelowZ, double ringZ, ScanVariant variant, IndexRange band) {
    return WalkRange(ringBelowZ, ringZ, variant, band.first, band.last);
}

struct RowEdges;

// The positions a walk visits on one row: columns first .. first + count - 1
// of row y (mesh units), with the three interpolated values of each, and the
// edges the row was interpolated between (for a probe; valid during the call).
struct RowRun {
    int32_t y;
    int32_t first;
    int32_t count;
    std::array<const double*, 3> values;
    const RowEdges* edges = nullptr;
};

// What a walk of quad (i, j) needs of its four corners, formed once. Corner
// cAB is vertex [i + A][j + B], as in a CornerTable. Edge j runs from c10 to
// c00, edge j+1 from c11 to c01. On a sphere of positive radius ring i + 1
// lies above ring i in the picture (smaller z), so each edge is walked down
// the picture. A zero height gives an infinite or NaN slope; nothing is raised.
struct QuadFrame {
    Bod c00, c01, c10, c11;
    double heightJ, heightK;  // z of the ring-i corner minus z of the ring-(i+1) corner
    double slopeJ, slopeK;    // change of x per unit of z
};

inline QuadFrame FrameOf(Bod c00, Bod c01, Bod c10, Bod c11) {
    QuadFrame f{c00, c01, c10, c11, 0, 0, 0, 0};
    f.heightJ = f.c00.z - f.c10.z;
    f.heightK = f.c01.z - f.c11.z;
    f.slopeJ = (f.c00.x - f.c10.x) / f.heightJ;
    f.slopeK = (f.c01.x - f.c11.x) / f.heightK;
    return f;
}

inline QuadFrame FrameOf(const SphereMesh& mesh, int32_t i, int32_t j) {
    return FrameOf(mesh.Vertex(i, j), mesh.Vertex(i, j + 1), mesh.Vertex(i + 1, j), mesh.Vertex(i + 1, j + 1));
}

// Where the two edges cross row y, and their three values there.
struct RowEdges {
    double positionJ;  // X(j)
    double positionK;  // X(j+1)
    std::array<double, 3> valueJ;
    std::array<double, 3> valueK;
    // The weights of the edge values: of the ring-(i+1) corner and of the
    // ring-i corner, on edge j and on edge j+1.
    double outerJ, innerJ, outerK, innerK;
};

// Both edge positions are measured from the z of corner [i+1][j].
inline RowEdges EdgePositions(const QuadFrame& f, double y) {
    const double d = y - f.c10.z;
    return RowEdges{f.c10.x + d * f.slopeJ, f.c11.x + d * f.slopeK, {}, {}, 0, 0, 0, 0};
}

// The edge values of row y; each edge's weights use its own corners' z.
template <typename EdgeAdjust>
void EdgeValues(const QuadFrame& f, double y, const std::array<const CornerTable*, 3>& tables,
                EdgeAdjust edgeAdjust, RowEdges& e) {
    const double outerJ = (f.c00.z - y) / f.heightJ;  // weight of the ring-(i+1) corner
    const double innerJ = (y - f.c10.z) / f.heightJ;  // weight of the ring-i corner
    const double outerK = (f.c01.z - y) / f.heightK;
    const double innerK = (y - f.c11.z) / f.heightK;
    e.outerJ = outerJ;
    e.innerJ = innerJ;
    e.outerK = outerK;
    e.innerK = innerK;
    for (std::size_t q = 0; q < 3; ++q) {
        const CornerTable& t = *tables[q];
        e.valueJ[q] = edgeAdjust(outerJ * t[1][0] + innerJ * t[0][0], t[1][0], t[0][0]);
        e.valueK[q] = edgeAdjust(outerK * t[1][1] + innerK * t[0][1], t[1][1], t[0][1]);
    }
}

using RowValues = std::array<std::array<double, numbers::kPictureWidth>, 3>;

// The pixel values of columns first .. first + count - 1 between the edges.
// A loop with no calls, which the compiler turns into vector arithmetic; the
// two weights are shared by the three values.
template <typename PixelAdjust>
void InterpolateRow(const RowEdges& e, int32_t first, int32_t count, PixelAdjust pixelAdjust, RowValues& row) {
    const double width = e.positionJ - e.positionK;
    if (width == 0) {
        // Where the edges meet, the weights would be 0 / 0: edge j's value.
        for (std::size_t q = 0; q < 3; ++q) {
            row[q][0] = pixelAdjust(e.valueJ[q], e.valueJ[q], e.valueK[q]);
            for (int32_t k = 1; k < count; ++k) {
                row[q][k] = row[q][0];
            }
        }
        return;
    }
    for (int32_t k = 0; k < count; ++k) {
        const double x = static_cast<double>(first + k);
        const double weightK = (e.positionJ - x) / width;
        const double weightJ = (x - e.positionK) / width;
        row[0][k] = pixelAdjust(weightK * e.valueK[0] + weightJ * e.valueJ[0], e.valueJ[0], e.valueK[0]);
        row[1][k] = pixelAdjust(weightK * e.valueK[1] + weightJ * e.valueJ[1], e.valueJ[1], e.valueK[1]);
        row[2][k] = pixelAdjust(weightK * e.valueK[2] + weightJ * e.valueJ[2], e.valueJ[2], e.valueK[2]);
    }
}

// The weights of column x across a row, of E(j+1) and of E(j), formed as
// InterpolateRow forms them. Where the edges meet, the row takes edge j's
// value alone.
struct SpanWeights {
    double ofK;
    double ofJ;
    bool edgesMeet;
};

inline SpanWeights SpanWeightsAt(const RowEdges& e, int32_t x) {
    const double width = e.positionJ - e.positionK;
    if (width == 0) {
        return SpanWeights{0.0, 1.0, true};
    }
    const double xd = static_cast<double>(x);
    return SpanWeights{(e.positionJ - xd) / width, (xd - e.positionK) / width, false};
}

// Walks the integer positions of the quad of frame `f` that its projection
// covers, row by row and column by column, and hands `rowAction(run)` each
// row's positions with the three quantities interpolated first down edge j
// and edge j+1, then across the row. Every interpolation is the sum of two
// weighted values, each weight one subtraction and one division, in the
// grouping written: rewriting it as a + t * (b - a) rounds differently.
//
// edgeAdjust(E, value at the edge's ring-(i+1) corner, value at its ring-i
// corner) and pixelAdjust(P, E(j), E(j+1)) may replace the interpolated values.
//
// Only rows within `band` are walked. Everything a row gets depends on that
// row alone, so walking a set of bands that covers the picture's rows once,
// each by itself, hands every row the same runs in the same order.
template <typename EdgeAdjust, typename PixelAdjust, typename RowAction>
void ScanQuadRows(const QuadFrame& f, ScanVariant variant, const std::array<const CornerTable*, 3>& tables,
                  EdgeAdjust edgeAdjust, PixelAdjust pixelAdjust, RowAction rowAction,
                  IndexRange band = kPictureRows) {
    RowValues row;
    const IndexRange rows = QuadRows(f.c10.z, f.c00.z, variant, band);
    for (int32_t y = rows.first; y <= rows.last; ++y) {
        const double yd = static_cast<double>(y);
        RowEdges edges = EdgePositions(f, yd);
        const IndexRange columns = WalkRange(edges.positionK, edges.positionJ, variant, kLowestColumn, kHighestColumn);
        if (columns.first > columns.last) {
            continue;
        }
        EdgeValues(f, yd, tables, edgeAdjust, edges);
        const int32_t count = columns.last - columns.first + 1;
        InterpolateRow(edges, columns.first, count, pixelAdjust, row);
        rowAction(RowRun{y, columns.first, count, {row[0].data(), row[1].data(), row[2].data()}, &edges});
    }
}

}  // namespace velmora
