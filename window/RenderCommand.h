#pragma once

#include <QString>

#include "render/Modes.h"
#include "render/Parameters.h"

namespace velmora {

// A velmora-render command line, for a POSIX shell, that draws the mode
// from these texts into `output`: only the texts that differ from the
// defaults are set.
QString RenderCommand(Mode mode, const TextTable& texts, const QString& output);

}  // namespace velmora
