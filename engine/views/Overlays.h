#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/Bod.h"
#include "geometry/PointF.h"
#include "geometry/SphereMesh.h"
#include "modes/Modes.h"
#include "views/PixelRows.h"
#include "press/Press.h"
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

// Each overlay stops where it is, and gives what it has, once `stop` is set:
// a newer press, or a closed window, waits for none.

// An overlay outlines at most this many rings and as many segments: a denser
// mesh's quads would fill the sphere with lines no one can tell apart.
inline constexpr int32_t kMostOverlayLines = 64;

// Every how many rings (of `count`) or segments an overlay draws: 1 up to
// kMostOverlayLines, more for a denser mesh.
int32_t OverlayStep(int32_t count);

// The outlines of the quads a press of `mode` fills or walks: those that face
// the viewer by that mode's own test (flat: the face normal; gouraud: the unit
// vertex normal at corner [i][j]; phong: the vertex itself), every quad for
// the wireframe, which hides none. On a dense mesh, the outlines of blocks
// of OverlayStep quads each way, judged by the block's first quad.
std::vector<Quad> VisibleQuads(Mode mode, SphereSize size, const PressControl* stop = nullptr);

// The unit normal at every vertex that faces the viewer, as a line from the
// vertex `length` mesh units along the normal, projected as the mesh is (the
// depth y dropped): long at the rim, a dot where it points at the viewer. On
// a dense mesh, at the corners of the blocks VisibleQuads outlines.
std::vector<Segment> NormalLines(SphereSize size, double length, const PressControl* stop = nullptr);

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
std::optional<PixelPosition> Brightest(ConstPixelRows picture, ConstPixelRows coverage,
                                       const PressControl* stop = nullptr);

}  // namespace velmora
