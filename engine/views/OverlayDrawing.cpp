#include "views/OverlayDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "views/LineDrawing.h"

namespace velmora {

namespace {

// Overlay colours: chosen to stand out on the blue sphere, on its dark
// side and on the white background alike.
constexpr Color kMeshColour{255, 150, 0};
constexpr Color kNormalColour{0, 200, 90};
constexpr Color kLightColour{230, 0, 200};
constexpr Color kBrightestColour{255, 40, 40};

// Normals as short lines, in mesh units.
constexpr double kNormalLength = 16;

void DrawMesh(PictureView picture, Mode mode, SphereSize size, const PressControl* stop) {
    const Pen pen{kMeshColour};
    for (const Quad& quad : VisibleQuads(mode, size, stop)) {
        for (std::size_t k = 0; k < quad.size(); ++k) {
            DrawLine(picture, quad[k], quad[(k + 1) % quad.size()], pen);
        }
    }
}

void DrawNormals(PictureView picture, SphereSize size, const PressControl* stop) {
    const Pen pen{kNormalColour};
    for (const Segment& segment : NormalLines(size, kNormalLength, stop)) {
        DrawLine(picture, segment.from, segment.to, pen);
    }
}

// As long as the radius, within limits that keep it visible and inside the picture.
double ArrowLength(double r) { return std::clamp(std::fabs(r), 40.0, 240.0); }

// The point `length` pixels from `from`, turned `degrees` from `direction`
// (clockwise on the picture, whose y points down).
PointF Turned(PointF from, double direction, double degrees, double length) {
    const double angle = direction + degrees * std::numbers::pi / 180;
    return PointF{static_cast<float>(from.x + length * std::cos(angle)),
                  static_cast<float>(from.y + length * std::sin(angle))};
}

void DrawLightArrow(PictureView picture, const PressRecord& record) {
    const std::optional<Arrow> arrow = LightArrow(record.light, ArrowLength(record.values.r));
    if (!arrow) {
        return;
    }
    const PointF tail = arrow->shaft.from;
    const PointF tip = arrow->shaft.to;
    // Dashed when the light is behind the sphere's centre, away from the viewer.
    const Pen solid{kLightColour, 2};
    const Pen shaft = arrow->behind ? Pen{kLightColour, 2, 8, 4} : solid;
    DrawLine(picture, tail, tip, shaft);
    FillDisc(picture, tail, 3.5f, kLightColour);
    const double dx = static_cast<double>(tip.x) - tail.x;
    const double dy = static_cast<double>(tip.y) - tail.y;
    if (std::hypot(dx, dy) >= 1) {
        // The head: two wings 10 pixels back from the tip, 25 degrees either side.
        const double back = std::atan2(-dy, -dx);
        const PointF left = Turned(tip, back, 25, 10);
        const PointF right = Turned(tip, back, -25, 10);
        DrawLine(picture, tip, left, solid);
        DrawLine(picture, left, right, solid);
        DrawLine(picture, right, tip, solid);
    }
}

void DrawBrightest(PictureView picture, PixelPosition at) {
    const Pen pen{kBrightestColour, 2};
    const auto x = static_cast<float>(at.x) + 0.5f;
    const auto y = static_cast<float>(at.y) + 0.5f;
    DrawCircle(picture, PointF{x, y}, 7.5f, pen);
    DrawLine(picture, PointF{x - 12, y}, PointF{x - 4, y}, pen);
    DrawLine(picture, PointF{x + 4, y}, PointF{x + 12, y}, pen);
    DrawLine(picture, PointF{x, y - 12}, PointF{x, y - 4}, pen);
    DrawLine(picture, PointF{x, y + 4}, PointF{x, y + 12}, pen);
}

bool Has(OverlaySet which, Overlay overlay) { return which.test(static_cast<std::size_t>(overlay)); }

}  // namespace

void DrawOverlays(PictureView picture, OverlaySet which, Mode mode, const PressRecord& record,
                  std::optional<PixelPosition> brightest, const PressControl* stop) {
    const SphereSize size = SphereOf(record.values);
    if (Has(which, Overlay::Mesh)) {
        DrawMesh(picture, mode, size, stop);
    }
    if (Has(which, Overlay::Normals)) {
        DrawNormals(picture, size, stop);
    }
    if (Has(which, Overlay::Light)) {
        DrawLightArrow(picture, record);
    }
    if (Has(which, Overlay::Brightest) && brightest) {
        DrawBrightest(picture, *brightest);
    }
}

}  // namespace velmora
