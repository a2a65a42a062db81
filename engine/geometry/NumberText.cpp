/*
 * Writes a finite float or double as the shortest decimal text that reads back to the same value.
 * Where std::to_chars exists it does the work. Otherwise ByPrintf asks snprintf "%.*e" for more
 * and more significant digits until strtod or strtof returns the value. It then splits that text
 * into sign, digits and exponent and keeps the shorter of the fixed and scientific layouts, fixed
 * on a tie.
 */
#include "geometry/NumberText.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#endif

namespace velmora {

namespace {

// "d.ddde±XX" with `digits` significant digits.
std::string Scientific(double value, int digits) {
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return std::string(text, static_cast<std::size_t>(length));
}

bool ReadsBack(const std::string& text, double value) { return std::strtod(text.c_str(), nullptr) == value; }
bool ReadsBack(const std::string& text, float value) { return std::strtof(text.c_str(), nullptr) == value; }

// The same digits written without an exponent: "0.000ddd" or "dd.dd"; a
// whole number has all its digits, exactly ("46574762796777472", not
// "46574762796777470").
std::string Fixed(double value, std::string_view sign, std::string_view digits, int exponent) {
    const auto count = static_cast<int>(digits.size());
    std::string out(sign);
    if (exponent < 0) {
        out += "0.";
        // Example: 1e-05 has exponent -5, giving "0.00001", seven characters against "1e-05"'s
        // five, so scientific wins.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else if (exponent + 1 >= count) {
        char whole[320];
        // The digits reach the decimal point, so the whole number is printed from the value itself
        // with every digit exact; 1e+22 gives 23 characters and loses to "1e+22".
        const int length = std::snprintf(whole, sizeof whole, "%.0f", value);
        out.assign(whole, static_cast<std::size_t>(length));
    } else {
        // Example: "1.2325e+02" has digits "12325" and exponent 2, giving "123.25".
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

template <typename Number>
std::string ByPrintf(Number value, int maxDigits) {
    std::string scientific;
    // Seventeen significant digits always read back a double and nine a float, so the loop ends
    // with a text that reads back.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        scientific = Scientific(value, digits);
        if (ReadsBack(scientific, value)) {
            break;
        }
    }
    // Split "-d.ddde+XX" into its sign, digits and exponent.
    const std::size_t e = scientific.find('e');
    const std::string_view sign = scientific[0] == '-' ? "-" : "";
    std::string digits;
    for (std::size_t k = sign.size(); k < e; ++k) {
        if (scientific[k] != '.') {
            digits += scientific[k];
        }
    }
    // Reads the signed exponent after the 'e', for example -5 from "e-05".
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // Only zero keeps a trailing zero ("0e+00"); to_chars writes "0".
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    std::string shortScientific(sign);
    shortScientific += digits.substr(0, 1);
    if (digits.size() > 1) {
        shortScientific += '.';
        shortScientific += digits.substr(1);
    }
    shortScientific += scientific.substr(e);
    std::string fixed = Fixed(value, sign, digits, exponent);
    // The tie goes to fixed: "123.25" (6 characters) beats "1.2325e+02" (10).
    return fixed.size() <= shortScientific.size() ? fixed : shortScientific;
}

#if !defined(__EMSCRIPTEN__)
template <typename Number>
std::string ByToChars(Number value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
#endif

}  // namespace

std::string ShortestNumberByPrintf(double value) { return ByPrintf(value, 17); }
std::string ShortestNumberByPrintf(float value) { return ByPrintf(value, 9); }

#if defined(__EMSCRIPTEN__)
std::string ShortestNumber(double value) { return ShortestNumberByPrintf(value); }
std::string ShortestNumber(float value) { return ShortestNumberByPrintf(value); }
#else
std::string ShortestNumber(double value) { return ByToChars(value); }
std::string ShortestNumber(float value) { return ByToChars(value); }
#endif

}  // namespace velmora
