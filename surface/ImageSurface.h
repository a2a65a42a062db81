#pragma once

#include <QImage>

#include "surface/Surface.h"

namespace velmora {

// A surface over a picture-area-sized RGB image. Polygons go through
// QPainter with antialiasing off; single pixels are written straight into
// the image memory, since a painter call per pixel costs many times more.
class ImageSurface final : public Surface {
public:
    ImageSurface();

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;

    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

}  // namespace velmora
