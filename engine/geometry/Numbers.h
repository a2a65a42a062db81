#pragma once

#include <cstdint>

// The fixed numbers of Velmora, named once.
namespace velmora::numbers {

// Mesh angles: the full turn and the half turn as the decimals 6.2831854 and
// 3.1415927, not 2*pi and pi. They overshoot slightly, which is why the last
// ring and the seam column land where they do.
inline constexpr double kFullTurn = 6.2831854;
inline constexpr double kHalfTurn = 3.1415927;

// Picture area, in picture pixels.
inline constexpr int32_t kPictureWidth = 624;
inline constexpr int32_t kPictureHeight = 544;

// A mesh point (x, y, z) lands at picture position (x + 300, z + 250). The
// centre is fixed and is not the centre of the picture area.
inline constexpr int32_t kCentreX = 300;
inline constexpr int32_t kCentreY = 250;
inline constexpr float kCentreXf = 300.0f;
inline constexpr float kCentreYf = 250.0f;

// The viewer sits on +y at this distance; only its direction is used.
inline constexpr double kViewerY = 300.0;

// Full channel intensity in an 8-bit colour.
inline constexpr double kChannelScale = 255.0;

}  // namespace velmora::numbers

namespace velmora::numbers {

// The largest segment or ring count the panel takes. At 1500 by 1500 every
// press ends well within the promise of 2 s on one core and 512 MiB (the
// figures measured are in docs/limits.md); a denser mesh costs
// time in proportion, and its quads are smaller than a pixel.
inline constexpr int32_t kMaxCount = 1500;

}  // namespace velmora::numbers
