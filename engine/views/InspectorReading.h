#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "modes/Modes.h"
#include "surface/Color.h"
#include "press/ProbeReport.h"

namespace velmora {

// What the Inspector shows of a pinned pixel besides the formulas, the same
// in every front end: its colour on screen and in every mode, and where it
// lies on the curve of the specular factor.

using ModeColours = std::array<std::optional<Color>, kModeCount>;

// The pixel at `at` in every mode: the press each mode's button would make
// now, from the same texts, values and model as `record`, seen the same
// way; `own` is `record`'s own colour there. Once `stop` is set the
// colours not yet found stay empty.
ModeColours ColoursInModes(const PressRecord& record, ProbeRequest at, Color own, const PressControl* stop = nullptr);

// "On screen here: 76 76 243", then a line a mode, "  wireframe: 255 255 255",
// the mode read marked "   ← read below"; "…" for a colour not yet known.
std::string ModeColourLines(Color onScreen, const ModeColours& colours, Mode read);

// The specular factor max(base, 0)^h against the angle its base is the
// cosine of, 0° to 180°.
struct SpecularCurve {
    std::string title;           // "max(R·V, 0)^h, h = 10"
    std::string across;          // "angle between R and V"
    std::vector<double> factors;  // at 0°, then every 180/(size − 1) degrees; each 0 to 1
    std::optional<double> base;  // the pixel's own base (flat and Phong), when finite
    double degrees = 0;          // the angle it is the cosine of
    double factor = 0;           // and its factor there
};

// The curve of exponent `h` in `samples` steps for the lighting `report`
// read, with the pixel's own point.
SpecularCurve SpecularCurveOf(const ProbeReport& report, double h, int samples);

// The specular factor as the lighting forms it: max(base, 0)^h.
double SpecularFactor(double base, double h);

}  // namespace velmora
