#include "surface/ImageSurface.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>

#include "geometry/Numbers.h"
#include "surface/PolygonRaster.h"
#include "surface/PolygonReach.h"

namespace velmora {

namespace {

// The image holds 0xffRRGGBB: the colour with an opaque alpha.
QRgb ToRgb(Color color) { return 0xff000000u | color.rgb(); }

std::array<QPointF, 4> ToPoints(const Quad& corners) {
    return {QPointF(corners[0].x, corners[0].y), QPointF(corners[1].x, corners[1].y),
            QPointF(corners[2].x, corners[2].y), QPointF(corners[3].x, corners[3].y)};
}

// Sets the painter up for one polygon call and draws it; the picture and
// the coverage questions go through here alike. The pen or brush is changed
// only when it differs, which saves most of a call's cost in a run of quads.
void DrawPolygon(QPainter& painter, PolygonCall call, const Quad& corners, Color color) {
    if (call == PolygonCall::Outline) {
        if (painter.brush().style() != Qt::NoBrush) {
            painter.setBrush(Qt::NoBrush);
        }
        if (painter.pen().style() == Qt::NoPen || painter.pen().color().rgb() != ToRgb(color)) {
            painter.setPen(QPen(QColor(ToRgb(color)), 1.0));
        }
    } else {
        if (painter.pen().style() != Qt::NoPen) {
            painter.setPen(Qt::NoPen);
        }
        // Neighbouring quads of a dense mesh often share a colour: a brush
        // set again to the same colour would cost a tenth of the fill.
        const QBrush& brush = painter.brush();
        if (brush.style() != Qt::SolidPattern || brush.color().rgb() != ToRgb(color)) {
            painter.setBrush(QColor(ToRgb(color)));
        }
    }
    const auto points = ToPoints(corners);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

// True when every corner lies beyond reach of pixel (x, y) on one side. A
// NaN corner never counts as beyond reach: the rasteriser decides.
bool OutOfReach(const Quad& corners, int32_t x, int32_t y) {
    const float left = static_cast<float>(x) - kPolygonReach;
    const float right = static_cast<float>(x) + 1.0f + kPolygonReach;
    const float top = static_cast<float>(y) - kPolygonReach;
    const float bottom = static_cast<float>(y) + 1.0f + kPolygonReach;
    const auto all = [&corners](auto beyond) { return std::all_of(corners.begin(), corners.end(), beyond); };
    return all([left](PointF c) { return c.x < left; }) || all([right](PointF c) { return c.x > right; }) ||
           all([top](PointF c) { return c.y < top; }) || all([bottom](PointF c) { return c.y > bottom; });
}

// A colour no coverage drawing uses: the pixel keeps it when not covered.
constexpr QRgb kUncovered = 0xffffffffu;
constexpr Color kCoverage{0, 0, 0};

void FillView(const PictureView& view, Rgb32 pixel) {
    for (int32_t y = 0; y < view.height; ++y) {
        std::fill_n(view.Row(y), view.width, pixel);
    }
}

// A layer's pixels where nothing was painted: transparent black. A painted
// pixel holds 0xffRRGGBB in the premultiplied format as in the picture's.
constexpr QRgb kUnpainted = 0;

}  // namespace

// The scratch image is the picture's size, so that the rasteriser clips a
// polygon exactly as it does on the picture.
struct ImageSurface::Scratch {
    Scratch()
        : image(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32),
          pixels(reinterpret_cast<QRgb*>(image.bits())),
          pixelsPerLine(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
          painter(&image) {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    QImage image;
    QRgb* pixels;
    qsizetype pixelsPerLine;
    // Kept open: starting a painter costs as much as drawing a polygon.
    QPainter painter;
};

ImageSurface::ImageSurface(int threads)
    : own_(numbers::kPictureWidth, numbers::kPictureHeight, ToRgb(kBackground)), workers_(threads) {
    Target(own_.View(), QImage::Format_RGB32);
}

ImageSurface::ImageSurface(LayerTag) : own_(numbers::kPictureWidth, numbers::kPictureHeight, kUnpainted), workers_(1) {
    Target(own_.View(), QImage::Format_ARGB32_Premultiplied);
}

void ImageSurface::Target(PictureView target, QImage::Format format) {
    EndPainting();
    target_ = target;
    image_ = QImage(reinterpret_cast<uchar*>(target.pixels), target.width, target.height,
                    static_cast<qsizetype>(target.stride * static_cast<std::ptrdiff_t>(sizeof(Rgb32))), format);
}

void ImageSurface::DrawInto(PictureView canvas) {
    Target(canvas.Empty() ? own_.View() : canvas, QImage::Format_RGB32);
    // What the canvas holds is not known to be a Clear's colour alone.
    drawnSinceClear_.store(true, std::memory_order_relaxed);
}

ImageSurface::~ImageSurface() = default;

QPainter& ImageSurface::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return *painter_;
}

void ImageSurface::EndPainting() const { painter_.reset(); }

QImage ImageSurface::Image() const {
    EndPainting();
    return image_.copy();
}

PictureView ImageSurface::View() const {
    EndPainting();
    return target_;
}

QRgb* ImageSurface::Pixels() {
    if (painter_) {
        EndPainting();
    }
    return target_.pixels;
}

void ImageSurface::Clear(Color color) {
    EndPainting();
    FillView(target_, ToRgb(color));
    cleared_ = color;
    drawnSinceClear_.store(false, std::memory_order_relaxed);
}

void ImageSurface::Outline(const Quad& corners, Color pen) {
    MarkDrawn();
    if (PolygonMayTouchPicture(corners)) {
        DrawPolygon(Painter(), PolygonCall::Outline, corners, pen);
    }
}

void ImageSurface::Fill(const Quad& corners, Color color) {
    MarkDrawn();
    if (PolygonMayTouchPicture(corners)) {
        FillPolygon(corners, ToRgb(color), PictureView{Pixels(), target_.width, target_.height, target_.stride});
    }
}

bool ImageSurface::Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight ||
        !PolygonMayTouchPicture(corners) || OutOfReach(corners, x, y)) {
        return false;
    }
    if (call == PolygonCall::Fill) {
        return FillPaints(corners, x, y);
    }
    if (!scratch_) {
        scratch_ = std::make_unique<Scratch>();
    }
    // Only this one pixel is read, so only it needs resetting.
    QRgb& pixel = scratch_->pixels[y * scratch_->pixelsPerLine + x];
    pixel = kUncovered;
    DrawPolygon(scratch_->painter, call, corners, kCoverage);
    return pixel != kUncovered;
}

void ImageSurface::FillPixel(int32_t x, int32_t y, Color color) {
    MarkDrawn();
    if (x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight) {
        return;
    }
    Pixels()[y * target_.stride + x] = ToRgb(color);
}

void ImageSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    MarkDrawn();
    if (y < 0 || y >= numbers::kPictureHeight || colors.empty()) {
        return;
    }
    // Clip the run to the row, in 64 bits so that no end can overflow.
    const int64_t first = std::max<int64_t>(firstX, 0);
    const int64_t end = std::min<int64_t>(int64_t{firstX} + static_cast<int64_t>(colors.size()), numbers::kPictureWidth);
    QRgb* line = Pixels() + y * target_.stride;
    for (int64_t x = first; x < end; ++x) {
        line[x] = ToRgb(colors[static_cast<std::size_t>(x - firstX)]);
    }
}

