#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/Bod.h"
#include "geometry/PointF.h"
#include "geometry/SphereMesh.h"
#include "render/Modes.h"
#include "render/PixelRows.h"
#include "surface/Surface.h"

namespace velmora {

// What the overlays draw over a shown picture, in picture pixels. Nothing
// here draws: the window and velmora-render paint these over their copy of
// the picture, never into a press's picture or its trace.

// A straight line.
struct Segment {
    PointF from;
    PointF to;
};

// The outlines of the quads a press of `mode` fills or walks: those that face
// the viewer by that mode's own test (flat: the face normal; gouraud: the unit
// vertex normal at corner [i][j]; phong: the vertex itself), every quad for
// the wireframe, which hides none.
std::vector<Quad> VisibleQuads(Mode mode, SphereSize size);

// The unit normal at every vertex that faces the viewer, as a line from the
// vertex `length` mesh units along the normal, projected as the mesh is (the
// depth y dropped): long at the rim, a dot where it points at the viewer.
std::vector<Segment> NormalLines(SphereSize size, double length);

// The light direction as an arrow from the centre (300, 250), `length` mesh
// units along the unit direction, projected as the mesh is. `behind` when
// the light lies behind the sphere's centre, away from the viewer. None when
// the light position gives no direction (zero, or not a number).
struct Arrow {
    Segment shaft;  // from the centre to the tip
    bool behind;
};
std::optional<Arrow> LightArrow(Bod lightPosition, double length);

struct PixelPosition {
    int32_t x;
    int32_t y;
};

// The position with the largest red + green + blue among those that
// `coverage` marks as painted (any word but black), the first in row order
// among equals; none when nothing is marked.
std::optional<PixelPosition> Brightest(ConstPixelRows picture, ConstPixelRows coverage);

}  // namespace velmora
