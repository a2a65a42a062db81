#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "render/Failure.h"
#include "render/Setup.h"

class QImage;

namespace velmora {

// The text chunks a PNG written by Velmora carries.
inline constexpr char kSoftwareKey[] = "Software";
inline constexpr char kModeKey[] = "velmora:mode";
inline constexpr char kSetupKey[] = "velmora:setup";

// The format a picture file's suffix names ("png", "jpeg", …), PNG for a
// name without a suffix; empty when Qt writes no such format.
QByteArray PictureFormat(const QString& path);

// Writes the picture in the format of the file's suffix, through a temporary
// file that replaces `path` only when whole, so a failed write leaves the
// old file as it was. A PNG carries the setup it was drawn from: the
// software, the mode and the setup file's text, as text chunks.
std::optional<WriteFailure> WritePicture(const QString& path, const QImage& picture, const Setup& setup);

}  // namespace velmora
