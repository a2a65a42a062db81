#pragma once

#include "surface/Surface.h"

namespace velmora {

class OutputFile;
struct SurfaceCall;

// Writes each call as one trace line and passes it on to `next`, if any.
class TraceSurface final : public Surface {
public:
    TraceSurface(OutputFile& out, Surface* next) : out_(out), next_(next) {}

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    // A question, not a drawing call: passed on, not traced.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override;

private:
    void Write(const SurfaceCall& call);

    OutputFile& out_;
    Surface* next_;
};

}  // namespace velmora
