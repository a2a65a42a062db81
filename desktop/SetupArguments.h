#pragma once

#include <QCommandLineOption>
#include <QString>

#include <optional>

#include "desktop/QtText.h"
#include "text/Setup.h"

class QCommandLineParser;

namespace velmora {

// The names of each choice of the lighting model, as options take them:
// "phong or blinn-phong", "always or lit-side".
QString ReflectionNames();
QString SpecularNames();

// The options that choose what to draw, the same for the window and for
// velmora-render: --setup FILE, then each --set NAME=TEXT in order, and
// --mode, --reflection and --specular over what the setup names.
struct SetupOptions {
    QCommandLineOption setup{QStringLiteral("setup"),
                             QStringLiteral("Start from a setup: a .velmora file or a PNG that Velmora wrote."),
                             QStringLiteral("FILE")};
    QCommandLineOption set{QStringLiteral("set"),
                           QStringLiteral("Set a box's text, after the setup; repeatable."),
                           QStringLiteral("NAME=TEXT")};
    QCommandLineOption reflection{QStringLiteral("reflection"),
                                  QStringLiteral("The specular reflection model: %1; over the setup's (default %2).")
                                      .arg(ReflectionNames(), QLatin1String(kReflectionTable.front().name.data())),
                                  QStringLiteral("MODEL")};
    QCommandLineOption specular{QStringLiteral("specular"),
                                QStringLiteral("Where specular light falls: %1; over the setup's (default %2).")
                                    .arg(SpecularNames(), QLatin1String(kSpecularTable.front().name.data())),
                                QStringLiteral("SIDE")};
    QCommandLineOption mode{QStringLiteral("mode"),
                            QStringLiteral("%1; may be left out when the setup names one.")
                                .arg(ToQString(ModeWords())),
                            QStringLiteral("MODE")};

    void AddTo(QCommandLineParser& parser) const;
};

// What the options chose, or why not.
struct ChosenSetup {
    std::optional<Setup> setup;  // none when something was refused
    QString error;               // the refusal in words
    bool fileRefused = false;    // the setup file was refused, not the arguments
};

// `file` is the setup file to start from (empty for none): the --setup
// option's, or one the program takes otherwise.
ChosenSetup ChooseSetup(const QCommandLineParser& parser, const SetupOptions& options, const QString& file);

}  // namespace velmora
