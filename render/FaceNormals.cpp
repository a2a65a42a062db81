/*
 * Computes one unit normal per quad as the cross product of two edge vectors taken from that
 * quad's corners in the vertex grid.
 */
#include "render/FaceNormals.h"

#include "render/Illumination.h"

namespace velmora {

namespace {

Bod Difference(Bod a, Bod b) { return Bod{a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

Grid FaceNormals(const Grid& points, SphereSize size) {
    // One normal per quad, n rows of m, but the loops read points up to [n][m], so the grid must
    // hold n + 1 rings of m + 1.
    Grid normals = AllocateGrid(size.n, size.m);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            const Bod e1 = Difference(points[i + 1][j], points[i][j]);
            const Bod e2 = i == size.n - 1 ? Difference(points[i][j + 1], points[i + 1][j])
                                           : Difference(points[i + 1][j + 1], points[i + 1][j]);
            normals[i][j] = Unit(Cross(e1, e2));
        }
    }
    return normals;
}

}  // namespace velmora
