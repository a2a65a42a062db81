#pragma once

#include <QWidget>

#include <optional>

namespace velmora {

// A small plot of the specular factor max(R·V, 0)^h against the angle
// between R and V, 0° to 180°, with the pinned pixel marked where its
// lighting has one R·V (flat and Phong; Gouraud lights corners only).
class SpecularPlot final : public QWidget {
public:
    explicit SpecularPlot(QWidget* parent);

    // The curve of exponent `h`, marked at `RV` when given.
    void Plot(double h, std::optional<double> RV);
    std::optional<double> Marked() const { return RV_; }
    QSize sizeHint() const override { return QSize(320, 130); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double h_ = 1;
    std::optional<double> RV_;
};

// The specular factor as the lighting forms it: max(R·V, 0)^h.
double SpecularFactor(double RV, double h);

}  // namespace velmora
