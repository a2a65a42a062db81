#pragma once

#include <cstdint>
#include <exception>

namespace velmora {

// Where a colour was asked for: a pixel of the picture area, or a quad of
// the mesh (ring, segment).
struct DrawSite {
    enum class Kind { Unknown, Pixel, MeshQuad };
    Kind kind = Kind::Unknown;
    int32_t a = 0;  // picture x, or ring
    int32_t b = 0;  // picture y, or segment
};

// The lighting gave a channel that no 8-bit colour holds: 255 times the
// intensity is NaN, or truncates outside 0..255.
class ColorError : public std::exception {
public:
    enum class Channel { Red, Green, Blue };

    ColorError(Channel channel, double value, DrawSite site)
        : channel_(channel), value_(value), site_(site) {}

    Channel channel() const { return channel_; }
    // 255 times the channel's intensity.
    double value() const { return value_; }
    DrawSite site() const { return site_; }

    const char* what() const noexcept override { return "colour out of range"; }

private:
    Channel channel_;
    double value_;
    DrawSite site_;
};

}  // namespace velmora
