#include "views/LineDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora {

namespace {

void Plot(PictureView picture, double x, double y, Color color) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    if (fx >= 0 && fy >= 0 && fx < picture.width && fy < picture.height) {
        picture.Row(static_cast<int32_t>(fy))[static_cast<int32_t>(fx)] = ToPixel(color);
    }
}

// The part of the line a + t (b - a) with t in [from, to] that lies inside
// [low, high] along one axis: narrows `from` and `to`; false when none does.
bool Narrow(double a, double b, double low, double high, double& from, double& to) {
    const double d = b - a;
    if (d == 0) {
        return a >= low && a <= high;
    }
    double enter = (low - a) / d;
    double leave = (high - a) / d;
    if (enter > leave) {
        std::swap(enter, leave);
    }
    from = std::max(from, enter);
    to = std::min(to, leave);
    return from <= to;
}

}  // namespace

void DrawLine(PictureView picture, PointF from, PointF to, const Pen& pen) {
    const double x0 = from.x;
    const double y0 = from.y;
    const double x1 = to.x;
    const double y1 = to.y;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
        return;
    }
    // A pixel's margin around the picture keeps the second pixel of a wide
    // line that lies just outside.
    double enter = 0;
    double leave = 1;
    if (!Narrow(x0, x1, -2, picture.width + 2.0, enter, leave) ||
        !Narrow(y0, y1, -2, picture.height + 2.0, enter, leave)) {
        return;
    }
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const bool steep = std::fabs(dy) > std::fabs(dx);
    // The part inside, walked one pixel a step along the longer axis: at
    // most a few thousand steps however far the line reaches.
    const double sx = x0 + enter * dx;
    const double sy = y0 + enter * dy;
    const double cdx = (leave - enter) * dx;
    const double cdy = (leave - enter) * dy;
    const auto steps = static_cast<int64_t>(std::ceil(std::max(std::fabs(cdx), std::fabs(cdy))));
    // Dashes keep their place along the whole line, wherever the cut falls.
    const int period = pen.dash + pen.gap;
    const double phase = period > 0 ? std::fmod(enter * std::max(std::fabs(dx), std::fabs(dy)), period) : 0;
    for (int64_t k = 0; k <= steps; ++k) {
        if (period > 0 && std::fmod(phase + static_cast<double>(k), period) >= pen.dash) {
            continue;
        }
        const double t = steps > 0 ? static_cast<double>(k) / static_cast<double>(steps) : 0;
        const double x = sx + t * cdx;
        const double y = sy + t * cdy;
        Plot(picture, x, y, pen.color);
        if (pen.width > 1) {
            Plot(picture, steep ? x + 1 : x, steep ? y : y + 1, pen.color);
        }
    }
}

void DrawCircle(PictureView picture, PointF centre, float radius, const Pen& pen) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        return;
    }
    // Two points a pixel along the outline, so that it has no holes.
    const int steps = std::max(8, static_cast<int>(std::ceil(4 * std::numbers::pi * radius)));
    for (int width = 0; width < pen.width; ++width) {
        const double r = static_cast<double>(radius) - width;
        for (int k = 0; k < steps; ++k) {
            const double angle = 2 * std::numbers::pi * k / steps;
            Plot(picture, centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), pen.color);
        }
    }
}

void FillDisc(PictureView picture, PointF centre, float radius, Color color) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        return;
    }
    const double r2 = static_cast<double>(radius) * radius;
    // Only rows and columns of the picture: a centre far outside costs nothing.
    const double cx = centre.x;
    const double cy = centre.y;
    const double top = std::max(std::floor(cy - radius), 0.0);
    const double bottom = std::min(std::ceil(cy + radius), picture.height - 1.0);
    const double left = std::max(std::floor(cx - radius), 0.0);
    const double right = std::min(std::ceil(cx + radius), picture.width - 1.0);
    for (double y = top; y <= bottom; ++y) {
        for (double x = left; x <= right; ++x) {
            const double ex = x + 0.5 - centre.x;
            const double ey = y + 0.5 - centre.y;
            if (ex * ex + ey * ey <= r2) {
                Plot(picture, x, y, color);
            }
        }
    }
}

}  // namespace velmora
