#pragma once

#include <cstddef>
#include <cstdint>

#include "lighting/Illumination.h"
#include "surface/Color.h"

namespace velmora {

// Colours of positions whose power is known only to lie within radius[k] of
// near[k], in the Shaded view. Each channel is formed once, from near[k],
// and kept where a margin, proven beside the definition, shows that every
// power within the radius gives the same valid byte: decided[k] becomes 1
// and colors[k] that colour, which the power itself gives too; 0 where the
// power itself is needed (colors[k] then holds nothing of use). NL[k] is N.L
// before any clamp. Returns how many were decided.
std::size_t DecideNearPower(const LightingTerms& t, ShadingVariant variant, const double* NL, const double* near,
                            const double* radius, std::size_t count, Color* colors, uint8_t* decided);

}  // namespace velmora
