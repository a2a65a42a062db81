#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/Bod.h"
#include "geometry/Numbers.h"
#include "render/ColorError.h"
#include "render/LightingModel.h"
#include "render/ShadingParameters.h"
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

// Each channel: ambient + light * (diffuse * NL' + specular * pow(B', h)),
// grouped as written; B' is the specular base (RV or NH) clamped at zero,
// and under lit-side the power is 0 where NL <= 0; NL' is NL clamped at zero
// under ClampDiffuse and unchanged under FloorAtAmbient, which instead lifts
// each channel to its ambient product. Every channel is capped at 1. The
// terms' view may hand on a look inside instead (LightingView.h); every step
// before the intensity is the same.
inline LightingSteps Light(const LightingTerms& t, Reflection rf, ShadingVariant variant) {
    LightingSteps s;
    s.model = t.model;
    s.reflection = rf;
    const double base = ZeroClamp(rf.base);
    const double NL = variant == ShadingVariant::ClampDiffuse ? ZeroClamp(rf.NL) : rf.NL;
    s.powerZeroed = SpecularZeroed(t.model.specular, rf.NL);
    s.power = s.powerZeroed ? 0.0 : SpecularPower(base, t.h);
    s.ambient = t.ambient;
    s.diffuse = {t.diffuse.red * NL, t.diffuse.green * NL, t.diffuse.blue * NL};
    s.specular = {t.specular.red * s.power, t.specular.green * s.power, t.specular.blue * s.power};
    s.sum = {s.ambient.red + t.light.red * (s.diffuse.red + s.specular.red),
             s.ambient.green + t.light.green * (s.diffuse.green + s.specular.green),
             s.ambient.blue + t.light.blue * (s.diffuse.blue + s.specular.blue)};
    Intensity I = s.sum;
    if (variant == ShadingVariant::FloorAtAmbient) {
        I.red = AmbientFloor(I.red, t.ambient.red);
        I.green = AmbientFloor(I.green, t.ambient.green);
        I.blue = AmbientFloor(I.blue, t.ambient.blue);
    }
    s.intensity = Capped(I);
    if (t.view != LightingView::Shaded) [[unlikely]] {
        s.intensity = Viewed(t, variant, rf.NL, s.power, s.sum, I);
    }
    return s;
}

inline Intensity Intensities(const LightingTerms& t, Reflection rf, ShadingVariant variant) {
    return Light(t, rf, variant).intensity;
}

inline Intensity Intensities(const ShadingParameters& p, Reflection rf, ShadingVariant variant) {
    return Intensities(TermsOf(p), rf, variant);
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
