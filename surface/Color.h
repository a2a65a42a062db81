#pragma once

#include <cstdint>

namespace velmora {

// An opaque colour with 8-bit channels.
struct Color {
    uint8_t red;
    uint8_t green;
    uint8_t blue;

    friend bool operator==(Color, Color) = default;
};

// The picture area's background: the platform's window colour.
inline constexpr Color kBackground{255, 255, 255};
// The wireframe pen.
inline constexpr Color kWireBlue{0, 0, 255};

}  // namespace velmora
