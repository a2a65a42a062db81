#pragma once

#include <cstdint>
#include <vector>

#include "geometry/SphereMesh.h"

namespace velmora {

// The sphere as a program hands it to OpenGL, built from the same mesh the
// presses draw. Vertex [i][j] is vertex number i * (m + 1) + j.
struct GlMeshData {
    std::vector<float> positions;    // x, y, z of every vertex, mesh units
    std::vector<float> faceNormals;  // x, y, z: the unit face normal of quad (i, j) on vertex [i][j]; zero on
                                     // ring n and column m, which begin no quad
    std::vector<uint32_t> triangles; // two per quad, each ending on corner [i][j]
    std::vector<uint32_t> outlines;  // the quad's four sides as lines, in the wireframe's corner order
};

GlMeshData BuildMeshData(const SphereMesh& mesh);

// The mesh's buffers, uploaded once, as a program keeps them; the context
// that made them must be current while they live.
class GlSphere {
public:
    explicit GlSphere(const GlMeshData& data);
    ~GlSphere();
    GlSphere(const GlSphere&) = delete;
    GlSphere& operator=(const GlSphere&) = delete;

    // The quads as triangles, back faces culled: positions at attribute 0,
    // face normals at attribute 1.
    void DrawTriangles() const;
    // The quads' outlines as lines, positions at attribute 0.
    void DrawOutlines() const;

private:
    unsigned buffers_[4] = {};  // positions, face normals, triangles, outlines
    unsigned triangleArray_ = 0;
    unsigned outlineArray_ = 0;
    int32_t triangleIndices_;
    int32_t outlineIndices_;
};

}  // namespace velmora
