#include "geometry/SphereMesh.h"

#include <cmath>

#include "geometry/Numbers.h"

namespace velmora {

Grid BuildVertexGrid(SphereSize size) {
    const double du = numbers::kFullTurn / static_cast<double>(size.m);
    const double dv = numbers::kHalfTurn / static_cast<double>(size.n);
    Grid points = AllocateGrid(int64_t{size.n} + 1, int64_t{size.m} + 1);
    // Angles are index times step, never accumulated, so every ring and
    // column is rounded the same way whatever the count.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double b = static_cast<double>(i) * dv;
        GridRow& row = points[i];
        for (std::size_t j = 0; j < row.size(); ++j) {
            const double a = static_cast<double>(j) * du;
            row[j] = Bod{(size.r * std::cos(a)) * std::sin(b),
                         (size.r * std::sin(a)) * std::sin(b),
                         size.r * std::cos(b)};
        }
    }
    return points;
}

}  // namespace velmora
