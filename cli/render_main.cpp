// velmora-render: one press of a Velmora button, without a window.
#include <QByteArray>
#include <QGuiApplication>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "desktop/OutputFile.h"
#include "desktop/PictureFile.h"
#include "desktop/PictureImage.h"
#include "press/ProbeJson.h"
#include "desktop/QtMessages.h"
#include "cli/RenderCommandLine.h"
#include "desktop/SetupFile.h"
#include "desktop/TraceSurface.h"
#include "desktop/ViewImage.h"
#include "views/ViewPicture.h"
#include "press/Messages.h"
#include "text/QuoteText.h"
#include "views/Series.h"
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
bool PrintProbe(const velmora::PressRecord& record, const velmora::ProbeReport& report) {
    if (record.failure && !std::holds_alternative<velmora::ColorError>(*record.failure)) {
        return true;
    }
    return WriteToStandardOutput("probe", velmora::ProbeJson(report));
}

// Runs the press; returns the press's own exit status, or kNotWritten when
// the probe could not be printed.
int RunPress(const velmora::RenderRequest& request, velmora::Surface& surface, velmora::ImageSurface& image) {
    std::optional<velmora::Probe> probe;
    if (request.probe) {
        probe.emplace(*request.probe);
    }
    const velmora::PressRecord record =
        velmora::RecordPress(request.mode, request.texts, {}, surface, probe ? &*probe : nullptr, nullptr,
                             velmora::LightingView::Shaded, request.model);
    if (record.failure) {
        Complain(velmora::Describe(record));
    } else if (const std::string why = velmora::WhyNothingPainted(record); !why.empty()) {
        // Drawn, but nothing to see: said, and the exit status stays that of a press that drew.
        Complain("nothing painted: " + why);
    }
    if (probe && !PrintProbe(record, velmora::ReportOf(record, probe->Result(), image.View()))) {
        return kNotWritten;
    }
    return record.failure ? kPressFailed : kDrawn;
}

// The setup of the run: what its picture carries and --save-setup writes.
velmora::Setup SetupOf(const velmora::RenderRequest& request) {
    return velmora::Setup{request.texts, velmora::ModeDrawnBy(request.view, request.mode), request.description,
                          request.steps, request.model, {}};
}

void CannotWrite(const char* what, const velmora::WriteFailure& failure) {
    Complain(QStringLiteral("cannot write the %1 to %2: %3")
                 .arg(QString::fromLatin1(what), velmora::Quoted(QString::fromStdString(failure.file)),
                      QString::fromStdString(failure.reason)));
}

// The view the run writes, in words, for the picture to carry; empty for
// the press's own picture.
std::string ViewWords(const velmora::RenderRequest& request) {
    return request.view == velmora::ViewSettings{} ? std::string() : velmora::ViewSetup(request.view, request.mode);
}

