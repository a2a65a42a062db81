#pragma once

#include <cstdint>

#include "geometry/Grid.h"
#include "geometry/SphereMesh.h"
#include "surface/Surface.h"

namespace velmora {

// The polygon corners of quad (i, j), in the order [i][j], [i][j+1],
// [i+1][j+1], [i+1][j].
inline Quad QuadCorners(const Grid& points, int32_t i, int32_t j) {
    return Quad{ProjectCorner(points[i][j]), ProjectCorner(points[i][j + 1]),
                ProjectCorner(points[i + 1][j + 1]), ProjectCorner(points[i + 1][j])};
}

}  // namespace velmora
