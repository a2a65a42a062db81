/*
 * Maps between an area's pixels and picture pixels. Points are multiplied by `ratio` into device
 * pixels before the engine's fit turns them into picture positions, and rectangles come back
 * divided by `ratio`. FitPicture floors the room to whole device pixels and, when centred, places
 * the fit in its middle.
 */
#include "window/PictureScale.h"

#include <QPoint>

#include <cmath>

namespace velmora {

double PictureScale::Factor() const {
    // Example: a part 100 pixels wide, shown 200 device pixels wide at ratio 2, gives 1 area pixel
    // per picture pixel.
    return fit.part.width > 0 ? static_cast<double>(fit.shown.width) / fit.part.width / ratio : 0;
}

QRectF PictureScale::Shown() const { return QRectF(topLeft, QSizeF(fit.shown.width, fit.shown.height) / ratio); }

QPoint PictureScale::ToPictureAnywhere(QPointF point) const {
    const QPointF device = (point - topLeft) * ratio;
    // floor, not truncation, so a point just left of or above topLeft falls on the pixel before
    // rather than on the first.
    return QPoint(fit.PictureX(static_cast<int>(std::floor(device.x()))),
                  fit.PictureY(static_cast<int>(std::floor(device.y()))));
}

std::optional<QPoint> PictureScale::ToPicture(QPointF point) const {
    const QPoint pixel = ToPictureAnywhere(point);
    const PixelArea& part = fit.part;
    // Half-open bounds: the part's right and bottom edges lie outside it.
    if (pixel.x() < part.x || pixel.y() < part.y || pixel.x() >= part.x + part.width ||
        pixel.y() >= part.y + part.height) {
        return std::nullopt;
    }
    return pixel;
}

QRectF PictureScale::FromPicture(QPoint pixel) const {
    const double across = static_cast<double>(fit.shown.width) / fit.part.width / ratio;
    const double down = static_cast<double>(fit.shown.height) / fit.part.height / ratio;
    return QRectF(topLeft + QPointF((pixel.x() - fit.part.x) * across, (pixel.y() - fit.part.y) * down),
                  QSizeF(across, down));
}

PictureScale FitPicture(QSize picture, PixelArea painted, QSize room, double ratio, bool centred) {
    const PixelSize logical{room.width(), room.height()};
    // Floored so the fit is never given a partial device pixel: a room 101 wide at ratio 1.5 is
    // 151 device pixels, not 151.5.
    const PixelSize device{static_cast<int32_t>(std::floor(room.width() * ratio)),
                           static_cast<int32_t>(std::floor(room.height() * ratio))};
    PictureScale scale;
    scale.ratio = ratio;
    scale.fit = FitPicture(PixelSize{picture.width(), picture.height()}, painted, device, logical);
    if (centred) {
        // On a whole device pixel: each picture pixel stays a whole square.
        scale.topLeft = QPointF(std::floor((device.width - scale.fit.shown.width) / 2.0) / ratio,
                                std::floor((device.height - scale.fit.shown.height) / 2.0) / ratio);
    }
    return scale;
}

}  // namespace velmora
