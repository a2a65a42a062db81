#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// Why a box's text was not taken as a number.
enum class Refusal {
    None,
    Empty,       // nothing but blanks
    NotANumber,  // letters, group separators, two decimal marks, words for infinity ...
    NotWhole,    // a count written with a decimal part or an exponent
    OutOfRange,  // beyond a 64-bit float, or beyond a 32-bit signed count
    AboveLimit,  // a count larger than the mesh can hold
};

struct RealReading {
    double value;
    Refusal refusal;
};

struct CountReading {
    int32_t value;
    Refusal refusal;
};

// A plain decimal number: surrounding blanks, an optional sign, digits with
// at most one decimal mark, which may be "," or "." whatever the locale, and
// an optional exponent. The result is always finite; a value too small to
// represent becomes zero of its sign.
RealReading ReadReal(std::string_view text);

// An optional sign and decimal digits (never octal), within the 32-bit signed
// range and not above `limit`. Negative counts are taken: they draw nothing.
CountReading ReadCount(std::string_view text, int32_t limit);

}  // namespace velmora
