#pragma once

#include <QImage>

#include <atomic>
#include <memory>
#include <vector>

#include "surface/ConcurrentDrawing.h"
#include "surface/Surface.h"
#include "surface/WorkerPool.h"

class QPainter;

namespace velmora {

// A surface over a picture-area-sized RGB image. Polygons go through
// A surface over a picture-area-sized RGB image. Polygons go through
// QPainter with antialiasing off, except those with a corner that is not
// finite or lying wholly outside the area, which cannot paint a pixel there;
// single pixels are written straight into the image memory, since a painter
// call per pixel costs many times more. Renderers may split a press among
// its threads (ConcurrentDrawing).
class ImageSurface final : public Surface, private ConcurrentDrawing {
public:
    // `threads` may draw at once, counting the caller's; 1 draws every call
    // on the calling thread.
    explicit ImageSurface(int threads = MachineThreads());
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
    // Offered while the picture holds nothing but its last Clear.
    ConcurrentDrawing* Concurrent() override;

    // The picture; any polygons drawn so far are in it.
    const QImage& Image() const;

    // Draws into `canvas` from now on: a picture-area-sized RGB32 image that
    // may wrap the memory of a larger picture (a quadrant of the grid), which
    // must outlive the drawing. The threads and layers stay.
    void DrawInto(QImage canvas);

private:
    struct LayerTag {};
    // A layer: a transparent image that the calls paint opaque.
    explicit ImageSurface(LayerTag);

    WorkerPool& Workers() override;
    void Restart() override;
    std::span<Surface* const> OpenLayers(int count) override;
    void MergeLayers(int count) override;

    QPainter& Painter();
    void EndPainting() const;
    QRgb* Pixels();
    // Stores only the first time: threads that write the flag at every call
    // would pass its cache line back and forth between them.
    void MarkDrawn() {
        if (!drawnSinceClear_.load(std::memory_order_relaxed)) {
            drawnSinceClear_.store(true, std::memory_order_relaxed);
        }
    }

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

    WorkerPool workers_;
    Color cleared_ = kBackground;  // the colour of the last Clear
    // Written from every drawing thread, read between presses.
    std::atomic<bool> drawnSinceClear_{true};
    // Kept from press to press: making them costs more than clearing them.
    std::vector<std::unique_ptr<ImageSurface>> layers_;
    std::vector<Surface*> openLayers_;
};

}  // namespace velmora
