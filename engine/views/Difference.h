#pragma once

#include <cstdint>

#include "views/PixelRows.h"

namespace velmora {

// What the difference of two pictures found. Only pixels that both presses
// painted are measured: where one press painted and the other left the
// background (the ring along the sphere's outline, where one mode's edge
// lies a pixel beyond the other's), d says only that the sphere ends there.
struct DifferenceCount {
    int64_t differing = 0;     // pixels painted by both where d > 0
    int largest = 0;           // the largest d among those, 0 to 255
    int32_t largestX = -1;     // the first such pixel in row order, in picture
    int32_t largestY = -1;     // pixels; -1 when no pixel painted by both differs
    int64_t paintedByOne = 0;  // pixels painted by one press only
};

// For each pixel, d = the largest over red, green and blue of |a - b|; `out`
// takes min(255, gain * d) in all three channels, wherever the presses
// painted: black where the pictures agree, brighter the more they differ.
// `paintedA` and `paintedB` mark where each press painted (any word but
// black). The five pictures are the same size.
DifferenceCount DifferenceOf(ConstPixelRows a, ConstPixelRows b, ConstPixelRows paintedA, ConstPixelRows paintedB,
                             int gain, PixelRows out);

}  // namespace velmora
