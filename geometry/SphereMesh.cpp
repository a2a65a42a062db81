#include "geometry/SphereMesh.h"

#include <cmath>

#include "geometry/Numbers.h"

namespace velmora {

Grid BuildVertexGrid(SphereSize size) {
    const double du = numbers::kFullTurn / static_cast<double>(size.m);
    const double dv = numbers::kHalfTurn / static_cast<double>(size.n);
    Grid points = AllocateGrid(int64_t{size.n} + 1, int64_t{size.m} + 1);
    if (points.empty()) {
        return points;
    }
    // Angles are index times step, never accumulated, so every ring and
    // column is rounded the same way whatever the count. The sine and cosine
    // of a column's angle are the same for every ring: taken once per column.
    const std::size_t columns = points.front().size();
    std::vector<double> cosA(columns);
    std::vector<double> sinA(columns);
    for (std::size_t j = 0; j < columns; ++j) {
        const double a = static_cast<double>(j) * du;
        cosA[j] = std::cos(a);
        sinA[j] = std::sin(a);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double b = static_cast<double>(i) * dv;
        const double sinB = std::sin(b);
        const double cosB = std::cos(b);
        GridRow& row = points[i];
        for (std::size_t j = 0; j < columns; ++j) {
            row[j] = Bod{(size.r * cosA[j]) * sinB, (size.r * sinA[j]) * sinB, size.r * cosB};
        }
    }
    return points;
}

}  // namespace velmora
