/*
 * Turns the window's command line into a StartChoice using QCommandLineParser. The outcome starts
 * as UsageError, so every early return that leaves it unchanged reports a usage error carrying the
 * text. The checks run in order: parse errors, then help, then conflicting setup files, then
 * choosing the setup, and only then Open.
 */
#include "window/WindowArguments.h"

#include <QCommandLineParser>

#include "desktop/SetupArguments.h"

namespace velmora {

StartChoice ParseWindowCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Velmora: a sphere drawn as wireframe, flat, Gouraud or Phong shading, for learning how shading works.\n"
        "Starts with the boxes filled from a setup and --set, and draws --mode (or the setup's mode) at once."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const SetupOptions setup;
    // Answered before the window starts (main.cpp); listed here for --help.
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    parser.addOptions({help, version});
    setup.AddTo(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The same as --setup FILE."),
                                 QStringLiteral("[FILE]"));

    StartChoice start;
    if (!parser.parse(arguments)) {
        start.text = parser.errorText();
        return start;
    }
    if (parser.isSet(help)) {
        start.outcome = StartChoice::Outcome::Help;
        start.text = parser.helpText();
        return start;
    }
    const QStringList files = parser.positionalArguments();
    // For example "velmora a b", or "velmora a --setup b": two files would compete, so both are
    // refused.
    if (files.size() > 1 || (files.size() == 1 && parser.isSet(setup.setup))) {
        start.text = QStringLiteral("one setup at a time: give --setup FILE or FILE, once");
        return start;
    }
    // This is empty when neither a FILE nor --setup is given.
    const QString file = files.isEmpty() ? parser.value(setup.setup) : files.first();
    ChosenSetup chosen = ChooseSetup(parser, setup, file);
    start.text = chosen.error;
    // Any failure except a refused file stops here as a usage error. With a refused file, the
    // error text is kept and the window still opens.
    if (!chosen.setup && !chosen.fileRefused) {
        return start;
    }
    // A refused file is told in the window, which opens with its defaults.
    start.outcome = StartChoice::Outcome::Open;
    const bool anything = !file.isEmpty() || parser.isSet(setup.set) || parser.isSet(setup.mode) ||
                          parser.isSet(setup.reflection) || parser.isSet(setup.specular);
    // The setup is kept only when something on the line asked for one; otherwise it stays empty
    // and the window starts from its defaults.
    if (chosen.setup && anything) {
        start.setup = std::move(chosen.setup);
    }
    return start;
}

}  // namespace velmora
