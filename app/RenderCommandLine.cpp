#include "app/RenderCommandLine.h"

#include <QCommandLineParser>

#include "app/SetupArguments.h"
#include "app/VersionText.h"
#include "render/Messages.h"

namespace velmora {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString HelpText(const QCommandLineParser& parser) {
    QString boxes;
    for (const ParameterBox& box : kParameterBoxes) {
        boxes += QStringLiteral("  %1  %2  %3, default \"%4\"\n")
                     .arg(FromView(box.box), -10)
                     .arg(FromView(box.alias), -3)
                     .arg(QString::fromStdString(BoxLabel(box)))
                     .arg(FromView(box.defaultText));
    }
    return parser.helpText() +
           QStringLiteral(
               "\nRenders one press of a Velmora button without a window.\n"
               "The 624 x 544 picture area is written as PNG (--output), and every drawing call\n"
               "of the press as one line (--trace), in picture pixels:\n"
               "  clear R G B | outline R G B X0 Y0 X1 Y1 X2 Y2 X3 Y3\n"
               "  fill R G B X0 Y0 .. X3 Y3 | pixel R G B X Y\n\n"
               "Boxes (--set NAME=TEXT, by box name or short name; unset boxes keep their default\n"
               "or the text of the --setup file, which --set overrides):\n") +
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
    const SetupOptions setup;
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Write the picture; a PNG carries its setup."),
                                    QStringLiteral("FILE.png"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Write the drawing calls; - for stdout."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption saveSetup(QStringLiteral("save-setup"),
                                       QStringLiteral("Write the setup of the run as a .velmora file."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    parser.addOptions({help, version});
    setup.AddTo(parser);
    parser.addOptions({output, trace, saveSetup});

    ParsedCommandLine result;
    if (!parser.parse(arguments)) {
        result.text = parser.errorText();
        return result;
    }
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
    if (!parser.positionalArguments().isEmpty()) {
        result.text = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return result;
    }
    ChosenSetup chosen = ChooseSetup(parser, setup, parser.value(setup.setup));
    if (!chosen.setup) {
        result.text = chosen.error;
        if (chosen.fileRefused) {
            result.outcome = ParsedCommandLine::Outcome::SetupRefused;
        }
        return result;
    }
    if (!chosen.setup->mode) {
        result.text = parser.isSet(setup.setup)
                          ? QStringLiteral("the setup names no mode: add --mode wireframe, flat, gouraud or phong")
                          : QStringLiteral("--mode is required: wireframe, flat, gouraud or phong");
        return result;
    }
    result.request.mode = *chosen.setup->mode;
    result.request.texts = chosen.setup->texts;
    result.request.description = chosen.setup->description;
    result.request.output = parser.value(output);
    result.request.trace = parser.value(trace);
    result.request.saveSetup = parser.value(saveSetup);
    result.outcome = ParsedCommandLine::Outcome::Run;
    return result;
}

}  // namespace velmora
