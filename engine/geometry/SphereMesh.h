#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Bod.h"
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

// The vertex grid held by its factors: n + 1 rings of m + 1 vertices, vertex
// [i][j] formed when asked. Ring 0 is the pole at +r; column m repeats
// column 0 (up to rounding) so the seam closes without wrapping an index.
// m or n of zero gives NaN vertices and no quad; a negative count gives no
// vertices. A dense mesh costs a few kilobytes, and the same vertex comes
// out bit for bit every time.
class SphereMesh {
public:
    explicit SphereMesh(SphereSize size);

    // Quads per column (n) and per ring (m); none when the count is not positive.
    int32_t Rings() const { return size_.n; }
    int32_t Segments() const { return size_.m; }
    // Vertices per ring and per column: m + 1 and n + 1, or 0.
    int32_t Columns() const { return static_cast<int32_t>(columnX_.size()); }
    int32_t RingCount() const { return static_cast<int32_t>(ringZ_.size()); }

    // Vertex [i][j] in mesh units: (r cos a_j) sin b_i, (r sin a_j) sin b_i,
    // r cos b_i, each product rounded in that grouping.
    Bod Vertex(int32_t i, int32_t j) const {
        return Bod{columnX_[j] * ringSin_[i], columnY_[j] * ringSin_[i], ringZ_[i]};
    }
    // The z of every vertex of ring i.
    double RingZ(int32_t i) const { return ringZ_[i]; }

private:
    SphereSize size_;
    std::vector<double> columnX_;  // r cos a_j
    std::vector<double> columnY_;  // r sin a_j
    std::vector<double> ringSin_;  // sin b_i
    std::vector<double> ringZ_;    // r cos b_i
};

// Polygon corner of a mesh point: x and z are rounded to 32 bits first and
// the offset is then added in 32 bits. Adding the offset to the 64-bit value
// before rounding gives a different corner for about a third of the default
// mesh (394.88889 instead of 394.88885 for vertex [1][0]).
inline PointF ProjectCorner(Bod point) {
    return PointF{static_cast<float>(point.x) + numbers::kCentreXf,
                  static_cast<float>(point.z) + numbers::kCentreYf};
}

}  // namespace velmora
