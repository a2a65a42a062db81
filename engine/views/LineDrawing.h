#pragma once

#include "geometry/PointF.h"
#include "surface/Color.h"
#include "surface/Picture.h"

namespace velmora {

// How a line is drawn: its width in pixels (1 or 2) and, when dashed, the
// pixels drawn and left out in turn along it.
struct Pen {
    Color color;
    int width = 1;
    int dash = 0;  // 0: solid
    int gap = 0;
};

// The straight line between two points in picture pixels, a pixel (x, y)
// for the square [x, x + 1) x [y, y + 1): one pixel a step along its longer
// axis, the part outside `picture` cut off before the walk, so that a line
// reaching far outside costs no more than one across the picture. A line
// with an end that is not finite draws nothing.
void DrawLine(PictureView picture, PointF from, PointF to, const Pen& pen);

// A circle of `radius` pixels around `centre`, its outline only.
void DrawCircle(PictureView picture, PointF centre, float radius, const Pen& pen);

// A disc of `radius` pixels around `centre`, filled.
void FillDisc(PictureView picture, PointF centre, float radius, Color color);

}  // namespace velmora
