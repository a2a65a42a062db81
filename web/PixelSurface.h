#pragma once

#include <exception>

#include "surface/Picture.h"
#include "surface/Surface.h"

namespace velmora::web {

// An outline was handed to a surface that cannot draw one.
struct OutlinesNotDrawn : std::exception {
    const char* what() const noexcept override { return "outlines are not drawn here"; }
};

// The browser's surface: a picture-area-sized picture of its own. Pixels
// and filled polygons are drawn by the engine's own rules (PolygonRaster.h),
// as on the desktop. Outlines (the wireframe) are still drawn through the
// desktop's toolkit there, so Outline throws OutlinesNotDrawn instead.
class PixelSurface final : public Surface {
public:
    PixelSurface();

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override;
    // Filled polygons only: a probe of the wireframe ends at its first outline.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override;

    const Picture& Pixels() const { return picture_; }

private:
    Picture picture_;
};

}  // namespace velmora::web
