// velmora-render: one press of a Velmora button, without a window.
#include <QImage>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <variant>

#include "app/PictureFile.h"
#include "app/ProbeJson.h"
#include "app/RenderCommandLine.h"
#include "app/SetupFile.h"
#include "app/TraceSurface.h"
#include "render/Messages.h"
#include "surface/ImageSurface.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kPressFailed = 1;
constexpr int kUsage = 2;

void Complain(const std::string& message) { std::cerr << "velmora-render: " << message << '\n'; }

// Prints the probe of a press that drew, or that failed with a colour out
// of range; a refused text draws nothing to explain. Returns false when
// standard output could not take it.
bool PrintProbe(const velmora::PressRecord& record, const velmora::Probe& probe, const velmora::ImageSurface& image) {
    if (record.failure && !std::holds_alternative<velmora::ColorError>(*record.failure)) {
        return true;
    }
    std::cout << velmora::ProbeJson(velmora::ReportOf(record, probe.Result(), image.Image()));
    std::cout.flush();
    if (!std::cout) {
        Complain("cannot write the probe to standard output");
        return false;
    }
    return true;
}

// Runs the press; returns the press's own exit status.
int RunPress(const velmora::RenderRequest& request, velmora::Surface& surface, velmora::ImageSurface& image) {
    std::optional<velmora::Probe> probe;
    if (request.probe) {
        probe.emplace(*request.probe);
    }
    const velmora::PressRecord record =
        velmora::RecordPress(request.mode, request.texts, {}, surface, probe ? &*probe : nullptr);
    if (record.failure) {
        Complain(velmora::Describe(*record.failure));
    }
    const bool printed = !probe || PrintProbe(record, *probe, image);
    return record.failure || !printed ? kPressFailed : kDrawn;
}

int Run(const velmora::RenderRequest& request) {
    velmora::ImageSurface image;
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
    int status = kDrawn;
    if (traceStream != nullptr) {
        velmora::TraceSurface tracing(*traceStream, &image);
        status = RunPress(request, tracing, image);
        traceStream->flush();
    } else {
        status = RunPress(request, image, image);
    }
    const velmora::Setup setup{request.texts, request.mode, request.description};
    std::optional<velmora::WriteFailure> failed;
    if (!request.output.isEmpty()) {
        failed = velmora::WritePicture(request.output, image.Image(), setup);
    }
    if (!failed && !request.saveSetup.isEmpty()) {
        failed = velmora::SaveSetup(request.saveSetup, setup);
    }
    if (failed) {
        Complain(velmora::Describe(*failed));
        return kUsage;
    }
    return status;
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
    case velmora::ParsedCommandLine::Outcome::SetupRefused:
        Complain(parsed.text.toStdString());
        return kUsage;
    case velmora::ParsedCommandLine::Outcome::Run:
        break;
    }
    return Run(parsed.request);
}
