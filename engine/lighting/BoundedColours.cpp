#include "lighting/BoundedColours.h"

#include <array>
#include <cmath>

#include "geometry/Numbers.h"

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

struct ChannelTerms {
    double ambient, diffuse, specular, light;
};

using RowValues = std::array<double, numbers::kPictureWidth>;

// 255 times the channel's intensity for each power, as the press forms it,
// plus (sum - sum): 0 for a finite sum, which changes nothing but the sign of
// a zero, and NaN for an infinite or NaN one, which fails the test below as
// it must (an infinite sum would be capped or floored into range).
template <ShadingVariant kVariant>
void ScaledChannel(const ChannelTerms& c, const double* NL, const double* power, std::size_t count, double* out) {
    const ChannelTerms t = c;
    for (std::size_t k = 0; k < count; ++k) {
        const double sum = ChannelSum(t.ambient, t.light, t.diffuse * DiffuseNL(NL[k], kVariant), t.specular * power[k]);
        out[k] = numbers::kChannelScale * UnitCap(FloorChannel(sum, t.ambient, kVariant)) + (sum - sum);
    }
}

inline int64_t Is(bool condition) { return static_cast<int64_t>(condition); }

// Whether both ends are valid (-1 < v < 256) and truncate alike; `channel`
// gets the truncated value of the low end, or 0 when not valid.
inline int64_t SameChannel(double lo, double hi, double& channel) {
    const int64_t valid = Is(lo > -1.0) & Is(lo < 256.0) & Is(hi > -1.0) & Is(hi < 256.0);
    const double truncLo = std::trunc(lo);
    const double truncHi = std::trunc(hi);
    channel = valid != 0 ? truncLo : 0.0;
    return valid & Is(truncLo == truncHi);
}

inline uint8_t ChannelByte(double channel) { return static_cast<uint8_t>(static_cast<int32_t>(channel)); }

template <ShadingVariant kVariant>
std::size_t Decide(const LightingTerms& t, const double* NL, const double* lo, const double* hi, std::size_t count,
                   Color* colors, uint8_t* decided) {
    const ChannelTerms terms[3] = {{t.ambient.red, t.diffuse.red, t.specular.red, t.light.red},
                                   {t.ambient.green, t.diffuse.green, t.specular.green, t.light.green},
                                   {t.ambient.blue, t.diffuse.blue, t.specular.blue, t.light.blue}};
    // Each channel at each end, a loop apiece; then the decisions in one.
    std::array<RowValues, 3> low;
    std::array<RowValues, 3> high;
    for (std::size_t q = 0; q < 3; ++q) {
        ScaledChannel<kVariant>(terms[q], NL, lo, count, low[q].data());
        ScaledChannel<kVariant>(terms[q], NL, hi, count, high[q].data());
    }
    for (std::size_t k = 0; k < count; ++k) {
        double r = 0;
        double g = 0;
        double b = 0;
        const int64_t ok = SameChannel(low[0][k], high[0][k], r) & SameChannel(low[1][k], high[1][k], g) &
                           SameChannel(low[2][k], high[2][k], b);
        decided[k] = static_cast<uint8_t>(ok);
        // Written whatever was decided, so that the loop has no branch.
        colors[k] = Color(ChannelByte(r), ChannelByte(g), ChannelByte(b));
    }
    std::size_t done = 0;
    for (std::size_t k = 0; k < count; ++k) {
        done += decided[k];
    }
    return done;
}

}  // namespace

std::size_t DecideColours(const LightingTerms& t, ShadingVariant variant, const double* NL, const double* lo,
                          const double* hi, std::size_t count, Color* colors, uint8_t* decided) {
    if (variant == ShadingVariant::FloorAtAmbient) {
        return Decide<ShadingVariant::FloorAtAmbient>(t, NL, lo, hi, count, colors, decided);
    }
    return Decide<ShadingVariant::ClampDiffuse>(t, NL, lo, hi, count, colors, decided);
}

}  // namespace velmora
