#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include "desktop/RepeatPixels.h"
#include "desktop/QtText.h"
#include "text/Parameters.h"
#include "press/Press.h"
#include "modes/Probe.h"
#include "views/Views.h"
#include "surface/WorkerPool.h"

namespace velmora {

// What velmora-render was asked to do.
struct RenderRequest {
    Mode mode = Mode::Phong;
    LightingModel model;  // what the shaded modes light with
    TextTable texts;
    std::string description;  // the setup file's, carried into what the run writes
    std::string steps;        // the same
    QString output;     // picture path, empty for none
    QByteArray format;  // the picture's format, named by the output's suffix: "png", "jpg", ...
    QString saveSetup;  // setup file path, empty for none
    QString trace;      // trace path, "-" for standard output, empty for none
    std::optional<ProbeRequest> probe;  // the picture position to explain on standard output
    int threads = MachineThreads();     // how many threads draw the picture
    ViewSettings view;  // what is written of the press
    int scale = 1;      // how many times larger the written picture is: each pixel repeated
};


struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, UsageError, SetupRefused };
    Outcome outcome = Outcome::UsageError;
    RenderRequest request;
    QString text;  // the help or version text, or the usage error or refused setup in words
};

// The arguments as typed, the program's name first. Refuses a run that would
// write nothing and a picture whose suffix names no format Qt writes.
ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments);


}  // namespace velmora