bool WritePicture(const velmora::RenderRequest& request, const QImage& image) {
    const auto failed = velmora::WritePicture(request.output, request.format, image, SetupOf(request),
                                              ViewWords(request), request.scale);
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

// Words for every press of the view that failed: each named by its mode
// when the view shows several modes, by its value in a series.
void ComplainOfFailures(const velmora::RenderRequest& request, const velmora::ViewPicture& shown) {
    const bool severalModes = !velmora::ViewNeedsMode(request.view.kind);
    const bool series = request.view.kind == velmora::ViewKind::Series && !request.view.vary.values.empty();
    for (std::size_t k = 0; k < shown.presses.size(); ++k) {
        const velmora::PressRecord& record = shown.presses[k];
        if (record.failure) {
            const std::string which = severalModes ? std::string(velmora::ModeName(record.mode)) + ": "
                                      : series     ? velmora::ValueLabel(request.view.vary, k) + ": "
                                                   : "";
            Complain(which + velmora::Describe(record));
            if (!severalModes && !series) {
                return;
            }
        }
    }
}

// The part of a view's picture that holds `at` (a series' picture under
// it), or the first; its press is the view's press of the same index.
std::size_t PartAt(const velmora::ViewPicture& shown, velmora::ProbeRequest at) {
    for (std::size_t k = 0; k < shown.parts.size() && k < shown.presses.size(); ++k) {
        const velmora::PixelArea& area = shown.parts[k].area;
        if (at.x >= area.x && at.x < area.x + area.width && at.y >= area.y && at.y < area.y + area.height) {
            return k;
        }
    }
    return 0;
}

// Writes a view of the press instead of its own picture. The probe reads
// the press whose picture holds the point (the difference's first mode),
// pressed again.
int RunView(const velmora::RenderRequest& request) {
    std::optional<velmora::OutputFile> trace;
    if (!request.trace.isEmpty()) {
        trace.emplace(request.trace);
        if (!trace->Open()) {
            CannotWrite("trace", *trace);
            return kNotWritten;
        }
    }
    std::optional<velmora::TraceSurface> tracing;
    if (trace) {
        tracing.emplace(*trace, nullptr);
    }
    velmora::ImageSurface image(request.threads);
    velmora::ViewScratch scratch(request.threads);
    velmora::ViewPicture shown =
        velmora::MakeView(request.view, request.mode, request.texts, {}, image, scratch, tracing ? &*tracing : nullptr,
                          nullptr, request.model);
    if (shown.difference) {
        Complain(shown.summary);
    }
    ComplainOfFailures(request, shown);
    int status = shown.FirstFailed() == nullptr ? kDrawn : kPressFailed;
    if (trace && !trace->Finish()) {
        CannotWrite("trace", *trace);
        status = kNotWritten;
    }
    if (request.probe) {
        const std::size_t part = PartAt(shown, *request.probe);
        const velmora::PressRecord& pressed = shown.presses[part];
        const velmora::PixelArea area = part < shown.parts.size() ? shown.parts[part].area : velmora::PixelArea{};
        velmora::ProbeReport report =
            velmora::ProbeAgain(pressed, velmora::ProbeRequest{request.probe->x - area.x, request.probe->y - area.y});
        report.result.pixel = *request.probe;
        report.view = ViewWords(request);
        if (request.view.kind == velmora::ViewKind::Series && part < request.view.vary.values.size()) {
            report.view = velmora::ValueLabel(request.view.vary, part) + " in " + report.view;
        }
        if (!PrintProbe(pressed, report)) {
            status = kNotWritten;
        }
    }
    if (!request.output.isEmpty() && !WritePicture(request, velmora::ViewImage(std::move(shown.picture), shown.labels))) {
        status = kNotWritten;
    }
    if (!request.saveSetup.isEmpty() && !SaveSetup(request)) {
        status = kNotWritten;
    }
    return status;
}

// Whether every setup the run writes (its own file, or inside a PNG) opens
// again; when not, says so and nothing is drawn or written.
bool SetupWritable(const velmora::RenderRequest& request) {
    const std::string why = velmora::WhyNotWritable(SetupOf(request));
    const bool carried = request.format == "png" || !request.saveSetup.isEmpty();
    if (why.empty() || !carried) {
        return true;
    }
    const QString& first = request.format == "png" ? request.output : request.saveSetup;
    CannotWrite(request.format == "png" ? "picture" : "setup", velmora::WriteFailure{first.toStdString(), why});
    return false;
}

// Whether every file the run writes is a file, not a named pipe that might
// never be read or a device; when not, says so and nothing is drawn.
bool OutputsAreFiles(const velmora::RenderRequest& request) {
    const struct {
        const char* what;
        const QString& path;
    } outputs[] = {{"picture", request.output}, {"trace", request.trace}, {"setup", request.saveSetup}};
    for (const auto& output : outputs) {
        const QString why = output.path.isEmpty() ? QString() : velmora::NotAFile(output.path);
        if (!why.isEmpty()) {
            CannotWrite(output.what, velmora::WriteFailure{output.path.toStdString(),
                                                           (why + QStringLiteral("; write a file, or - for standard "
                                                                                 "output"))
                                                               .toStdString()});
            return false;
        }
    }
    return true;
}

int Run(const velmora::RenderRequest& request) {
    if (!OutputsAreFiles(request) || !SetupWritable(request)) {
        return kNotWritten;
    }
    if (request.view != velmora::ViewSettings{}) {
        return RunView(request);
    }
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
    if (!request.output.isEmpty() && !WritePicture(request, velmora::ImageOver(image.View()))) {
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

// Views write words into their pictures (a failed press's message, the
// clipping map's legend), which needs the toolkit's fonts: a GUI application
// on the offscreen platform, so no display is needed.
std::unique_ptr<QGuiApplication> FontsFor(const velmora::RenderRequest& request, int& argc, char** argv) {
    if (request.view == velmora::ViewSettings{}) {
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A closed pipe or a file-size limit then makes a write fail, which is
    // reported, instead of ending the process by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    velmora::QuietQtMessages("velmora-render");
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
    if (!parsed.request.note.isEmpty()) {
        Complain(parsed.request.note);
    }
    try {
        const std::unique_ptr<QGuiApplication> fonts = FontsFor(parsed.request, argc, argv);
        return Run(parsed.request);
    } catch (const std::bad_alloc&) {
        Complain(QStringLiteral("not enough memory to draw or write the picture"));
        return kPressFailed;
    }
}
