#pragma once

#include "geometry/SphereMesh.h"
#include "modes/Modes.h"
#include "lighting/ShadingParameters.h"
#include "surface/Surface.h"

namespace velmora {

// Each draws one mode of the sphere onto a surface that the press has just
// cleared. The shaded ones throw ColorError at the quad or pixel whose colour
// is out of range; what was drawn before stays. Flat, Gouraud and Phong are
// declared with the mode table, which names their intensity rules.

// The blue outline of every quad, hidden or not.
void DrawWireframe(SphereSize size, Surface& surface, Probe* probe = nullptr);

}  // namespace velmora
