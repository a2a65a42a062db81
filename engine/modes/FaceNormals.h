#pragma once

#include <cstdint>

#include "geometry/Bod.h"
#include "geometry/SphereMesh.h"

namespace velmora {

// The unit face normal of quad (i, j), as the flat press lights and tests it.
// On the last ring the two ring-n corners all but coincide at the pole, so
// the second edge runs along the diagonal from [i+1][j] to [i][j+1]. A zero
// cross product gives NaN members.
Bod FaceNormal(const SphereMesh& mesh, int32_t i, int32_t j);

// The cross product of quad (i, j)'s two edges, which FaceNormal makes unit.
Bod FaceCross(const SphereMesh& mesh, int32_t i, int32_t j);

}  // namespace velmora
