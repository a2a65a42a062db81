#pragma once

#include <array>
#include <cstdint>

#include "geometry/Grid.h"
#include "geometry/Numbers.h"

namespace velmora {

enum class ScanVariant {
    Clipped,    // only positions within the exact extents of the quad's edges
    Unclipped,  // also the row or column that truncation adds at an end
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

// The positions a walk visits on one row: columns first .. first + count - 1
// of row y (mesh units), with the three interpolated values of each.
struct RowRun {
    int32_t y;
    int32_t first;
    int32_t count;
    std::array<const double*, 3> values;
};

// Walks the integer positions of quad (i, j) of `points` that its projection
// covers, row by row and column by column, and hands `rowAction(run)` each
// row's positions with the three quantities interpolated first down edge j
// ([i+1][j] to [i][j]) and edge j+1 ([i+1][j+1] to [i][j+1]), then across the
// row. Every interpolation is the sum of two weighted values, each weight one
// subtraction and one division, in the grouping written: rewriting it as
// a + t * (b - a) rounds differently.
//
// edgeAdjust(E, value at the edge's ring-(i+1) corner, value at its ring-i
// corner) and pixelAdjust(P, E(j), E(j+1)) may replace the interpolated values.
//
// A whole row is interpolated before it is handed on, in a loop with no calls
// that the compiler turns into vector arithmetic; the values are the same as
// one position at a time.
template <typename EdgeAdjust, typename PixelAdjust, typename RowAction>
void ScanQuadRows(const Grid& points, int32_t i, int32_t j, ScanVariant variant,
                  const std::array<const CornerTable*, 3>& tables,
                  EdgeAdjust edgeAdjust, PixelAdjust pixelAdjust, RowAction rowAction) {
    const Bod& top = points[i][j];            // ring i, edge j
    const Bod& topNext = points[i][j + 1];    // ring i, edge j+1
    const Bod& bottom = points[i + 1][j];     // ring i+1, edge j
    const Bod& bottomNext = points[i + 1][j + 1];
    const double z0 = top.z;
    const double z1 = bottom.z;
    const double heightJ = top.z - bottom.z;
    const double heightK = topNext.z - bottomNext.z;
    const double slopeJ = (top.x - bottom.x) / heightJ;
    const double slopeK = (topNext.x - bottomNext.x) / heightK;

    std::array<std::array<double, numbers::kPictureWidth>, 3> row;
    const IndexRange rows = WalkRange(z1, z0, variant, kLowestRow, kHighestRow);
    for (int32_t y = rows.first; y <= rows.last; ++y) {
        const double yd = static_cast<double>(y);
        // Both edge positions are measured from the z of corner [i+1][j].
        const double d = yd - z1;
        const double edgeJ = bottom.x + d * slopeJ;
        const double edgeK = bottomNext.x + d * slopeK;
        const IndexRange columns = WalkRange(edgeK, edgeJ, variant, kLowestColumn, kHighestColumn);
        if (columns.first > columns.last) {
            continue;
        }
        const double width = edgeJ - edgeK;
        // Edge weights use each edge's own corners; they depend on the row only.
        const double outerJ = (top.z - yd) / heightJ;      // weight of the ring-(i+1) corner
        const double innerJ = (yd - bottom.z) / heightJ;   // weight of the ring-i corner
        const double outerK = (topNext.z - yd) / heightK;
        const double innerK = (yd - bottomNext.z) / heightK;
        std::array<double, 3> valueJ;
        std::array<double, 3> valueK;
        for (std::size_t q = 0; q < 3; ++q) {
            const CornerTable& t = *tables[q];
            valueJ[q] = edgeAdjust(outerJ * t[1][0] + innerJ * t[0][0], t[1][0], t[0][0]);
            valueK[q] = edgeAdjust(outerK * t[1][1] + innerK * t[0][1], t[1][1], t[0][1]);
        }
        const int32_t count = columns.last - columns.first + 1;
        if (width == 0) {
            // Where the edges meet, the weights would be 0 / 0: edge j's value.
            for (std::size_t q = 0; q < 3; ++q) {
                row[q][0] = pixelAdjust(valueJ[q], valueJ[q], valueK[q]);
                for (int32_t k = 1; k < count; ++k) {
                    row[q][k] = row[q][0];
                }
            }
        } else {
            for (int32_t k = 0; k < count; ++k) {
                const double xd = static_cast<double>(columns.first + k);
                const double weightK = (edgeJ - xd) / width;
                const double weightJ = (xd - edgeK) / width;
                row[0][k] = pixelAdjust(weightK * valueK[0] + weightJ * valueJ[0], valueJ[0], valueK[0]);
                row[1][k] = pixelAdjust(weightK * valueK[1] + weightJ * valueJ[1], valueJ[1], valueK[1]);
                row[2][k] = pixelAdjust(weightK * valueK[2] + weightJ * valueJ[2], valueJ[2], valueK[2]);
            }
        }
        rowAction(RowRun{y, columns.first, count, {row[0].data(), row[1].data(), row[2].data()}});
    }
}

// The same walk, handing `action(x, y, p0, p1, p2)` one position at a time.
template <typename EdgeAdjust, typename PixelAdjust, typename Action>
void ScanQuad(const Grid& points, int32_t i, int32_t j, ScanVariant variant,
              const std::array<const CornerTable*, 3>& tables,
              EdgeAdjust edgeAdjust, PixelAdjust pixelAdjust, Action action) {
    ScanQuadRows(points, i, j, variant, tables, edgeAdjust, pixelAdjust, [&action](const RowRun& run) {
        for (int32_t k = 0; k < run.count; ++k) {
            action(run.first + k, run.y, run.values[0][k], run.values[1][k], run.values[2][k]);
        }
    });
}

}  // namespace velmora
