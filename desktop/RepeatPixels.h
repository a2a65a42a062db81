#pragma once

class QImage;

namespace velmora {

// The picture `factor` times larger, each pixel repeated as a square of
// factor × factor: no blur, and every pixel of the original still exact.
QImage RepeatPixels(const QImage& picture, int factor);

}  // namespace velmora
