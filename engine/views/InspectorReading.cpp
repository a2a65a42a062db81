/*
 * Forms the Inspector's readings of a pinned pixel. Its colour in each mode comes from probing
 * copies of the press record that differ only in mode, and a text lists those colours. The
 * specular factor is sampled from 0° to 180°, with the pixel's own base placed on the curve where
 * one exists.
 */
#include "views/InspectorReading.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "press/ProbeWords.h"

namespace velmora {

namespace {

std::string Rgb(Color c) {
    return std::to_string(c.red()) + " " + std::to_string(c.green()) + " " + std::to_string(c.blue());
}

// The specular base (R·V, or N·H) at the pixel where one base made it:
// flat and Phong; Gouraud lights corners only.
std::optional<double> BaseAt(const ProbeReport& report) {
    // There is no base without a last paint, or for a paint other than Phong or flat, such as
    // Gouraud's.
    if (!report.result.last) {
        return std::nullopt;
    }
    if (const auto* phong = std::get_if<PhongPaint>(&*report.result.last)) {
        return phong->steps.reflection.base;
    }
    if (const auto* flat = std::get_if<FlatPaint>(&*report.result.last)) {
        return flat->steps.reflection.base;
    }
    return std::nullopt;
}

}  // namespace

ModeColours ColoursInModes(const PressRecord& record, ProbeRequest at, Color own, const PressControl* stop) {
    ModeColours colours;
    for (Mode mode : kModes) {
        // Cancellation is checked before each mode, so every mode after the stop keeps an empty
        // colour.
        if (stop != nullptr && stop->cancelled) {
            break;
        }
        if (mode == record.mode) {
            colours[static_cast<std::size_t>(mode)] = own;
            continue;
        }
        // Only a copy is changed, so the caller's record keeps its mode.
        PressRecord other = record;
        other.mode = mode;
        colours[static_cast<std::size_t>(mode)] = ProbeAgain(other, at, stop).colour;
    }
    return colours;
}

std::string ModeColourLines(Color onScreen, const ModeColours& colours, Mode read) {
    std::string lines = "On screen here: " + Rgb(onScreen);
    for (const ModeInfo& info : kModeTable) {
        std::string name = std::string(info.name) + ":";
        // The name with its colon is padded to at least 10 characters, so colours line up after
        // names of up to nine letters.
        name.resize(std::max<std::size_t>(name.size(), 10), ' ');
        const std::optional<Color>& colour = colours[static_cast<std::size_t>(info.mode)];
        lines += "\n  " + name + " " + (colour ? Rgb(*colour) : std::string("…")) +
                 (info.mode == read ? "   ← read below" : "");
    }
    return lines;
}

// A negative base becomes zero before the power, so pow never gets a negative base with a
// fractional exponent.
double SpecularFactor(double base, double h) { return std::pow(base < 0 ? 0.0 : base, h); }

SpecularCurve SpecularCurveOf(const ProbeReport& report, double h, int samples) {
    const bool blinn = report.model.reflection == ReflectionModel::BlinnPhong;
    const std::string base = blinn ? "N·H" : "R·V";
    SpecularCurve curve;
    curve.title = "max(" + base + ", 0)^h, h = " + DecimalText(h);
    curve.across = blinn ? "angle between N and H" : "angle between R and V";
    // A count below one is taken as one, so the curve always has points at 0° and 180°. Example: 4
    // samples give factors at 0°, 45°, 90°, 135° and 180°.
    const int steps = std::max(samples, 1);
    constexpr double kDegree = std::numbers::pi / 180;
    for (int k = 0; k <= steps; ++k) {
        const double degrees = 180.0 * k / steps;
        curve.factors.push_back(std::clamp(SpecularFactor(std::cos(degrees * kDegree), h), 0.0, 1.0));
    }
    const std::optional<double> at = BaseAt(report);
    if (at && std::isfinite(*at)) {
        curve.base = *at;
        // Only the angle uses the base clamped into acos's domain, while the factor takes the raw
        // base and is clamped to 0 to 1 afterwards.
        curve.degrees = std::acos(std::clamp(*at, -1.0, 1.0)) / kDegree;
        curve.factor = std::clamp(SpecularFactor(*at, h), 0.0, 1.0);
    }
    return curve;
}

}  // namespace velmora
