#include "views/Difference.h"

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

// 1 where the coverage word marks a painted pixel, else 0.
int Painted(uint32_t coverage) { return (coverage & 0xffffffu) != 0 ? 1 : 0; }

// The first column of the row painted by both with difference d.
int32_t ColumnOf(const uint32_t* rowA, const uint32_t* rowB, const uint32_t* paintedA, const uint32_t* paintedB,
                 int32_t width, int d) {
    for (int32_t x = 0; x < width; ++x) {
        if ((Painted(paintedA[x]) & Painted(paintedB[x])) != 0 && Distance(rowA[x], rowB[x]) == d) {
            return x;
        }
    }
    return -1;
}

}  // namespace

DifferenceCount DifferenceOf(ConstPixelRows a, ConstPixelRows b, ConstPixelRows paintedA, ConstPixelRows paintedB,
                             int gain, PixelRows out) {
    DifferenceCount count;
    for (int32_t y = 0; y < out.height; ++y) {
        const uint32_t* rowA = a.Row(y);
        const uint32_t* rowB = b.Row(y);
        const uint32_t* inA = paintedA.Row(y);
        const uint32_t* inB = paintedB.Row(y);
        uint32_t* rowOut = out.Row(y);
        // Plain arithmetic with no early exit, which the compiler runs
        // several pixels at a time; a row's counts fit 32 bits, which keeps
        // the vector lanes as narrow as the pixels.
        int32_t differing = 0;
        int32_t byOne = 0;
        int largest = 0;
        for (int32_t x = 0; x < out.width; ++x) {
            const int d = Distance(rowA[x], rowB[x]);
            const int grey = std::min(255, gain * d);
            rowOut[x] = WordOf(grey, grey, grey);
            const int both = Painted(inA[x]) & Painted(inB[x]);
            byOne += Painted(inA[x]) ^ Painted(inB[x]);
            const int measured = both * d;
            differing += measured != 0 ? 1 : 0;
            largest = std::max(largest, measured);
        }
        count.differing += differing;
        count.paintedByOne += byOne;
        // Only a row that raises the largest is walked again for its place.
        if (largest > count.largest) {
            count.largest = largest;
            count.largestX = ColumnOf(rowA, rowB, inA, inB, out.width, largest);
            count.largestY = y;
        }
    }
    return count;
}

}  // namespace velmora
