#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>

#include "views/PictureFit.h"

class QPoint;

namespace velmora {

// Where a picture is drawn in an area of the window and how large: the
// engine's fit (in device pixels) placed at `topLeft`, with `ratio`
// device pixels to each of the area's.
struct PictureScale {
    PictureFit fit;
    QPointF topLeft;  // the shown part's corner, in the area's pixels
    double ratio = 1;

    // The area's pixels a picture pixel takes across (0 with no fit).
    double Factor() const;
    // The shown part's rectangle in the area.
    QRectF Shown() const;
    // The picture pixel under a point of the area; none outside the part shown.
    std::optional<QPoint> ToPicture(QPointF point) const;
    // The picture position under a point, inside the part shown or not.
    QPoint ToPictureAnywhere(QPointF point) const;
    // The area's rectangle that one picture pixel covers.
    QRectF FromPicture(QPoint pixel) const;
};

// How `picture`, painted within `painted`, is shown in `room` (the area's
// pixels, `ratio` device pixels to each) by the engine's one rule for every
// front end. `centred` puts it in the middle of the room, otherwise at its
// top-left corner.
PictureScale FitPicture(QSize picture, PixelArea painted, QSize room, double ratio, bool centred);

}  // namespace velmora
