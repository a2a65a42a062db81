/*
 * Chooses what a lighting view hands on instead of the shaded intensity; Light calls Viewed only
 * when its view is not Shaded, and ThrowColorError is kept out of line for the channel checks.
 */
#include "render/Illumination.h"

namespace velmora {

void ThrowColorError(ColorError::Channel channel, double value, DrawSite site) {
    throw ColorError(channel, value, site);
}

Intensity Viewed(const LightingTerms& t, ShadingVariant variant, double NL, double power, Intensity sum,
                 Intensity floored) {
    switch (t.view) {
    case LightingView::Ambient:
        return Capped(t.ambient);
    // N.L is clamped at zero here whichever variant the press uses, and no ambient floor applies.
    case LightingView::Diffuse: {
        const double lit = ZeroClamp(NL);
        return Capped(Intensity{t.light.red * (t.diffuse.red * lit), t.light.green * (t.diffuse.green * lit),
                                t.light.blue * (t.diffuse.blue * lit)});
    }
    case LightingView::Specular:
        // The power is the one Light formed, already 0 where lit-side specular zeroed it.
        return Capped(Intensity{t.light.red * (t.specular.red * power), t.light.green * (t.specular.green * power),
                                t.light.blue * (t.specular.blue * power)});
    case LightingView::Clipping:
        return ClampsActed(t, variant, NL, sum, floored);
    // Shaded leaves the switch and gets the floored sum capped, the same as Light's own intensity.
    case LightingView::Shaded:
        break;
    }
    return Capped(floored);
}

}  // namespace velmora
