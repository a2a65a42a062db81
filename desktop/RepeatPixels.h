#pragma once

class QImage;

namespace velmora {

// The largest factor a picture is written larger by.
inline constexpr int kMaxScale = 8;

// The picture `factor` times larger, each pixel repeated as a square of
// factor × factor: no blur, and every pixel of the original still exact.
QImage RepeatPixels(const QImage& picture, int factor);

}  // namespace velmora
