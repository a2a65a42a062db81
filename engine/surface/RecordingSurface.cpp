/*
 * Stores each surface call as a SurfaceCall in arrival order and turns one stored call into a
 * trace line: the kind's name, the three colour channels, then either a pixel position or four
 * corners.
 */
#include "surface/RecordingSurface.h"

#include <cmath>
#include <string>

#include "geometry/NumberText.h"

namespace velmora {

void RecordingSurface::Clear(Color color) {
    // Clear has no corners or position; they are left empty, and TraceLine prints neither.
    calls_.push_back({SurfaceCall::Kind::Clear, color, {}, 0, 0});
}

void RecordingSurface::Outline(const Quad& corners, Color pen) {
    calls_.push_back({SurfaceCall::Kind::Outline, pen, corners, 0, 0});
}

void RecordingSurface::Fill(const Quad& corners, Color color) {
    calls_.push_back({SurfaceCall::Kind::Fill, color, corners, 0, 0});
}

// FillPixels is not overridden, so the base class's loop records a run as one Pixel call per
// pixel.
void RecordingSurface::FillPixel(int32_t x, int32_t y, Color color) {
    calls_.push_back({SurfaceCall::Kind::Pixel, color, {}, x, y});
}

namespace {

void Append(std::string& line, int value) {
    line.push_back(' ');
    line += std::to_string(value);
}

// Corners in their shortest form: a NaN or an infinity as to_chars
// writes it, "nan", "-nan", "inf" or "-inf".
void Append(std::string& line, float value) {
    line.push_back(' ');
    // NaN is tested first because no comparison orders it; signbit still tells "-nan" from "nan",
    // which value < 0 cannot.
    if (std::isnan(value)) {
        line += std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        line += value < 0 ? "-inf" : "inf";
    } else {
        line += ShortestNumber(value);
    }
}

const char* KindName(SurfaceCall::Kind kind) {
    switch (kind) {
    case SurfaceCall::Kind::Clear: return "clear";
    case SurfaceCall::Kind::Outline: return "outline";
    case SurfaceCall::Kind::Fill: return "fill";
    case SurfaceCall::Kind::Pixel: return "pixel";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

}  // namespace

std::string TraceLine(const SurfaceCall& call) {
    std::string line = KindName(call.kind);
    // The int overload prints each channel as a decimal number.
    Append(line, int{call.color.red()});
    Append(line, int{call.color.green()});
    Append(line, int{call.color.blue()});
    // A pixel call in colour 255 0 0 at (3, 4) gives "pixel 255 0 0 3 4".
    if (call.kind == SurfaceCall::Kind::Pixel) {
        Append(line, call.x);
        Append(line, call.y);
    } else if (call.kind != SurfaceCall::Kind::Clear) {
        for (const PointF& corner : call.corners) {
            Append(line, corner.x);
            Append(line, corner.y);
        }
    }
    return line;
}

}  // namespace velmora
