#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "render/Parameters.h"
#include "render/Press.h"
#include "render/Probe.h"

namespace velmora {

// What velmora-render was asked to do.
struct RenderRequest {
    Mode mode = Mode::Phong;
    TextTable texts;
    std::string description;  // the setup file's, carried into what the run writes
    QString output;     // picture path (its suffix names the format), empty for none
    QString saveSetup;  // setup file path, empty for none
    QString trace;      // trace path, "-" for standard output, empty for none
    std::optional<ProbeRequest> probe;  // the picture position to explain on standard output
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, UsageError, SetupRefused };
    Outcome outcome = Outcome::UsageError;
    RenderRequest request;
    QString text;  // the help or version text, or the usage error or refused setup in words
};

ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments);

}  // namespace velmora
