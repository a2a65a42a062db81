#include "surface/ImageSurface.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "geometry/Numbers.h"

namespace velmora {

namespace {

// The image holds 0xffRRGGBB: the colour with an opaque alpha.
QRgb ToRgb(Color color) { return 0xff000000u | color.rgb(); }

std::array<QPointF, 4> ToPoints(const Quad& corners) {
    return {QPointF(corners[0].x, corners[0].y), QPointF(corners[1].x, corners[1].y),
            QPointF(corners[2].x, corners[2].y), QPointF(corners[3].x, corners[3].y)};
}

// How far outside a polygon's corners its pixels can reach: half the 1-pixel
// pen, plus the rounding of a corner to its pixel, with room to spare.
constexpr float kReach = 2.0f;

// Whether any pixel of the polygon (or of its outline) can land in the
// picture. A polygon with an infinite or NaN corner paints nothing, but
// QPainter takes about a microsecond over each; a huge sphere hands over
// millions of them.
bool MayTouchPicture(const Quad& corners) {
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const PointF& corner : corners) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            return false;
        }
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return right >= -kReach && left <= static_cast<float>(numbers::kPictureWidth) + kReach && bottom >= -kReach &&
           top <= static_cast<float>(numbers::kPictureHeight) + kReach;
}

}  // namespace

ImageSurface::ImageSurface()
    : image_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32) {
    // QImage answers a failed allocation with a null image, not an exception.
    if (image_.isNull()) {
        throw std::bad_alloc();
    }
    image_.fill(ToRgb(kBackground));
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

void ImageSurface::Clear(Color color) {
    EndPainting();
    image_.fill(ToRgb(color));
}

void ImageSurface::Outline(const Quad& corners, Color pen) {
    if (!MayTouchPicture(corners)) {
        return;
    }
    QPainter& painter = Painter();
    if (painter.brush().style() != Qt::NoBrush) {
        painter.setBrush(Qt::NoBrush);
    }
    if (painter.pen().style() == Qt::NoPen || painter.pen().color().rgb() != ToRgb(pen)) {
        painter.setPen(QPen(QColor(ToRgb(pen)), 1.0));
    }
    const auto points = ToPoints(corners);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void ImageSurface::Fill(const Quad& corners, Color color) {
    if (!MayTouchPicture(corners)) {
        return;
    }
    QPainter& painter = Painter();
    if (painter.pen().style() != Qt::NoPen) {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(QColor(ToRgb(color)));
    const auto points = ToPoints(corners);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void ImageSurface::FillPixel(int32_t x, int32_t y, Color color) {
    if (x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight) {
        return;
    }
    Pixels()[y * pixelsPerLine_ + x] = ToRgb(color);
}

void ImageSurface::FillPixels(int32_t firstX, int32_t y, std::span<const Color> colors) {
    if (y < 0 || y >= numbers::kPictureHeight || colors.empty()) {
        return;
    }
    // Clip the run to the row, in 64 bits so that no end can overflow.
    const int64_t first = std::max<int64_t>(firstX, 0);
    const int64_t end = std::min<int64_t>(int64_t{firstX} + static_cast<int64_t>(colors.size()), numbers::kPictureWidth);
    QRgb* line = Pixels() + y * pixelsPerLine_;
    for (int64_t x = first; x < end; ++x) {
        line[x] = ToRgb(colors[static_cast<std::size_t>(x - firstX)]);
    }
}

}  // namespace velmora
