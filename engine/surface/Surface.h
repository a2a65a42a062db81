#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "geometry/PointF.h"
#include "surface/Color.h"

namespace velmora {

class ConcurrentDrawing;

// Four polygon corners in picture pixels, in drawing order; corners may repeat.
using Quad = std::array<PointF, 4>;

// The two ways a polygon is drawn.
enum class PolygonCall { Outline, Fill };

// What the renderers draw on. Coordinates are picture pixels, origin at the
// top-left corner of the picture area, y downwards; whatever falls outside
// the area is clipped by the surface.
class Surface {
public:
    virtual ~Surface() = default;

    // The whole area takes the colour; the previous picture is gone.
    virtual void Clear(Color color) = 0;
    // The closed outline through the corners with a 1-pixel pen.
    virtual void Outline(const Quad& corners, Color pen) = 0;
    // The polygon's interior.
    virtual void Fill(const Quad& corners, Color color) = 0;
    // Exactly pixel (x, y).
    virtual void FillPixel(int32_t x, int32_t y, Color color) = 0;
    // Pixels (firstX, y), (firstX + 1, y), ... in that order, each in its own
    // colour: the same as one FillPixel per pixel, in one call.
    virtual void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
        for (const Color& color : colors) {
            FillPixel(firstX++, y, color);
        }
    }
    // Whether Outline or Fill of these corners paints pixel (x, y), as this
    // surface draws polygons; draws nothing. Which pixels a polygon covers
    // is the surface's own choice, so a probe asks here. A surface that keeps
    // no picture covers nothing.
    virtual bool Covers(const Quad& /*corners*/, PolygonCall, int32_t /*x*/, int32_t /*y*/) { return false; }

    // True when only the picture this surface ends with counts, not the
    // calls that made it (no trace, no recording of calls): a renderer may
    // then paint a position once, in the colour its last call would have
    // given it, instead of making every call in order.
    virtual bool KeepsOnlyPicture() const { return false; }

    // Drawing from several threads at once, when this surface allows it
    // now; null for a surface that takes its calls from one thread only
    // (the recording surface, a trace), which then sees every call in order.
    virtual ConcurrentDrawing* Concurrent() { return nullptr; }
};

}  // namespace velmora
