/*
 * Forms a quad's face normal from two edges that meet at corner [i+1][j]. The first edge runs from
 * [i][j], and the second runs along the next ring, or along the diagonal on the last ring. The
 * cross product of the two is then made unit.
 */
#include "modes/FaceNormals.h"

#include "lighting/Illumination.h"

namespace velmora {

namespace {

Bod Difference(Bod a, Bod b) { return Bod{a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

Bod FaceCross(const SphereMesh& mesh, int32_t i, int32_t j) {
    const Bod e1 = Difference(mesh.Vertex(i + 1, j), mesh.Vertex(i, j));
    const Bod e2 = i == mesh.Rings() - 1 ? Difference(mesh.Vertex(i, j + 1), mesh.Vertex(i + 1, j))
                                         : Difference(mesh.Vertex(i + 1, j + 1), mesh.Vertex(i + 1, j));
    return Cross(e1, e2);
}

Bod FaceNormal(const SphereMesh& mesh, int32_t i, int32_t j) { return Unit(FaceCross(mesh, i, j)); }

}  // namespace velmora
