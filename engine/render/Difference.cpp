#include "render/Difference.h"

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

int Distance(uint32_t a, uint32_t b) {
    const int red = std::abs(RedOf(a) - RedOf(b));
    const int green = std::abs(GreenOf(a) - GreenOf(b));
    const int blue = std::abs(BlueOf(a) - BlueOf(b));
    return std::max(red, std::max(green, blue));
}

}  // namespace

DifferenceCount DifferenceOf(ConstPixelRows a, ConstPixelRows b, int gain, PixelRows out) {
    DifferenceCount count;
    for (int32_t y = 0; y < out.height; ++y) {
        const uint32_t* rowA = a.Row(y);
        const uint32_t* rowB = b.Row(y);
        uint32_t* rowOut = out.Row(y);
        // Plain arithmetic with no early exit, which the compiler runs
        // several pixels at a time; a row's count fits 32 bits, which keeps
        // the vector lanes as narrow as the pixels.
        int32_t differing = 0;
        int largest = 0;
        for (int32_t x = 0; x < out.width; ++x) {
            const int d = Distance(rowA[x], rowB[x]);
            const int grey = std::min(255, gain * d);
            rowOut[x] = WordOf(grey, grey, grey);
            differing += d != 0 ? 1 : 0;
            largest = std::max(largest, d);
        }
        count.differing += differing;
        count.largest = std::max(count.largest, largest);
    }
    return count;
}

}  // namespace velmora
