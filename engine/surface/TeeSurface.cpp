/*
 * Sends each drawing call, with the same arguments, to the first surface and then to the second;
 * the tee owns neither surface.
 */
#include "surface/TeeSurface.h"

namespace velmora {

void TeeSurface::Clear(Color color) {
    first_.Clear(color);
    second_.Clear(color);
}

void TeeSurface::Outline(const Quad& corners, Color pen) {
    first_.Outline(corners, pen);
    second_.Outline(corners, pen);
}

void TeeSurface::Fill(const Quad& corners, Color color) {
    first_.Fill(corners, color);
    second_.Fill(corners, color);
}

void TeeSurface::FillPixel(int32_t x, int32_t y, Color color) {
    first_.FillPixel(x, y, color);
    second_.FillPixel(x, y, color);
}

// Both calls read the same span, so its colours must stay unchanged until the second surface has
// drawn them.
void TeeSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    first_.FillPixels(firstX, y, colors);
    second_.FillPixels(firstX, y, colors);
}

}  // namespace velmora
