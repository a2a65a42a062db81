#include "press/ColourCause.h"

#include <array>
#include <cmath>
#include <string_view>

namespace velmora {

namespace {

// The boxes whose product is one term of a channel's intensity: a
// coefficient and the colour of the term, red, green, blue.
struct Term {
    std::string_view coefficient;
    std::array<std::string_view, 3> colour;
};
constexpr Term kAmbient{"ka", {"ar", "ag", "ab"}};
constexpr Term kDiffuse{"kd", {"dr", "dg", "db"}};
constexpr Term kSpecular{"ks", {"sr", "sg", "sb"}};
constexpr std::array<std::string_view, 3> kLightColour{"lr", "lg", "lb"};
constexpr std::array<std::string_view, 3> kChannelNames{"red", "green", "blue"};

// A box's text at the press, without the blanks around it: the number as
// the user wrote it, decimal mark and all.
std::string Typed(const PressRecord& record, std::string_view alias) {
    const std::string text = record.texts.Text(alias);
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

double ValueOf(const PanelValues& values, std::string_view alias) { return values.*FindBox(alias)->real; }

// "ambient coefficient -0,5": the box's plain name and its text.
std::string Named(const PressRecord& record, std::string_view alias) {
    return std::string(FindBox(alias)->name) + " " + Typed(record, alias);
}

// The negative one of a term's two factors, when their product is negative.
std::string NegativeTerm(const PressRecord& record, const Term& term, std::size_t channel) {
    const double coefficient = ValueOf(record.values, term.coefficient);
    const double colour = ValueOf(record.values, term.colour[channel]);
    if (!(coefficient * colour < 0)) {
        return {};
    }
    const std::string_view culprit = coefficient < 0 ? term.coefficient : term.colour[channel];
    return Named(record, culprit) + " makes " + std::string(kChannelNames[channel]) + " negative";
}

std::string NegativeCause(const PressRecord& record, std::size_t channel) {
    if (std::string cause = NegativeTerm(record, kAmbient, channel); !cause.empty()) {
        return cause;
    }
    if (ValueOf(record.values, kLightColour[channel]) < 0) {
        return Named(record, kLightColour[channel]) + " makes " + std::string(kChannelNames[channel]) + " negative";
    }
    if (std::string cause = NegativeTerm(record, kDiffuse, channel); !cause.empty()) {
        return cause;
    }
    return NegativeTerm(record, kSpecular, channel);
}

std::string NotANumberCause(const PressRecord& record) {
    const double length = Norm(record.light);
    const std::string x = Typed(record, "lx");
    const std::string y = Typed(record, "ly");
    const std::string z = Typed(record, "lz");
    // With a decimal comma typed, a comma cannot also part the three.
    const std::string apart = (x + y + z).find(',') == std::string::npos ? ", " : "; ";
    const std::string light = "the light (" + x + apart + y + apart + z + ")";
    if (length == 0) {
        return light + " has no direction";
    }
    if (std::isinf(length)) {
        return light + " is too far out to give a direction";
    }
    // pow(0, h) is infinite for a negative h: where the light reflects away.
    if (record.values.h < 0) {
        return "a negative " + Named(record, "h") + " makes the highlight infinite";
    }
    return {};
}

}  // namespace

std::string LikelyCause(const ColorError& error, const PressRecord& record) {
    if (std::isnan(error.value())) {
        return NotANumberCause(record);
    }
    if (error.value() < 0) {
        return NegativeCause(record, static_cast<std::size_t>(error.channel()));
    }
    return {};
}

}  // namespace velmora
