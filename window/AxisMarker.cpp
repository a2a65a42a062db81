/*
 * Draws a small key to the mesh's axes in the fixed corner area: a translucent white rounded
 * panel, then two arrows from one origin for x (right) and z (down), and a ring with a centre dot
 * for y, each labelled in 10-pixel type. The painter's state is saved first and restored at the
 * end, so the caller's pen, brush, font and hints come back unchanged.
 */
#include "window/AxisMarker.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

constexpr int kArm = 30;   // length of the x and z arrows
constexpr int kHead = 5;   // size of an arrowhead
constexpr int kDot = 5;    // radius of the y circle

void Arrow(QPainter& painter, QPoint from, QPoint to) {
    painter.drawLine(from, to);
    const QPoint back = from - to;
    // Each component is divided by the larger absolute one, so a straight arrow gets a unit step:
    // from (0,0) to (30,0), back is (-30,0), unit (-1,0) and side (0,1), and the head's base
    // corners land at (25,4) and (25,-4). The max with 1 keeps a zero-length arrow from dividing
    // by zero.
    const QPoint unit = back / std::max(1, std::max(std::abs(back.x()), std::abs(back.y())));
    const QPoint side(unit.y(), -unit.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to + unit * kHead + side * (kHead - 1));
    head.lineTo(to + unit * kHead - side * (kHead - 1));
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

}  // namespace

void DrawAxisMarker(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 210));
    painter.drawRoundedRect(kAxisMarkerArea, 4, 4);

    const QPoint origin = kAxisMarkerArea.topLeft() + QPoint(16, 14);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    Arrow(painter, origin, origin + QPoint(kArm, 0));
    Arrow(painter, origin, origin + QPoint(0, kArm));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(origin, kDot, kDot);
    // Filling with the pen's colour turns the 1-pixel ellipse into a solid dot inside the ring.
    painter.setBrush(painter.pen().color());
    painter.drawEllipse(origin, 1, 1);

    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(origin + QPoint(kArm - 8, 13), QStringLiteral("x"));
    painter.drawText(origin + QPoint(5, kArm + 2), QStringLiteral("z"));
    painter.drawText(origin + QPoint(-13, -3), QStringLiteral("y"));
    painter.restore();
}

}  // namespace velmora
