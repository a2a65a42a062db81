/*
 * Tints a shaded picture toward the colours of kClippingTints, pixel by pixel, by weights read
 * from a flags picture laid out the same way. TintClipping walks the rows and columns of out, and
 * Tinted blends each pixel with every tint in turn.
 */
#include "render/ClippingMap.h"

#include <cstdint>

namespace velmora {

namespace {

// c moved towards t by weight / 510: half way at the full weight 255.
int Towards(int c, int t, int weight) { return c + (t - c) * weight / 510; }

uint32_t Tinted(uint32_t shaded, uint32_t flags) {
    int red = RedOf(shaded);
    int green = GreenOf(shaded);
    int blue = BlueOf(shaded);
    // Walked last to first, so the first tint of the list is blended in last and pulls hardest on
    // the final colour.
    for (auto tint = kClippingTints.rbegin(); tint != kClippingTints.rend(); ++tint) {
        const int weight = tint->flag(flags);
        // Example: red 100 moved towards 255 at weight 255 gives 100 + 155 * 255 / 510 = 177, with
        // integer division truncating.
        red = Towards(red, tint->tint.red(), weight);
        green = Towards(green, tint->tint.green(), weight);
        blue = Towards(blue, tint->tint.blue(), weight);
    }
    return WordOf(red, green, blue);
}

}  // namespace

void TintClipping(ConstPixelRows shaded, ConstPixelRows flags, PixelRows out) {
    for (int32_t y = 0; y < out.height; ++y) {
        const uint32_t* rowShaded = shaded.Row(y);
        const uint32_t* rowFlags = flags.Row(y);
        uint32_t* rowOut = out.Row(y);
        for (int32_t x = 0; x < out.width; ++x) {
            rowOut[x] = Tinted(rowShaded[x], rowFlags[x]);
        }
    }
}

}  // namespace velmora
