// velmora-render: one press of a Velmora button, without a window.
#include <QByteArray>

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <variant>

#include "app/OutputFile.h"
#include "app/PictureFile.h"
#include "app/ProbeJson.h"
#include "app/RenderCommandLine.h"
#include "app/SetupFile.h"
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

// Writes `text` (the help, the version, a probe) to standard output and
// checks that all of it arrived.
bool WriteToStandardOutput(const char* what, const std::string& text) {
    velmora::OutputFile out(QStringLiteral("-"));
    if (!out.Open() || !out.Write(text) || !out.Finish()) {
        CannotWrite(what, out);
        return false;
    }
    return true;
}

// Prints the probe of a press that drew, or that failed with a colour out
// of range; a refused text draws nothing to explain. Returns false when
// standard output could not take it.
bool PrintProbe(const velmora::PressRecord& record, const velmora::Probe& probe, const velmora::ImageSurface& image) {
    if (record.failure && !std::holds_alternative<velmora::ColorError>(*record.failure)) {
        return true;
    }
    return WriteToStandardOutput("probe", velmora::ProbeJson(velmora::ReportOf(record, probe.Result(), image.Image())));
}

// Runs the press; returns the press's own exit status, or kNotWritten when
// the probe could not be printed.
int RunPress(const velmora::RenderRequest& request, velmora::Surface& surface, velmora::ImageSurface& image) {
    std::optional<velmora::Probe> probe;
    if (request.probe) {
        probe.emplace(*request.probe);
    }
    const velmora::PressRecord record =
        velmora::RecordPress(request.mode, request.texts, {}, surface, probe ? &*probe : nullptr);
    if (record.failure) {
        Complain(velmora::Describe(record));
    }
    if (probe && !PrintProbe(record, *probe, image)) {
        return kNotWritten;
    }
    return record.failure ? kPressFailed : kDrawn;
}

// The setup of the run: what its picture carries and --save-setup writes.
velmora::Setup SetupOf(const velmora::RenderRequest& request) {
    return velmora::Setup{request.texts, request.mode, request.description};
}

void CannotWrite(const char* what, const velmora::WriteFailure& failure) {
    Complain(QStringLiteral("cannot write the %1 to %2: %3")
                 .arg(QString::fromLatin1(what), velmora::Quoted(QString::fromStdString(failure.file)),
                      QString::fromStdString(failure.reason)));
}

bool WritePicture(const velmora::RenderRequest& request, const velmora::ImageSurface& image) {
    const auto failed = velmora::WritePicture(request.output, request.format, image.Image(), SetupOf(request));
    if (failed) {
        CannotWrite("picture", *failed);
    }
    return !failed;
}

bool SaveSetup(const velmora::RenderRequest& request) {
    const auto failed = velmora::SaveSetup(request.saveSetup, SetupOf(request));
    if (failed) {
        CannotWrite("setup", *failed);
    }
    return !failed;
}

int Run(const velmora::RenderRequest& request) {
    velmora::ImageSurface image(request.threads);
    int status = kDrawn;
    if (request.trace.isEmpty()) {
        status = RunPress(request, image, image);
    } else {
        velmora::OutputFile trace(request.trace);
        if (!trace.Open()) {
            CannotWrite("trace", trace);
            return kNotWritten;
        }
        velmora::TraceSurface tracing(trace, &image);
        status = RunPress(request, tracing, image);
        if (!trace.Finish()) {
            CannotWrite("trace", trace);
            status = kNotWritten;
        }
    }
    // What a failed press drew before it failed is written all the same.
    if (!request.output.isEmpty() && !WritePicture(request, image)) {
        status = kNotWritten;
    }
    if (!request.saveSetup.isEmpty() && !SaveSetup(request)) {
        status = kNotWritten;
    }
    return status;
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
    case velmora::ParsedCommandLine::Outcome::Version:
        return WriteToStandardOutput(parsed.outcome == velmora::ParsedCommandLine::Outcome::Help ? "help" : "version",
                                     parsed.text.toStdString())
                   ? kDrawn
                   : kNotWritten;
    case velmora::ParsedCommandLine::Outcome::UsageError:
        Complain(parsed.text + QStringLiteral(" (see --help)"));
        return kUsage;
    case velmora::ParsedCommandLine::Outcome::SetupRefused:
        Complain(parsed.text.toStdString());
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
