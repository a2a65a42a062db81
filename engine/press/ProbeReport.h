#pragma once

#include <optional>
#include <string>

#include "press/Press.h"
#include "modes/Probe.h"
#include "surface/Color.h"
#include "surface/Picture.h"

namespace velmora {

// A probe of one press as a user reads it.
struct ProbeReport {
    Mode mode = Mode::Wireframe;
    ProbeResult result;
    Color colour;                      // as the finished picture holds it; the background where nothing painted
    std::optional<std::string> error;  // the colour error in words, when the press failed with one
    std::string view;                  // the view whose press was read ("ambient of phong"); empty for a press's own picture
    LightingModel model;               // what the press lit with
};

// The report of a press that ran with `probe` and left `picture`.
ProbeReport ReportOf(const PressRecord& record, const ProbeResult& probe, PictureView picture);

// Runs a recorded press again, on a surface of its own, with a probe at
// `at`: the same texts, lighting view and model give the same press, value
// for value. Once `stop` is set the press ends where it is and the report is
// of no use.
ProbeReport ProbeAgain(const PressRecord& record, ProbeRequest at, const PressControl* stop = nullptr);

// The picture position of the failure of a press, if it failed with a
// colour: the failing pixel, or for a flat quad the pixel at its centre.
std::optional<ProbeRequest> FailurePixel(const PressRecord& record);

}  // namespace velmora
