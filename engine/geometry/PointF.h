#pragma once

namespace velmora {

// A polygon corner in picture pixels, held in 32-bit floating point.
struct PointF {
    float x;
    float y;
};

}  // namespace velmora
