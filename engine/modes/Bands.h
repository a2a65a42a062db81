#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/Numbers.h"
#include "geometry/SphereMesh.h"
#include "modes/ScanQuad.h"
#include "surface/ConcurrentDrawing.h"
#include "surface/PolygonReach.h"

namespace velmora {

// An estimate of the work a press does on each picture row, in a unit of
// its own (quads, positions): enough to cut the rows into bands of about
// equal work.
using RowWork = std::array<int64_t, numbers::kPictureHeight>;

// How many quads of a mesh lie on each picture row, each quad counted once,
// on the row of its ring's middle; rings wholly off the picture, rings with
// a NaN row and rings over every row (from -inf to +inf) are not counted.
RowWork QuadsPerRow(const SphereMesh& mesh);

// The work of a walk of the mesh row by row (ScanQuadRows by `variant`) on
// each row it visits: every ring whose quads it walks there adds its quads,
// each looked at, and about as many positions as the ring is wide, each
// interpolated and lit. At the default mesh the positions outweigh the
// quads; at a dense one the quads do, most of all at the poles, where many
// thin rings share a row.
RowWork WalkWorkPerRow(const SphereMesh& mesh, ScanVariant variant);

// Rows beyond its own that a band draws the polygons of: those within reach.
// (A ring is counted on its middle row, up to a row from its edge.)
inline constexpr int32_t kReachRows = static_cast<int32_t>(kPolygonReach) + 1;

// Where each of at most `count` bands of picture rows begins, the first at
// row 0, cut so that the most quads any band draws (its own and those within
// reach) is as few as can be: the rows near the poles, where many thin rings
// crowd, get narrower bands than the equator's. Never an empty band; bands
// of equal height when no row holds a quad.
std::vector<int32_t> BalancedBandStarts(const RowWork& quads, int count);

// Where each band of picture rows begins, the first at row 0, band k
// holding about parts[k] parts of the work (at most that and the work of
// one row), in order down the picture. In one pass over the rows, for
// presses that cut their bands anew each time and draw only their own rows.
// Never an empty band (a band too small for a row is left out); bands of
// equal height when no row holds any work.
std::vector<int32_t> BandStartsByParts(const RowWork& work, const std::vector<int64_t>& parts);

// The bands of a polygon press for `threads` threads that take them as they
// come free: between one and kMostBandsPerThread bands a thread, as many as
// finish soonest.
inline constexpr int kMostBandsPerThread = 4;
std::vector<int32_t> BandStartsFor(const RowWork& quads, int threads);

// The bands that begin at `starts`, in order down the picture.
std::vector<RowBand> BandsFrom(const std::vector<int32_t>& starts);

// The bands of a walk row by row for `threads` threads that take them in
// the order given as they come free: kMostBandsPerThread bands a thread,
// the first round holding half the work and each later round less, the
// bands with the most work first; so the threads end close together even
// when one starts late or a band is harder than its estimate.
std::vector<RowBand> WalkBands(const RowWork& work, int threads);

}  // namespace velmora
