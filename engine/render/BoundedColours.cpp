#include "render/BoundedColours.h"

namespace velmora {

// Why a colour decided here is the colour of the power itself. Write F(p)
// for the whole chain from the power p to one channel: specular * p, the
// diffuse term added, times the light, the ambient added, the floor, the
// cap, times 255, the validity test and the truncation. Each step is a
// correctly rounded operation with one varying operand, or a comparison
// with a constant, and so is monotone (rising or falling, for all p alike).
// NaN and infinities are where monotony ends; but when the sums at both ends
// are finite, every operand along the chain is finite at both ends (an
// infinite or NaN coefficient or term would carry into the sum), so for any
// p between the ends every value along the chain lies between its values at
// the ends. The valid sums form an interval and truncation is monotone: if
// both ends are valid and truncate to the same channel, so does every p
// between them, the power pow itself gives among them.

namespace {

// True for a finite value; NaN and infinities give NaN here. A plain
// comparison, so that the loop stays in vector instructions.
inline bool Finite(double v) { return v - v == 0; }

struct ChannelTerms {
    double ambient, diffuse, specular, light;
};

// The channel for the power at both ends, and whether it is decided.
inline bool DecideChannel(const ChannelTerms& c, ShadingVariant variant, double NL, double lo, double hi,
                          int32_t& channel) {
    const double diffuseTerm = c.diffuse * NL;
    const double sumLo = ChannelSum(c.ambient, c.light, diffuseTerm, c.specular * lo);
    const double sumHi = ChannelSum(c.ambient, c.light, diffuseTerm, c.specular * hi);
    const double vLo = numbers::kChannelScale * UnitCap(FloorChannel(sumLo, c.ambient, variant));
    const double vHi = numbers::kChannelScale * UnitCap(FloorChannel(sumHi, c.ambient, variant));
    const bool valid = Finite(sumLo) & Finite(sumHi) & (vLo > -1.0) & (vLo < 256.0) & (vHi > -1.0) & (vHi < 256.0);
    // Only a valid value is truncated: any other would not fit.
    const auto truncLo = static_cast<int32_t>(valid ? vLo : 0.0);
    const auto truncHi = static_cast<int32_t>(valid ? vHi : 0.0);
    channel = truncLo;
    return valid & (truncLo == truncHi);
}

}  // namespace

std::size_t DecideColours(const LightingTerms& t, ShadingVariant variant, const double* NL, const double* lo,
                          const double* hi, std::size_t count, Color* colors, uint8_t* decided) {
    const ChannelTerms red{t.ambient.red, t.diffuse.red, t.specular.red, t.light.red};
    const ChannelTerms green{t.ambient.green, t.diffuse.green, t.specular.green, t.light.green};
    const ChannelTerms blue{t.ambient.blue, t.diffuse.blue, t.specular.blue, t.light.blue};
    std::size_t done = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double nl = DiffuseNL(NL[k], variant);
        int32_t r = 0;
        int32_t g = 0;
        int32_t b = 0;
        const bool ok = DecideChannel(red, variant, nl, lo[k], hi[k], r) &
                        DecideChannel(green, variant, nl, lo[k], hi[k], g) &
                        DecideChannel(blue, variant, nl, lo[k], hi[k], b);
        decided[k] = ok ? 1 : 0;
        done += ok ? 1 : 0;
        if (ok) {
            colors[k] = Color(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
        }
    }
    return done;
}

}  // namespace velmora
