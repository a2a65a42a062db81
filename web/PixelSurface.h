#pragma once

#include <exception>

#include "surface/Picture.h"
#include "surface/Surface.h"

namespace velmora::web {

// A polygon was handed to a surface that cannot draw one.
struct PolygonsNotDrawn : std::exception {
    const char* what() const noexcept override { return "polygons are not drawn here"; }
};

// The browser's surface: a picture-area-sized picture of its own, written
// pixel by pixel. The engine's image surface draws polygons through the
// desktop's toolkit for now, so Fill and Outline (flat shading and the
// wireframe) throw PolygonsNotDrawn instead of drawing; the smooth modes
// draw only pixels and come out whole.
class PixelSurface final : public Surface {
public:
    PixelSurface();

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override;

    const Picture& Pixels() const { return picture_; }

private:
    Picture picture_;
};

}  // namespace velmora::web
