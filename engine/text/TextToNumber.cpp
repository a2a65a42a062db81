#include "text/TextToNumber.h"

#include <charconv>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__)
// The browser's C++ library converts no floating point with from_chars.
#include <cmath>
#include <fast_float/fast_float.h>
#endif

namespace velmora {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsMark(char c) { return c == '.' || c == ','; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The parts of a decimal number as written, before conversion.
struct DecimalText {
    bool negative = false;
    std::string_view integer;   // digits before the mark
    std::string_view fraction;  // digits after the mark
    bool hasMark = false;
    bool exponentNegative = false;
    std::string_view exponent;  // digits of the exponent, empty when none
    bool valid = false;
};

std::string_view TakeDigits(std::string_view& text) {
    std::size_t k = 0;
    while (k < text.size() && IsDigit(text[k])) {
        ++k;
    }
    const std::string_view digits = text.substr(0, k);
    text.remove_prefix(k);
    return digits;
}

bool TakeSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

DecimalText SplitDecimal(std::string_view text) {
    DecimalText d;
    d.negative = TakeSign(text);
    d.integer = TakeDigits(text);
    if (!text.empty() && IsMark(text.front())) {
        d.hasMark = true;
        text.remove_prefix(1);
        d.fraction = TakeDigits(text);
    }
    if (d.integer.empty() && d.fraction.empty()) {
        return d;
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        d.exponentNegative = TakeSign(text);
        d.exponent = TakeDigits(text);
        if (d.exponent.empty()) {
            return d;
        }
    }
    d.valid = text.empty();
    return d;
}

// Decimal exponent of the leading significant digit; only its sign is
// needed, to tell underflow from overflow.
bool BelowOne(const DecimalText& d) {
    long long leading = 0;
    bool found = false;
    for (char c : d.integer) {
        if (found || c != '0') {
            found = true;
            ++leading;
        }
    }
    long long exponent = 0;
    for (char c : d.exponent) {
        exponent = exponent < 1000000 ? exponent * 10 + (c - '0') : exponent;
    }
    if (d.exponentNegative) {
        exponent = -exponent;
    }
    if (found) {
        return exponent + leading - 1 < 0;
    }
    std::size_t zeros = 0;
    while (zeros < d.fraction.size() && d.fraction[zeros] == '0') {
        ++zeros;
    }
    return exponent - static_cast<long long>(zeros) - 1 < 0;
}

// std::from_chars on "DIGITS.DIGITS[e[-]DIGITS]". Where the C++ library has
// no floating-point from_chars, fast_float converts the same text to the
// same double; it reports no range errors, so they are made here as
// from_chars makes them: an infinite result, or zero from a digit that is not.
std::from_chars_result ParsePlain(const std::string& plain, double& value) {
#if defined(__EMSCRIPTEN__)
    const auto parsed = fast_float::from_chars(plain.data(), plain.data() + plain.size(), value);
    std::from_chars_result result{parsed.ptr, parsed.ec};
    const bool nonZeroDigit = plain.find_first_of("123456789") < plain.find('e');
    if (result.ec == std::errc() && (std::isinf(value) || (value == 0.0 && nonZeroDigit))) {
        result.ec = std::errc::result_out_of_range;
    }
    return result;
#else
    return std::from_chars(plain.data(), plain.data() + plain.size(), value);
#endif
}

}  // namespace

RealReading ReadReal(std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        return {0.0, Refusal::Empty};
    }
    const DecimalText d = SplitDecimal(text);
    if (!d.valid) {
        return {0.0, Refusal::NotANumber};
    }
    // from_chars takes "." only and no "+": rebuild the number in that form.
    std::string plain(d.integer);
    plain += '.';
    plain += d.fraction;
    if (!d.exponent.empty()) {
        plain += d.exponentNegative ? "e-" : "e";
        plain += d.exponent;
    }
    double magnitude = 0.0;
    const auto result = ParsePlain(plain, magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        if (!BelowOne(d)) {
            return {0.0, Refusal::OutOfRange};
        }
        magnitude = 0.0;
    } else if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
        return {0.0, Refusal::NotANumber};
    }
    return {d.negative ? -magnitude : magnitude, Refusal::None};
}

CountReading ReadCount(std::string_view text, int32_t limit) {
    text = Trim(text);
    if (text.empty()) {
        return {0, Refusal::Empty};
    }
    const DecimalText d = SplitDecimal(text);
    if (!d.valid) {
        return {0, Refusal::NotANumber};
    }
    if (d.hasMark || !d.exponent.empty()) {
        return {0, Refusal::NotWhole};
    }
    long long magnitude = 0;
    const auto result = std::from_chars(d.integer.data(), d.integer.data() + d.integer.size(), magnitude);
    const long long value = d.negative ? -magnitude : magnitude;
    if (result.ec != std::errc() || value < INT32_MIN || value > INT32_MAX) {
        return {0, Refusal::OutOfRange};
    }
    if (value > limit) {
        return {0, Refusal::AboveLimit};
    }
    return {static_cast<int32_t>(value), Refusal::None};
}

}  // namespace velmora
