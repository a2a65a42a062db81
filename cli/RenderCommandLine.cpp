/*
 * Turns the render program's arguments into a ParsedCommandLine: a filled RenderRequest with
 * outcome Run, help or version text, or one message saying why the arguments were refused.
 * ParseRenderCommandLine registers every option on a QCommandLineParser and then checks in a fixed
 * order: parse errors, help, version, stray arguments, view options, the chosen setup, the mode
 * against the view, threads and scale, the probe position, clashes on standard output, something
 * to write, and the output format. It returns at the first failure. Outcome keeps its UsageError
 * default for every failure except a refused setup file. The helpers build the help text, list
 * Qt's writable formats, read a probe position and find two writers on standard output.
 */
#include "cli/RenderCommandLine.h"

#include <QCommandLineParser>
#include <QImageWriter>

#include <variant>

#include "desktop/QtText.h"
#include "desktop/PictureFile.h"
#include "desktop/SetupArguments.h"
#include "desktop/VersionText.h"
#include "cli/ViewOptions.h"
#include "geometry/Numbers.h"
#include "press/Messages.h"
#include "text/QuoteText.h"

namespace velmora {

namespace {

// Builds the help in this order: Qt's option list under a usage line naming velmora-render, the
// program's description, one line per parameter box, and then the views section from ViewHelp.
QString HelpText(const QCommandLineParser& parser) {
    QString boxes;
    for (const ParameterBox& box : kParameterBoxes) {
        // The negative field widths left-align the box name in 10 columns and the alias in 3, so
        // the labels line up; a longer name is not cut and pushes its row out.
        boxes += QStringLiteral("  %1  %2  %3, default \"%4\"\n")
                     .arg(ToQString(box.box), -10)
                     .arg(ToQString(box.alias), -3)
                     .arg(QString::fromStdString(BoxLabel(box)))
                     .arg(ToQString(box.defaultText));
    }
    // Qt's usage line names the program only when a QCoreApplication runs.
    const QString options = parser.helpText();
    // Everything before the first newline is Qt's own usage line; cutting there keeps only Qt's
    // option list, which then follows the velmora-render usage line.
    return QStringLiteral("Usage: velmora-render [options]") + options.mid(options.indexOf(u'\n')) +
           QStringLiteral(
               "\nRenders one press of a Velmora button without a window.\n"
               "The 624 x 544 picture area is written in the format its file's suffix names\n"
               "(--output: .png, .jpg, .bmp, .ppm ...), and every drawing call of the press as\n"
               "one line (--trace), in picture pixels:\n"
               "  clear R G B | outline R G B X0 Y0 X1 Y1 X2 Y2 X3 Y3\n"
               "  fill R G B X0 Y0 .. X3 Y3 | pixel R G B X Y\n"
               "--probe X,Y prints one JSON object on standard output: the colour at picture\n"
               "position (X, Y), how many times the press painted it, and the values of the\n"
               "last paint (the quad, and for the lit modes every step of the lighting).\n\n"
               "Boxes (--set NAME=TEXT, by box name or short name; unset boxes keep their default\n"
               "or the text of the --setup file, which --set overrides):\n") +
           boxes +
           QStringLiteral(
               "\nReal numbers take \",\" or \".\" as decimal mark. Counts are whole numbers.\n"
               "Exit status: 0 drawn; 1 the press failed (a refused text, a colour out of\n"
               "range, or not enough memory; what was drawn before is still written); 2 usage\n"
               "error, nothing drawn; 3 a file could not be written (an old file of that name\n"
               "is kept).\n") +
           ViewHelp();
}

// The formats Qt writes, as "bmp, jpeg, jpg, png ...".
QString WritableFormats() {
    // The names come from QImageWriter as they are reported, joined by commas; only the --output
    // error message uses the list.
    QStringList names;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        names << QString::fromLatin1(format);
    }
    return names.join(QStringLiteral(", "));
}

// "X,Y": two whole numbers naming a position of a picture `width` pixels
// wide (a series is several pictures wide). Returns the position, or the
// reason it names none.
std::variant<ProbeRequest, QString> ProbePosition(const QString& text, int32_t width) {
    // Anything other than exactly two comma-separated parts leaves both flags false, so "3",
    // "1,2,3" and an empty text all get the first message. Each part is trimmed first, so " 10, 20
    // " reads as (10, 20).
    const QStringList parts = text.split(QLatin1Char(','));
    bool xOk = false;
    bool yOk = false;
    const int x = parts.size() == 2 ? parts[0].trimmed().toInt(&xOk) : 0;
    const int y = parts.size() == 2 ? parts[1].trimmed().toInt(&yOk) : 0;
    if (!xOk || !yOk) {
        return QStringLiteral("--probe %1: give the picture position as X,Y, two whole numbers").arg(Quoted(text));
    }
    // Only the width varies with the view; the height is always kPictureHeight. With width 624,
    // "624,0" is refused with "X from 0 to 623".
    if (x < 0 || y < 0 || x >= width || y >= numbers::kPictureHeight) {
        return QStringLiteral("--probe %1: (%2, %3) lies outside the %4 x %5 picture "
                              "(X from 0 to %6, Y from 0 to %7)")
            .arg(Quoted(text))
            .arg(x)
            .arg(y)
            .arg(width)
            .arg(numbers::kPictureHeight)
            .arg(width - 1)
            .arg(numbers::kPictureHeight - 1);
    }
    return ProbeRequest{x, y};
}

// Standard output takes one thing: two of them would run together. Empty
// when at most one goes there.
QString SharedStandardOutput(const RenderRequest& request) {
    // A probe always writes to standard output. Trace, save-setup and output count only when their
    // path is exactly "-".
    const QString stream = QStringLiteral("-");
    QStringList writers;
    if (request.probe) {
        writers << QStringLiteral("--probe");
    }
    // The table holds pointers into the request, so the loop compares the paths the request
    // carries right now.
    const std::pair<const char*, const QString*> files[] = {
        {"--trace -", &request.trace}, {"--save-setup -", &request.saveSetup}, {"--output -", &request.output}};
    for (const auto& [option, path] : files) {
        if (*path == stream) {
            writers << QString::fromLatin1(option);
        }
    }
    // With three writers only the first two are named. For example, --probe 1,1 with --trace -
    // gives "--probe and --trace - would both write to standard output".
    if (writers.size() < 2) {
        return {};
    }
    return QStringLiteral("%1 and %2 would both write to standard output; write one of them to a file")
        .arg(writers[0], writers[1]);
}

}  // namespace

