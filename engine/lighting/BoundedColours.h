#pragma once

#include <cstddef>
#include <cstdint>

#include "lighting/Illumination.h"
#include "surface/Color.h"

namespace velmora {

// Colours of positions whose power is known only to lie within [lo, hi], in
// the Shaded view. decided[k] becomes 1 where both ends give the same valid
// colour in every channel, and colors[k] that colour, which the power itself
// gives too; 0 where the power itself is needed (colors[k] then holds
// nothing of use). NL[k] is N.L before any clamp. Returns how many were decided.
std::size_t DecideColours(const LightingTerms& t, ShadingVariant variant, const double* NL, const double* lo,
                          const double* hi, std::size_t count, Color* colors, uint8_t* decided);

}  // namespace velmora
