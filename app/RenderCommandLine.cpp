/*
 * Parses the windowless renderer's arguments into a RenderRequest, or into text to print. Checks
 * run in a fixed order, and the first problem returns at once with the outcome left at UsageError
 * and the text set. The order is: parser errors, then help, then stray positional arguments, the
 * mode, each --set in turn, and the thread count. Only when every check passes is the outcome set
 * to Run. The help text appends a table of the parameter boxes, built from kParameterBoxes, after
 * Qt's own option list.
 */
#include "app/RenderCommandLine.h"

#include <QCommandLineParser>

#include "render/Messages.h"

namespace velmora {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString HelpText(const QCommandLineParser& parser) {
    QString boxes;
    for (const ParameterBox& box : kParameterBoxes) {
        // A negative field width left-aligns: box names are padded to 10 characters and short
        // names to 3, so the columns line up.
        boxes += QStringLiteral("  %1  %2  %3, default \"%4\"\n")
                     .arg(FromView(box.box), -10)
                     .arg(FromView(box.alias), -3)
                     .arg(QString::fromStdString(BoxLabel(box)))
                     .arg(FromView(box.defaultText));
    }
    // Qt's generated option list comes first, followed by the description, the trace line formats
    // and the box table.
    return parser.helpText() +
           QStringLiteral(
               "\nRenders one press of a Velmora button without a window.\n"
               "The 624 x 544 picture area is written as PNG (--output), and every drawing call\n"
               "of the press as one line (--trace), in picture pixels:\n"
               "  clear R G B | outline R G B X0 Y0 X1 Y1 X2 Y2 X3 Y3\n"
               "  fill R G B X0 Y0 .. X3 Y3 | pixel R G B X Y\n\n"
               "Boxes (--set NAME=TEXT, by box name or short name; unset boxes keep their default):\n") +
           boxes +
           QStringLiteral(
               "\nReal numbers take \",\" or \".\" as decimal mark. Counts are whole numbers.\n"
               "Exit status: 0 drawn; 1 the press failed (a refused text, or a colour out of\n"
               "range; what was drawn before is still written); 2 usage error.\n");
}

}  // namespace

ParsedCommandLine ParseRenderCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora headless renderer"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("wireframe, flat, gouraud or phong."),
                                  QStringLiteral("MODE"));
    const QCommandLineOption set(QStringLiteral("set"), QStringLiteral("Set a box's text; repeatable."),
                                 QStringLiteral("NAME=TEXT"));
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("Write the picture as PNG."),
                                    QStringLiteral("FILE.png"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Write the drawing calls; - for stdout."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption threads(QStringLiteral("threads"),
                                     QStringLiteral("Threads that draw the picture; default: one per processor."),
                                     QStringLiteral("N"));
    parser.addOptions({help, mode, set, output, trace, threads});

    ParsedCommandLine result;
    // parse returns false on an unknown option or a missing option value, and errorText then says
    // which.
    if (!parser.parse(arguments)) {
        result.text = parser.errorText();
        return result;
    }
    // Help is checked before everything else, so --help prints the help even when --mode is
    // missing.
    if (parser.isSet(help)) {
        result.outcome = ParsedCommandLine::Outcome::Help;
        result.text = HelpText(parser);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.text = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return result;
    }
    const std::optional<Mode> chosen = ModeNamed(parser.value(mode).toStdString());
    if (!chosen) {
        // A failed lookup is worded two ways: as an unknown name when --mode was given, and as a
        // missing option when it was not.
        result.text = parser.isSet(mode)
                          ? QStringLiteral("unknown mode \"%1\"; use wireframe, flat, gouraud or phong")
                                .arg(parser.value(mode))
                          : QStringLiteral("--mode is required: wireframe, flat, gouraud or phong");
        return result;
    }
    result.request.mode = *chosen;
    // Each --set is parsed as NAME=TEXT. The first one that names no known box stops parsing and
    // reports that assignment with its error.
    for (const QString& assignment : parser.values(set)) {
        const Assignment parsed = ParseAssignment(assignment.toStdString());
        if (parsed.box == nullptr) {
            result.text = QStringLiteral("--set \"%1\": %2").arg(assignment, FromView(parsed.error));
            return result;
        }
        result.request.texts.Set(parsed.box->box, parsed.text);
    }
    if (parser.isSet(threads)) {
        bool number = false;
        const int count = parser.value(threads).toInt(&number);
        // Only whole numbers from 1 to 64 pass: "0", "65", "2.5" and "x" are all refused.
        if (!number || count < 1 || count > 64) {
            result.text = QStringLiteral("--threads \"%1\": give a whole number from 1 to 64").arg(parser.value(threads));
            return result;
        }
        // Without --threads the request keeps its default, MachineThreads().
        result.request.threads = count;
    }
    // An unset option yields an empty string, which the request treats as no output or no trace.
    result.request.output = parser.value(output);
    result.request.trace = parser.value(trace);
    result.outcome = ParsedCommandLine::Outcome::Run;
    return result;
}

}  // namespace velmora
