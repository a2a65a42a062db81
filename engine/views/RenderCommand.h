#pragma once

#include <string>
#include <string_view>

#include "lighting/LightingModel.h"
#include "modes/Modes.h"
#include "text/Parameters.h"
#include "views/Views.h"

namespace velmora {

// `word` as a POSIX shell (sh, bash) reads it back as one argument, byte for
// byte: as it is when every byte is a letter, a digit or one of _,.=+/:@%-,
// otherwise between single quotes, each quote in it written '\''. Nothing
// in a quoted word is expanded, substituted or run.
std::string ShellWord(std::string_view word);

// A velmora-render command line, for a POSIX shell, that writes `view` of a
// press of `mode` from these texts into `output`, each pixel repeated as a
// `scale` × `scale` square: only the texts that differ from the defaults are
// set, --scale only above 1, and the model only when it is not the default.
// Every word is a ShellWord: texts from a link or a file run nothing.
std::string RenderCommand(Mode mode, const TextTable& texts, const ViewSettings& view, int scale,
                          std::string_view output, LightingModel model = {});

}  // namespace velmora
