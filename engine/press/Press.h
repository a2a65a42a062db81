#pragma once

#include <atomic>
#include <optional>

#include "geometry/Bod.h"
#include "press/Failure.h"
#include "modes/Modes.h"
#include "text/Parameters.h"
#include "surface/Surface.h"

namespace velmora {

// One press of a mode's button: clears the surface, reads the boxes the mode
// needs into `values` (each stored as soon as it converts), then draws.
// Throws ConversionError at the first refused box, with nothing drawn, and
// ColorError at the quad or pixel whose colour is out of range, keeping what
// was drawn before it. The wireframe press reads only the sphere's boxes.
// A value that names no mode is refused with std::invalid_argument before
// anything is cleared. A probe, when given, is handed the values of every
// drawing call that paints its position. The shaded modes light with `model`.
void Press(Mode mode, const BoxTexts& texts, PanelValues& values, Surface& surface, Probe* probe = nullptr,
           LightingModel model = {});

// Lets another thread stop a press. The press looks at the flag before each
// drawing call (a quad, a row of pixels) and, once it is set, ends there.
struct PressControl {
    std::atomic<bool> cancelled{false};
};

// What one press did: the mode, the texts it read, the values they gave and
// how it ended.
struct PressRecord {
    Mode mode = Mode::Wireframe;
    TextTable texts;     // every box's text at the moment of the press
    PanelValues values;  // as the press left them (a refused box keeps the value before)
    Bod light{0, 0, 0};  // the light position read; zero when the mode does not read it
    LightingView view = LightingView::Shaded;  // what the lighting handed on
    LightingModel model;                       // what the shaded modes lit with
    std::optional<Failure> failure;  // none when the picture was drawn whole
    bool cancelled = false;          // stopped through its PressControl: the picture is unfinished

    bool Drawn() const { return !failure.has_value() && !cancelled; }
};

// The same press, catching every failure into the record. `values` holds the
// values of the previous press, as the window keeps them. With a `control`,
// the press ends early, marked cancelled, once its flag is set. `view`
// chooses what the lighting hands on (LightingView.h); the wireframe lights
// nothing and draws the same whatever it is, or whatever `model` is.
PressRecord RecordPress(Mode mode, const BoxTexts& texts, const PanelValues& values, Surface& surface,
                        Probe* probe = nullptr, const PressControl* control = nullptr,
                        LightingView view = LightingView::Shaded, LightingModel model = {});

// The first box that a press of `mode` would refuse with these texts; none
// when the press would read all it needs.
std::optional<ConversionError> FirstRefusal(Mode mode, const BoxTexts& texts);

}  // namespace velmora
