#pragma once

#include <vector>

#include "lighting/Illumination.h"
#include "text/Parameters.h"

namespace velmora {

// What a Phong press must compute at the least, taken from its own walk:
// the interpolated vector of every paint, in walk order, and the bases it
// calls pow with; and the same for the last paint of each position alone.
struct PhongWork {
    LightingTerms terms;
    LightAndView lv;
    // Every paint.
    std::vector<double> x, y, z;
    std::vector<double> powers;  // the power of each paint, as the press forms it
    std::vector<double> bases;   // the bases of the paints that call pow
    // The last paint of each position painted.
    std::vector<double> lastX, lastY, lastZ;
    std::vector<double> lastPowers;
    std::vector<double> lastBases;
};

PhongWork CollectPhongWork(const BoxTexts& texts);

// The per-paint arithmetic without pow: unit vector, reflection, the three
// channels from the power given, their colours. Returns a sum of the
// channels, so that nothing is left out.
uint64_t LightWithoutPow(const PhongWork& work, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& z, const std::vector<double>& powers);

// pow over the bases, as the press calls it.
double PowOver(const std::vector<double>& bases, double h);

// The walk alone: every quad's rows interpolated, nothing lit. Returns the
// number of paints.
int64_t WalkOnly(const BoxTexts& texts);

}  // namespace velmora
