#pragma once

#include "geometry/Grid.h"
#include "geometry/SphereMesh.h"

namespace velmora {

// Unit face normals of the vertex grid `points`, n rings of m, as the flat
// press lights and tests them. On the last ring the two ring-n corners all
// but coincide at the pole, so the second edge runs along the diagonal from
// [i+1][j] to [i][j+1]. A zero cross product gives NaN members.
Grid FaceNormals(const Grid& points, SphereSize size);

}  // namespace velmora
