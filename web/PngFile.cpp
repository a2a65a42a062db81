/*
 * Builds an 8-bit RGB PNG from a press's picture in steps the caller joins. PngRows turns the
 * picture into filtered rows. The caller deflates them in zlib's format. PngFile then wraps the
 * result in the signature, an IHDR chunk, one iTXt chunk per text, one IDAT and IEND. RgbaPicture
 * turns canvas bytes back into a Picture, so the rows can be taken from what the page drew.
 */
#include "web/PngFile.h"

namespace velmora::web {

namespace {

// PNG writes every size big-endian, most significant byte first: 640 appends the bytes 00 00 02
// 80.
void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xffu);
    }
}

}  // namespace

std::string PngRows(const PictureView& picture) {
    constexpr char kUp = 2;
    const auto width = static_cast<std::size_t>(picture.width);
    std::string rows;
    rows.reserve((1 + 3 * width) * static_cast<std::size_t>(picture.height));
    std::string above(3 * width, '\0');  // the row above the first is zero
    std::string row(3 * width, '\0');
    for (int32_t y = 0; y < picture.height; ++y) {
        const Rgb32* pixels = picture.Row(y);
        for (std::size_t x = 0; x < width; ++x) {
            const Color c = ColorOf(pixels[x]);
            row[3 * x] = static_cast<char>(c.red());
            row[3 * x + 1] = static_cast<char>(c.green());
            row[3 * x + 2] = static_cast<char>(c.blue());
        }
        rows += kUp;
        for (std::size_t k = 0; k < row.size(); ++k) {
            // Unsigned subtraction wraps modulo 256, as the Up filter needs: a byte of 10 under
            // one of 250 stores 16.
            rows += static_cast<char>(static_cast<uint8_t>(row[k]) - static_cast<uint8_t>(above[k]));
        }
        above.swap(row);
    }
    return rows;
}

Picture RgbaPicture(std::string_view rgba, int32_t width, int32_t height) {
    Picture picture(width, height, 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(rgba.data());
    for (int32_t y = 0; y < height; ++y) {
        Rgb32* row = picture.Row(y);
        // Reads width × height × 4 bytes with no check of its own; Session::PictureRows checks the
        // length before calling. Stepping four bytes a pixel skips each pixel's alpha byte.
        for (int32_t x = 0; x < width; ++x, bytes += 4) {
            row[x] = ToPixel(Color{bytes[0], bytes[1], bytes[2]});
        }
    }
    return picture;
}

std::string PngFile(int32_t width, int32_t height, const std::vector<PngText>& texts, std::string_view compressed) {
    std::string header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a channel, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
    header += std::string_view("\x08\x02\x00\x00\x00", 5);
    std::string file(kPngSignature);
    file += PngChunk("IHDR", header);
    for (const PngText& text : texts) {
        file += ItxtChunk(text);
    }
    file += PngChunk("IDAT", compressed);
    file += PngChunk("IEND", {});
    return file;
}

}  // namespace velmora::web
