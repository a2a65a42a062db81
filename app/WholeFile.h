#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "render/Failure.h"

class QIODevice;

namespace velmora {

// Writes what `write` puts into the device it is given (it returns why it
// failed, or an empty text). A file is written to a temporary file that
// replaces `path` only when whole and checked, so a failed write leaves the
// old file as it was. A device, pipe or socket that `path` already names is
// written in place: a rename would replace the device itself.
std::optional<WriteFailure> WriteWholeFile(const QString& path, const std::function<QString(QIODevice&)>& write);

}  // namespace velmora
