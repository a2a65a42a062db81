// Setups read from any source: a setup file's bytes, or a PNG's text chunks
// read without its pixels, refused in the same words.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <string>

#include "press/Messages.h"
#include "text/PngTexts.h"
#include "text/SetupSource.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

std::string BigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A chunk with its length and checksum as PNG writes them; `length`
// overrides the declared length.
std::string Chunk(const std::string& type, const std::string& data, std::optional<std::uint32_t> length = {}) {
    const std::string typed = type + data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    return BigEndian(length.value_or(static_cast<std::uint32_t>(data.size()))) + typed + BigEndian(crc);
}

std::string Itxt(const std::string& key, const std::string& text) {
    return Chunk("iTXt", key + std::string("\0\0\0\0\0", 5) + text);
}

const std::string kHeader = Chunk("IHDR", std::string("\0\0\0\4\0\0\0\4\x08\x02\0\0\0", 13));
const std::string kPixels = Chunk("IDAT", "not decoded") + Chunk("IEND", "");

std::string Png(const std::string& texts) { return std::string(kPngSignature) + kHeader + texts + kPixels; }

// Counts what is read, to show how little of a file is.
class Counted final : public ByteSource {
public:
    explicit Counted(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* into, std::size_t count) override {
        const std::size_t got = bytes_.Read(into, count);
        read += got;
        return got;
    }
    bool Skip(std::uint64_t count) override { return bytes_.Skip(count); }
    std::optional<std::uint64_t> Size() const override { return bytes_.Size(); }
    std::size_t read = 0;

private:
    BytesInMemory bytes_;
};

std::variant<velmora::Setup, SetupError> From(const std::string& bytes) {
    BytesInMemory source(bytes);
    return ReadSetupFrom(source);
}

TEST(SetupSource, PictureAndFileGiveTheSameSetup) {
    const std::string text = "description = Small highlight\nks = 0,6\nh = 200\n";
    const auto fromFile = From(text);
    const auto fromPicture = From(Png(Itxt("Software", "Velmora") + Itxt(kModeKey, "flat") + Itxt(kSetupKey, text)));
    ASSERT_TRUE(std::holds_alternative<velmora::Setup>(fromFile));
    ASSERT_TRUE(std::holds_alternative<velmora::Setup>(fromPicture)) << Describe(std::get<SetupError>(fromPicture));
    velmora::Setup expected = std::get<velmora::Setup>(fromFile);
    expected.mode = Mode::Flat;  // from the mode chunk, as the setup names none
    EXPECT_EQ(std::get<velmora::Setup>(fromPicture), expected);
}

// What a picture carries, written chunk by chunk by the engine (as the
// browser's export writes it), reads back as the setup it came from.
TEST(SetupSource, CarriedTextsReadBackAsTheirSetup) {
    velmora::Setup setup;
    setup.texts.Set(kParameterBoxes[3].box, "-20 ");  // quoted in the setup: a blank at its end
    setup.mode = Mode::Gouraud;
    std::string chunks;
    for (const PngText& text : CarriedTexts(setup, "Velmora 9.9")) {
        EXPECT_EQ(ItxtChunk(text), Itxt(text.key, text.text)) << text.key;
        chunks += ItxtChunk(text);
    }
    const auto read = From(Png(chunks));
    ASSERT_TRUE(std::holds_alternative<velmora::Setup>(read)) << Describe(std::get<SetupError>(read));
    EXPECT_EQ(std::get<velmora::Setup>(read), setup);
}

struct Hostile {
    std::string name;
    std::string bytes;
    std::string words;  // the refusal, "LINE: reason" or ": reason" for the whole file
};

class HostileSource : public testing::TestWithParam<Hostile> {};

TEST_P(HostileSource, RefusedInWords) {
    Counted source(GetParam().bytes);
    const auto read = ReadSetupFrom(source);
    ASSERT_TRUE(std::holds_alternative<SetupError>(read));
    const SetupError& error = std::get<SetupError>(read);
    const std::string said = (error.line == 0 ? "" : std::to_string(error.line)) + ": " + error.reason;
    EXPECT_EQ(said.substr(0, GetParam().words.size()), GetParam().words) << said;
    // Nothing is read beyond what a setup may hold, however long the file claims to be.
    EXPECT_LE(source.read, kMaxSetupBytes + 256);
}

const std::string kSetup = "r = 100\n";

