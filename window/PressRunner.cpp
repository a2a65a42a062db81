#include "window/PressRunner.h"

#include <chrono>
#include <exception>
#include <utility>

#include "desktop/PictureImage.h"
#include "desktop/ViewImage.h"

namespace velmora {

namespace {

qint64 PaintedPixels(const QImage& picture) {
    const QRgb background = 0xff000000u | kBackground.rgb();
    qint64 painted = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            painted += line[x] != background ? 1 : 0;
        }
    }
    return painted;
}

}  // namespace

PressRunner::PressRunner(QObject* parent) : QObject(parent) {}

PressRunner::~PressRunner() = default;

void PressRunner::Submit(PressRequest request) {
    const quint64 generation = ++newest_;
    busy_ = true;
    // Runs on the press thread: draws into the runner's surface and hands a
    // copy of the finished picture, or why there is none, to this object's thread.
    thread_.Post([this, generation, watch = watch_, request = std::move(request)](const PressControl& control) {
        try {
            Run(generation, watch, request, control);
        } catch (const std::exception& error) {
            Fail(generation, request, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            Fail(generation, request, QStringLiteral("an unknown error"));
        }
    });
}

void PressRunner::Run(quint64 generation, const PressWatch& watch, const PressRequest& request,
                      const PressControl& control) {
    if (watch.began) {
        watch.began(request, control);
    }
    ImageSurface& surface = surface_;
    const auto start = std::chrono::steady_clock::now();
    ViewPicture shown =
        MakeView(request.view, request.mode, request.texts, request.values, surface, scratch_, nullptr, &control,
                 request.model);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    if (watch.ended) {
        watch.ended(shown.Cancelled());
    }
    if (shown.Cancelled()) {
        return;
    }
    PressResult result;
    result.record = shown.FirstFailed() != nullptr ? *shown.FirstFailed() : shown.presses.front();
    if (request.view.kind == ViewKind::Series) {
        // The panel's texts and model, not those of one value of the series:
        // what the boxes are compared with and what is saved.
        result.record.texts = request.texts;
        result.record.model = request.model;
    }
    result.presses = shown.presses;
    result.settings = request.view;
    result.generation = generation;
    result.milliseconds = elapsed.count();
    result.captions = shown.labels.captions;
    result.picture = ViewImage(std::move(shown.picture), shown.labels);
    result.view = QString::fromStdString(shown.summary);
    // The press's own pixels: overlays and words drawn over the view are
    // not painted by it.
    result.paintedPixels = PaintedPixels(ImageOver(surface.View()));
    QMetaObject::invokeMethod(this, [this, result] { Deliver(result); }, Qt::QueuedConnection);
}

void PressRunner::Fail(quint64 generation, const PressRequest& request, const QString& why) {
    PressResult result;
    result.generation = generation;
    result.record.mode = request.mode;
    result.record.texts = request.texts;
    result.record.values = request.values;
    result.settings = request.view;
    result.error = why;
    QMetaObject::invokeMethod(this, [this, result] { Deliver(result); }, Qt::QueuedConnection);
}

void PressRunner::CancelAll() {
    ++newest_;
    busy_ = false;
    thread_.CancelAll();
}

void PressRunner::Deliver(const PressResult& result) {
    // A press overtaken after it finished: its picture is never shown.
    if (result.generation != newest_) {
        return;
    }
    busy_ = false;
    emit Finished(result);
}

}  // namespace velmora
