#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/Numbers.h"
#include "surface/Surface.h"

namespace velmora {

// How far outside a polygon's corners its pixels can reach, in picture
// pixels: half the 1-pixel pen, plus the rounding of a corner to its pixel,
// with room to spare.
inline constexpr float kPolygonReach = 2.0f;

// Whether any pixel of the polygon (or of its outline) can land in the
// picture area. A polygon with an infinite or NaN corner paints nothing; a
// rasteriser still takes about a microsecond over each, and a huge sphere
// hands over millions of them. A surface draws only polygons that pass.
inline bool PolygonMayTouchPicture(const Quad& corners) {
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const PointF& corner : corners) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            return false;
        }
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return right >= -kPolygonReach && left <= static_cast<float>(numbers::kPictureWidth) + kPolygonReach &&
           bottom >= -kPolygonReach && top <= static_cast<float>(numbers::kPictureHeight) + kPolygonReach;
}

}  // namespace velmora
