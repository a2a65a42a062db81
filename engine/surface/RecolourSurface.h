#pragma once

#include <optional>
#include <vector>

#include "surface/Surface.h"

namespace velmora {

// Passes every call on to `inner` in other colours: every clear in `clear`
// and, when `paint` is given, every drawing call in `paint`. A press drawn
// through it with white on black shows exactly where it painted; with no
// paint colour, its own colours on black instead of the background.
class RecolourSurface final : public Surface {
public:
    RecolourSurface(Surface& inner, Color clear, std::optional<Color> paint)
        : inner_(inner), clear_(clear), paint_(paint) {}

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override;
    // A question, not a drawing call: answered by the surface drawn on.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override {
        return inner_.Covers(corners, call, x, y);
    }

private:
    Color Painted(Color color) const { return paint_.value_or(color); }

    Surface& inner_;
    Color clear_;
    std::optional<Color> paint_;
    std::vector<Color> run_;  // a run of pixels in the paint colour, kept between calls
};

}  // namespace velmora
