#include "text/QuoteText.h"

#include <array>
#include <cstdio>

#include "text/Utf8.h"

namespace velmora {

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Code points a person does not see as themselves: the controls (C0, DEL,
// C1), the format characters (soft hyphen, direction marks, embeddings,
// overrides and isolates, zero-width characters, the byte order mark, ...)
// and the line and paragraph separators.
constexpr std::array<CodeRange, 22> kHidden = {{
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E},
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

bool Hidden(char32_t code) {
    for (const CodeRange& range : kHidden) {
        if (code >= range.first && code <= range.last) {
            return true;
        }
    }
    return false;
}

void AppendEscape(std::string& out, const char* format, unsigned long value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

// Appends the character at the front of `text` as a message shows it.
void AppendShown(std::string& out, std::string_view text, Utf8Character c) {
    if (!c.valid) {
        AppendEscape(out, "\\x%02lx", c.code);
    } else if (c.code == U'\\') {
        out += "\\\\";
    } else if (c.code == U'\n') {
        out += "\\n";
    } else if (c.code == U'\r') {
        out += "\\r";
    } else if (c.code == U'\t') {
        out += "\\t";
    } else if (!Hidden(c.code)) {
        out.append(text.substr(0, c.length));
    } else if (c.code < 0x80) {
        AppendEscape(out, "\\x%02lx", c.code);
    } else if (c.code < 0x10000) {
        AppendEscape(out, "\\u%04lx", c.code);
    } else {
        AppendEscape(out, "\\U%08lx", c.code);
    }
}

}  // namespace

std::string EscapeText(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        const Utf8Character c = ReadUtf8(text);
        AppendShown(shown, text, c);
        text.remove_prefix(c.length);
    }
    return shown;
}

std::string QuoteText(std::string_view text) {
    std::string shown = "\"";
    std::size_t characters = 0;
    while (!text.empty()) {
        const Utf8Character c = ReadUtf8(text);
        if (characters < kQuotedCharacters) {
            AppendShown(shown, text, c);
        }
        ++characters;
        text.remove_prefix(c.length);
    }
    if (characters <= kQuotedCharacters) {
        return shown + "\"";
    }
    return shown + "…\" (" + std::to_string(characters) + " characters)";
}

}  // namespace velmora
