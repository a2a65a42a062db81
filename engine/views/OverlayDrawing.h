#pragma once

#include <optional>

#include "views/Overlays.h"
#include "press/Press.h"
#include "views/Views.h"
#include "surface/Picture.h"

namespace velmora {

// Draws the overlays of `which` onto `picture`, whose top-left corner is
// picture pixel (0, 0) of the press: the geometry follows the sphere and
// light that `record` read as a press of `mode`; the brightest pixel is
// marked where given. Lines are one or two pixels wide, without smoothing,
// and cut at the edges of `picture`. Stops, with part drawn, once `stop` is set.
void DrawOverlays(PictureView picture, OverlaySet which, Mode mode, const PressRecord& record,
                  std::optional<PixelPosition> brightest, const PressControl* stop = nullptr);

}  // namespace velmora
