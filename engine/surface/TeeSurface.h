#pragma once

#include "surface/Surface.h"

namespace velmora {

// Passes every call on to two surfaces, first to `first`, then to `second`:
// one press drawn twice at once.
class TeeSurface final : public Surface {
public:
    TeeSurface(Surface& first, Surface& second) : first_(first), second_(second) {}

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override;
    // A question, not a drawing call: answered by the first surface.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override {
        return first_.Covers(corners, call, x, y);
    }

private:
    Surface& first_;
    Surface& second_;
};

}  // namespace velmora
