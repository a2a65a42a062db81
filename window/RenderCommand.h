#pragma once

#include <QString>

#include "lighting/LightingModel.h"
#include "modes/Modes.h"
#include "text/Parameters.h"
#include "views/Views.h"

namespace velmora {

// The engine's RenderCommand (render/RenderCommand.h), as Qt holds it: a
// velmora-render command line, for a POSIX shell, that writes `view` of a
// press of `mode` from these texts into `output`, each pixel repeated as a
// `scale` × `scale` square: only the texts that differ from the defaults are
// set, --scale only above 1, and the model only when it is not the default.
QString RenderCommand(Mode mode, const TextTable& texts, const ViewSettings& view, int scale, const QString& output,
                      LightingModel model = {});

}  // namespace velmora
