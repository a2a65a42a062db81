#pragma once

#include <cstdint>

namespace velmora {

// An opaque colour with 8-bit red, green and blue channels, held packed as
// 0xRRGGBB so that a row of colours moves through the picture as plain
// 32-bit words.
class Color {
public:
    Color() = default;
    constexpr Color(uint8_t red, uint8_t green, uint8_t blue)
        : rgb_(static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue) {}

    constexpr uint8_t red() const { return static_cast<uint8_t>(rgb_ >> 16); }
    constexpr uint8_t green() const { return static_cast<uint8_t>(rgb_ >> 8); }
    constexpr uint8_t blue() const { return static_cast<uint8_t>(rgb_); }
    // 0xRRGGBB.
    constexpr uint32_t rgb() const { return rgb_; }

    friend constexpr bool operator==(Color, Color) = default;

private:
    uint32_t rgb_;  // left unset by default, so rows of colours cost nothing to declare
};

// The picture area's background: the platform's window colour.
inline constexpr Color kBackground{255, 255, 255};
// The wireframe pen.
inline constexpr Color kWireBlue{0, 0, 255};

}  // namespace velmora
