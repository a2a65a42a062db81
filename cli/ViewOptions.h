#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include "views/Views.h"

class QCommandLineParser;

namespace velmora {

// velmora-render's options for what is written of the press: --view, --diff,
// --diff-model, --gain, --vary and --overlay.
struct ViewOptions {
    ViewOptions();
    QList<QCommandLineOption> All() const { return {view, diff, diffModel, gain, vary, overlay}; }

    QCommandLineOption view;
    QCommandLineOption diff;
    QCommandLineOption diffModel;
    QCommandLineOption gain;
    QCommandLineOption vary;
    QCommandLineOption overlay;
};

// Reads the view options into `settings`; returns the usage error in words,
// or an empty text.
QString ReadViewOptions(const QCommandLineParser& parser, const ViewOptions& options, ViewSettings& settings);

// The usage error for `mode` in `kind`, or an empty text.
QString ModeRefusedBy(ViewKind kind, Mode mode);

// The help text's paragraph on views and overlays.
QString ViewHelp();

}  // namespace velmora
