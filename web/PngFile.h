#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/PngTexts.h"
#include "surface/Picture.h"

namespace velmora::web {

// The picture's rows as a PNG holds them before compression: each row a
// filter byte (2: each byte less the one above it) and R, G, B per pixel,
// the filter velmora-render's pictures use.
std::string PngRows(const PictureView& picture);

// A `width` × `height` picture of R, G, B, A bytes, row after row (a
// canvas's), as the engine holds pictures; alpha is left out.
Picture RgbaPicture(std::string_view rgba, int32_t width, int32_t height);

// An 8-bit RGB PNG file of a `width` × `height` picture: its header, `texts`
// as iTXt chunks in the order given, then `compressed`, the rows of PngRows
// in zlib's format, as one IDAT chunk. The page compresses with the
// browser's own deflate, so only the IDAT bytes differ from the file
// velmora-render writes of the same press.
std::string PngFile(int32_t width, int32_t height, const std::vector<PngText>& texts, std::string_view compressed);

}  // namespace velmora::web
