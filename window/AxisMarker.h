#pragma once

#include <QRect>

class QPainter;

namespace velmora {

// Where the axis marker stands, in picture pixels: the bottom-left corner,
// which the default sphere leaves empty.
inline constexpr QRect kAxisMarkerArea(4, 480, 60, 60);

// Tells which way the mesh's axes point: x to the right, z down the
// picture, y out of the screen toward the viewer (a circled dot). Drawn
// over the shown picture, never into a press's picture.
void DrawAxisMarker(QPainter& painter);

}  // namespace velmora
