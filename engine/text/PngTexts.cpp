#include "text/PngTexts.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmora {

namespace {

// Chunks before the pixels: a file written by this program has five; any
// other file with more is no setup's.
constexpr int kMaxChunksBeforePixels = 64;
// A keyword is 1 to 79 Latin-1 bytes, ended by a zero byte.
constexpr std::size_t kMaxKeyword = 79;
// The largest length a chunk may declare.
constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;

using Crc = std::uint32_t;

constexpr std::array<Crc, 256> CrcTable() {
    std::array<Crc, 256> table{};
    for (Crc n = 0; n < 256; ++n) {
        Crc c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<Crc, 256> kCrcTable = CrcTable();

// The running checksum of the chunk's type and data (before the final
// inversion), as PNG defines it.
Crc Crc32(Crc crc, std::string_view bytes) {
    for (const char byte : bytes) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(byte)) & 0xffu] ^ (crc >> 8);
    }
    return crc;
}

std::uint32_t BigEndian(std::string_view four) {
    std::uint32_t value = 0;
    for (const char byte : four.substr(0, 4)) {
        value = value << 8 | static_cast<unsigned char>(byte);
    }
    return value;
}

std::string BigEndianBytes(std::uint32_t value) {
    std::string four(4, '\0');
    for (int k = 3; k >= 0; --k, value >>= 8) {
        four[static_cast<std::size_t>(k)] = static_cast<char>(value & 0xffu);
    }
    return four;
}

bool ReadExactly(ByteSource& source, std::string& into, std::size_t count) {
    into.resize(count);
    const std::size_t got = count == 0 ? 0 : source.Read(into.data(), count);
    into.resize(got);
    return got == count;
}

bool IsText(std::string_view type) { return type == "iTXt" || type == "tEXt" || type == "zTXt"; }

std::string Of(std::string_view key) { return "its text chunk " + std::string(key); }

// A wanted text, or why it is refused (`error` not empty).
struct Reading {
    std::string text;
    std::string error;
};

Reading Refused(std::string error) { return Reading{{}, std::move(error)}; }

// The text of an iTXt chunk's data after its keyword's zero byte: the
// compression flag and method, a language tag and a translated keyword
// (each ended by a zero byte), then the text.
Reading ItxtText(std::string_view key, std::string_view rest) {
    if (rest.size() < 2 || rest[0] != 0) {
        return Refused(Of(key) + " is compressed or cut short; Velmora writes it plain");
    }
    rest.remove_prefix(2);
    for (int ended = 0; ended < 2; ++ended) {
        const std::size_t zero = rest.find('\0');
        if (zero == std::string_view::npos) {
            return Refused(Of(key) + " is cut short");
        }
        rest.remove_prefix(zero + 1);
    }
    return Reading{std::string(rest), {}};
}

// Reads the rest of a wanted text chunk of `length` bytes, of which `read`
// holds the first (the keyword and its zero byte, perhaps more), and the
// checksum that follows its data.
Reading WantedText(ByteSource& source, std::string_view type, std::string_view key, const std::string& read,
                   std::uint32_t length, std::size_t maxText) {
    if (type != "iTXt") {
        return Refused(Of(key) + " is stored as " + std::string(type) + ", which Velmora does not write");
    }
    if (length > maxText + kMaxKeyword + 16) {
        return Refused(Of(key) + " says it holds " + std::to_string(length) + " bytes, more than a setup may (64 KiB)");
    }
    std::string rest;
    std::string checksum;
    if (!ReadExactly(source, rest, length - read.size()) || !ReadExactly(source, checksum, 4)) {
        return Refused(Of(key) + " is cut off");
    }
    const std::string data = read + rest;
    const Crc crc = Crc32(Crc32(0xffffffffu, type), data) ^ 0xffffffffu;
    if (crc != BigEndian(checksum)) {
        return Refused(Of(key) + " is damaged (its checksum does not match)");
    }
    return ItxtText(key, std::string_view(data).substr(key.size() + 1));
}

class ChunkWalk {
public:
    ChunkWalk(ByteSource& source, const std::vector<std::string_view>& keys, std::size_t maxText)
        : source_(source), keys_(keys), maxText_(maxText) {}

    std::variant<std::vector<PngText>, std::string> Walk() {
        for (int chunk = 0; chunk < kMaxChunksBeforePixels; ++chunk) {
            std::string header;
            if (!ReadExactly(source_, header, 8)) {
                return std::string("is a PNG picture cut off before its pixels");
            }
            const std::uint32_t length = BigEndian(header);
            const std::string type = header.substr(4);
            if (length > kMaxChunkLength) {
                return "is a damaged PNG picture: a chunk says it holds " + std::to_string(length) + " bytes";
            }
            if (type == "IDAT" || type == "IEND") {
                return std::move(texts_);
            }
            std::string error;
            if (!Chunk(type, length, error)) {
                return error;
            }
        }
        return std::move(texts_);
    }

private:
    // Reads or passes over one chunk after its header; false with `error`.
    bool Chunk(const std::string& type, std::uint32_t length, std::string& error) {
        std::string start;
        if (IsText(type)) {
            // Only the keyword is read to know whether the text is wanted; a
            // short read is judged once the keyword is known.
            ReadExactly(source_, start, std::min<std::size_t>(length, kMaxKeyword + 1));
            const std::size_t zero = start.find('\0');
            if (zero != std::string::npos && Wanted(std::string_view(start).substr(0, zero))) {
                return Keep(type, start.substr(0, zero), start, length, error);
            }
        }
        if (!source_.Skip(std::uint64_t(length) - start.size() + 4)) {
            error = "is a PNG picture cut off before its pixels";
            return false;
        }
        return true;
    }

    bool Wanted(std::string_view key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

    bool Keep(const std::string& type, const std::string& key, const std::string& read, std::uint32_t length,
              std::string& error) {
        const bool seen = std::any_of(texts_.begin(), texts_.end(), [&](const PngText& t) { return t.key == key; });
        if (seen) {
            error = Of(key) + " is given twice";
            return false;
        }
        Reading text = WantedText(source_, type, key, read, length, maxText_);
        if (!text.error.empty()) {
            error = std::move(text.error);
            return false;
        }
        texts_.push_back(PngText{key, std::move(text.text)});
        return true;
    }

    ByteSource& source_;
    const std::vector<std::string_view>& keys_;
    std::size_t maxText_;
    std::vector<PngText> texts_;
};

}  // namespace

std::string PngChunk(std::string_view type, std::string_view data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    const Crc crc = Crc32(Crc32(0xffffffffu, type), data) ^ 0xffffffffu;
    std::string chunk = BigEndianBytes(length);
    chunk.append(type).append(data).append(BigEndianBytes(crc));
    return chunk;
}

std::string ItxtChunk(const PngText& text) {
    // The keyword's zero byte, compression flag and method (none), and the
    // zero bytes ending an empty language tag and translated keyword.
    std::string data = text.key;
    data.append(5, '\0');
    data += text.text;
    return PngChunk("iTXt", data);
}

std::variant<std::vector<PngText>, std::string> ReadPngTexts(ByteSource& source,
                                                             const std::vector<std::string_view>& keys,
                                                             std::size_t maxText) {
    return ChunkWalk(source, keys, maxText).Walk();
}

}  // namespace velmora
