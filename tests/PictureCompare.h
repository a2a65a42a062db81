#pragma once

#include <ostream>
#include <string>

#include "surface/Picture.h"

namespace velmora {

// The first pixel that differs, in words; empty when none does.
inline std::string FirstDifference(const Picture& expected, const Picture& actual) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return "size " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height()) + ", expected " +
               std::to_string(expected.Width()) + " x " + std::to_string(expected.Height());
    }
    for (int32_t y = 0; y < expected.Height(); ++y) {
        for (int32_t x = 0; x < expected.Width(); ++x) {
            if (expected.At(x, y) != actual.At(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
                       std::to_string(expected.At(x, y)) + ", got " + std::to_string(actual.At(x, y));
            }
        }
    }
    return {};
}

// The part of `picture` at (x, y), as a picture of its own.
inline Picture PartOf(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height) {
    return Picture(picture.View().Part(x, y, width, height));
}

// GoogleTest prints a picture that differs by its size, not its bytes.
inline void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.Width() << " x " << picture.Height() << " picture";
}

}  // namespace velmora
