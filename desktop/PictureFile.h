#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

#include "press/Failure.h"
#include "text/Setup.h"
#include "text/SetupSource.h"

class QImage;

namespace velmora {

// The format a picture file's suffix names ("png", "jpg", ...); empty when
// there is no suffix or Qt writes no such format.
QByteArray PictureFormat(const QString& path);

// The most pixels a picture is written with in a format other than PNG,
// which is made whole before it is encoded (some 7 bytes a pixel in all).
inline constexpr long long kMaxWholePicturePixels = 50'000'000;

// Writes the picture in `format` as one whole file (OutputFile): a failed
// write leaves the old file as it was. A PNG carries the setup it was drawn
// from: the software, the mode and the setup file's text, as text chunks;
// and, when it shows a view rather than the press's own picture, the view
// in words ("diff gouraud,phong gain 16"). A PNG whose setup would not open
// again (WhyNotWritable) is not written. `scale` writes the picture that
// many times larger, each pixel repeated: a PNG row by row, any other
// format made whole and refused over kMaxWholePicturePixels.
std::optional<WriteFailure> WritePicture(const QString& path, const QByteArray& format, const QImage& picture,
                                         const Setup& setup, const std::string& view = {}, int scale = 1);

}  // namespace velmora
