#include "desktop/PngWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QtEndian>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <vector>

namespace velmora {

namespace {

constexpr int kZlibLevel = 1;
constexpr int kFilters = PNG_FILTER_UP;

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length)) {
        png_error(png, "write refused");
    }
}

void Flush(png_structp) {}

// libpng's own words would reach standard error beside the program's: a
// failure is told by WritePng's result, and a warning changes nothing written.
[[noreturn]] void Failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void Warned(png_structp, png_const_charp) {}

// The text chunks, kept alive while libpng writes them.
struct TextChunks {
    std::vector<QByteArray> keys;
    std::vector<QByteArray> texts;
    std::vector<png_text> chunks;
};

TextChunks TextsOf(const QImage& image) {
    TextChunks t;
    const QStringList keys = image.textKeys();
    for (const QString& key : keys) {
        t.keys.push_back(key.left(79).toLatin1());  // PNG keywords: Latin-1, at most 79 bytes
        t.texts.push_back(image.text(key).toUtf8());
    }
    for (std::size_t k = 0; k < t.keys.size(); ++k) {
        png_text chunk{};
        chunk.compression = PNG_ITXT_COMPRESSION_NONE;
        chunk.key = t.keys[k].data();
        chunk.text = t.texts[k].data();
        chunk.itxt_length = static_cast<png_size_t>(t.texts[k].size());
        chunk.lang = nullptr;
        chunk.lang_key = nullptr;
        t.chunks.push_back(chunk);
    }
    return t;
}

// The libpng calls, with nothing that needs a destructor between setjmp
// and the longjmp of a libpng error.
bool Encode(const QImage& rgb32, int scale, TextChunks& texts, QIODevice& device, std::vector<QRgb>& larger) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Failed, Warned);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &device, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb32.width()) * static_cast<png_uint_32>(scale),
                 static_cast<png_uint_32>(rgb32.height()) * static_cast<png_uint_32>(scale), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!texts.chunks.empty()) {
        png_set_text(png, info, texts.chunks.data(), static_cast<int>(texts.chunks.size()));
    }
    png_set_compression_level(png, kZlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilters);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is the word 0xffRRGGBB: in memory B, G, R, 0xff
    // on a little-endian machine, 0xff, R, G, B on a big-endian one.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < rgb32.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
        if (scale > 1) {
            for (int x = 0; x < rgb32.width(); ++x) {
                std::fill_n(larger.begin() + std::ptrdiff_t(x) * scale, scale, row[x]);
            }
            row = larger.data();
        }
        for (int k = 0; k < scale; ++k) {
            png_write_row(png, reinterpret_cast<png_bytep>(const_cast<QRgb*>(row)));
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const QImage& image, QIODevice& device, int scale) {
    const QImage rgb32 = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb32.isNull() || scale < 1) {
        return false;
    }
    TextChunks texts = TextsOf(image);
    // One row of the larger picture, made before libpng's setjmp.
    std::vector<QRgb> larger(scale > 1 ? std::size_t(rgb32.width()) * std::size_t(scale) : 0);
    return Encode(rgb32, scale, texts, device, larger);
}

}  // namespace velmora
