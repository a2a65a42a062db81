#pragma once

#include "surface/Picture.h"
#include "surface/Surface.h"

namespace velmora::web {

// The browser's surface: a picture-area-sized picture of its own, drawn on
// one thread. Pixels, outlines and filled polygons are drawn by the engine's
// own rules (PolygonRaster.h), as on the desktop.
class PixelSurface final : public Surface {
public:
    PixelSurface();

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override;
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override;

    const Picture& Pixels() const { return picture_; }

private:
    Picture picture_;
};

}  // namespace velmora::web
