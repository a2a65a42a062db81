#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

// A picture as rows of 0xffRRGGBB words, the layout of an RGB32 image:
// `stride` words from the start of one row to the start of the next, so that
// a part of a larger picture (a quadrant of the grid) is a picture too.
struct ConstPixelRows {
    const uint32_t* data;
    int32_t width;
    int32_t height;
    std::ptrdiff_t stride;

    const uint32_t* Row(int32_t y) const { return data + y * stride; }
};

struct PixelRows {
    uint32_t* data;
    int32_t width;
    int32_t height;
    std::ptrdiff_t stride;

    uint32_t* Row(int32_t y) const { return data + y * stride; }
    operator ConstPixelRows() const { return ConstPixelRows{data, width, height, stride}; }
};

// The channels of a 0xffRRGGBB word.
constexpr int RedOf(uint32_t word) { return static_cast<int>((word >> 16) & 0xffu); }
constexpr int GreenOf(uint32_t word) { return static_cast<int>((word >> 8) & 0xffu); }
constexpr int BlueOf(uint32_t word) { return static_cast<int>(word & 0xffu); }
constexpr uint32_t WordOf(int red, int green, int blue) {
    return 0xff000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
           static_cast<uint32_t>(blue);
}

}  // namespace velmora
