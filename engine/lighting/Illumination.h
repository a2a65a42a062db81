#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "geometry/Bod.h"
#include "geometry/Numbers.h"
#include "lighting/ColorError.h"
#include "lighting/LightingModel.h"
#include "lighting/ShadingParameters.h"
#include "surface/Color.h"

namespace velmora {

enum class ShadingVariant {
    FloorAtAmbient,  // NL used signed; each channel floored at its ambient product
    ClampDiffuse,    // NL clamped at zero; no floor
};

struct LightAndView {
    Bod light;  // unit direction towards the light, the same for every point
    Bod view;   // exactly (0, 1, 0)
    Bod half;   // L + V made unit: Blinn-Phong's H, the same for every point
};

struct Reflection {
    double NL;    // N.L, signed
    double base;  // the specular base, signed: R.V (R is L reflected about N, made unit)
                  // under Phong, N.H under Blinn-Phong
};

struct Intensity {
    double red;
    double green;
    double blue;
};

// The clamps compare in the ordered way: NaN fails the test and passes unchanged.
inline double ZeroClamp(double x) { return x < 0 ? 0.0 : x; }
inline double UnitCap(double x) { return x > 1 ? 1.0 : x; }
inline double AmbientFloor(double channel, double floor) { return channel < floor ? floor : channel; }

// Divides each member by the norm taken once beforehand. A zero vector
// gives NaN members, which flow on.
inline Bod Unit(Bod b) {
    const double n = Norm(b);
    return Bod{b.x / n, b.y / n, b.z / n};
}

// H is the sum of the two unit directions, member by member, divided by
// its norm taken once: a zero light gives NaN here too.
inline LightAndView Directions(const ShadingParameters& p) {
    const Bod L = Unit(p.light);
    const Bod V = Unit(Bod{0.0, numbers::kViewerY, 0.0});
    return LightAndView{L, V, Unit(Bod{L.x + V.x, L.y + V.y, L.z + V.z})};
}

// Phong's reflection: N.L and R.V, R built from the unclamped N.L.
inline Reflection Reflect(Bod N, Bod L, Bod V) {
    const double NL = Dot(N, L);
    const double twoNL = 2 * NL;
    const Bod R = Unit(Bod{twoNL * N.x - L.x, twoNL * N.y - L.y, twoNL * N.z - L.z});
    return Reflection{NL, Dot(R, V)};
}

// Blinn-Phong's: N.L and N.H, neither clamped. No R is formed.
inline Reflection ReflectHalf(Bod N, Bod L, Bod H) { return Reflection{Dot(N, L), Dot(N, H)}; }

// The reflection of the chosen model, for a unit normal N.
template <ReflectionModel model>
inline Reflection ReflectBy(Bod N, const LightAndView& lv) {
    if constexpr (model == ReflectionModel::BlinnPhong) {
        return ReflectHalf(N, lv.light, lv.half);
    } else {
        return Reflect(N, lv.light, lv.view);
    }
}

inline Reflection Reflect(Bod N, const LightAndView& lv, ReflectionModel model) {
    return model == ReflectionModel::BlinnPhong ? ReflectBy<ReflectionModel::BlinnPhong>(N, lv)
                                                : ReflectBy<ReflectionModel::Phong>(N, lv);
}

// pow(base, h). Where the reflection turns away from the viewer the base is
// clamped to +0, and pow(+0, h) is +0 for every h > 0 (IEC 60559): that answer is
// given without the call, which is most of the cost of lighting such a pixel.
inline double SpecularPower(double base, double h) {
    if (base == 0 && !std::signbit(base) && h > 0) {
        return 0.0;
    }
    return std::pow(base, h);
}

// Whether lit-side specular takes the power as 0 for this N.L: where the
// surface turns away from the light, N.L <= 0. Ordered, so a NaN N.L keeps
// its specular term.
inline bool SpecularZeroed(SpecularSide side, double NL) { return side == SpecularSide::LitSide && NL <= 0; }

// The products of coefficient and colour that lighting needs, formed once
// per press: each is the same product, rounded the same way, as forming it
// for every normal.
struct LightingTerms {
    Intensity ambient;   // ka * ambient colour, also the floor of each channel
    Intensity diffuse;   // kd * diffuse colour
    Intensity specular;  // ks * specular colour
    Intensity light;     // light colour
    double h;
    LightingView view;    // what Light hands on as the intensity
    LightingModel model;  // the specular base, and where specular light may fall
};

inline LightingTerms TermsOf(const ShadingParameters& p) {
    return LightingTerms{{p.ka * p.ar, p.ka * p.ag, p.ka * p.ab},
                         {p.kd * p.dr, p.kd * p.dg, p.kd * p.db},
                         {p.ks * p.sr, p.ks * p.sg, p.ks * p.sb},
                         {p.lr, p.lg, p.lb},
                         p.h,
                         p.view,
                         p.model};
}

// Every value the lighting of one normal forms, in the order it forms them.
// The press lights through this very function, so a probe that reads these
// steps reads what the press used.
struct LightingSteps {
    LightingModel model;    // which base `reflection` holds; whether the power may be zeroed
    Reflection reflection;  // NL and the base (RV or NH) as reflected, before any clamp
    bool powerZeroed;       // lit-side only: NL <= 0, so the power is 0 whatever the base
    double power;           // pow(base clamped at 0, h), or 0 when zeroed
    Intensity ambient;      // ka * ambient colour
    Intensity diffuse;      // (kd * diffuse colour) * NL', NL' clamped at 0 under ClampDiffuse only
    Intensity specular;     // (ks * specular colour) * power
    Intensity sum;          // ambient + light colour * (diffuse + specular)
    Intensity intensity;    // sum lifted to ambient (FloorAtAmbient only), then capped at 1
};

inline Intensity Capped(Intensity I) { return Intensity{UnitCap(I.red), UnitCap(I.green), UnitCap(I.blue)}; }

// Which clamp acted on a normal, each as 0 or 1: red, a channel of
// `floored` (the sum after any floor) above 1 was cut; green, a channel of
// `sum` below its ambient product was lifted (FloorAtAmbient); blue, a
// negative NL was clamped at 0 (ClampDiffuse). Ordered comparisons: NaN
// counts as no clamp, as it passes every clamp unchanged.
inline Intensity ClampsActed(const LightingTerms& t, ShadingVariant variant, double NL, Intensity sum,
                             Intensity floored) {
    const bool cut = floored.red > 1 || floored.green > 1 || floored.blue > 1;
    const bool lifted = variant == ShadingVariant::FloorAtAmbient &&
                        (sum.red < t.ambient.red || sum.green < t.ambient.green || sum.blue < t.ambient.blue);
    const bool clamped = variant == ShadingVariant::ClampDiffuse && NL < 0;
    return Intensity{cut ? 1.0 : 0.0, lifted ? 1.0 : 0.0, clamped ? 1.0 : 0.0};
}

// What a view other than Shaded hands on instead of the model's intensity:
// one term with the other two taken as zero, capped at 1 (no floor: the
// ambient term is one of those taken as zero), or which clamp acted. Out of
// line, and handed plain numbers rather than the steps, so that the shaded
// press, which never calls it, keeps its loops as tight as before.
Intensity Viewed(const LightingTerms& t, ShadingVariant variant, double NL, double power, Intensity sum,
                 Intensity floored);

// NL as the diffuse term takes it: clamped at zero under ClampDiffuse,
// signed under FloorAtAmbient.
inline double DiffuseNL(double NL, ShadingVariant variant) {
    return variant == ShadingVariant::ClampDiffuse ? ZeroClamp(NL) : NL;
}

// One channel of the sum, grouped as written: ambient + light * (diffuse term
// + specular term), each term already the product of its coefficient and NL'
// or the power.
inline double ChannelSum(double ambient, double light, double diffuseTerm, double specularTerm) {
    return ambient + light * (diffuseTerm + specularTerm);
}

// The sum of one channel lifted to its ambient product (FloorAtAmbient only).
inline double FloorChannel(double sum, double ambient, ShadingVariant variant) {
    return variant == ShadingVariant::FloorAtAmbient ? AmbientFloor(sum, ambient) : sum;
}

// One shaded channel from NL' and the power: what Light gives as the
// intensity of the Shaded view, step for step, for a loop over many positions.
inline double ShadedChannel(double ambient, double diffuse, double specular, double light, double NL, double power,
                            ShadingVariant variant) {
    return UnitCap(FloorChannel(ChannelSum(ambient, light, diffuse * NL, specular * power), ambient, variant));
}

// The power of the specular term: pow(B', h), B' the specular base (RV or
// NH) clamped at zero, or 0 under lit-side where NL <= 0.
inline double PowerOf(const LightingTerms& t, Reflection rf) {
    return SpecularZeroed(t.model.specular, rf.NL) ? 0.0 : SpecularPower(ZeroClamp(rf.base), t.h);
}

// Each channel: ambient + light * (diffuse * NL' + specular * power),
// grouped as written, where power is PowerOf the reflection; NL' is NL
// clamped at zero under ClampDiffuse and unchanged under FloorAtAmbient,
// which instead lifts each channel to its ambient product. Every channel is
// capped at 1. The terms' view may hand on a look inside instead
// (LightingView.h); every step before the intensity is the same. `power`
// must be PowerOf(t, rf): a caller that formed the powers of many positions
// in a loop of their own hands them in.
inline LightingSteps LightWithPower(const LightingTerms& t, Reflection rf, double power, ShadingVariant variant) {
    LightingSteps s;
    s.model = t.model;
    s.reflection = rf;
    s.powerZeroed = SpecularZeroed(t.model.specular, rf.NL);
    const double NL = DiffuseNL(rf.NL, variant);
    s.power = power;
    s.ambient = t.ambient;
    s.diffuse = {t.diffuse.red * NL, t.diffuse.green * NL, t.diffuse.blue * NL};
    s.specular = {t.specular.red * s.power, t.specular.green * s.power, t.specular.blue * s.power};
    s.sum = {ChannelSum(s.ambient.red, t.light.red, s.diffuse.red, s.specular.red),
             ChannelSum(s.ambient.green, t.light.green, s.diffuse.green, s.specular.green),
             ChannelSum(s.ambient.blue, t.light.blue, s.diffuse.blue, s.specular.blue)};
    const Intensity I{FloorChannel(s.sum.red, t.ambient.red, variant),
                      FloorChannel(s.sum.green, t.ambient.green, variant),
                      FloorChannel(s.sum.blue, t.ambient.blue, variant)};
    s.intensity = Capped(I);
    if (t.view != LightingView::Shaded) [[unlikely]] {
        s.intensity = Viewed(t, variant, rf.NL, s.power, s.sum, I);
    }
    return s;
}

inline LightingSteps Light(const LightingTerms& t, Reflection rf, ShadingVariant variant) {
    return LightWithPower(t, rf, PowerOf(t, rf), variant);
}

inline Intensity Intensities(const LightingTerms& t, Reflection rf, ShadingVariant variant) {
    return Light(t, rf, variant).intensity;
}

inline Intensity Intensities(const ShadingParameters& p, Reflection rf, ShadingVariant variant) {
    return Intensities(TermsOf(p), rf, variant);
}

// Whether no colour of a press with these terms can fail, whatever normal
// it is lit with, provided that normal is P / |P| for a P that passes
// MadeUnitSafely. A renderer that keeps only its picture may then light
// only what it paints. The reasons are beside the definition.
bool NoColourCanFail(const LightingTerms& t, const LightAndView& lv);

// Whether Unit(P) is unit to a few roundings: |P|^2, as Norm forms it, lies
// within 2^-900 .. DBL_MAX.
inline bool MadeUnitSafely(Bod P) {
    const double squared = Dot(P, P);
    return squared >= 0x1p-900 && squared <= DBL_MAX;
}

[[noreturn]] void ThrowColorError(ColorError::Channel channel, double value, DrawSite site);

// A channel is valid when -1 < 255 * I < 256, tested before truncating, so
// -0.003 gives 0 and -0.004 or NaN fails.
// Both tests are always made (no short circuit) so that a row of channels can
// be tested several at a time.
inline bool ChannelValid(double intensity) {
    const double v = numbers::kChannelScale * intensity;
    return (v > -1.0) & (v < 256.0);
}

// 255 * I truncated toward zero, for a valid channel.
inline uint8_t ChannelOf(double intensity) {
    return static_cast<uint8_t>(static_cast<int32_t>(numbers::kChannelScale * intensity));
}

inline uint8_t ToChannel(double intensity, ColorError::Channel channel, DrawSite site) {
    if (!ChannelValid(intensity)) {
        ThrowColorError(channel, numbers::kChannelScale * intensity, site);
    }
    return ChannelOf(intensity);
}

inline Color ToColor(Intensity I, DrawSite site = {}) {
    return Color{ToChannel(I.red, ColorError::Channel::Red, site),
                 ToChannel(I.green, ColorError::Channel::Green, site),
                 ToChannel(I.blue, ColorError::Channel::Blue, site)};
}

}  // namespace velmora
