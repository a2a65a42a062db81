/*
 * Turns a SphereMesh into flat arrays and keeps them in GL buffers. BuildMeshData writes a
 * position and a face normal for every vertex, two triangles per quad and four line segments per
 * quad. GlSphere uploads these into four buffers and builds two vertex arrays: triangles with
 * positions and normals, and outlines with positions alone. Each draw binds its array and sets
 * culling itself.
 */
#include "bench/GlSphere.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "modes/FaceNormals.h"

namespace velmora {

namespace {

// Narrows each double coordinate to float, three floats per vertex.
void Append(std::vector<float>& to, Bod b) {
    to.push_back(static_cast<float>(b.x));
    to.push_back(static_cast<float>(b.y));
    to.push_back(static_cast<float>(b.z));
}

// Binding the element-array target writes into whichever vertex array is bound, so the caller's
// binding order matters.
template <typename T>
void Upload(GLenum target, unsigned buffer, const std::vector<T>& values) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(T)), values.data(), GL_STATIC_DRAW);
}

}  // namespace

GlMeshData BuildMeshData(const SphereMesh& mesh) {
    GlMeshData data;
    const int32_t rings = mesh.RingCount();
    const int32_t columns = mesh.Columns();
    // Row-major numbering: with 5 columns, vertex(2, 3) is 2 * 5 + 3 = 13.
    const auto vertex = [columns](int32_t i, int32_t j) { return static_cast<uint32_t>(i * columns + j); };
    for (int32_t i = 0; i < rings; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            Append(data.positions, mesh.Vertex(i, j));
            // Vertices that begin no quad get a zero vector, which keeps faceNormals as long as
            // positions so attribute 1 lines up with attribute 0.
            const bool beginsQuad = i < mesh.Rings() && j < mesh.Segments();
            Append(data.faceNormals, beginsQuad ? FaceNormal(mesh, i, j) : Bod{0, 0, 0});
        }
    }
    for (int32_t i = 0; i < mesh.Rings(); ++i) {
        for (int32_t j = 0; j < mesh.Segments(); ++j) {
            const uint32_t corners[4] = {vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j)};
            // Both triangles wind as the corners do and end on corner [i][j]:
            // the last vertex gives a flat-shaded triangle its colour, so the
            // quad's face normal rides on a vertex of its own.
            data.triangles.insert(data.triangles.end(),
                                  {corners[1], corners[2], corners[0], corners[2], corners[3], corners[0]});
            // Each quad emits its own four sides, so a side shared with a neighbour is drawn
            // twice.
            data.outlines.insert(data.outlines.end(), {corners[0], corners[1], corners[1], corners[2], corners[2],
                                                       corners[3], corners[3], corners[0]});
        }
    }
    return data;
}

// The counts are kept as int32_t for the count argument of glDrawElements.
GlSphere::GlSphere(const GlMeshData& data)
    : triangleIndices_(static_cast<int32_t>(data.triangles.size())),
      outlineIndices_(static_cast<int32_t>(data.outlines.size())) {
    glGenBuffers(4, buffers_);
    glGenVertexArrays(1, &triangleArray_);
    glGenVertexArrays(1, &outlineArray_);
    Upload(GL_ARRAY_BUFFER, buffers_[0], data.positions);
    Upload(GL_ARRAY_BUFFER, buffers_[1], data.faceNormals);

    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the call, so each
    // attribute binds its own buffer first: attribute 0 reads positions and attribute 1 reads face
    // normals.
    glBindVertexArray(triangleArray_);
    for (GLuint attribute : {0u, 1u}) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[attribute]);
        glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(attribute);
    }
    // Uploaded while triangleArray_ is bound, so this buffer becomes that array's element buffer.
    Upload(GL_ELEMENT_ARRAY_BUFFER, buffers_[2], data.triangles);

    glBindVertexArray(outlineArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    Upload(GL_ELEMENT_ARRAY_BUFFER, buffers_[3], data.outlines);
    // Unbinding keeps later element-buffer binds from changing outlineArray_.
    glBindVertexArray(0);
}

GlSphere::~GlSphere() {
    glDeleteVertexArrays(1, &outlineArray_);
    glDeleteVertexArrays(1, &triangleArray_);
    glDeleteBuffers(4, buffers_);
}

void GlSphere::DrawTriangles() const {
    // Culling is GL state that persists between draws, so each draw sets it: on for triangles, off
    // for outlines.
    glEnable(GL_CULL_FACE);
    glBindVertexArray(triangleArray_);
    // The vertex array is left bound after the draw.
    glDrawElements(GL_TRIANGLES, triangleIndices_, GL_UNSIGNED_INT, nullptr);
}

void GlSphere::DrawOutlines() const {
    glDisable(GL_CULL_FACE);
    glBindVertexArray(outlineArray_);
    glDrawElements(GL_LINES, outlineIndices_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace velmora
