#pragma once

#include <QString>
#include <QStringList>

#include "render/Parameters.h"
#include "render/Press.h"
#include "surface/WorkerPool.h"

namespace velmora {

// What velmora-render was asked to do.
struct RenderRequest {
    Mode mode = Mode::Phong;
    TextTable texts;
    QString output;  // PNG path, empty for none
    QString trace;   // trace path, "-" for standard output, empty for none
    int threads = MachineThreads();  // how many threads draw the picture
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, UsageError };
    Outcome outcome = Outcome::UsageError;
    RenderRequest request;
    QString text;  // the help text, or the usage error in words
};

ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments);

}  // namespace velmora
