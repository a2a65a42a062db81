// velmora-render: one press of a Velmora button, without a window.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/RenderCommandLine.h"
#include "app/ViewOptions.h"
#include "app/ViewPicture.h"
#include "render/Messages.h"
#include "surface/ImageSurface.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kPressFailed = 1;
constexpr int kUsage = 2;

void Complain(const std::string& message) { std::cerr << "velmora-render: " << message << '\n'; }

// Words for every press of the view that failed: each named by its mode
// when the view shows several modes.
void ComplainOfFailures(const velmora::RenderRequest& request, const velmora::ViewPicture& shown) {
    const bool severalModes = !velmora::ViewNeedsMode(request.view.kind);
    for (const velmora::PressRecord& record : shown.presses) {
        if (record.failure) {
            const std::string mode = severalModes ? std::string(velmora::ModeName(record.mode)) + ": " : "";
            Complain(mode + velmora::Describe(*record.failure));
            if (!severalModes) {
                return;
            }
        }
    }
}

// Makes the press's view into `written`; returns the press's own exit status.
int RunView(const velmora::RenderRequest& request, std::ostream* trace, QImage& written) {
    velmora::ImageSurface image;
    velmora::ViewScratch scratch;
    const velmora::ViewPicture shown =
        velmora::MakeView(request.view, request.mode, request.texts, {}, image, scratch, trace);
    written = shown.picture;
    if (shown.difference) {
        Complain(shown.summary.toStdString());
    }
    ComplainOfFailures(request, shown);
    return shown.FirstFailed() == nullptr ? kDrawn : kPressFailed;
}

int Run(const velmora::RenderRequest& request) {
    std::ofstream traceFile;
    std::ostream* traceStream = nullptr;
    if (request.trace == QStringLiteral("-")) {
        traceStream = &std::cout;
    } else if (!request.trace.isEmpty()) {
        traceFile.open(request.trace.toStdString());
        if (!traceFile) {
            Complain("cannot write the trace to \"" + request.trace.toStdString() + "\"");
            return kUsage;
        }
        traceStream = &traceFile;
    }
    QImage written;
    const int status = RunView(request, traceStream, written);
    if (traceStream != nullptr) {
        traceStream->flush();
    }
    if (!request.output.isEmpty() && !written.save(request.output, "PNG")) {
        Complain("cannot write the picture to \"" + request.output.toStdString() + "\"");
        return kUsage;
    }
    return status;
}

// Views write words into their pictures (a failed press's message, the
// clipping map's legend), which needs the toolkit's fonts: a GUI application
// on the offscreen platform, so no display is needed. Its warnings (about a
// runtime directory, say) are not this program's to print.
std::unique_ptr<QGuiApplication> FontsFor(const velmora::RenderRequest& request, int& argc, char** argv) {
    if (request.view == velmora::ViewSettings{}) {
        return nullptr;
    }
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            Complain(message.toStdString());
        }
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int k = 0; k < argc; ++k) {
        arguments << QString::fromLocal8Bit(argv[k]);
    }
    const velmora::ParsedCommandLine parsed = velmora::ParseRenderCommandLine(arguments);
    switch (parsed.outcome) {
    case velmora::ParsedCommandLine::Outcome::Help:
    case velmora::ParsedCommandLine::Outcome::Version:
        std::cout << parsed.text.toStdString();
        return kDrawn;
    case velmora::ParsedCommandLine::Outcome::UsageError:
        Complain(parsed.text.toStdString() + " (see --help)");
        return kUsage;
    case velmora::ParsedCommandLine::Outcome::Run:
        break;
    }
    const std::unique_ptr<QGuiApplication> fonts = FontsFor(parsed.request, argc, argv);
    return Run(parsed.request);
}
