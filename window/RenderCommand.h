#pragma once

#include <QString>

#include "render/LightingModel.h"
#include "render/Modes.h"
#include "render/Parameters.h"

namespace velmora {

// A velmora-render command line, for a POSIX shell, that draws the mode
// from these texts into `output`: only the texts that differ from the
// defaults are set, and the model only when it is not the default.
QString RenderCommand(Mode mode, const TextTable& texts, const QString& output, LightingModel model = {});

}  // namespace velmora
