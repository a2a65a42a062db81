#include "window/PictureScale.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

namespace velmora {

std::optional<QPoint> PictureScale::ToPicture(QPointF point, QSize picture) const {
    const QPointF inside = (point - origin) / factor;
    const QPoint pixel(static_cast<int>(std::floor(inside.x())), static_cast<int>(std::floor(inside.y())));
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= picture.width() || pixel.y() >= picture.height()) {
        return std::nullopt;
    }
    return pixel;
}

QRectF PictureScale::FromPicture(QPoint pixel) const {
    return QRectF(origin + QPointF(pixel) * factor, QSizeF(factor, factor));
}

PictureScale FitPicture(QSize picture, QSize room, bool fractional, bool centred) {
    if (picture.isEmpty() || room.isEmpty()) {
        return PictureScale{};
    }
    const double fits = std::min(static_cast<double>(room.width()) / picture.width(),
                                 static_cast<double>(room.height()) / picture.height());
    double factor = fits;
    if (!fractional) {
        factor = fits >= 1 ? std::floor(fits) : 1 / std::ceil(1 / fits);
    }
    QPointF origin(0, 0);
    if (centred) {
        origin = QPointF(std::floor((room.width() - picture.width() * factor) / 2),
                         std::floor((room.height() - picture.height() * factor) / 2));
    }
    return PictureScale{origin, factor};
}

}  // namespace velmora
