#pragma once

#include <string>
#include <string_view>

#include "press/ProbeReport.h"

namespace velmora {

// A text as a JSON string, quotes included. The text is UTF-8; control
// characters are escaped, everything else is passed through.
std::string JsonString(std::string_view text);

// The probe as one JSON object, keys in a fixed order:
//   "mode", "reflection" and "specular" when the model is not the default,
//   "pixel": [X, Y], "colour": [R, G, B], "paints": N, "last": {...} or null,
//   and "error" when the press failed with a colour out of range.
// "last" holds, by mode: "quad" [ring, segment]; flat adds "face_normal";
// Phong "normal", "unit_normal", "light"; both then "NL", "RV" (Blinn-Phong:
// "half" and "NH"), "power" ("power_zeroed" and its reason when lit-side
// specular took it as 0), "ambient", "diffuse", "specular", "sum",
// "intensity" (per channel [r, g, b]);
// Gouraud "corners" (four [r, g, b]), "interpolated", "intensity".
// Numbers are the shortest text that reads back to the same double; a NaN
// or an infinity is the string "nan", "inf" or "-inf". Ends with a newline.
std::string ProbeJson(const ProbeReport& report);

}  // namespace velmora
