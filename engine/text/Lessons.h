#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The order in which the lessons (lessons/*.velmora) are taught: one idea
// at a time, each building on the one before.
inline constexpr std::array<std::string_view, 10> kTeachingOrder = {
    "ambient-only.velmora",
    "flat-facets-on-a-coarse-mesh.velmora",
    "gouraud-loses-the-highlight.velmora",
    "low-exponent-broad-highlight.velmora",
    "high-exponent-small-highlight.velmora",
    "light-behind-the-sphere.velmora",
    "specular-on-the-lit-side-only.velmora",
    "blinn-phong-broadens-the-highlight.velmora",
    "blinn-phong-at-four-times-the-exponent.velmora",
    "extrapolated-rows-on-a-dense-mesh.velmora",
};

// Lesson file names in teaching order; a file the order does not list
// comes after those it does, in the order given.
std::vector<std::string> InTeachingOrder(std::vector<std::string> files);

// "gouraud-loses-the-highlight.velmora" becomes "Gouraud loses the highlight".
std::string LessonTitle(std::string_view file);

}  // namespace velmora
