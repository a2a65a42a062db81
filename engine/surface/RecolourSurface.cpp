/*
 * Forwards each drawing call to the inner surface in the paint colour when one is set, else in its
 * own colour; every clear uses the fixed clear colour.
 */
#include "surface/RecolourSurface.h"

namespace velmora {

// The colour asked for is dropped; clear_ always wins.
void RecolourSurface::Clear(Color) { inner_.Clear(clear_); }

void RecolourSurface::Outline(const Quad& corners, Color pen) { inner_.Outline(corners, Painted(pen)); }

void RecolourSurface::Fill(const Quad& corners, Color color) { inner_.Fill(corners, Painted(color)); }

void RecolourSurface::FillPixel(int32_t x, int32_t y, Color color) { inner_.FillPixel(x, y, Painted(color)); }

void RecolourSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    if (!paint_) {
        inner_.FillPixels(firstX, y, colors);
        return;
    }
    // Reuses run_'s storage, so repeated rows need no new allocation.
    run_.assign(colors.size(), *paint_);
    inner_.FillPixels(firstX, y, run_);
}

}  // namespace velmora
