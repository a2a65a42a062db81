#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "text/Setup.h"

namespace velmora {

// What the window was asked to start with: `velmora [--setup FILE | FILE]
// [--set NAME=TEXT]... [--mode MODE]`, read as velmora-render reads them.
struct StartChoice {
    enum class Outcome { Open, Help, UsageError };
    Outcome outcome = Outcome::UsageError;
    std::optional<Setup> setup;  // what to fill the boxes with and draw; none for the defaults
    QString text;                // the help text, the usage error, or why the setup file was refused
};

StartChoice ParseWindowCommandLine(const QStringList& arguments);

}  // namespace velmora
