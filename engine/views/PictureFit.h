#pragma once

#include <cstdint>

#include "views/PixelRows.h"
#include "views/ViewPicture.h"

namespace velmora {

// A width and a height, in whatever pixels the caller says.
struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// How a picture is shown in a space of the screen: the part of it shown (the
// whole picture, or the picture less rows and columns of background) and
// the size that part takes on the screen, in device pixels.
struct PictureFit {
    PixelArea part;  // picture pixels
    PixelSize shown;  // device pixels

    // The whole factor each picture pixel is repeated by (n × n device
    // pixels), or 0 when the part is shown by the area filter.
    int32_t Factor() const;
    // The picture pixel under device pixel (x, y) of the shown part, which
    // may lie outside the part for a point outside it.
    int32_t PictureX(int32_t x) const;
    int32_t PictureY(int32_t y) const;

    friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// The rectangle of `picture` holding every pixel that is not the background;
// empty (width 0) when there is none.
PixelArea PaintedBounds(ConstPixelRows picture);

// How a picture of `size`, painted within `painted`, is shown in `space`
// device pixels, which are `logical` pixels of the interface (CSS pixels; a
// screen at 150 % has 1.5 device pixels to each):
// - the largest whole factor ≥ 2 that fits, each picture pixel repeated;
// - failing that, where the space is at least 1.5 times the picture, twice
//   the part left when rows and columns of background are cropped, if the
//   painted rectangle fits;
// - otherwise the whole picture as large as fits, by the area filter
//   (larger or smaller).
// A screen with more device pixels to each logical one never shows the
// picture smaller, in logical pixels, than one with a device pixel to each.
PictureFit FitPicture(PixelSize size, PixelArea painted, PixelSize space, PixelSize logical);

// The same for a space whose device pixels are its logical ones.
PictureFit FitPicture(PixelSize size, PixelArea painted, PixelSize space);

}  // namespace velmora
