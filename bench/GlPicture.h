#pragma once

#include <cstdint>
#include <vector>

#include "surface/Color.h"

namespace velmora {

// The picture area as a 624 x 544 RGBA8 framebuffer object, and the memory
// a frame is read back into, top row first. Needs a current context.
class GlPicture {
public:
    // Throws GlUnavailable when the framebuffer is not complete.
    GlPicture();
    ~GlPicture();
    GlPicture(const GlPicture&) = delete;
    GlPicture& operator=(const GlPicture&) = delete;

    void Clear(Color background) const;
    // Waits for the drawing (glFinish) and reads the whole picture back.
    void ReadBack();
    // Pixels of the last read-back picture that are not `background`.
    int64_t Painted(Color background) const;
    // R, G, B, A bytes, row after row from the top.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace velmora
