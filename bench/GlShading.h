#pragma once

#include "modes/Modes.h"
#include "text/Parameters.h"

namespace velmora {

// The lighting a press would use, as single-precision uniforms: the unit
// direction towards the light and the products of coefficient and colour.
struct GlLighting {
    float light[3];
    float ambient[3];   // ka * ambient colour, also each channel's floor under FloorAtAmbient
    float diffuse[3];   // kd * diffuse colour
    float specular[3];  // ks * specular colour
    float lightColour[3];
    float exponent;
};

// Reads the texts as a press reads all 22 boxes. Throws ConversionError.
GlLighting LightingOf(const TextTable& texts);

// One shader program per mode, each lighting where its mode lights: flat
// once per quad (its face normal on the quad's last vertex), Gouraud per
// vertex and Phong per fragment, by the mode's own intensity rule. The
// wireframe paints its lines in the pen's blue.
class GlPrograms {
public:
    // Throws GlUnavailable with the compiler's log when a shader is refused.
    GlPrograms();
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // Makes the mode's program current, lit by `lighting`.
    void Use(Mode mode, const GlLighting& lighting) const;

private:
    unsigned programs_[kModeCount] = {};
};

}  // namespace velmora
