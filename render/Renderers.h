#pragma once

#include "geometry/SphereMesh.h"
#include "render/ShadingParameters.h"
#include "surface/Surface.h"

namespace velmora {

// Each draws one mode of the sphere onto a surface that the press has just
// cleared. The shaded ones throw ColorError at the quad or pixel whose colour
// is out of range; what was drawn before stays.

// The blue outline of every quad, hidden or not.
void DrawWireframe(SphereSize size, Surface& surface);
// One colour per visible quad, lit at its face normal.
void DrawFlat(SphereSize size, const ShadingParameters& p, Surface& surface);
// Colours lit at the quad corners and interpolated per pixel.
void DrawGouraud(SphereSize size, const ShadingParameters& p, Surface& surface);
// Normals interpolated per pixel and lit per pixel.
void DrawPhong(SphereSize size, const ShadingParameters& p, Surface& surface);

}  // namespace velmora
