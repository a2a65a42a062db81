/*
 * Draws polygons and single pixels into its own picture or a caller's canvas. Every painting call
 * first sets `drawnSinceClear_`, then marks in `dirty_` what it may touch and only then writes
 * pixels, so a later Clear with the same colour refills just the marked spans. `Concurrent` hands
 * out the ConcurrentDrawing side only while nothing has been drawn since the last Clear. Its band
 * calls mark and paint only their own rows.
 */
#include "surface/ImageSurface.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "geometry/Numbers.h"
#include "surface/PolygonRaster.h"
#include "surface/PolygonReach.h"

namespace velmora {

namespace {

// The image holds 0xffRRGGBB: the colour with an opaque alpha.
Rgb32 ToRgb(Color color) { return ToPixel(color); }

// True when every corner lies beyond reach of pixel (x, y) on one side. A
// NaN corner never counts as beyond reach: the rasteriser decides.
bool OutOfReach(const Quad& corners, int32_t x, int32_t y) {
    // The pixel's box widened by the reach on every side; for x = 10 the box spans 10 - reach to
    // 11 + reach.
    const float left = static_cast<float>(x) - kPolygonReach;
    const float right = static_cast<float>(x) + 1.0f + kPolygonReach;
    const float top = static_cast<float>(y) - kPolygonReach;
    const float bottom = static_cast<float>(y) + 1.0f + kPolygonReach;
    const auto all = [&corners](auto beyond) { return std::all_of(corners.begin(), corners.end(), beyond); };
    // Every comparison with NaN is false, so a NaN corner breaks each all_of.
    return all([left](PointF c) { return c.x < left; }) || all([right](PointF c) { return c.x > right; }) ||
           all([top](PointF c) { return c.y < top; }) || all([bottom](PointF c) { return c.y > bottom; });
}

// Only `width` pixels of each row are set, so pixels between rows of a larger picture are left
// alone.
void FillView(const PictureView& view, Rgb32 pixel) {
    for (int32_t y = 0; y < view.height; ++y) {
        FillRun(view.Row(y), static_cast<std::size_t>(view.width), pixel);
    }
}

}  // namespace

ImageSurface::ImageSurface(int threads)
    : own_(numbers::kPictureWidth, numbers::kPictureHeight, ToRgb(kBackground)), target_(own_.View()),
      workers_(threads) {}


void ImageSurface::DrawInto(PictureView canvas) {
    target_ = canvas.Empty() ? own_.View() : canvas;
    // `dirty_` knows nothing of the new canvas, so the next Clear must fill it whole.
    whole_ = false;
    // What the canvas holds is not known to be a Clear's colour alone.
    drawnSinceClear_.store(true, std::memory_order_relaxed);
}

ImageSurface::~ImageSurface() = default;

PictureView ImageSurface::View() const { return target_; }

void ImageSurface::Clear(Color color) {
    // Refilling the marks is enough only when the target already held this colour apart from them;
    // a new colour or an unknown canvas takes the full fill.
    if (whole_ && color == cleared_) {
        dirty_.Clear(target_, ToRgb(color));
    } else {
        FillView(target_, ToRgb(color));
        dirty_.Forget();
        whole_ = true;
    }
    cleared_ = color;
    drawnSinceClear_.store(false, std::memory_order_relaxed);
}

void ImageSurface::Outline(const Quad& corners, Color pen) {
    // A polygon that is skipped still counts as drawing, so Concurrent is no longer offered after
    // it.
    MarkDrawn();
    if (PolygonMayTouchPicture(corners)) {
        dirty_.MarkPolygon(corners, 0, numbers::kPictureHeight);
        OutlinePolygon(corners, ToRgb(pen), target_);
    }
}

void ImageSurface::Fill(const Quad& corners, Color color) {
    MarkDrawn();
    if (PolygonMayTouchPicture(corners)) {
        dirty_.MarkPolygon(corners, 0, numbers::kPictureHeight);
        FillPolygon(corners, ToRgb(color), target_);
    }
}

bool ImageSurface::Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) {
    // Cheap rejections first; only polygons that can reach the pixel run the rasteriser.
    if (!PolygonMayTouchPicture(corners) || OutOfReach(corners, x, y)) {
        return false;
    }
    return call == PolygonCall::Fill ? FillPaints(corners, x, y) : OutlinePaints(corners, x, y);
}

void ImageSurface::FillPixel(int32_t x, int32_t y, Color color) {
    MarkDrawn();
    // An off-picture pixel writes nothing but still counts as drawn.
    if (x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight) {
        return;
    }
    dirty_.Mark(y, x, x);
    target_.Row(y)[x] = ToRgb(color);
}

void ImageSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    MarkDrawn();
    if (y < 0 || y >= numbers::kPictureHeight || colors.empty()) {
        return;
    }
    // Clip the run to the row, in 64 bits so that no end can overflow.
    const int64_t first = std::max<int64_t>(firstX, 0);
    // For firstX = -5 and 10 colours: first = 0 and end = 5, so pixels 0 to 4 get colours 5 to 9.
    const int64_t end = std::min<int64_t>(int64_t{firstX} + static_cast<int64_t>(colors.size()), numbers::kPictureWidth);
    if (first >= end) {
        return;
    }
    dirty_.Mark(y, static_cast<int32_t>(first), static_cast<int32_t>(end - 1));
    Rgb32* line = target_.Row(y);
    for (int64_t x = first; x < end; ++x) {
        line[x] = ToRgb(colors[static_cast<std::size_t>(x - firstX)]);
    }
}

ConcurrentDrawing* ImageSurface::Concurrent() {
    // A null answer leaves the caller to draw the press on one thread.
    if (workers_.Threads() < 2 || drawnSinceClear_.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    // Every call only reads the memory's address and writes its own rows,
    // so threads on different rows touch nothing in common.
    return this;
}

WorkerPool& ImageSurface::Workers() { return workers_; }

// Relies on every band having marked its rows, so the refill undoes everything the threads
// painted.
void ImageSurface::Restart() { Clear(cleared_); }

void ImageSurface::OutlineRows(const Quad& corners, Color pen, RowBand rows) {
    MarkDrawn();
    if (PolygonMayTouchPicture(corners)) {
        // Only the band's rows are marked, so each thread writes its own entries of `dirty_`.
        dirty_.MarkPolygon(corners, rows.first, rows.end);
        OutlinePolygon(corners, ToRgb(pen), target_, rows);
    }
}

void ImageSurface::FillRows(const Quad& corners, Color color, RowBand rows) {
    MarkDrawn();
    if (PolygonMayTouchPicture(corners)) {
        dirty_.MarkPolygon(corners, rows.first, rows.end);
        FillPolygon(corners, ToRgb(color), target_, rows);
    }
}

}  // namespace velmora
