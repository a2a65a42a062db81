#pragma once

#include <string>

#include "lighting/ColorError.h"
#include "press/Press.h"

namespace velmora {

// The typed value that most likely put a colour out of range, in words, with
// the text as the user typed it: "ambient coefficient -0,5 makes red
// negative", "the light (0, 0, 0) has no direction". Empty when none of the
// usual causes is present in the press's values.
std::string LikelyCause(const ColorError& error, const PressRecord& record);

}  // namespace velmora
