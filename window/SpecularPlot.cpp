#include "window/SpecularPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "window/InspectorText.h"

namespace velmora {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Room for the axes' words, in widget pixels.
constexpr int kLeft = 34;
constexpr int kBottom = 18;
constexpr int kTop = 16;
constexpr int kRight = 10;

}  // namespace

double SpecularFactor(double RV, double h) { return std::pow(RV < 0 ? 0.0 : RV, h); }

SpecularPlot::SpecularPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("specularPlot"));
    setMinimumSize(240, 110);
}

void SpecularPlot::Plot(double h, std::optional<double> RV) {
    h_ = h;
    RV_ = RV;
    update();
}

void SpecularPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
    // Angle 0° to 180° left to right, factor 0 to 1 bottom to top.
    const auto at = [&area](double degrees, double factor) {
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
        painter.drawText(QRectF(at(degrees, 0).x() - 20, area.bottom() + 2, 40, kBottom - 2), Qt::AlignCenter,
                         QStringLiteral("%1°").arg(degrees));
    }
    painter.drawText(QRectF(kLeft, 0, area.width(), kTop), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("max(R·V, 0)^h against the angle between R and V, h = %1").arg(Decimal(h_)));
    QPainterPath curve;
    const int steps = std::max(2, static_cast<int>(area.width()));
    for (int k = 0; k <= steps; ++k) {
        const double degrees = 180.0 * k / steps;
        const double factor = std::clamp(SpecularFactor(std::cos(degrees * kDegree), h_), 0.0, 1.0);
        k == 0 ? curve.moveTo(at(degrees, factor)) : curve.lineTo(at(degrees, factor));
    }
    painter.setPen(QPen(QColor(40, 90, 200), 1.5));
    painter.drawPath(curve);
    if (RV_ && std::isfinite(*RV_)) {
        const double degrees = std::acos(std::clamp(*RV_, -1.0, 1.0)) / kDegree;
        const double factor = std::clamp(SpecularFactor(*RV_, h_), 0.0, 1.0);
        painter.setPen(QPen(QColor(230, 120, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(degrees, factor), 4, 4);
    }
}

}  // namespace velmora
