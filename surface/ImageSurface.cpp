#include "surface/ImageSurface.h"

#include <QPainter>
#include <QPolygonF>

#include "geometry/Numbers.h"

namespace velmora {

namespace {

QRgb ToRgb(Color color) { return qRgb(color.red, color.green, color.blue); }

QPolygonF ToPolygon(const Quad& corners) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(corners.size()));
    for (const PointF& corner : corners) {
        polygon << QPointF(corner.x, corner.y);
    }
    return polygon;
}

}  // namespace

ImageSurface::ImageSurface()
    : image_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32) {
    image_.fill(ToRgb(kBackground));
}

void ImageSurface::Clear(Color color) { image_.fill(ToRgb(color)); }

void ImageSurface::Outline(const Quad& corners, Color pen) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(ToRgb(pen)), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(ToPolygon(corners));
}

void ImageSurface::Fill(const Quad& corners, Color color) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(ToRgb(color)));
    painter.drawPolygon(ToPolygon(corners));
}

void ImageSurface::FillPixel(int32_t x, int32_t y, Color color) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToRgb(color);
}

}  // namespace velmora
