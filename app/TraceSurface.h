#pragma once

#include "surface/Surface.h"

class QIODevice;

namespace velmora {

struct SurfaceCall;

// Writes each call as one trace line and passes it on to `next`, if any.
// After a write has failed it writes no more; the device keeps the error.
class TraceSurface final : public Surface {
public:
    TraceSurface(QIODevice& out, Surface* next) : out_(out), next_(next) {}

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;

private:
    void Write(const SurfaceCall& call);

    QIODevice& out_;
    Surface* next_;
    bool failed_ = false;
};

}  // namespace velmora
