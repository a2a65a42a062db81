#include "render/QuoteText.h"

#include <array>
#include <cstdio>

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

// One character from the front of a text: its code point and how many bytes
// it takes, or, where the bytes are not UTF-8, the first byte alone.
struct Character {
    char32_t code;
    std::size_t length;
    bool valid;
};

Character ReadCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const Character stray{lead, 1, false};
    std::size_t length = 1;
    char32_t code = lead;
    char32_t least = 0;
    if (lead < 0x80) {
        return {lead, 1, true};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return stray;
    }
    if (text.size() < length) {
        return stray;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return stray;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return stray;
    }
    return {code, length, true};
}

void AppendEscape(std::string& out, const char* format, unsigned long value) {
    char escape[16];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

// Appends the character at the front of `text` as a message shows it.
void AppendShown(std::string& out, std::string_view text, Character c) {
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

std::string QuoteText(std::string_view text) {
    std::string shown = "\"";
    std::size_t characters = 0;
    while (!text.empty()) {
        const Character c = ReadCharacter(text);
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
