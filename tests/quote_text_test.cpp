#include <gtest/gtest.h>

#include <string>

#include "text/QuoteText.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

struct QuoteRow {
    const char* name;
    std::string text;
    std::string shown;
};

class Quoting : public testing::TestWithParam<QuoteRow> {};

TEST_P(Quoting, ShowsTheTextSafelyOnOneLine) {
    const QuoteRow row = GetParam();
    EXPECT_EQ(QuoteText(row.text), row.shown);
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) {
        text += piece;
    }
    return text;
}

// A quoted text: `inner` between quotes, then what follows them.
std::string Quoted(const std::string& inner, const char* after = "\"") {
    std::string shown = "\"";
    shown += inner;
    shown += after;
    return shown;
}

constexpr const char* kEllipsis = "\xe2\x80\xa6\"";

INSTANTIATE_TEST_SUITE_P(
    Table, Quoting,
    testing::Values(
        QuoteRow{"plain", "bleu", "\"bleu\""},
        QuoteRow{"empty", "", "\"\""},
        QuoteRow{"letters_beyond_ascii", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5 \xf0\x9f\x98\x80",
                 "\"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5 \xf0\x9f\x98\x80\""},
        QuoteRow{"newline", "1\n2", "\"1\\n2\""},
        QuoteRow{"carriage_return_and_tab", "1\r\t2", "\"1\\r\\t2\""},
        QuoteRow{"clear_screen", "\x1b[2J\x1b[H", "\"\\x1b[2J\\x1b[H\""},
        QuoteRow{"nul_and_delete", std::string("a\0b\x7f", 4), "\"a\\x00b\\x7f\""},
        QuoteRow{"c1_control", "\xc2\x85\xc2\x9b", "\"\\u0085\\u009b\""},
        QuoteRow{"right_to_left_override", "\xe2\x80\xae" "001", "\"\\u202e001\""},
        QuoteRow{"isolate_and_zero_width", "\xe2\x81\xa6\xe2\x80\x8b\xef\xbb\xbf", "\"\\u2066\\u200b\\ufeff\""},
        QuoteRow{"line_separator", "1\xe2\x80\xa8" "2", "\"1\\u20282\""},
        QuoteRow{"tag_character", "\xf3\xa0\x81\x81", "\"\\U000e0041\""},
        QuoteRow{"backslash", "1\\n", "\"1\\\\n\""},
        QuoteRow{"stray_byte", "1\xff" "2", "\"1\\xff2\""},
        QuoteRow{"cut_short", "\xe2\x82", "\"\\xe2\\x82\""},
        QuoteRow{"overlong", "\xc0\xaf", "\"\\xc0\\xaf\""},
        QuoteRow{"surrogate", "\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},
        QuoteRow{"beyond_unicode", "\xf4\x90\x80\x80", "\"\\xf4\\x90\\x80\\x80\""},
        QuoteRow{"at_the_limit", std::string(32, '7'), Quoted(std::string(32, '7'))},
        QuoteRow{"one_beyond", std::string(33, '7'), Quoted(std::string(32, '7') + kEllipsis, " (33 characters)")},
        QuoteRow{"very_long", std::string(131072, '1'),
                 Quoted(std::string(32, '1') + kEllipsis, " (131072 characters)")},
        QuoteRow{"long_counted_in_characters", Repeated("\xc3\xa9", 40),
                 Quoted(Repeated("\xc3\xa9", 32) + kEllipsis, " (40 characters)")},
        QuoteRow{"long_run_of_newlines", std::string(100, '\n'),
                 Quoted(Repeated("\\n", 32) + kEllipsis, " (100 characters)")}),
    CaseName{});

}  // namespace
}  // namespace velmora
