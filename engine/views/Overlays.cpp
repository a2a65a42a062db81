/*
 * Turns a sphere size into overlay geometry in picture pixels: quad outlines that pass each mode's
 * facing test, vertex normal lines and a light arrow, all projected by ProjectCorner; it also
 * finds the brightest painted pixel of a picture. VisibleQuads and NormalLines thin the mesh by
 * the same OverlayStep. Every loop polls the stop flag once per ring or row and returns what it
 * has gathered so far.
 */
#include "views/Overlays.h"

#include <algorithm>
#include <cmath>

#include "modes/FaceNormals.h"
#include "lighting/Illumination.h"
#include "modes/QuadCorners.h"

namespace velmora {

namespace {

// The normal whose facing the mode's press tests for quad (i, j): the same
// value, so that NaN and a y of either zero go the same way.
Bod TestedNormal(Mode mode, const SphereMesh& mesh, int32_t i, int32_t j) {
    switch (mode) {
    case Mode::Flat:
        return FaceNormal(mesh, i, j);
    case Mode::Gouraud:
        return Unit(mesh.Vertex(i, j));
    default:
        return mesh.Vertex(i, j);
    }
}

Bod Along(Bod from, Bod direction, double length) {
    return Bod{from.x + length * direction.x, from.y + length * direction.y, from.z + length * direction.z};
}

// A null stop never stops. The flag is polled only once per outer step, so a ring or row that has
// started always finishes.
bool Stopped(const PressControl* stop) { return stop != nullptr && stop->cancelled.load(std::memory_order_relaxed); }

// The corners of the block of quads from (i, j), `rings` high and `segments`
// wide, cut at the mesh's last ring and segment.
Quad BlockCorners(const SphereMesh& mesh, int32_t i, int32_t j, int32_t rings, int32_t segments) {
    // Clamped so the last block ends at the mesh's edge: 200 rings with a step of 4 give i = 196
    // and last = 200. The corners run round the block, so DrawMesh, by joining each corner to the
    // next, closes its outline.
    const int32_t last = std::min(i + rings, mesh.Rings());
    const int32_t end = std::min(j + segments, mesh.Segments());
    return Quad{ProjectCorner(mesh.Vertex(i, j)), ProjectCorner(mesh.Vertex(i, end)),
                ProjectCorner(mesh.Vertex(last, end)), ProjectCorner(mesh.Vertex(last, j))};
}

}  // namespace

// The ceiling of count / 64, at least 1: 64 gives 1, 65 gives 2, 200 gives 4, and 0 gives 1.
int32_t OverlayStep(int32_t count) { return std::max<int32_t>(1, (count + kMostOverlayLines - 1) / kMostOverlayLines); }

std::vector<Quad> VisibleQuads(Mode mode, SphereSize size, const PressControl* stop) {
    const SphereMesh mesh(size);
    const Bod view = Directions(ShadingParameters{}).view;
    const int32_t down = OverlayStep(mesh.Rings());
    const int32_t across = OverlayStep(mesh.Segments());
    std::vector<Quad> quads;
    for (int32_t i = 0; i < mesh.Rings() && !Stopped(stop); i += down) {
        for (int32_t j = 0; j < mesh.Segments(); j += across) {
            // A block is kept by its first quad alone. That quad faces the viewer when the dot
            // product with the default view direction is not negative.
            if (mode == Mode::Wireframe || Dot(TestedNormal(mode, mesh, i, j), view) >= 0) {
                quads.push_back(BlockCorners(mesh, i, j, down, across));
            }
        }
    }
    return quads;
}

std::vector<Segment> NormalLines(SphereSize size, double length, const PressControl* stop) {
    const SphereMesh mesh(size);
    const int32_t down = OverlayStep(mesh.Rings());
    const int32_t across = OverlayStep(mesh.Segments());
    std::vector<Segment> lines;
    for (int32_t i = 0; i < mesh.RingCount() && !Stopped(stop); i += down) {
        for (int32_t j = 0; j < mesh.Columns(); j += across) {
            const Bod vertex = mesh.Vertex(i, j);
            const Bod normal = Unit(vertex);
            if (normal.y >= 0) {
                lines.push_back(Segment{ProjectCorner(vertex), ProjectCorner(Along(vertex, normal, length))});
            }
        }
    }
    return lines;
}

std::optional<Arrow> LightArrow(Bod lightPosition, double length) {
    const Bod light = Unit(lightPosition);
    if (!std::isfinite(light.x) || !std::isfinite(light.y) || !std::isfinite(light.z)) {
        return std::nullopt;
    }
    const Bod centre{0, 0, 0};
    return Arrow{Segment{ProjectCorner(centre), ProjectCorner(Along(centre, light, length))}, light.y < 0};
}

std::optional<PixelPosition> Brightest(ConstPixelRows picture, ConstPixelRows coverage, const PressControl* stop) {
    constexpr uint32_t kBlack = WordOf(0, 0, 0);
    std::optional<PixelPosition> brightest;
    // Lower than any sum, so the first painted pixel always wins; the strict > then keeps the
    // earliest in row order among equal sums.
    int best = -1;
    for (int32_t y = 0; y < picture.height && !Stopped(stop); ++y) {
        const uint32_t* row = picture.Row(y);
        const uint32_t* painted = coverage.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            const int sum = RedOf(row[x]) + GreenOf(row[x]) + BlueOf(row[x]);
            // The top byte is forced on, so coverage alpha is ignored and any nonzero colour
            // channel marks a pixel as painted.
            if ((painted[x] | 0xff000000u) != kBlack && sum > best) {
                best = sum;
                brightest = PixelPosition{x, y};
            }
        }
    }
    return brightest;
}

}  // namespace velmora
