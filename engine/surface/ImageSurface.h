#pragma once

#include <atomic>

#include "surface/ConcurrentDrawing.h"
#include "surface/DirtyRows.h"
#include "surface/Picture.h"
#include "surface/Surface.h"
#include "surface/WorkerPool.h"

namespace velmora {

// A surface over a picture-area-sized picture of its own. Polygons are
// drawn by the engine's own rules (PolygonRaster.h) and single pixels written
// straight into the picture memory. Polygons with a corner that is not
// finite or lying wholly outside the area cannot paint a pixel there and are
// skipped. Renderers may split a press among its threads (ConcurrentDrawing).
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
    // Asks the polygon rules directly, so the answer is exactly what the
    // picture gets.
    bool Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) override;
    bool KeepsOnlyPicture() const override { return true; }
    // Offered while the picture holds nothing but its last Clear.
    ConcurrentDrawing* Concurrent() override;

    // The pixels drawn on, its own or those DrawInto gave; any polygons drawn
    // so far are in them. Valid until the next DrawInto.
    PictureView View() const;

    // Draws into `canvas` from now on: picture-area-sized pixels that may be
    // part of a larger picture (a quadrant of the grid), which must outlive
    // the drawing; an empty view draws into the surface's own picture again.
    // The threads stay.
    void DrawInto(PictureView canvas);

private:
    WorkerPool& Workers() override;
    void Restart() override;
    void OutlineRows(const Quad& corners, Color pen, RowBand rows) override;
    void FillRows(const Quad& corners, Color color, RowBand rows) override;

    // Stores only the first time: threads that write the flag at every call
    // would pass its cache line back and forth between them.
    void MarkDrawn() {
        if (!drawnSinceClear_.load(std::memory_order_relaxed)) {
            drawnSinceClear_.store(true, std::memory_order_relaxed);
        }
    }

    // The surface's own pixels, and the pixels drawn on (its own, or a canvas).
    Picture own_;
    PictureView target_;
    // What was painted on the target since it held its last Clear's colour
    // alone; none of it is known while `whole_` is false (a canvas just given).
    DirtyRows dirty_;
    bool whole_ = true;

    WorkerPool workers_;
    Color cleared_ = kBackground;  // the colour of the last Clear
    // Written from every drawing thread, read between presses.
    std::atomic<bool> drawnSinceClear_{true};
};

}  // namespace velmora
