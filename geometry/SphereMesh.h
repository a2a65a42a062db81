#pragma once

#include <cstdint>

#include "geometry/Bod.h"
#include "geometry/Grid.h"
#include "geometry/Numbers.h"
#include "geometry/PointF.h"

namespace velmora {

// The sphere's size and density as the user gave them: r in mesh units,
// m segments around the z axis, n rings from the pole at +z to the pole at -z.
struct SphereSize {
    double r;
    int32_t m;
    int32_t n;
};

// The vertex grid: n + 1 rings of m + 1 vertices. Ring 0 is the pole at +r;
// column m repeats column 0 (up to rounding) so the seam closes without
// wrapping an index. m or n of zero gives NaN vertices and no quad; a
// negative count gives no vertices.
Grid BuildVertexGrid(SphereSize size);

// Polygon corner of a mesh point: x and z are rounded to 32 bits first and
// the offset is then added in 32 bits. Adding the offset to the 64-bit value
// before rounding gives a different corner for about a third of the default
// mesh (394.88889 instead of 394.88885 for vertex [1][0]).
inline PointF ProjectCorner(Bod point) {
    return PointF{static_cast<float>(point.x) + numbers::kCentreXf,
                  static_cast<float>(point.z) + numbers::kCentreYf};
}

}  // namespace velmora
