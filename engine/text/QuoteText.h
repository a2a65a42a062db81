#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// How many characters of a text from outside a message shows at most.
inline constexpr std::size_t kQuotedCharacters = 32;

// A text from outside (a box's text, an argument, a file name) as a message
// may show it: between double quotes and always on one line. A terminal
// would obey escape sequences and a label direction marks, so control and
// formatting characters are written as escapes ("\n", "\t", "\x1b",
// "\u202e"), and so are bytes that are not UTF-8 ("\xff"); a backslash is
// doubled. A text longer than kQuotedCharacters characters is cut there,
// with an ellipsis and its whole length: "1111…" (131072 characters).
std::string QuoteText(std::string_view text);

// The same escapes, for the whole text and without the quotes: a file name
// in "FILE:LINE: reason".
std::string EscapeText(std::string_view text);

}  // namespace velmora
