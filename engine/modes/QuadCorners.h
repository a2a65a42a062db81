#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "geometry/SphereMesh.h"
#include "surface/Surface.h"

namespace velmora {

// The polygon corners of quad (i, j), in the order [i][j], [i][j+1],
// [i+1][j+1], [i+1][j].
inline Quad QuadCorners(const SphereMesh& mesh, int32_t i, int32_t j) {
    return Quad{ProjectCorner(mesh.Vertex(i, j)), ProjectCorner(mesh.Vertex(i, j + 1)),
                ProjectCorner(mesh.Vertex(i + 1, j + 1)), ProjectCorner(mesh.Vertex(i + 1, j))};
}

// The picture rows between which the quads of ring i lie, top first, as
// their corners are projected; both NaN when either ring's z is.
inline std::pair<float, float> RingRows(const SphereMesh& mesh, int32_t i) {
    const float a = static_cast<float>(mesh.RingZ(i)) + numbers::kCentreYf;
    const float b = static_cast<float>(mesh.RingZ(i + 1)) + numbers::kCentreYf;
    if (std::isnan(a) || std::isnan(b)) {
        return {a + b, a + b};
    }
    return {std::min(a, b), std::max(a, b)};
}

// How many quads a mesh has: none when a count is not positive.
inline int64_t QuadCount(const SphereMesh& mesh) {
    return mesh.Rings() > 0 && mesh.Segments() > 0 ? int64_t{mesh.Rings()} * mesh.Segments() : 0;
}

}  // namespace velmora
