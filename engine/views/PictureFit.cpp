#include "views/PictureFit.h"

#include <algorithm>
#include <optional>

#include "surface/Color.h"

namespace velmora {

namespace {

constexpr Rgb32 kColourBits = 0x00ffffffu;

PictureFit Whole(PixelArea part, int32_t factor) {
    return PictureFit{part, PixelSize{part.width * factor, part.height * factor}};
}

// The whole picture as large as fits, keeping its shape (rounded down).
PictureFit Filling(PixelSize size, PixelSize space) {
    const PixelArea whole{0, 0, size.width, size.height};
    if (int64_t{space.width} * size.height <= int64_t{space.height} * size.width) {
        const auto height = static_cast<int32_t>(int64_t{size.height} * space.width / size.width);
        return PictureFit{whole, PixelSize{space.width, std::max(height, 1)}};
    }
    const auto width = static_cast<int32_t>(int64_t{size.width} * space.height / size.height);
    return PictureFit{whole, PixelSize{std::max(width, 1), space.height}};
}

// Where a stretch of `keep` pixels of a row (or column) of `length` starts
// so as to hold the painted pixels `from` to `from + count`, as near the
// middle as they allow; none when they do not fit in it.
std::optional<int32_t> KeptFrom(int32_t length, int32_t from, int32_t count, int32_t keep) {
    if (count > keep) {
        return std::nullopt;
    }
    int32_t start = (length - keep) / 2;
    if (count > 0) {
        start = std::max(std::min(start, from), from + count - keep);
    }
    return start;
}

// Twice the picture less rows and columns of background, when what is
// painted fits twice in `space`.
std::optional<PictureFit> CroppedTwice(PixelSize size, PixelArea painted, PixelSize space) {
    const int32_t keepWidth = std::min(size.width, space.width / 2);
    const int32_t keepHeight = std::min(size.height, space.height / 2);
    const std::optional<int32_t> x = KeptFrom(size.width, painted.x, painted.width, keepWidth);
    const std::optional<int32_t> y = KeptFrom(size.height, painted.y, painted.height, keepHeight);
    if (!x || !y) {
        return std::nullopt;
    }
    return Whole(PixelArea{*x, *y, keepWidth, keepHeight}, 2);
}

PictureFit Rule(PixelSize size, PixelArea painted, PixelSize space) {
    if (size.width <= 0 || size.height <= 0 || space.width <= 0 || space.height <= 0) {
        return PictureFit{};
    }
    const int32_t factor = std::min(space.width / size.width, space.height / size.height);
    if (factor >= 2) {
        return Whole(PixelArea{0, 0, size.width, size.height}, factor);
    }
    const bool roomy = int64_t{space.width} * 2 >= int64_t{size.width} * 3 &&
                       int64_t{space.height} * 2 >= int64_t{size.height} * 3;
    if (roomy) {
        if (const std::optional<PictureFit> cropped = CroppedTwice(size, painted, space)) {
            return *cropped;
        }
    }
    return Filling(size, space);
}

// Whether `fit` shows a picture pixel at least as large as `other` does, in
// device pixels to `perDevice` of `other`'s pixels, across and down.
bool AtLeastAsLarge(const PictureFit& fit, const PictureFit& other, PixelSize device, PixelSize perDevice) {
    return int64_t{fit.shown.width} * other.part.width * perDevice.width >=
               int64_t{other.shown.width} * fit.part.width * device.width &&
           int64_t{fit.shown.height} * other.part.height * perDevice.height >=
               int64_t{other.shown.height} * fit.part.height * device.height;
}

}  // namespace

int32_t PictureFit::Factor() const {
    if (part.width <= 0 || part.height <= 0 || shown.width % part.width != 0) {
        return 0;
    }
    const int32_t factor = shown.width / part.width;
    return shown.height == part.height * factor ? factor : 0;
}

int32_t PictureFit::PictureX(int32_t x) const {
    const int64_t scaled = int64_t{x} * part.width;
    return part.x + static_cast<int32_t>(scaled >= 0 ? scaled / shown.width : -((-scaled + shown.width - 1) / shown.width));
}

int32_t PictureFit::PictureY(int32_t y) const {
    const int64_t scaled = int64_t{y} * part.height;
    return part.y +
           static_cast<int32_t>(scaled >= 0 ? scaled / shown.height : -((-scaled + shown.height - 1) / shown.height));
}

PixelArea PaintedBounds(ConstPixelRows picture) {
    const Rgb32 background = ToPixel(kBackground) & kColourBits;
    int32_t left = picture.width;
    int32_t right = -1;
    int32_t top = picture.height;
    int32_t bottom = -1;
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            if ((row[x] & kColourBits) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0) {
        return PixelArea{};
    }
    return PixelArea{left, top, right - left + 1, bottom - top + 1};
}

PictureFit FitPicture(PixelSize size, PixelArea painted, PixelSize space, PixelSize logical) {
    const PictureFit device = Rule(size, painted, space);
    if (logical == space || logical.width <= 0 || logical.height <= 0) {
        return device;
    }
    // As it would be shown with a device pixel to each logical one, made
    // larger by the screen's own factor when that is larger.
    const PictureFit plain = Rule(size, painted, logical);
    if (plain.shown.width == 0 || AtLeastAsLarge(device, plain, space, logical)) {
        return device;
    }
    return PictureFit{plain.part,
                      PixelSize{static_cast<int32_t>(int64_t{plain.shown.width} * space.width / logical.width),
                                static_cast<int32_t>(int64_t{plain.shown.height} * space.height / logical.height)}};
}

PictureFit FitPicture(PixelSize size, PixelArea painted, PixelSize space) {
    return FitPicture(size, painted, space, space);
}

}  // namespace velmora
