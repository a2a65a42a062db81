#pragma once

#include <string>

#include "lighting/ColorError.h"
#include "press/Failure.h"
#include "text/Parameters.h"
#include "press/Press.h"

namespace velmora {

struct SetupError;

// The words a user reads for a failed press: one line each, the reason
// before any text quoted back.
std::string Describe(const ConversionError& error);
std::string Describe(const ColorError& error);
std::string Describe(const OutOfMemory& error);
std::string Describe(const WriteFailure& error);
// "FILE:LINE: reason", or "FILE: reason" when the whole file is at fault.
std::string Describe(const SetupError& error);
// Whichever failure it is.
std::string Describe(const Failure& failure);
// Why a press failed, the likely cause of a colour error first; empty when
// it did not fail.
std::string Describe(const PressRecord& record);
// Why a press drawn whole painted nothing, when its values tell: a radius of
// 0, or a negative one in the modes that walk the mesh's rows (gouraud and
// phong); empty otherwise.
std::string WhyNothingPainted(const PressRecord& record);
// "light position, x": the box's group label and its place in the group.
std::string BoxLabel(const ParameterBox& box);

}  // namespace velmora
