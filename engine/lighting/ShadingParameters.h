#pragma once

#include "geometry/Bod.h"
#include "lighting/LightingModel.h"
#include "lighting/LightingView.h"

namespace velmora {

// The lighting inputs of one shaded press. Colours and coefficients are
// fractions of full intensity, meant to lie in 0..1 but used unchanged
// whatever they are. The defaults are those of the panel's default texts.
struct ShadingParameters {
    double ks = 0.2;  // specular coefficient
    double kd = 0.7;  // diffuse coefficient
    double ka = 0.1;  // ambient coefficient
    double lr = 1, lg = 1, lb = 1;  // light colour
    double sr = 1, sg = 1, sb = 1;  // specular colour
    double dr = 0, dg = 0, db = 1;  // diffuse colour
    double ar = 1, ag = 1, ab = 1;  // ambient colour
    Bod light{300, 300, 50};  // light position, mesh units; only its direction counts
    double h = 3;             // specular exponent
    LightingView view = LightingView::Shaded;  // what the lighting hands on: the model, or a look inside it
    LightingModel model;                       // the specular base and where specular light may fall
};

}  // namespace velmora
