#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/Bod.h"
#include "geometry/Numbers.h"
#include "render/ColorError.h"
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
};

struct Reflection {
    double NL;  // N.L, signed
    double RV;  // R.V, signed; R is L reflected about N, made unit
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

inline LightAndView Directions(const ShadingParameters& p) {
    return LightAndView{Unit(p.light), Unit(Bod{0.0, numbers::kViewerY, 0.0})};
}

inline Reflection Reflect(Bod N, Bod L, Bod V) {
    const double NL = Dot(N, L);
    const double twoNL = 2 * NL;
    const Bod R = Unit(Bod{twoNL * N.x - L.x, twoNL * N.y - L.y, twoNL * N.z - L.z});
    return Reflection{NL, Dot(R, V)};
}

inline Intensity Intensities(const ShadingParameters& p, Reflection rf, ShadingVariant variant) {
    const double RV = ZeroClamp(rf.RV);
    const double NL = variant == ShadingVariant::ClampDiffuse ? ZeroClamp(rf.NL) : rf.NL;
    const double specular = std::pow(RV, p.h);
    Intensity I{p.ka * p.ar + p.lr * ((p.kd * p.dr) * NL + (p.ks * p.sr) * specular),
                p.ka * p.ag + p.lg * ((p.kd * p.dg) * NL + (p.ks * p.sg) * specular),
                p.ka * p.ab + p.lb * ((p.kd * p.db) * NL + (p.ks * p.sb) * specular)};
    if (variant == ShadingVariant::FloorAtAmbient) {
        I.red = AmbientFloor(I.red, p.ka * p.ar);
        I.green = AmbientFloor(I.green, p.ka * p.ag);
        I.blue = AmbientFloor(I.blue, p.ka * p.ab);
    }
    return Intensity{UnitCap(I.red), UnitCap(I.green), UnitCap(I.blue)};
}

[[noreturn]] void ThrowColorError(ColorError::Channel channel, double value, DrawSite site);

// 255 * I truncated toward zero. Valid when -1 < 255 * I < 256, tested
// before truncating, so -0.003 gives 0 and -0.004 or NaN fails.
inline uint8_t ToChannel(double intensity, ColorError::Channel channel, DrawSite site) {
    const double v = numbers::kChannelScale * intensity;
    if (!(v > -1.0 && v < 256.0)) {
        ThrowColorError(channel, v, site);
    }
    return static_cast<uint8_t>(static_cast<int32_t>(v));
}

inline Color ToColor(Intensity I, DrawSite site = {}) {
    return Color{ToChannel(I.red, ColorError::Channel::Red, site),
                 ToChannel(I.green, ColorError::Channel::Green, site),
                 ToChannel(I.blue, ColorError::Channel::Blue, site)};
}

}  // namespace velmora
