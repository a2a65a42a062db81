#pragma once

class QIODevice;
class QImage;

namespace velmora {

// Writes `image` to `device` as an 8-bit RGB PNG, with every text that
// QImage::setText put on it as an iTXt chunk (QImageReader::text reads it
// back). libpng's defaults (zlib level 6, every filter tried on every row)
// take about 12 ms for a picture, several times a whole default press; zlib
// level 1 over rows filtered against the row above takes about 3 ms, for a
// file about half again as large (some 35 KB). With a `scale` above 1 the
// picture is written that many times larger, each pixel repeated as a
// scale × scale square, a row at a time: the larger picture is never held
// whole. False when the device refuses a write or libpng fails; the device
// may then hold part of a file.
bool WritePng(const QImage& image, QIODevice& device, int scale = 1);

}  // namespace velmora
