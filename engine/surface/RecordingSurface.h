#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "surface/Surface.h"

namespace velmora {

// One call made on a surface.
struct SurfaceCall {
    enum class Kind { Clear, Outline, Fill, Pixel };
    Kind kind;
    Color color;
    Quad corners;  // Outline and Fill only
    int32_t x;     // Pixel only
    int32_t y;     // Pixel only
};

// Keeps every call in order; draws nothing.
class RecordingSurface final : public Surface {
public:
    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;

    const std::vector<SurfaceCall>& Calls() const { return calls_; }

private:
    std::vector<SurfaceCall> calls_;
};

// One line of the drawing trace:
//   clear R G B | outline R G B X0 Y0 .. X3 Y3 | fill R G B X0 Y0 .. X3 Y3 | pixel R G B X Y
// Corners are printed in the shortest form that reads back to the same float.
std::string TraceLine(const SurfaceCall& call);

}  // namespace velmora
