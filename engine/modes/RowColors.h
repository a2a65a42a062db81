#pragma once

#include <cstddef>

#include "lighting/Illumination.h"
#include "surface/Color.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace velmora {

// True when every channel of the first `count` positions makes a colour.
// Checked for the whole row at once, with no early exit, so that the
// compiler tests several positions per instruction.
inline bool AllChannelsValid(const double* red, const double* green, const double* blue, std::size_t count) {
    int valid = 1;
    for (std::size_t k = 0; k < count; ++k) {
        valid &= static_cast<int>(ChannelValid(red[k])) & static_cast<int>(ChannelValid(green[k])) &
                 static_cast<int>(ChannelValid(blue[k]));
    }
    return valid != 0;
}

#if defined(__wasm_simd128__)
// 255 * I truncated toward zero for four positions, as ChannelOf gives it
// for a valid channel; `valid` keeps, lane by lane, whether each was.
// The browser's vector unit truncates two doubles at once where the
// compiler converts one at a time.
inline v128_t FourChannels(const double* intensity, v128_t& valid) {
    const v128_t scale = wasm_f64x2_splat(numbers::kChannelScale);
    const v128_t low = wasm_f64x2_mul(wasm_v128_load(intensity), scale);
    const v128_t high = wasm_f64x2_mul(wasm_v128_load(intensity + 2), scale);
    const auto inside = [](v128_t v) {
        return wasm_v128_and(wasm_f64x2_gt(v, wasm_f64x2_splat(-1.0)), wasm_f64x2_lt(v, wasm_f64x2_splat(256.0)));
    };
    valid = wasm_v128_and(valid, wasm_v128_and(inside(low), inside(high)));
    return wasm_i32x4_shuffle(wasm_i32x4_trunc_sat_f64x2_zero(low), wasm_i32x4_trunc_sat_f64x2_zero(high), 0, 1, 4,
                              5);
}
#endif

// The colours of the first `count` positions into `colors`, when every
// channel of them is valid; false, with `colors` unspecified, otherwise.
inline bool ValidRowColors(const double* red, const double* green, const double* blue, std::size_t count,
                           Color* colors) {
    std::size_t k = 0;
#if defined(__wasm_simd128__)
    v128_t valid = wasm_i32x4_splat(-1);
    for (; k + 4 <= count; k += 4) {
        const v128_t r = FourChannels(red + k, valid);
        const v128_t g = FourChannels(green + k, valid);
        const v128_t b = FourChannels(blue + k, valid);
        const v128_t rgb = wasm_v128_or(wasm_v128_or(wasm_i32x4_shl(r, 16), wasm_i32x4_shl(g, 8)), b);
        wasm_v128_store(colors + k, rgb);
    }
    if (!wasm_i64x2_all_true(valid)) {
        return false;
    }
#endif
    if (!AllChannelsValid(red + k, green + k, blue + k, count - k)) {
        return false;
    }
    for (; k < count; ++k) {
        colors[k] = Color{ChannelOf(red[k]), ChannelOf(green[k]), ChannelOf(blue[k])};
    }
    return true;
}

}  // namespace velmora
