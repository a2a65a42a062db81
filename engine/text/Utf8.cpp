/*
 * Decodes one UTF-8 character from the front of a text: the lead byte fixes the length and first
 * bits, and each continuation byte adds six more.
 */
#include "text/Utf8.h"

namespace velmora {

Utf8Character ReadUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const Utf8Character stray{lead, 1, false};
    std::size_t length = 1;
    char32_t code = lead;
    char32_t least = 0;
    if (lead < 0x80) {
        return {lead, 1, true};
    } else if ((lead & 0xE0) == 0xC0) {
        // Example: lead 0xC3 gives length 2 and code 0x03, and continuation 0xA9 makes (0x03 << 6)
        // | 0x29 = 0xE9; `least` is the smallest code each length may carry.
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return stray;
    }
    // A sequence cut off by the end of the text is stray; this check must come before text[k] is
    // read.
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

}  // namespace velmora