INSTANTIATE_TEST_SUITE_P(
    Refused, HostileSource,
    testing::Values(
        // A 2 GiB chunk declared in a small file: refused from its header.
        Hostile{"text_chunk_claims_2_GiB",
                Png(Chunk("iTXt", std::string("velmora:setup\0\0\0\0\0", 18) + kSetup, 0x7ffffff0u)),
                ": its text chunk velmora:setup says it holds 2147483632 bytes"},
        Hostile{"chunk_beyond_any_length", Png(Chunk("tIME", "1234567", 0x80000000u)), ": is a damaged PNG picture"},
        Hostile{"setup_chunk_twice", Png(Itxt(kSetupKey, kSetup) + Itxt(kSetupKey, "r = 200\n")),
                ": its text chunk velmora:setup is given twice"},
        Hostile{"mode_chunk_twice", Png(Itxt(kModeKey, "flat") + Itxt(kModeKey, "phong") + Itxt(kSetupKey, kSetup)),
                ": its text chunk velmora:mode is given twice"},
        // The same words as the same bytes in a file.
        Hostile{"setup_not_utf8", Png(Itxt(kSetupKey, "r = 1\nks = \xff\n")), "2: bytes that are not UTF-8 text"},
        Hostile{"name_twice", Png(Itxt(kSetupKey, "h = 1\nh = 2\n")), "2: h (textBox22) is given twice"},
        Hostile{"unknown_mode_chunk", Png(Itxt(kModeKey, "sepia") + Itxt(kSetupKey, kSetup)),
                ": its text chunk velmora:mode names no mode"},
        Hostile{"compressed", Png(Chunk("iTXt", std::string("velmora:setup\0\1\0\0\0x", 19))),
                ": its text chunk velmora:setup is compressed"},
        Hostile{"latin1_text", Png(Chunk("tEXt", std::string("velmora:setup\0", 14) + kSetup)),
                ": its text chunk velmora:setup is stored as tEXt"},
        Hostile{"damaged_checksum", [] {
                    std::string png = Png(Itxt(kSetupKey, kSetup));
                    png[png.find("r = 100")] = 'h';
                    return png;
                }(),
                ": its text chunk velmora:setup is damaged"},
        Hostile{"cut_inside_the_chunk", Png(Itxt(kSetupKey, kSetup)).substr(0, 60),
                ": its text chunk velmora:setup is cut off"},
        Hostile{"cut_before_the_pixels", Png("").substr(0, 20), ": is a PNG picture cut off"},
        // Only the texts before the pixels are read.
        Hostile{"setup_after_the_pixels",
                std::string(kPngSignature) + kHeader + Chunk("IDAT", "x") + Itxt(kSetupKey, kSetup) +
                    Chunk("IEND", ""),
                ": is a picture without a Velmora setup"},
        Hostile{"setup_file_too_large", std::string(kMaxSetupBytes + 1, '#'), ": larger than 64 KiB"}),
    CaseName());

// The setup names its mode: the mode chunk only stands in when it does not.
TEST(SetupSource, TheSetupsOwnModeComesBeforeTheModeChunk) {
    const auto read = From(Png(Itxt(kModeKey, "flat") + Itxt(kSetupKey, "mode = phong\n" + kSetup)));
    ASSERT_TRUE(std::holds_alternative<velmora::Setup>(read)) << Describe(std::get<SetupError>(read));
    EXPECT_EQ(std::get<velmora::Setup>(read).mode, Mode::Phong);
}

// A stream that does not say how long it is, as standard input.
class Unsized final : public ByteSource {
public:
    explicit Unsized(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* into, std::size_t count) override { return bytes_.Read(into, count); }
    bool Skip(std::uint64_t count) override { return bytes_.Skip(count); }
    std::optional<std::uint64_t> Size() const override { return std::nullopt; }

private:
    BytesInMemory bytes_;
};

// A setup of `size` bytes, most of them a comment.
std::string SetupOfSize(std::size_t size) {
    const std::string lines = "mode = gouraud\nr = 120\n# ";
    return lines + std::string(size - lines.size() - 1, 'c') + "\n";
}

// The largest setup, exactly 64 KiB, opens from wherever it comes (a PNG's
// chunk holds its keyword too); one byte more is refused.
struct LargestCase {
    const char* name;
    std::function<std::variant<velmora::Setup, SetupError>(const std::string&)> read;
};

class LargestSetup : public testing::TestWithParam<LargestCase> {};

TEST_P(LargestSetup, OpensAndAByteMoreIsRefused) {
    const auto largest = GetParam().read(SetupOfSize(kMaxSetupBytes));
    ASSERT_TRUE(std::holds_alternative<velmora::Setup>(largest)) << Describe(std::get<SetupError>(largest));
    EXPECT_EQ(std::get<velmora::Setup>(largest).mode, Mode::Gouraud);
    EXPECT_EQ(std::get<velmora::Setup>(largest).texts.Text("textBox1"), "120");
    const auto larger = GetParam().read(SetupOfSize(kMaxSetupBytes + 1));
    ASSERT_TRUE(std::holds_alternative<SetupError>(larger));
    EXPECT_NE(std::get<SetupError>(larger).reason.find("larger than 64 KiB"), std::string::npos)
        << std::get<SetupError>(larger).reason;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, LargestSetup,
    testing::Values(LargestCase{"file", [](const std::string& text) { return From(text); }},
                    LargestCase{"stream_of_unknown_size",
                                [](const std::string& text) {
                                    Unsized source(text);
                                    return ReadSetupFrom(source);
                                }},
                    LargestCase{"png_setup_chunk",
                                [](const std::string& text) { return From(Png(Itxt(kSetupKey, text))); }}),
    CaseName());

// A file or a PNG that opens writes a setup that opens again.
TEST(SetupSource, ASetupTooLongToWriteAgainIsRefused) {
    const std::string description = "description = " + std::string(65000, 'a') + "\n";
    ASSERT_LE(description.size(), kMaxSetupBytes);
    const auto read = From(description);
    ASSERT_TRUE(std::holds_alternative<SetupError>(read));
    EXPECT_NE(std::get<SetupError>(read).reason.find("64 KiB"), std::string::npos);
    // What fits written is read.
    const auto fits = From("description = " + std::string(kMaxSetupBytes - 4096, 'a') + "\n");
    EXPECT_TRUE(std::holds_alternative<velmora::Setup>(fits));
}

}  // namespace
}  // namespace velmora
