#pragma once

#include <optional>
#include <string_view>

#include "render/Parameters.h"
#include "surface/Surface.h"

namespace velmora {

enum class Mode { Wireframe, Flat, Gouraud, Phong };

inline constexpr std::array<Mode, 4> kModes = {Mode::Wireframe, Mode::Flat, Mode::Gouraud, Mode::Phong};

// "wireframe", "flat", "gouraud", "phong": the buttons' captions.
std::string_view ModeName(Mode mode);
std::optional<Mode> ModeNamed(std::string_view name);

// One press of a mode's button: clears the surface, reads the boxes the mode
// needs into `values` (each stored as soon as it converts), then draws.
// Throws ConversionError at the first refused box, with nothing drawn, and
// ColorError at the quad or pixel whose colour is out of range, keeping what
// was drawn before it. The wireframe press reads only the sphere's boxes.
void Press(Mode mode, const BoxTexts& texts, PanelValues& values, Surface& surface);

}  // namespace velmora
