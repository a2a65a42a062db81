#pragma once

#include <QString>

#include <optional>
#include <variant>

#include "press/Failure.h"
#include "text/Setup.h"

namespace velmora {

// Reads a setup from a `.velmora` file or from a PNG that Velmora wrote, or
// from standard input for "-". Only a regular file is opened (a named pipe,
// a device or a folder is refused unread, without waiting), and no more of
// it is read than a setup may take (ReadSetupFrom). Refused whole with the
// file and, where one is to blame, the line.
std::variant<Setup, SetupError> LoadSetup(const QString& path);

// Writes the setup file whole (OutputFile): a failed write leaves the old
// file as it was. A setup too large to be opened again is not written.
std::optional<WriteFailure> SaveSetup(const QString& path, const Setup& setup);

}  // namespace velmora
