#include "text/ColourBoxes.h"

#include <cmath>
#include <cstdint>

#include "text/TextToNumber.h"

namespace velmora {

namespace {

// The box of `group` at `place` ("red"), or null.
const ParameterBox* BoxAt(const ParameterGroup& group, std::string_view place) {
    for (const ParameterBox& box : kParameterBoxes) {
        if (box.group == group.caption && box.place == place) {
            return &box;
        }
    }
    return nullptr;
}

// byte / 255 to the nearest `digits` decimals (half up), with a decimal
// comma and no zeros at the end: "0,2", "1". Whole numbers throughout, so
// no locale and no float printing comes into it.
std::string Decimals(int byte, int digits) {
    int64_t scale = 1;
    for (int k = 0; k < digits; ++k) {
        scale *= 10;
    }
    const int64_t nearest = (2 * byte * scale + 255) / 510;
    std::string fraction = digits > 0 ? std::to_string(nearest % scale) : std::string();
    fraction.insert(0, static_cast<std::size_t>(digits) - fraction.size(), '0');
    fraction.erase(fraction.find_last_not_of('0') + 1);
    const std::string whole = std::to_string(nearest / scale);
    return fraction.empty() ? whole : whole + "," + fraction;
}

}  // namespace

std::vector<ColourGroup> ColourGroups() {
    std::vector<ColourGroup> groups;
    for (const ParameterGroup& group : kParameterGroups) {
        const ColourGroup colour{&group, {BoxAt(group, "red"), BoxAt(group, "green"), BoxAt(group, "blue")}};
        if (colour.channels[0] != nullptr && colour.channels[1] != nullptr && colour.channels[2] != nullptr) {
            groups.push_back(colour);
        }
    }
    return groups;
}

std::optional<int> ChannelByte(double value) {
    if (!(value >= 0.0 && value <= 1.0)) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(value * 255.0));
}

std::string ChannelText(int byte) {
    // Of each length only the nearest decimal can read back, if any does;
    // three digits always do, as bytes lie 1/255 apart.
    for (int digits = 0;; ++digits) {
        std::string text = Decimals(byte, digits);
        if (ChannelByte(ReadReal(text).value) == byte || digits == 3) {
            return text;
        }
    }
}

}  // namespace velmora
