#pragma once

#include <cstddef>
#include <string_view>

namespace velmora {

// One character from the front of a text: its code point and how many bytes
// it takes, or, where the bytes are not UTF-8 (a stray or cut sequence, an
// overlong form, a UTF-16 surrogate, a value past U+10FFFF), the first byte
// alone with `valid` false.
struct Utf8Character {
    char32_t code;
    std::size_t length;
    bool valid;
};

// `text` must not be empty.
Utf8Character ReadUtf8(std::string_view text);

}  // namespace velmora
