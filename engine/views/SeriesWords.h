#pragma once

#include <string>
#include <string_view>

#include "views/Series.h"

namespace velmora {

// The names a series can vary, as --help lists the boxes: "r, m, ..., h,
// reflection or specular".
std::string VariedNames();

// Why `read`, read from `words`, names no series: one sentence beginning
// with `named` (`--vary "h=3"`, "vary"); empty when it names one. The
// window, velmora-render and the page all say it in these words.
std::string SeriesRefusal(std::string_view named, std::string_view words, const VariationRead& read);

}  // namespace velmora
