#pragma once

#include <QWidget>

#include <optional>

#include "views/InspectorReading.h"

namespace velmora {

// A small plot of the specular factor max(R·V, 0)^h (N·H under
// Blinn-Phong) against the angle, 0° to 180°, with the pinned pixel marked
// where its lighting has one base (flat and Phong; Gouraud lights corners
// only). The engine gives the curve's samples and the point.
class SpecularPlot final : public QWidget {
public:
    explicit SpecularPlot(QWidget* parent);

    void Plot(SpecularCurve curve);
    // The pixel's own base, when marked.
    std::optional<double> Marked() const { return curve_.base; }
    const SpecularCurve& Curve() const { return curve_; }
    QSize sizeHint() const override { return QSize(320, 140); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SpecularCurve curve_;
};

}  // namespace velmora
