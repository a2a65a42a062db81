#include "app/RenderCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImageWriter>

#include "render/Messages.h"
#include "render/QuoteText.h"

namespace velmora {

namespace {

QString HelpText(const QCommandLineParser& parser) {
    QString boxes;
    for (const ParameterBox& box : kParameterBoxes) {
        boxes += QStringLiteral("  %1  %2  %3, default \"%4\"\n")
                     .arg(QString::fromUtf8(box.box.data(), static_cast<qsizetype>(box.box.size())), -10)
                     .arg(QString::fromUtf8(box.alias.data(), static_cast<qsizetype>(box.alias.size())), -3)
                     .arg(QString::fromStdString(BoxLabel(box)))
                     .arg(QString::fromUtf8(box.defaultText.data(), static_cast<qsizetype>(box.defaultText.size())));
    }
    // Qt's usage line names the program only when a QCoreApplication runs.
    const QString options = parser.helpText();
    return QStringLiteral("Usage: velmora-render [options]") + options.mid(options.indexOf(u'\n')) +
           QStringLiteral(
               "\nRenders one press of a Velmora button without a window.\n"
               "The 624 x 544 picture area is written in the format its file's suffix names\n"
               "(--output: .png, .jpg, .bmp, .ppm ...), and every drawing call of the press as\n"
               "one line (--trace), in picture pixels:\n"
               "  clear R G B | outline R G B X0 Y0 X1 Y1 X2 Y2 X3 Y3\n"
               "  fill R G B X0 Y0 .. X3 Y3 | pixel R G B X Y\n\n"
               "Boxes (--set NAME=TEXT, by box name or short name; unset boxes keep their default):\n") +
           boxes +
           QStringLiteral(
               "\nReal numbers take \",\" or \".\" as decimal mark. Counts are whole numbers.\n"
               "Exit status: 0 drawn; 1 the press failed (a refused text, a colour out of\n"
               "range, or not enough memory; what was drawn before is still written); 2 usage\n"
               "error, nothing drawn; 3 a file could not be written (an old file of that name\n"
               "is kept).\n");
}

// The formats Qt writes, as "bmp, jpeg, jpg, png ...".
QString WritableFormats() {
    QStringList names;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        names << QString::fromLatin1(format);
    }
    return names.join(QStringLiteral(", "));
}

// The format the picture's suffix names, or empty when Qt writes none such.
QByteArray FormatOf(const QString& picture) {
    const QByteArray suffix = QFileInfo(picture).suffix().toLower().toLatin1();
    return !suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix) ? suffix : QByteArray();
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
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Write the picture, in the format its suffix names."),
                                    QStringLiteral("FILE.png"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Write the drawing calls; - for stdout."),
                                   QStringLiteral("FILE"));
    parser.addOptions({help, mode, set, output, trace});

    ParsedCommandLine result;
    if (!parser.parse(arguments)) {
        result.text = parser.unknownOptionNames().isEmpty()
                          ? parser.errorText()
                          : QStringLiteral("unknown option %1").arg(Quoted(parser.unknownOptionNames().first()));
        return result;
    }
    if (parser.isSet(help)) {
        result.outcome = ParsedCommandLine::Outcome::Help;
        result.text = HelpText(parser);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.text = QStringLiteral("unexpected argument %1").arg(Quoted(parser.positionalArguments().first()));
        return result;
    }
    const std::optional<Mode> chosen = ModeNamed(parser.value(mode).toStdString());
    if (!chosen) {
        result.text = parser.isSet(mode)
                          ? QStringLiteral("unknown mode %1; use wireframe, flat, gouraud or phong")
                                .arg(Quoted(parser.value(mode)))
                          : QStringLiteral("--mode is required: wireframe, flat, gouraud or phong");
        return result;
    }
    result.request.mode = *chosen;
    for (const QString& assignment : parser.values(set)) {
        const qsizetype equals = assignment.indexOf(u'=');
        const QString name = assignment.left(equals);
        if (equals < 0 || !result.request.texts.Set(name.toStdString(), assignment.mid(equals + 1).toStdString())) {
            result.text = QStringLiteral("--set %1: expected NAME=TEXT with a box name such as textBox1 or r")
                              .arg(Quoted(assignment));
            return result;
        }
    }
    result.request.output = parser.value(output);
    result.request.trace = parser.value(trace);
    if (result.request.output.isEmpty() && result.request.trace.isEmpty()) {
        result.text = QStringLiteral("nothing to write: give --output FILE, --trace FILE or both");
        return result;
    }
    if (!result.request.output.isEmpty()) {
        result.request.format = FormatOf(result.request.output);
        if (result.request.format.isEmpty()) {
            result.text = QStringLiteral("--output %1: the suffix names the picture's format (%2)")
                              .arg(Quoted(result.request.output), WritableFormats());
            return result;
        }
    }
    result.outcome = ParsedCommandLine::Outcome::Run;
    return result;
}

QString Quoted(const QString& text) { return QString::fromStdString(QuoteText(text.toStdString())); }

}  // namespace velmora
