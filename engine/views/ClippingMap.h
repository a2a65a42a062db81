#pragma once

#include <array>
#include <string_view>

#include "views/PixelRows.h"
#include "surface/Color.h"

namespace velmora {

// One tint of the clipping map. The clipping press (LightingView::Clipping)
// paints each position 255 in a channel where that clamp acted, 0 where it
// did not; Gouraud's interpolation gives values between where the clamp
// acted at some of a quad's corners only.
struct ClippingTint {
    int (*flag)(uint32_t word);  // the channel of the clipping press's picture that marks it
    Color tint;
    std::string_view words;      // what the legend says
};

// In the order the legend lists them; where several acted, the first listed
// ends on top.
inline constexpr std::array<ClippingTint, 3> kClippingTints = {{
    {&RedOf, Color{255, 0, 0}, "a channel cut at 1"},
    {&GreenOf, Color{255, 230, 0}, "lifted to the ambient floor"},
    {&BlueOf, Color{0, 220, 0}, "N\u00b7L clamped at 0"},
}};

// The shaded picture with every position moved towards the tint of each
// clamp that acted there: half way where the clamp acted outright (flag 255),
// in proportion where its flag was interpolated. `flags` is the clipping
// press's picture on black, the same size as the others.
void TintClipping(ConstPixelRows shaded, ConstPixelRows flags, PixelRows out);

// The legend's swatch of each tint, in table order, as the map drew it: the
// map's colour at the first position (in row order) where that clamp alone
// acted outright. A clamp that acted nowhere outright shows as it would over
// mid grey.
std::array<Color, kClippingTints.size()> ClippingSwatches(ConstPixelRows flags, ConstPixelRows map);

}  // namespace velmora
