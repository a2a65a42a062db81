#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "surface/Color.h"

namespace velmora {

// One pixel in memory: 0xffRRGGBB, an opaque colour. On a little-endian
// machine the bytes are B, G, R, 0xff: what a 32-bit RGB image of the
// window's toolkit holds, so a front end can show the memory without a copy.
using Rgb32 = uint32_t;

constexpr Rgb32 ToPixel(Color color) { return 0xff000000u | color.rgb(); }
constexpr Color ColorOf(Rgb32 pixel) {
    return Color{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)};
}

// Sets `count` pixels from `first` to `pixel`. A pixel whose four bytes are
// the same (the white background) is set as bytes, which the machine's
// memory fill does fastest; in the browser, one instruction for the run.
inline void FillRun(Rgb32* first, std::size_t count, Rgb32 pixel) {
    const auto byte = static_cast<uint8_t>(pixel);
    if (pixel == byte * 0x01010101u) {
        std::memset(first, byte, count * sizeof(Rgb32));
    } else {
        std::fill_n(first, count, pixel);
    }
}

// Pixels that belong to someone else: a whole picture, or a rectangle of a
// larger one (a quadrant of the grid). Row y starts at pixels + y * stride.
struct PictureView {
    Rgb32* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    std::ptrdiff_t stride = 0;  // pixels from one row's start to the next

    Rgb32* Row(int32_t y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
    bool Empty() const { return pixels == nullptr; }
    // The rectangle at (x, y) of this view's pixels, sharing its memory.
    PictureView Part(int32_t x, int32_t y, int32_t partWidth, int32_t partHeight) const {
        return PictureView{Row(y) + x, partWidth, partHeight, stride};
    }
};

// A picture that owns its pixels, rows stored one after another.
class Picture {
public:
    Picture() = default;
    // Throws std::bad_alloc when the memory is not there.
    Picture(int32_t width, int32_t height, Rgb32 fill)
        : width_(width), height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
    // A picture of its own holding what `view` holds.
    explicit Picture(const PictureView& view) : width_(view.width), height_(view.height) {
        pixels_.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
        for (int32_t y = 0; y < view.height; ++y) {
            pixels_.insert(pixels_.end(), view.Row(y), view.Row(y) + view.width);
        }
    }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    Rgb32* Row(int32_t y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
    const Rgb32* Row(int32_t y) const { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
    Rgb32 At(int32_t x, int32_t y) const { return Row(y)[x]; }
    PictureView View() { return PictureView{pixels_.data(), width_, height_, width_}; }
    void FillWith(Rgb32 pixel) { pixels_.assign(pixels_.size(), pixel); }

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Rgb32> pixels_;
};

}  // namespace velmora
