/*
 * Checks that ShortestNumberByPrintf and ShortestNumber write exactly the text std::to_chars
 * writes, for doubles and for floats. A table of named values covers zero and minus zero, fixed
 * against scientific choices, whole numbers, subnormals and the largest finite values. Two random
 * sweeps with fixed seeds then compare many more values, so any mismatch repeats on every run.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

#include "geometry/NumberText.h"

namespace velmora {
namespace {

// With no format or precision, std::to_chars writes the shortest text that reads back to the same
// value, choosing fixed or scientific by length. Every case here is checked against it.
template <typename Number>
std::string ToChars(Number value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

class ShortestText : public testing::TestWithParam<NumberCase> {};

// The printf search must write what to_chars writes, so that the browser's
// probe prints the same JSON as the desktop's.
TEST_P(ShortestText, MatchesToChars) {
    const NumberCase c = GetParam();
    // All three writers must give the table's text, so a wrong table entry also shows up as a
    // to_chars mismatch.
    EXPECT_EQ(ShortestNumberByPrintf(c.value), c.text);
    EXPECT_EQ(ShortestNumber(c.value), c.text);
    EXPECT_EQ(ToChars(c.value), c.text);
}

// Length decides the form: 1e-4 is "0.0001" (6) against "1e-04" (5), so scientific wins; 10000 is
// "10000" against "1e+04", both 5, and 0.000123 against "1.23e-04", both 8, so ties go to fixed;
// 100000 is "100000" (6) against "1e+05" (5).
INSTANTIATE_TEST_SUITE_P(
    Values, ShortestText,
    testing::Values(NumberCase{"zero", 0.0, "0"}, NumberCase{"minus_zero", -0.0, "-0"},
                    NumberCase{"whole", 255.0, "255"}, NumberCase{"tenth", 0.1, "0.1"},
                    NumberCase{"probe_value", 0.9350669670848153, "0.9350669670848153"},
                    NumberCase{"scientific_shorter", 1e-4, "1e-04"},
                    NumberCase{"tie_goes_to_fixed", 0.000123, "0.000123"},
                    NumberCase{"fixed_shorter", 10000.0, "10000"},
                    NumberCase{"scientific_whole", 100000.0, "1e+05"},
                    NumberCase{"large_power", 1e22, "1e+22"},
                    NumberCase{"exact_whole_digits", 46574762796777472.0, "46574762796777472"},
                    NumberCase{"negative_fraction", -123.25, "-123.25"},
                    NumberCase{"smallest_subnormal", 5e-324, "5e-324"},
                    NumberCase{"largest", 1.7976931348623157e308, "1.7976931348623157e+308"}),
    CaseName{});

// Doubles from every range of exponents, bit patterns and short decimals.
TEST(ShortestText, MatchesToCharsOnRandomDoubles) {
    std::mt19937_64 random(20261215);
    int compared = 0;
    for (int k = 0; k < 60000; ++k) {
        // Any 64-bit pattern, so NaNs and infinities turn up too; the isfinite check below skips
        // them.
        const double bits = std::bit_cast<double>(random());
        // A whole number in [-1000000, 999999] divided by 1000 gives decimals with at most three
        // places, from -1000 to 999.999.
        const double rounded = static_cast<double>(static_cast<int64_t>(random() % 2000000) - 1000000) / 1000.0;
        for (const double value : {bits, rounded}) {
            if (std::isfinite(value)) {
                ASSERT_EQ(ShortestNumberByPrintf(value), ToChars(value));
                ++compared;
            }
        }
    }
    // The rounded values are always finite (60000), and random bits are finite unless all exponent
    // bits are set, so nearly all 120000 values are compared.
    EXPECT_GT(compared, 100000);
}

// Trace lines write the corners, floats, the same way.
TEST(ShortestText, MatchesToCharsOnFloats) {
    // ToChars takes the float itself, so the reference is the shortest text for the float, not for
    // its double. 16777217.0f rounds to 16777216, 3.4028235e38f is the largest float and 1e-45f
    // the smallest subnormal.
    for (const float value : {0.0f, 300.0f, 0.1f, 1e-4f, 0.000123f, 16777217.0f, 3.4028235e38f, 1e-45f, -249.99998f}) {
        EXPECT_EQ(ShortestNumberByPrintf(value), ToChars(value)) << value;
        EXPECT_EQ(ShortestNumber(value), ToChars(value)) << value;
    }
    std::mt19937 random(1215);
    for (int k = 0; k < 100000; ++k) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(value)) {
            ASSERT_EQ(ShortestNumberByPrintf(value), ToChars(value));
        }
    }
}

}  // namespace
}  // namespace velmora
