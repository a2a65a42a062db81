/*
 * Builds the clipping map by pulling each shaded pixel towards the tint of every clamp whose flag
 * channel is set. It also takes the legend's swatches from the finished map, or, where a clamp
 * never acted alone, works them out over mid grey.
 */
#include "views/ClippingMap.h"

#include <cstdint>

namespace velmora {

namespace {

// c moved towards t by weight / 510: half way at the full weight 255.
int Towards(int c, int t, int weight) { return c + (t - c) * weight / 510; }

uint32_t Tinted(uint32_t shaded, uint32_t flags) {
    int red = RedOf(shaded);
    int green = GreenOf(shaded);
    int blue = BlueOf(shaded);
    // The table is walked backwards, so its first tint is applied last and ends on top. Example:
    // red 100 under the red tint at weight 255 becomes 100 + 155·255/510 = 177 in integer
    // arithmetic.
    for (auto tint = kClippingTints.rbegin(); tint != kClippingTints.rend(); ++tint) {
        const int weight = tint->flag(flags);
        red = Towards(red, tint->tint.red(), weight);
        green = Towards(green, tint->tint.green(), weight);
        blue = Towards(blue, tint->tint.blue(), weight);
    }
    return WordOf(red, green, blue);
}

// The flags of a position where only tint `k` acted, outright.
bool OnlyOutright(uint32_t flags, std::size_t k) {
    for (std::size_t other = 0; other < kClippingTints.size(); ++other) {
        // Every tint's flag must match exactly, 255 for `k` and 0 for the rest, so an interpolated
        // flag between them rules the position out.
        if (kClippingTints[other].flag(flags) != (other == k ? 255 : 0)) {
            return false;
        }
    }
    return true;
}

// Where only tint `k` acted outright, in row order; none when nowhere.
const uint32_t* FirstOutright(ConstPixelRows flags, ConstPixelRows map, std::size_t k) {
    // `flags` and `map` are read at the same positions and at `map`'s size, so `flags` must be at
    // least as large.
    for (int32_t y = 0; y < map.height; ++y) {
        const uint32_t* rowFlags = flags.Row(y);
        for (int32_t x = 0; x < map.width; ++x) {
            if (OnlyOutright(rowFlags[x], k)) {
                return map.Row(y) + x;
            }
        }
    }
    return nullptr;
}

Color ColourOf(uint32_t word) {
    return Color(static_cast<uint8_t>(RedOf(word)), static_cast<uint8_t>(GreenOf(word)),
                 static_cast<uint8_t>(BlueOf(word)));
}

}  // namespace

std::array<Color, kClippingTints.size()> ClippingSwatches(ConstPixelRows flags, ConstPixelRows map) {
    std::array<Color, kClippingTints.size()> swatches{};
    for (std::size_t k = 0; k < kClippingTints.size(); ++k) {
        if (const uint32_t* drawn = FirstOutright(flags, map, k)) {
            swatches[k] = ColourOf(*drawn);
            continue;
        }
        // The flags of this clamp alone: one channel at 255.
        for (uint32_t only : {WordOf(255, 0, 0), WordOf(0, 255, 0), WordOf(0, 0, 255)}) {
            if (OnlyOutright(only, k)) {
                swatches[k] = ColourOf(Tinted(WordOf(128, 128, 128), only));
            }
        }
    }
    return swatches;
}

// `shaded` and `flags` are read at `out`'s size.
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
