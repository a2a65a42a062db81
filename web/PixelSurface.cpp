/*
 * Draws the engine's shapes and pixels into one in-memory picture the size of the picture area,
 * turning each Color into a pixel with ToPixel. Polygons go to the shared raster routines on the
 * picture's view, while single pixels and runs are clipped here, their off-picture parts dropped
 * without notice.
 */
#include "web/PixelSurface.h"

#include <algorithm>

#include "geometry/Numbers.h"
#include "surface/PolygonRaster.h"

namespace velmora::web {

// The picture starts filled with kBackground, before any Clear.
PixelSurface::PixelSurface() : picture_(numbers::kPictureWidth, numbers::kPictureHeight, ToPixel(kBackground)) {}

void PixelSurface::Clear(Color color) { picture_.FillWith(ToPixel(color)); }

void PixelSurface::Outline(const Quad& corners, Color pen) { OutlinePolygon(corners, ToPixel(pen), picture_.View()); }

void PixelSurface::Fill(const Quad& corners, Color color) { FillPolygon(corners, ToPixel(color), picture_.View()); }

// Answers with the same rule the matching call paints with: Fill's rule for Fill, otherwise
// Outline's.
bool PixelSurface::Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) {
    return call == PolygonCall::Fill ? FillPaints(corners, x, y) : OutlinePaints(corners, x, y);
}

void PixelSurface::FillPixel(int32_t x, int32_t y, Color color) {
    if (x >= 0 && y >= 0 && x < picture_.Width() && y < picture_.Height()) {
        picture_.Row(y)[x] = ToPixel(color);
    }
}

void PixelSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    if (y < 0 || y >= picture_.Height() || colors.empty()) {
        return;
    }
    // Clipped to the row in 64 bits, so that no end can overflow.
    const int64_t first = std::max<int64_t>(firstX, 0);
    // Worked example: firstX -3 with 5 colours gives first 0 and end 2, so x 0 takes colors[3] and
    // x 1 takes colors[4].
    const int64_t end = std::min<int64_t>(int64_t{firstX} + static_cast<int64_t>(colors.size()), picture_.Width());
    Rgb32* row = picture_.Row(y);
    for (int64_t x = first; x < end; ++x) {
        row[x] = ToPixel(colors[static_cast<std::size_t>(x - firstX)]);
    }
}

}  // namespace velmora::web
