/*
 * Implements the surface over an image. Polygon calls go through one painter that is made when
 * first needed, with its pen and brush cached between calls. Single pixels and runs are written
 * straight into the image memory, and any other access ends the painter first. A drawn flag, reset
 * by Clear, decides whether threads may share a press. Layers are transparent images that threads
 * paint, and MergeLayers copies their painted pixels onto the picture.
 */
#include "surface/ImageSurface.h"

#include <QPainter>

#include <algorithm>
#include <array>

#include "geometry/Numbers.h"

namespace velmora {

namespace {

// The image holds 0xffRRGGBB: the colour with an opaque alpha.
QRgb ToRgb(Color color) { return 0xff000000u | color.rgb(); }

// The corners keep their fractional coordinates, so QPainter rasterises the exact polygon.
std::array<QPointF, 4> ToPoints(const Quad& corners) {
    return {QPointF(corners[0].x, corners[0].y), QPointF(corners[1].x, corners[1].y),
            QPointF(corners[2].x, corners[2].y), QPointF(corners[3].x, corners[3].y)};
}

// A layer's pixels where nothing was painted: transparent black. A painted
// pixel holds 0xffRRGGBB in the premultiplied format as in the picture's.
constexpr QRgb kUnpainted = 0;

}  // namespace

// drawnSinceClear_ starts true, so Concurrent refuses until the first Clear.
ImageSurface::ImageSurface(int threads)
    : image_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32), workers_(threads) {
    image_.fill(ToRgb(kBackground));
}

// Layers start transparent so that MergeLayers can tell untouched pixels from painted ones.
ImageSurface::ImageSurface(LayerTag)
    : image_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_ARGB32_Premultiplied), workers_(1) {
    image_.fill(kUnpainted);
}

ImageSurface::~ImageSurface() = default;

// A new painter has its default pen and brush, so the cached tools are reset along with it.
QPainter& ImageSurface::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        tools_ = Tools{};
    }
    return *painter_;
}

void ImageSurface::EndPainting() const { painter_.reset(); }

// Forgetting pixels_ makes the next Pixels call fetch bits() again, which gives this image its own
// memory if the handed-out image shares it.
const QImage& ImageSurface::Image() const {
    EndPainting();
    pixels_ = nullptr;
    return image_;
}

QRgb* ImageSurface::Pixels() {
    if (painter_) {
        EndPainting();
    }
    if (pixels_ == nullptr) {
        pixels_ = reinterpret_cast<QRgb*>(image_.bits());
        pixelsPerLine_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    }
    return pixels_;
}

// The painter ends before the fill. Resetting the flag lets Concurrent offer threads again.
void ImageSurface::Clear(Color color) {
    EndPainting();
    image_.fill(ToRgb(color));
    cleared_ = color;
    drawnSinceClear_.store(false, std::memory_order_relaxed);
}

void ImageSurface::Outline(const Quad& corners, Color pen) {
    MarkDrawn();
    QPainter& painter = Painter();
    // The pen and brush are set only when the last polygon call was not an outline in this pen;
    // the tools then record that no brush is set.
    if (!tools_.outlining || tools_.pen != ToRgb(pen)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(ToRgb(pen)), 1.0));
        tools_ = Tools{true, false, false, ToRgb(pen), 0};
    }
    const auto points = ToPoints(corners);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void ImageSurface::Fill(const Quad& corners, Color color) {
    MarkDrawn();
    QPainter& painter = Painter();
    if (!tools_.filling) {
        painter.setPen(Qt::NoPen);
        tools_ = Tools{false, true, false, 0, 0};
    }
    // Neighbouring quads of a dense mesh often share a colour: a brush set
    // again to the same colour would cost a tenth of the fill and change nothing.
    if (!tools_.brushSet || tools_.brush != ToRgb(color)) {
        painter.setBrush(QColor(ToRgb(color)));
        tools_.brushSet = true;
        tools_.brush = ToRgb(color);
    }
    const auto points = ToPoints(corners);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void ImageSurface::FillPixel(int32_t x, int32_t y, Color color) {
    MarkDrawn();
    if (x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight) {
        return;
    }
    Pixels()[y * pixelsPerLine_ + x] = ToRgb(color);
}

void ImageSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    MarkDrawn();
    if (y < 0 || y >= numbers::kPictureHeight || colors.empty()) {
        return;
    }
    // Clip the run to the row, in 64 bits so that no end can overflow.
    const int64_t first = std::max<int64_t>(firstX, 0);
    // For example, firstX -3 with 10 colours writes columns 0 to 6 from colours 3 to 9, on a
    // picture at least 7 wide.
    const int64_t end = std::min<int64_t>(int64_t{firstX} + static_cast<int64_t>(colors.size()), numbers::kPictureWidth);
    QRgb* line = Pixels() + y * pixelsPerLine_;
    for (int64_t x = first; x < end; ++x) {
        line[x] = ToRgb(colors[static_cast<std::size_t>(x - firstX)]);
    }
}

ConcurrentDrawing* ImageSurface::Concurrent() {
    // It refuses with one thread, or if anything was drawn since the last Clear. Fetching the
    // pixels here also ends any painter.
    if (workers_.Threads() < 2 || drawnSinceClear_.load(std::memory_order_relaxed)) {
        return nullptr;
    }
    // From here on FillPixels only reads the painter and the memory's
    // address, so threads on different rows touch nothing in common.
    Pixels();
    return this;
}

WorkerPool& ImageSurface::Workers() { return workers_; }

// Clears to the colour of the last Clear, which need not be the background.
void ImageSurface::Restart() { Clear(cleared_); }

std::span<Surface* const> ImageSurface::OpenLayers(int count) {
    // A negative count opens no layers. layers_ only grows, and only layers drawn on since their
    // last reset are refilled. The returned span views openLayers_, which MergeLayers empties.
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    while (layers_.size() < wanted) {
        layers_.push_back(std::unique_ptr<ImageSurface>(new ImageSurface(LayerTag{})));
    }
    openLayers_.clear();
    for (std::size_t k = 0; k < wanted; ++k) {
        ImageSurface& layer = *layers_[k];
        if (layer.drawnSinceClear_.load(std::memory_order_relaxed)) {
            layer.EndPainting();
            layer.image_.fill(kUnpainted);
            layer.drawnSinceClear_.store(false, std::memory_order_relaxed);
        }
        openLayers_.push_back(&layer);
    }
    return openLayers_;
}

void ImageSurface::MergeLayers(int count) {
    MarkDrawn();
    // Merges at most the layers the last OpenLayers opened and skips any left undrawn; Image()
    // ends each layer's painter.
    const auto merged = std::min(static_cast<std::size_t>(std::max(count, 0)), openLayers_.size());
    std::vector<const QImage*> images;
    for (std::size_t k = 0; k < merged; ++k) {
        if (layers_[k]->drawnSinceClear_.load(std::memory_order_relaxed)) {
            images.push_back(&layers_[k]->Image());
        }
    }
    QRgb* pixels = Pixels();
    for (int y = 0; y < numbers::kPictureHeight; ++y) {
        QRgb* line = pixels + y * pixelsPerLine_;
        for (const QImage* image : images) {
            const auto* painted = reinterpret_cast<const QRgb*>(image->constScanLine(y));
            for (int x = 0; x < numbers::kPictureWidth; ++x) {
                // Painted layer pixels are opaque, so they are never zero. Where several layers
                // painted the same pixel, the highest-numbered layer wins.
                line[x] = painted[x] != kUnpainted ? painted[x] : line[x];
            }
        }
    }
    openLayers_.clear();
}

}  // namespace velmora
