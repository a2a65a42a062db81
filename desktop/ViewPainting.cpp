/*
 * Paints the sphere view's overlays with QPainter over a drawn picture: mesh quad outlines, short
 * normal lines, a light arrow and a mark on the brightest pixel. It also paints the message box
 * and the clipping legend. PaintOverlays turns on antialiasing and works out the sphere's size
 * once from the press values. It then draws only the overlays set in `which`, each in a fixed
 * colour.
 */
#include "desktop/ViewPainting.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/FromView.h"
#include "render/ClippingMap.h"

namespace velmora {

namespace {

QColor QColorOf(Color color) { return QColor(color.red(), color.green(), color.blue()); }

QPointF ToPoint(PointF p) { return QPointF(p.x, p.y); }

// Overlay colours: chosen to stand out on the blue sphere, on its dark
// side and on the white background alike.
const QColor kMeshColour(255, 150, 0);
const QColor kNormalColour(0, 200, 90);
const QColor kLightColour(230, 0, 200);
const QColor kBrightestColour(255, 40, 40);

// Normals as short lines, in mesh units.
constexpr double kNormalLength = 16;

void PaintMesh(QPainter& painter, Mode mode, SphereSize size, const PressControl* stop) {
    painter.setPen(QPen(kMeshColour, 1));
    painter.setBrush(Qt::NoBrush);
    for (const Quad& quad : VisibleQuads(mode, size, stop)) {
        const QPointF corners[4] = {ToPoint(quad[0]), ToPoint(quad[1]), ToPoint(quad[2]), ToPoint(quad[3])};
        // The brush was set to none, so each quad is drawn as its four edges only.
        painter.drawPolygon(corners, 4);
    }
}

void PaintNormals(QPainter& painter, SphereSize size, const PressControl* stop) {
    std::vector<QLineF> lines;
    // The segments are gathered first so that every normal goes to Qt in a single drawLines call.
    for (const Segment& segment : NormalLines(size, kNormalLength, stop)) {
        lines.emplace_back(ToPoint(segment.from), ToPoint(segment.to));
    }
    painter.setPen(QPen(kNormalColour, 1));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// As long as the radius, within limits that keep it visible and inside the picture.
double ArrowLength(double r) { return std::clamp(std::fabs(r), 40.0, 240.0); }

void PaintLightArrow(QPainter& painter, const PressRecord& record) {
    // The arrow's length follows the radius within limits: r = 10 gives 40, r = 100 gives 100, and
    // r = 500 gives 240.
    const std::optional<Arrow> arrow = LightArrow(record.light, ArrowLength(record.values.r));
    if (!arrow) {
        return;
    }
    const QLineF shaft(ToPoint(arrow->shaft.from), ToPoint(arrow->shaft.to));
    // Dashed when the light is behind the sphere's centre, away from the viewer.
    painter.setPen(QPen(kLightColour, 2, arrow->behind ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(shaft);
    painter.setBrush(kLightColour);
    painter.drawEllipse(shaft.p1(), 3, 3);
    // An arrowhead needs a direction, so a shaft shorter than one pixel gets none.
    if (shaft.length() >= 1) {
        // The wing starts at the tip and points back along the shaft, 10 long; turned 25 degrees
        // each way, it gives the two back corners of the head's triangle.
        QLineF wing(shaft.p2(), shaft.p1());
        wing.setLength(10);
        QLineF other = wing;
        wing.setAngle(wing.angle() + 25);
        other.setAngle(other.angle() - 25);
        // The head uses a solid pen even when the shaft is dashed, and it is filled with the light
        // colour set for the dot.
        painter.setPen(QPen(kLightColour, 2));
        painter.drawPolygon(QPolygonF({shaft.p2(), wing.p2(), other.p2()}));
    }
}

void PaintBrightest(QPainter& painter, PixelPosition at) {
    // Adding half a pixel puts the mark on the pixel's centre rather than on its top-left corner.
    const QPointF centre(at.x + 0.5, at.y + 0.5);
    painter.setPen(QPen(kBrightestColour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 7, 7);
    // The four ticks run from 4 to 12 pixels out, crossing the ring and leaving the centre pixel
    // itself uncovered.
    painter.drawLine(centre + QPointF(-12, 0), centre + QPointF(-4, 0));
    painter.drawLine(centre + QPointF(4, 0), centre + QPointF(12, 0));
    painter.drawLine(centre + QPointF(0, -12), centre + QPointF(0, -4));
    painter.drawLine(centre + QPointF(0, 4), centre + QPointF(0, 12));
}

bool Has(OverlaySet which, Overlay overlay) { return which.test(static_cast<std::size_t>(overlay)); }

}  // namespace

void PaintOverlays(QPainter& painter, OverlaySet which, Mode mode, const PressRecord& record,
                   std::optional<PixelPosition> brightest, const PressControl* stop) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const SphereSize size = SphereOf(record.values);
    if (Has(which, Overlay::Mesh)) {
        PaintMesh(painter, mode, size, stop);
    }
    if (Has(which, Overlay::Normals)) {
        PaintNormals(painter, size, stop);
    }
    if (Has(which, Overlay::Light)) {
        PaintLightArrow(painter, record);
    }
    // The brightest mark also needs a position; without one it is skipped even when chosen.
    if (Has(which, Overlay::Brightest) && brightest) {
        PaintBrightest(painter, *brightest);
    }
    painter.restore();
}

void PaintMessage(QPainter& painter, const QRect& area, const QString& text) {
    painter.save();
    const QRect room = area.adjusted(8, 8, -8, -8);
    const QRect needed = painter.fontMetrics().boundingRect(room, Qt::TextWordWrap, text);
    // The box spans the inset area's width, and is only as tall as the wrapped text plus 6 pixels
    // above and below.
    const QRect box(room.left(), room.top(), room.width(), needed.height() + 12);
    painter.setPen(QPen(QColor(160, 0, 0), 1));
    painter.setBrush(QColor(255, 240, 240));
    painter.drawRect(box);
    painter.drawText(box.adjusted(6, 6, -6, -6), Qt::TextWordWrap, text);
    painter.restore();
}

void PaintClippingLegend(QPainter& painter, const QRect& area) {
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height() + 4;
    int widest = 0;
    for (const ClippingTint& tint : kClippingTints) {
        widest = std::max(widest, metrics.horizontalAdvance(FromView(tint.words)));
    }
    const int rows = static_cast<int>(kClippingTints.size());
    // Laid out with one row per clipping tint, the box's top is rows × line + 16 pixels above the
    // area's bottom.
    const QRect box(area.left() + 8, area.bottom() - 8 - rows * line - 8, widest + line + 20, rows * line + 8);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    int y = box.top() + 4;
    for (const ClippingTint& tint : kClippingTints) {
        painter.setBrush(QColorOf(tint.tint));
        painter.drawRect(box.left() + 6, y + 2, line - 8, line - 8);
        painter.drawText(QRect(box.left() + line + 4, y, widest + 8, line), Qt::AlignVCenter | Qt::AlignLeft,
                         FromView(tint.words));
        y += line;
    }
    painter.restore();
}

}  // namespace velmora