// Every early return leaves outcome at its UsageError default except the refused-setup case. Only
// the last step sets Run.
ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora headless renderer"));
    // Help is an ordinary option checked below, so the text comes from HelpText rather than from
    // Qt's built-in help.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const SetupOptions setup;
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Write the picture, in the format its suffix names; a PNG carries "
                                                   "its setup."),
                                    QStringLiteral("FILE.png"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Write the drawing calls; - for stdout."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption saveSetup(QStringLiteral("save-setup"),
                                       QStringLiteral("Write the setup of the run as a .velmora file."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption probe(QStringLiteral("probe"),
                                   QStringLiteral("Explain one pixel: print what the press computed there, as JSON."),
                                   QStringLiteral("X,Y"));
    const QCommandLineOption threads(QStringLiteral("threads"),
                                     QStringLiteral("Threads that draw the picture; default: one per processor."),
                                     QStringLiteral("N"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Write the picture N times larger, 1 to 8, each pixel repeated."),
                                   QStringLiteral("N"));
    // The order of these calls is the order the options appear in Qt's part of the help.
    parser.addOptions({help, version});
    setup.AddTo(parser);
    parser.addOptions({output, trace, saveSetup, probe, threads, scale});
    const ViewOptions views;
    parser.addOptions(views.All());

    ParsedCommandLine result;
    // An unknown option gets a message naming the first one. Any other parse failure, such as an
    // option missing its value, uses Qt's own error text.
    if (!parser.parse(arguments)) {
        result.text = parser.unknownOptionNames().isEmpty()
                          ? parser.errorText()
                          : QStringLiteral("unknown option %1").arg(Quoted(parser.unknownOptionNames().first()));
        return result;
    }
    // Help is checked before version and before every value check, so "--help --threads 0" still
    // prints help.
    if (parser.isSet(help)) {
        result.outcome = ParsedCommandLine::Outcome::Help;
        result.text = HelpText(parser);
        return result;
    }
    if (parser.isSet(version)) {
        result.outcome = ParsedCommandLine::Outcome::Version;
        result.text = VersionLine() + u'\n';
        return result;
    }
    // All input comes through options, so any positional argument is refused.
    if (!parser.positionalArguments().isEmpty()) {
        result.text = QStringLiteral("unexpected argument %1").arg(Quoted(parser.positionalArguments().first()));
        return result;
    }
    // The view options are read first because the mode requirement, the mode check and the probe
    // width below all depend on the view kind.
    result.text = ReadViewOptions(parser, views, result.request.view);
    if (!result.text.isEmpty()) {
        return result;
    }
    // When no setup comes back, fileRefused tells a refused setup file apart from other errors and
    // gives it its own outcome.
    ChosenSetup chosen = ChooseSetup(parser, setup, parser.value(setup.setup));
    if (!chosen.setup) {
        result.text = chosen.error;
        if (chosen.fileRefused) {
            result.outcome = ParsedCommandLine::Outcome::SetupRefused;
        }
        return result;
    }
    // The grid and the difference press modes of their own.
    if (!chosen.setup->mode && ViewNeedsMode(result.request.view.kind)) {
        // The hint depends on whether a setup file was given: with one, the file lacks a mode;
        // without one, --mode was simply omitted.
        result.text = parser.isSet(setup.setup)
                          ? QStringLiteral("the setup names no mode: add --mode %1").arg(ToQString(ModeWords()))
                          : QStringLiteral("--mode is required: %1").arg(ToQString(ModeWords()));
        return result;
    }
    // When the setup names no mode, the request keeps its Phong default. ModeRefusedBy then checks
    // that mode against the view.
    result.request.mode = chosen.setup->mode.value_or(result.request.mode);
    result.text = ModeRefusedBy(result.request.view.kind, result.request.mode);
    if (!result.text.isEmpty()) {
        return result;
    }
    result.request.texts = chosen.setup->texts;
    result.request.model = chosen.setup->model;
    result.request.description = chosen.setup->description;
    result.request.steps = chosen.setup->steps;
    // Without --threads the request keeps MachineThreads(). "0", "65" and "two" are all refused.
    if (parser.isSet(threads)) {
        bool number = false;
        const int count = parser.value(threads).toInt(&number);
        if (!number || count < 1 || count > 64) {
            result.text = QStringLiteral("--threads %1: give a whole number from 1 to 64").arg(Quoted(parser.value(threads)));
            return result;
        }
        result.request.threads = count;
    }
    // Without --scale the picture is written at factor 1. Otherwise the factor must lie from 1 to
    // kMaxScale.
    if (parser.isSet(scale)) {
        bool number = false;
        const int factor = parser.value(scale).toInt(&number);
        if (!number || factor < 1 || factor > kMaxScale) {
            result.text = QStringLiteral("--scale %1: give a whole number from 1 to %2")
                              .arg(Quoted(parser.value(scale)))
                              .arg(kMaxScale);
            return result;
        }
        result.request.scale = factor;
    }
    // The value of an unset option is an empty string, and an empty path means nothing is written
    // there.
    result.request.output = parser.value(output);
    result.request.trace = parser.value(trace);
    result.request.saveSetup = parser.value(saveSetup);
    if (parser.isSet(probe)) {
        const ViewSettings& view = result.request.view;
        const bool series = view.kind == ViewKind::Series;
        // A series puts its pictures side by side, so its width comes from the number of --vary
        // values. A position out of range on the grid view is reported before the grid refusal
        // below.
        const auto position =
            ProbePosition(parser.value(probe), series ? SeriesWidth(view.vary.values.size()) : numbers::kPictureWidth);
        if (const auto* reason = std::get_if<QString>(&position)) {
            result.text = *reason;
            return result;
        }
        result.request.probe = std::get<ProbeRequest>(position);
        if (result.request.view.kind == ViewKind::FourModes) {
            result.text = QStringLiteral("--probe explains one press: the grid shows four; probe a mode with "
                                         "--mode MODE instead");
            return result;
        }
    }
    // This runs only after the probe has been stored, so the clash check sees it.
    result.text = SharedStandardOutput(result.request);
    if (!result.text.isEmpty()) {
        return result;
    }
    // The difference's counts on standard error are worth asking for alone.
    if (result.request.output.isEmpty() && result.request.trace.isEmpty() && !result.request.probe &&
        result.request.saveSetup.isEmpty() && result.request.view.kind != ViewKind::Difference) {
        result.text = QStringLiteral(
            "nothing to write: give --output FILE, --trace FILE, --probe X,Y, --save-setup FILE or several");
        return result;
    }
    // The format is read from the file's suffix. A suffix that names no writable format, such as
    // "out.txt", is refused with Qt's format list.
    if (!result.request.output.isEmpty()) {
        result.request.format = PictureFormat(result.request.output);
        if (result.request.format.isEmpty()) {
            result.text = QStringLiteral("--output %1: the suffix names the picture's format (%2)")
                              .arg(Quoted(result.request.output), WritableFormats());
            return result;
        }
    }
    result.outcome = ParsedCommandLine::Outcome::Run;
    return result;
}

}  // namespace velmora