ConcurrentDrawing* ImageSurface::Concurrent() {
    if (workers_.Threads() < 2 || drawnSinceClear_.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    // From here on FillPixels only reads the painter and the memory's
    // address, so threads on different rows touch nothing in common.
    Pixels();
    return this;
}

WorkerPool& ImageSurface::Workers() { return workers_; }

void ImageSurface::Restart() { Clear(cleared_); }

std::span<Surface* const> ImageSurface::OpenLayers(int count) {
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    // Short of memory, fewer layers: the press is split less, or not at all.
    try {
        while (layers_.size() < wanted) {
            layers_.push_back(std::unique_ptr<ImageSurface>(new ImageSurface(LayerTag{})));
        }
    } catch (const std::bad_alloc&) {
    }
    openLayers_.clear();
    for (std::size_t k = 0; k < std::min(wanted, layers_.size()); ++k) {
        ImageSurface& layer = *layers_[k];
        if (layer.drawnSinceClear_.load(std::memory_order_relaxed)) {
            layer.EndPainting();
            FillView(layer.target_, kUnpainted);
            layer.drawnSinceClear_.store(false, std::memory_order_relaxed);
        }
        openLayers_.push_back(&layer);
    }
    return openLayers_;
}

void ImageSurface::MergeLayers(int count) {
    MarkDrawn();
    const auto merged = std::min(static_cast<std::size_t>(std::max(count, 0)), openLayers_.size());
    std::vector<PictureView> images;
    for (std::size_t k = 0; k < merged; ++k) {
        if (layers_[k]->drawnSinceClear_.load(std::memory_order_relaxed)) {
            images.push_back(layers_[k]->View());
        }
    }
    QRgb* pixels = Pixels();
    for (int y = 0; y < numbers::kPictureHeight; ++y) {
        QRgb* line = pixels + y * target_.stride;
        for (const PictureView& image : images) {
            const Rgb32* painted = image.Row(y);
            for (int x = 0; x < numbers::kPictureWidth; ++x) {
                line[x] = painted[x] != kUnpainted ? painted[x] : line[x];
            }
        }
    }
    openLayers_.clear();
}

}  // namespace velmora
