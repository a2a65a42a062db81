#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>

class QPoint;

namespace velmora {

// Where a picture is drawn in an area of the window and how much larger:
// `factor` screen pixels a picture pixel, from `origin`.
struct PictureScale {
    QPointF origin;
    double factor = 1;

    // The picture pixel under a point of the area; none outside the picture.
    std::optional<QPoint> ToPicture(QPointF point, QSize picture) const;
    // The area's rectangle that one picture pixel covers.
    QRectF FromPicture(QPoint pixel) const;
};

// The largest scale at which `picture` fits `room`: a whole factor (each
// pixel repeated, no blur) unless `fractional`, and a whole divisor (1/2,
// 1/3) when even 1 does not fit. `centred` puts the picture in the middle
// of the room, otherwise at its top-left corner.
PictureScale FitPicture(QSize picture, QSize room, bool fractional, bool centred);

}  // namespace velmora
