#pragma once

#include <QString>

#include <optional>

#include "render/Overlays.h"
#include "render/Press.h"
#include "render/Views.h"

class QImage;
class QPainter;
class QRect;

namespace velmora {

// Draws the overlays of `which` over a shown picture through `painter`,
// whose origin is the picture's top-left corner: those of the geometry follow
// the sphere and light that `record` read as a press of `mode`; the brightest
// pixel is marked where given. Stops, with part drawn, once `stop` is set.
void PaintOverlays(QPainter& painter, OverlaySet which, Mode mode, const PressRecord& record,
                   std::optional<PixelPosition> brightest, const PressControl* stop = nullptr);

// A failed press's message in a box at the top of `area`.
void PaintMessage(QPainter& painter, const QRect& area, const QString& text);

// The clipping map's legend: a swatch of each tint and its words, in the
// bottom-left corner of `area`.
void PaintClippingLegend(QPainter& painter, const QRect& area);

}  // namespace velmora
