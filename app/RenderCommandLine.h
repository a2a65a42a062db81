#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "render/Parameters.h"
#include "render/Press.h"

namespace velmora {

// What velmora-render was asked to do.
struct RenderRequest {
    Mode mode = Mode::Phong;
    TextTable texts;
    QString output;     // picture path, empty for none
    QByteArray format;  // the picture's format, named by the output's suffix: "png", "jpg", ...
    QString trace;      // trace path, "-" for standard output, empty for none
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, UsageError };
    Outcome outcome = Outcome::UsageError;
    RenderRequest request;
    QString text;  // the help text, or the usage error in words
};

// The arguments as typed, the program's name first. Refuses a run that would
// write nothing and a picture whose suffix names no format Qt writes.
ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments);

// A text from the command line as a message shows it (see QuoteText).
QString Quoted(const QString& text);

}  // namespace velmora
