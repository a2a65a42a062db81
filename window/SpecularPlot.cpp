/*
 * Paints the stored curve inside a plot area inset by fixed margins, with a frame, a 90° middle
 * line, axis numbers, the title above and the axis text below. The factors are spread evenly from
 * 0° to 180° and joined into one line. When the curve has a base, the point at its degrees and
 * factor is circled. Plot stores a new curve, updates the accessible description and schedules the
 * repaint.
 */
#include "window/SpecularPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "desktop/QtText.h"

namespace velmora {

namespace {

// Room for the axes' words, in widget pixels.
constexpr int kLeft = 34;
constexpr int kBottom = 32;
constexpr int kTop = 18;
constexpr int kRight = 10;

}  // namespace

SpecularPlot::SpecularPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("specularPlot"));
    setMinimumSize(240, 120);
    setAccessibleName(QStringLiteral("Specular curve"));
}

void SpecularPlot::Plot(SpecularCurve curve) {
    curve_ = std::move(curve);
    setAccessibleDescription(ToQString(curve_.title + " against the " + curve_.across));
    update();
}

void SpecularPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing, true);
    // At the minimum 240×120 size the area is 196×70 pixels.
    const QRectF area(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
    // Angle 0° to 180° left to right, factor 0 to 1 bottom to top.
    const auto at = [&area](double degrees, double factor) {
        // In a 196-pixel-wide area, 90° lands 98 pixels right of the area's left edge, and factor
        // 0.5 lands halfway up. Values outside 0 to 1 fall outside the frame.
        return QPointF(area.left() + area.width() * degrees / 180, area.bottom() - area.height() * factor);
    };
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(area);
    painter.drawLine(at(90, 0), at(90, 1));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, area.top() - 6, kLeft - 4, 12), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1"));
    painter.drawText(QRectF(0, area.bottom() - 6, kLeft - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    for (int degrees : {0, 90, 180}) {
        painter.drawText(QRectF(at(degrees, 0).x() - 20, area.bottom() + 2, 40, 14), Qt::AlignCenter,
                         QStringLiteral("%1°").arg(degrees));
    }
    painter.drawText(QRectF(0, 0, width(), kTop), Qt::AlignCenter, ToQString(curve_.title));
    painter.drawText(QRectF(kLeft, area.bottom() + 16, area.width(), 14), Qt::AlignCenter, ToQString(curve_.across));
    const std::size_t count = curve_.factors.size();
    QPainterPath path;
    for (std::size_t k = 0; k < count; ++k) {
        // Sample k of count sits at 180·k/(count−1) degrees, so 5 samples fall at 0°, 45°, 90°,
        // 135° and 180°. A single sample goes at 0°, which avoids dividing by zero.
        const QPointF point = at(count > 1 ? 180.0 * static_cast<double>(k) / static_cast<double>(count - 1) : 0, curve_.factors[k]);
        // The first point starts the path; an empty curve leaves the path empty, and no line is
        // drawn.
        k == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    painter.setPen(QPen(QColor(40, 90, 200), 1.5));
    painter.drawPath(path);
    // The base only decides whether the marker shows; its position comes from degrees and factor.
    if (curve_.base) {
        painter.setPen(QPen(QColor(230, 120, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(curve_.degrees, curve_.factor), 4, 4);
    }
}

}  // namespace velmora
