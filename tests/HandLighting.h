#pragma once

// The lighting of one normal written out again, step by step from the
// formulas, without the engine's lighting code: what the tests hold the
// presses to, bit for bit, under every model.

#include <cmath>

#include "lighting/Illumination.h"

namespace velmora::hand {

inline Bod MadeUnit(Bod b) {
    const double n = std::sqrt((b.x * b.x + b.y * b.y) + b.z * b.z);
    return Bod{b.x / n, b.y / n, b.z / n};
}

inline double DotOf(Bod a, Bod b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }

// L, V and H for a light position.
struct Directions {
    Bod L, V, H;
};

inline Directions DirectionsOf(Bod light) {
    const Bod L = MadeUnit(light);
    const Bod V = MadeUnit(Bod{0, 300, 0});
    return Directions{L, V, MadeUnit(Bod{L.x + V.x, L.y + V.y, L.z + V.z})};
}

// N.L, and the specular base: R.V, or N.H under Blinn-Phong.
inline Reflection ReflectionOf(Bod N, const Directions& d, ReflectionModel model) {
    const double NL = DotOf(N, d.L);
    if (model == ReflectionModel::BlinnPhong) {
        return Reflection{NL, DotOf(N, d.H)};
    }
    const Bod R = MadeUnit(Bod{(2 * NL) * N.x - d.L.x, (2 * NL) * N.y - d.L.y, (2 * NL) * N.z - d.L.z});
    return Reflection{NL, DotOf(R, d.V)};
}

// One channel: ambient + light * ((kd * d) * NL' + (ks * s) * factor),
// floored at the ambient product (FloorAtAmbient) and capped at 1.
inline double ChannelOf(double ka, double a, double kd, double d, double ks, double s, double l, double NL,
                        double factor, ShadingVariant rule) {
    const double ambient = ka * a;
    double I = ambient + l * ((kd * d) * NL + (ks * s) * factor);
    if (rule == ShadingVariant::FloorAtAmbient && I < ambient) {
        I = ambient;
    }
    return I > 1 ? 1.0 : I;
}

inline Intensity IntensityOf(const ShadingParameters& p, Reflection rf, ShadingVariant rule, SpecularSide side) {
    const double base = rf.base < 0 ? 0.0 : rf.base;
    const double NL = rule == ShadingVariant::ClampDiffuse && rf.NL < 0 ? 0.0 : rf.NL;
    const double factor = side == SpecularSide::LitSide && rf.NL <= 0 ? 0.0 : std::pow(base, p.h);
    return Intensity{ChannelOf(p.ka, p.ar, p.kd, p.dr, p.ks, p.sr, p.lr, NL, factor, rule),
                     ChannelOf(p.ka, p.ag, p.kd, p.dg, p.ks, p.sg, p.lg, NL, factor, rule),
                     ChannelOf(p.ka, p.ab, p.kd, p.db, p.ks, p.sb, p.lb, NL, factor, rule)};
}

// The whole lighting of a unit normal under the press's parameters and model.
inline Intensity Lit(Bod N, const ShadingParameters& p, ShadingVariant rule) {
    return IntensityOf(p, ReflectionOf(N, DirectionsOf(p.light), p.model.reflection), rule, p.model.specular);
}

}  // namespace velmora::hand
