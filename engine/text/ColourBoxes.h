#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "text/Parameters.h"

namespace velmora {

// A group of the panel whose boxes are one colour's red, green and blue:
// light, specular, diffuse and ambient, in the table's order.
struct ColourGroup {
    const ParameterGroup* group;
    std::array<const ParameterBox*, 3> channels;  // red, green, blue
};
std::vector<ColourGroup> ColourGroups();

// A channel's value from 0 to 1 as a byte from 0 to 255, the nearest; none
// for a value outside 0 to 1, which no swatch can show.
std::optional<int> ChannelByte(double value);

// The byte as a channel's text with a decimal comma and the fewest digits
// that read back as the same byte: 51 is "0,2", 128 is "0,5", 0 is "0".
std::string ChannelText(int byte);

}  // namespace velmora
