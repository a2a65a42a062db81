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

// Writes the picture in `format` as one whole file (OutputFile): a failed
// write leaves the old file as it was. A PNG carries the setup it was drawn
// from: the software, the mode and the setup file's text, as text chunks;
// and, when it shows a view rather than the press's own picture, the view
// in words ("diff gouraud,phong gain 16"). A PNG whose setup would not open
// again (WhyNotWritable) is not written.
std::optional<WriteFailure> WritePicture(const QString& path, const QByteArray& format, const QImage& picture,
                                         const Setup& setup, const std::string& view = {});

}  // namespace velmora
