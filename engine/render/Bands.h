#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/Numbers.h"
#include "geometry/SphereMesh.h"
#include "surface/PolygonReach.h"

namespace velmora {

// How many quads of a mesh lie on each picture row, each quad counted once,
// on the row of its ring's middle; rings wholly off the picture, rings with
// a NaN row and rings over every row (from -inf to +inf) are not counted.
using RowQuads = std::array<int64_t, numbers::kPictureHeight>;
RowQuads QuadsPerRow(const SphereMesh& mesh);

// Rows beyond its own that a band draws the polygons of: those within reach.
// (A ring is counted on its middle row, up to a row from its edge.)
inline constexpr int32_t kReachRows = static_cast<int32_t>(kPolygonReach) + 1;

// Where each of at most `count` bands of picture rows begins, the first at
// row 0, cut so that the most quads any band draws (its own and those within
// reach) is as few as can be: the rows near the poles, where many thin rings
// crowd, get narrower bands than the equator's. Never an empty band; bands
// of equal height when no row holds a quad.
std::vector<int32_t> BalancedBandStarts(const RowQuads& quads, int count);

// The bands for `threads` threads that take them as they come free: between
// one and kMostBandsPerThread bands a thread, as many as finish soonest.
inline constexpr int kMostBandsPerThread = 4;
std::vector<int32_t> BandStartsFor(const RowQuads& quads, int threads);

}  // namespace velmora
