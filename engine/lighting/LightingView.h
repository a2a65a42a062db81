#pragma once

#include <cstdint>

namespace velmora {

// What the lighting of a press gives each normal it lights: the model's
// intensity, or a look inside the model for the views that show one term or
// where a clamp acted. The press's walk, values and conversion to colour are
// the same whichever it is; only the intensity handed on differs.
enum class LightingView : uint8_t {
    Shaded,    // the model's intensity: the press's own picture
    Ambient,   // ka * ambient colour alone, capped at 1
    Diffuse,   // light colour * ((kd * diffuse colour) * NL clamped at 0) alone, capped at 1
    Specular,  // light colour * ((ks * specular colour) * power) alone, capped at 1
    Clipping,  // which clamp acted, each as 0 or 1: red, a channel cut at 1; green, a channel
               // lifted to its ambient floor; blue, NL clamped at 0
};

}  // namespace velmora
