/*
 * Checks ReadReal and ReadCount against tables of texts, each row naming an input and either the
 * value it must read or the refusal it must give. ReadReal rows cover both decimal marks, signs,
 * exponents, blanks around the number, underflow and overflow. ReadCount rows cover whole numbers
 * under a limit of 5000, int32 bounds and fractions. Both tests run the same way: read the text,
 * compare the refusal, and compare the value only when the row expects no refusal.
 */
#include <gtest/gtest.h>

#include "tests/CaseName.h"

#include <cmath>

#include "text/TextToNumber.h"

namespace velmora {
namespace {

// The value is checked only when refusal is None, so refusing rows carry 0 there.
struct RealCase {
    const char* name;
    const char* text;
    double value;
    Refusal refusal;
};

class ReadRealCases : public testing::TestWithParam<RealCase> {};

TEST_P(ReadRealCases, ReadsOrRefuses) {
    const RealCase c = GetParam();
    const RealReading reading = ReadReal(c.text);
    // The text is printed in quotes so that an empty input and a blank one can be told apart in a
    // failure.
    EXPECT_EQ(reading.refusal, c.refusal) << '"' << c.text << '"';
    if (c.refusal == Refusal::None) {
        // Exact equality rather than a tolerance: "0,2" must read to the same double as the
        // literal 0.2.
        EXPECT_EQ(reading.value, c.value);
        // Needed because -0.0 == 0.0 holds. Without it, the minus_zero and underflow_is_zero rows
        // would pass even if the sign were lost.
        EXPECT_EQ(std::signbit(reading.value), std::signbit(c.value));
    }
}

// Underflow and overflow are handled differently. "-1e-400" lies below the smallest subnormal and
// reads as -0.0 with no refusal. "1e309" lies past the largest double and is refused as
// OutOfRange. The last row writes such a number in plain digits, so the overflow must also be
// caught without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadRealCases,
    testing::Values(RealCase{"comma_mark", "0,2", 0.2, Refusal::None}, RealCase{"point_mark", "0.7", 0.7, Refusal::None},
                    RealCase{"integer", "150", 150, Refusal::None}, RealCase{"blanks", " 12 ", 12, Refusal::None},
                    RealCase{"signs", "-1,5", -1.5, Refusal::None}, RealCase{"plus", "+3", 3, Refusal::None},
                    RealCase{"minus_zero", "-0", -0.0, Refusal::None},
                    RealCase{"exponent", "1,5e3", 1500, Refusal::None},
                    RealCase{"negative_exponent", "25E-1", 2.5, Refusal::None},
                    RealCase{"bare_fraction", ",5", 0.5, Refusal::None},
                    RealCase{"trailing_mark", "5.", 5, Refusal::None},
                    RealCase{"largest", "1e308", 1e308, Refusal::None},
                    RealCase{"subnormal", "1e-320", 1e-320, Refusal::None},
                    RealCase{"underflow_is_zero", "-1e-400", -0.0, Refusal::None},
                    RealCase{"empty", "", 0, Refusal::Empty}, RealCase{"blank", "   ", 0, Refusal::Empty},
                    RealCase{"letters", "abc", 0, Refusal::NotANumber},
                    RealCase{"two_marks", "1.000,5", 0, Refusal::NotANumber},
                    RealCase{"group_separator", "1 000", 0, Refusal::NotANumber},
                    RealCase{"hex", "0x10", 0, Refusal::NotANumber},
                    RealCase{"infinity", "inf", 0, Refusal::NotANumber},
                    RealCase{"infinity_word", "Infinity", 0, Refusal::NotANumber},
                    RealCase{"nan", "nan", 0, Refusal::NotANumber},
                    RealCase{"sign_only", "-", 0, Refusal::NotANumber},
                    RealCase{"mark_only", ".", 0, Refusal::NotANumber},
                    RealCase{"exponent_without_digits", "1e", 0, Refusal::NotANumber},
                    RealCase{"trailing_letters", "12abc", 0, Refusal::NotANumber},
                    RealCase{"overflow", "1e309", 0, Refusal::OutOfRange},
                    RealCase{"overflow_many_digits", "179769313486231590000000000000000000000000000000000000000000000000"
                                                     "000000000000000000000000000000000000000000000000000000000000000000"
                                                     "000000000000000000000000000000000000000000000000000000000000000000"
                                                     "000000000000000000000000000000000000000000000000000000000000000000"
                                                     "000000000000000000000000000000000000000000000",
                             0, Refusal::OutOfRange}),
    CaseName{});

struct CountCase {
    const char* name;
    const char* text;
    // The value is int32_t, so the most_negative row can hold INT32_MIN exactly.
    int32_t value;
    Refusal refusal;
};

class ReadCountCases : public testing::TestWithParam<CountCase> {};

TEST_P(ReadCountCases, ReadsOrRefuses) {
    const CountCase c = GetParam();
    // The limit 5000 bounds the count from above only. "5000" reads and "5001" gives AboveLimit.
    // "2147483647" fits int32 but is over the limit, so it gives AboveLimit. "2147483648" does not
    // fit int32, so it gives OutOfRange. "-2147483648" reads, since no lower bound applies.
    const CountReading reading = ReadCount(c.text, 5000);
    EXPECT_EQ(reading.refusal, c.refusal) << '"' << c.text << '"';
    if (c.refusal == Refusal::None) {
        EXPECT_EQ(reading.value, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCountCases,
    testing::Values(CountCase{"plain", "24", 24, Refusal::None}, CountCase{"blanks", " 12 ", 12, Refusal::None},
                    CountCase{"leading_zero_not_octal", "010", 10, Refusal::None},
                    CountCase{"minus_zero", "-0", 0, Refusal::None}, CountCase{"plus", "+7", 7, Refusal::None},
                    CountCase{"at_limit", "5000", 5000, Refusal::None},
                    CountCase{"most_negative", "-2147483648", INT32_MIN, Refusal::None},
                    CountCase{"above_limit", "5001", 0, Refusal::AboveLimit},
                    CountCase{"int32_max", "2147483647", 0, Refusal::AboveLimit},
                    CountCase{"beyond_int32", "2147483648", 0, Refusal::OutOfRange},
                    CountCase{"below_int32", "-2147483649", 0, Refusal::OutOfRange},
                    CountCase{"huge", "99999999999999999999999", 0, Refusal::OutOfRange},
                    CountCase{"comma_fraction", "12,5", 0, Refusal::NotWhole},
                    CountCase{"point_fraction", "12.5", 0, Refusal::NotWhole},
                    CountCase{"exponent", "1e3", 0, Refusal::NotWhole},
                    CountCase{"empty", "", 0, Refusal::Empty}, CountCase{"hex", "0x10", 0, Refusal::NotANumber},
                    CountCase{"letters", "twelve", 0, Refusal::NotANumber}),
    CaseName{});

}  // namespace
}  // namespace velmora
