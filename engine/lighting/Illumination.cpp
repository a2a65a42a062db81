#include "lighting/Illumination.h"

#include <cfloat>

namespace velmora {

void ThrowColorError(ColorError::Channel channel, double value, DrawSite site) {
    throw ColorError(channel, value, site);
}

Intensity Viewed(const LightingTerms& t, ShadingVariant variant, double NL, double power, Intensity sum,
                 Intensity floored) {
    switch (t.view) {
    case LightingView::Ambient:
        return Capped(t.ambient);
    case LightingView::Diffuse: {
        const double lit = ZeroClamp(NL);
        return Capped(Intensity{t.light.red * (t.diffuse.red * lit), t.light.green * (t.diffuse.green * lit),
                                t.light.blue * (t.diffuse.blue * lit)});
    }
    case LightingView::Specular:
        return Capped(Intensity{t.light.red * (t.specular.red * power), t.light.green * (t.specular.green * power),
                                t.light.blue * (t.specular.blue * power)});
    case LightingView::Clipping:
        return ClampsActed(t, variant, NL, sum, floored);
    case LightingView::Shaded:
        break;
    }
    return Capped(floored);
}

// No colour can fail when:
//  - every ambient product is finite and at least 0, so the floor lifts each
//    channel to at least 0 and the cap holds it at most 1: valid, unless NaN;
//  - the light direction L is about unit (|L|^2 within 1/2 .. 2), the
//    diffuse and specular products are at most 2^1000 and the light colour
//    finite, and 0 <= h <= 2^30;
//  - each normal is P / |P| with |P|^2, as Norm forms it, within
//    2^-900 .. DBL_MAX (MadeUnitSafely, checked by the caller). Then N is
//    unit to a few roundings, |N.L| <= 1.5, the reflected vector has a
//    length near |L| and is made unit, R.V lies within 1 + 2^-40 of the
//    interval -1 .. 1, and pow(R.V', h) <= (1 + 2^-40)^(2^30) < 1.001. Every
//    term is finite, and the sum is finite or an infinity (the light colour
//    times a finite value), never NaN;
//  - under Blinn-Phong, H as Directions formed it is about unit too (|H|^2
//    within 1/2 .. 2: a light straight opposite the viewer leaves H NaN), so
//    N.H obeys the same bound as R.V. Lit-side only ever zeroes a power.
// Both the floor at the ambient product and the cap are those of shading
// that floors each channel (FloorAtAmbient), as flat and Phong shading do.
bool NoColourCanFail(const LightingTerms& t, const LightAndView& lv) {
    const auto products = [](const Intensity& I, auto test) { return test(I.red) && test(I.green) && test(I.blue); };
    const auto ambient = [](double v) { return v >= 0 && v <= DBL_MAX; };
    const auto bounded = [](double v) { return v >= -0x1p1000 && v <= 0x1p1000; };
    const auto finite = [](double v) { return v >= -DBL_MAX && v <= DBL_MAX; };
    const double lengthL = Dot(lv.light, lv.light);
    const double lengthH = Dot(lv.half, lv.half);
    const bool halfUnit = t.model.reflection != ReflectionModel::BlinnPhong || (lengthH >= 0.5 && lengthH <= 2);
    return t.view == LightingView::Shaded && t.h >= 0 && t.h <= 0x1p30 && lengthL >= 0.5 && lengthL <= 2 && halfUnit &&
           products(t.ambient, ambient) && products(t.diffuse, bounded) && products(t.specular, bounded) &&
           products(t.light, finite);
}

}  // namespace velmora
