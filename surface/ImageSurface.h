#pragma once

#include <QImage>

#include <memory>

#include "surface/Surface.h"

class QPainter;

namespace velmora {

// A surface over a picture-area-sized RGB image. Polygons go through
// QPainter with antialiasing off, except those with a corner that is not
// finite or lying wholly outside the area, which cannot paint a pixel there;
// single pixels are written straight into the image memory, since a painter
// call per pixel costs many times more.
class ImageSurface final : public Surface {
public:
    ImageSurface();
    ~ImageSurface() override;
    ImageSurface(const ImageSurface&) = delete;
    ImageSurface& operator=(const ImageSurface&) = delete;

    void Clear(Color color) override;
    void Outline(const Quad& corners, Color pen) override;
    void Fill(const Quad& corners, Color color) override;
    void FillPixel(int32_t x, int32_t y, Color color) override;
    void FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) override;
    // Draws the polygon as Outline or Fill would, on a scratch image of the
    // same size, and reads the pixel back: the same rasteriser with the same
    // settings, so the answer is exactly what the picture gets.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override;

    // The picture; any polygons drawn so far are in it.
    const QImage& Image() const;

private:
    QPainter& Painter();
    void EndPainting() const;
    QRgb* Pixels();

    // Starting a painter costs about as much as drawing a quad, so one
    // painter serves a run of polygon calls and ends before the image is
    // touched any other way.
    QImage image_;
    // Declared after the image so that it ends before the image goes.
    mutable std::unique_ptr<QPainter> painter_;
    // The image memory for single pixels, fetched again after the image has
    // been handed out (a copy made then shares the memory until written).
    mutable QRgb* pixels_ = nullptr;
    qsizetype pixelsPerLine_ = 0;

    // The image and painter of coverage questions, made at the first one.
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace velmora
