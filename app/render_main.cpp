// velmora-render: one press of a Velmora button, without a window.
#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>

#include "app/OutputFile.h"
#include "app/RenderCommandLine.h"
#include "app/TraceSurface.h"
#include "render/Messages.h"
#include "render/QuoteText.h"
#include "surface/ImageSurface.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kPressFailed = 1;
constexpr int kUsage = 2;
constexpr int kNotWritten = 3;

void Complain(const QString& message) {
    std::fprintf(stderr, "velmora-render: %s\n", message.toUtf8().constData());
}

void Complain(const std::string& message) { Complain(QString::fromStdString(message)); }

void CannotWrite(const char* what, const velmora::OutputFile& file) {
    const QString where =
        file.IsStandardOutput() ? QStringLiteral("standard output") : velmora::Quoted(file.Path());
    Complain(QStringLiteral("cannot write the %1 to %2: %3").arg(QString::fromLatin1(what), where, file.Error()));
}

// Runs the press; returns the press's own exit status.
int RunPress(const velmora::RenderRequest& request, velmora::Surface& surface) {
    velmora::PanelValues values;
    try {
        velmora::Press(request.mode, request.texts, values, surface);
    } catch (const velmora::ConversionError& error) {
        Complain(velmora::Describe(error));
        return kPressFailed;
    } catch (const velmora::ColorError& error) {
        Complain(velmora::Describe(error));
        return kPressFailed;
    } catch (const std::bad_alloc&) {
        Complain(QStringLiteral("not enough memory for this press; try fewer segments or rings"));
        return kPressFailed;
    }
    return kDrawn;
}

bool WritePicture(const velmora::RenderRequest& request, const velmora::ImageSurface& image) {
    // Encoded in memory first, so that a failed write is the file's alone
    // and the encoder never sees it.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, request.format);
    if (!writer.write(image.Image())) {
        Complain(QStringLiteral("cannot encode the picture as %1: %2")
                     .arg(QString::fromLatin1(request.format), writer.errorString()));
        return false;
    }
    velmora::OutputFile picture(request.output);
    const QByteArray& bytes = encoded.data();
    if (!picture.Open() || !picture.Write({bytes.constData(), static_cast<std::size_t>(bytes.size())}) ||
        !picture.Finish()) {
        CannotWrite("picture", picture);
        return false;
    }
    return true;
}

int Run(const velmora::RenderRequest& request) {
    velmora::ImageSurface image;
    int status = kDrawn;
    bool written = true;
    if (request.trace.isEmpty()) {
        status = RunPress(request, image);
    } else {
        velmora::OutputFile trace(request.trace);
        if (!trace.Open()) {
            CannotWrite("trace", trace);
            return kNotWritten;
        }
        velmora::TraceSurface tracing(trace, &image);
        status = RunPress(request, tracing);
        written = trace.Finish();
        if (!written) {
            CannotWrite("trace", trace);
        }
    }
    // What a failed press drew before it failed is written all the same.
    if (!request.output.isEmpty()) {
        written = WritePicture(request, image) && written;
    }
    return written ? status : kNotWritten;
}

bool WriteHelp(const QString& help) {
    velmora::OutputFile out(QStringLiteral("-"));
    const std::string bytes = help.toStdString();
    if (!out.Open() || !out.Write(bytes) || !out.Finish()) {
        CannotWrite("help", out);
        return false;
    }
    return true;
}

// The arguments as text; nullopt (after saying which) when one of them does
// not read back as the same bytes, so that no file is written under a name
// other than the one given.
std::optional<QStringList> ArgumentsAsText(int argc, char* argv[]) {
    QStringList arguments;
    for (int k = 0; k < argc; ++k) {
        const QByteArray typed(argv[k]);
        const QString text = QString::fromLocal8Bit(typed);
        if (text.toLocal8Bit() != typed) {
            Complain(QStringLiteral("the argument %1 is not valid UTF-8; file names and texts must be")
                         .arg(QString::fromStdString(velmora::QuoteText(typed.toStdString()))));
            return std::nullopt;
        }
        arguments << text;
    }
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A closed pipe or a file-size limit then makes a write fail, which is
    // reported, instead of ending the process by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<QStringList> arguments = ArgumentsAsText(argc, argv);
    if (!arguments) {
        return kUsage;
    }
    const velmora::ParsedCommandLine parsed = velmora::ParseRenderCommandLine(*arguments);
    switch (parsed.outcome) {
    case velmora::ParsedCommandLine::Outcome::Help:
        return WriteHelp(parsed.text) ? kDrawn : kNotWritten;
    case velmora::ParsedCommandLine::Outcome::UsageError:
        Complain(parsed.text + QStringLiteral(" (see --help)"));
        return kUsage;
    case velmora::ParsedCommandLine::Outcome::Run:
        break;
    }
    try {
        return Run(parsed.request);
    } catch (const std::bad_alloc&) {
        Complain(QStringLiteral("not enough memory to draw or write the picture"));
        return kPressFailed;
    }
}
