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

// Walks the integer positions of quad (i, j) of `points` that its projection
// covers, row by row and column by column, and hands `action(x, y, p0, p1,
// p2)` the three quantities interpolated first down edge j ([i+1][j] to
// [i][j]) and edge j+1 ([i+1][j+1] to [i][j+1]), then across the row.
// x and y are in mesh units. Every interpolation is the sum of two weighted
// values, each weight one subtraction and one division, in the grouping
// written: rewriting it as a + t * (b - a) rounds differently.
//
// edgeAdjust(E, value at the edge's ring-(i+1) corner, value at its ring-i
// corner) and pixelAdjust(P, E(j), E(j+1)) may replace the interpolated values.
template <typename EdgeAdjust, typename PixelAdjust, typename Action>
void ScanQuad(const Grid& points, int32_t i, int32_t j, ScanVariant variant,
              const std::array<const CornerTable*, 3>& tables,
              EdgeAdjust edgeAdjust, PixelAdjust pixelAdjust, Action action) {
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
        for (int32_t x = columns.first; x <= columns.last; ++x) {
            std::array<double, 3> value;
            if (width == 0) {
                // Where the edges meet, the weights would be 0 / 0.
                for (std::size_t q = 0; q < 3; ++q) {
                    value[q] = pixelAdjust(valueJ[q], valueJ[q], valueK[q]);
                }
            } else {
                const double xd = static_cast<double>(x);
                const double weightK = (edgeJ - xd) / width;
                const double weightJ = (xd - edgeK) / width;
                for (std::size_t q = 0; q < 3; ++q) {
                    value[q] = pixelAdjust(weightK * valueK[q] + weightJ * valueJ[q], valueJ[q], valueK[q]);
                }
            }
            action(x, y, value[0], value[1], value[2]);
        }
    }
}

}  // namespace velmora
