/*
 * Computes overlay geometry in picture pixels: the outlines of visible quads, the vertex normals
 * as lines, the light arrow and the brightest painted pixel. Each function builds its own
 * SphereMesh from the size and projects points with ProjectCorner. The facing tests use the view
 * that Directions gives the presses, so an overlay keeps exactly the quads and vertices a press
 * draws.
 */
#include "render/Overlays.h"

#include <cmath>

#include "render/FaceNormals.h"
#include "render/Illumination.h"
#include "render/QuadCorners.h"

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
    // The vertex itself, not made unit: its dot with the view has the same sign as the unit
    // normal's.
    default:
        return mesh.Vertex(i, j);
    }
}

Bod Along(Bod from, Bod direction, double length) {
    return Bod{from.x + length * direction.x, from.y + length * direction.y, from.z + length * direction.z};
}

}  // namespace

std::vector<Quad> VisibleQuads(Mode mode, SphereSize size) {
    const SphereMesh mesh(size);
    // The view does not depend on the light or colours, so default parameters give the presses'
    // view.
    const Bod view = Directions(ShadingParameters{}).view;
    std::vector<Quad> quads;
    for (int32_t i = 0; i < mesh.Rings(); ++i) {
        for (int32_t j = 0; j < mesh.Segments(); ++j) {
            // An ordered >= drops NaN normals, as the presses skip them.
            if (mode == Mode::Wireframe || Dot(TestedNormal(mode, mesh, i, j), view) >= 0) {
                quads.push_back(QuadCorners(mesh, i, j));
            }
        }
    }
    return quads;
}

std::vector<Segment> NormalLines(SphereSize size, double length) {
    const SphereMesh mesh(size);
    std::vector<Segment> lines;
    for (int32_t i = 0; i < mesh.RingCount(); ++i) {
        for (int32_t j = 0; j < mesh.Columns(); ++j) {
            const Bod vertex = mesh.Vertex(i, j);
            const Bod normal = Unit(vertex);
            // The view runs along +y, so y >= 0 faces the viewer; a y of 0 at the rim is kept.
            if (normal.y >= 0) {
                lines.push_back(Segment{ProjectCorner(vertex), ProjectCorner(Along(vertex, normal, length))});
            }
        }
    }
    return lines;
}

std::optional<Arrow> LightArrow(Bod lightPosition, double length) {
    const Bod light = Unit(lightPosition);
    // A zero or non-finite position leaves non-finite members after Unit, and then there is no
    // arrow.
    if (!std::isfinite(light.x) || !std::isfinite(light.y) || !std::isfinite(light.z)) {
        return std::nullopt;
    }
    const Bod centre{0, 0, 0};
    return Arrow{Segment{ProjectCorner(centre), ProjectCorner(Along(centre, light, length))}, light.y < 0};
}

std::optional<PixelPosition> Brightest(ConstPixelRows picture, ConstPixelRows coverage) {
    constexpr uint32_t kBlack = WordOf(0, 0, 0);
    std::optional<PixelPosition> brightest;
    int best = -1;
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.Row(y);
        const uint32_t* painted = coverage.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            const int sum = RedOf(row[x]) + GreenOf(row[x]) + BlueOf(row[x]);
            // The top byte is set to all ones before comparing with kBlack. The strict > keeps the
            // first pixel in row order among equal sums, and best starting at -1 lets a painted
            // pixel with sum 0 still be found.
            if ((painted[x] | 0xff000000u) != kBlack && sum > best) {
                best = sum;
                brightest = PixelPosition{x, y};
            }
        }
    }
    return brightest;
}

}  // namespace velmora
