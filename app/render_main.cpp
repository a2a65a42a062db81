// velmora-render: one press of a Velmora button, without a window.
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/PngWriter.h"
#include "app/RenderCommandLine.h"
#include "app/TraceSurface.h"
#include "render/Messages.h"
#include "surface/ImageSurface.h"

namespace {

constexpr int kDrawn = 0;
constexpr int kPressFailed = 1;
constexpr int kUsage = 2;

void Complain(const std::string& message) { std::cerr << "velmora-render: " << message << '\n'; }

// Runs the press; returns the press's own exit status.
int RunPress(const velmora::RenderRequest& request, velmora::Surface& surface) {
    const velmora::PressRecord record = velmora::RecordPress(request.mode, request.texts, {}, surface);
    if (record.failure) {
        Complain(velmora::Describe(*record.failure));
        return kPressFailed;
    }
    return kDrawn;
}

// Written to a temporary file that replaces `path` only when complete.
bool SavePicture(const QImage& picture, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && velmora::WritePng(picture, file) && file.commit();
}

int Run(const velmora::RenderRequest& request) {
    velmora::ImageSurface image(request.threads);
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
        status = RunPress(request, tracing);
        traceStream->flush();
    } else {
        status = RunPress(request, image);
    }
    if (!request.output.isEmpty() && !SavePicture(image.Image(), request.output)) {
        Complain("cannot write the picture to \"" + request.output.toStdString() + "\"");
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
        std::cout << parsed.text.toStdString();
        return kDrawn;
    case velmora::ParsedCommandLine::Outcome::UsageError:
        Complain(parsed.text.toStdString() + " (see --help)");
        return kUsage;
    case velmora::ParsedCommandLine::Outcome::Run:
        break;
    }
    return Run(parsed.request);
}
