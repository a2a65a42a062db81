#pragma once

#include <QString>
#include <QStringList>

#include "render/Parameters.h"
#include "render/Press.h"

namespace velmora {

// What velmora-render was asked to do.
struct RenderRequest {
    Mode mode = Mode::Phong;
    TextTable texts;
    std::string description;  // the setup file's, carried into what the run writes
    QString output;     // picture path (its suffix names the format), empty for none
    QString saveSetup;  // setup file path, empty for none
    QString trace;      // trace path, "-" for standard output, empty for none
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, UsageError, SetupRefused };
    Outcome outcome = Outcome::UsageError;
    RenderRequest request;
    QString text;  // the help or version text, or the usage error or refused setup in words
};

ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments);

}  // namespace velmora
