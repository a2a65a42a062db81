#pragma once

#include <cstdint>

#include "render/PixelRows.h"

namespace velmora {

// What the difference of two pictures found.
struct DifferenceCount {
    int64_t differing = 0;  // pixels where d > 0
    int largest = 0;        // the largest d, 0 to 255
};

// For each pixel, d = the largest over red, green and blue of |a - b|; `out`
// takes min(255, gain * d) in all three channels: black where the pictures
// agree, brighter the more they differ. The three pictures are the same size.
DifferenceCount DifferenceOf(ConstPixelRows a, ConstPixelRows b, int gain, PixelRows out);

}  // namespace velmora
