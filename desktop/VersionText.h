#pragma once

#include <QString>

namespace velmora {

// "velmora 0.1.0": what both programs print for --version.
QString VersionLine();

// The version line and the Qt library the program runs on, for an About box.
QString AboutVersionText();

}  // namespace velmora
