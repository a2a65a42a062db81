#pragma once

#include <string>

#include "render/ColorError.h"
#include "render/Parameters.h"

namespace velmora {

// The words a user reads for a failed press: one line each.
std::string Describe(const ConversionError& error);
std::string Describe(const ColorError& error);
// "light position, x": the box's group label and its place in the group.
std::string BoxLabel(const ParameterBox& box);

}  // namespace velmora
