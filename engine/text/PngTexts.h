#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "text/ByteSource.h"

namespace velmora {

// The eight bytes every PNG file starts with.
inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// A text chunk of a PNG: its keyword and its text, as stored.
struct PngText {
    std::string key;
    std::string text;
};

// A PNG's texts under the keywords asked for, read chunk by chunk from the
// file's start up to its pixels (the first IDAT chunk), where the texts a
// program writes before its pixels stand. Every other chunk is passed over
// unread and no pixel is decoded, so the memory needed is the texts' own.
// A wanted text must be an uncompressed iTXt chunk of at most `maxText`
// bytes with a correct checksum, given once; a chunk that claims more is
// refused from its header alone. Refused in words: "its text chunk ... ".
// `source` is read from just after the signature (kPngSignature).
std::variant<std::vector<PngText>, std::string> ReadPngTexts(ByteSource& source,
                                                             const std::vector<std::string_view>& keys,
                                                             std::size_t maxText);

// A chunk as it stands in a file: its data's length, its type, the data
// and the checksum of type and data.
std::string PngChunk(std::string_view type, std::string_view data);

// `text` as an uncompressed iTXt chunk with no language tag or translated
// keyword: ReadPngTexts reads it back, and libpng writes it so.
std::string ItxtChunk(const PngText& text);

}  // namespace velmora
