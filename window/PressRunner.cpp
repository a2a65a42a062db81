#include "window/PressRunner.h"

#include <chrono>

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
    // copy of the finished picture to this object's thread.
    thread_.Post([this, generation, watch = watch_, request = std::move(request)](const PressControl& control) {
        if (watch.began) {
            watch.began(request, control);
        }
        ImageSurface& surface = surface_;
        const auto start = std::chrono::steady_clock::now();
        const ViewPicture shown =
            MakeView(request.view, request.mode, request.texts, request.values, surface, scratch_, nullptr, &control);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        if (watch.ended) {
            watch.ended(shown.Cancelled());
        }
        if (shown.Cancelled()) {
            return;
        }
        PressResult result;
        result.record = shown.FirstFailed() != nullptr ? *shown.FirstFailed() : shown.presses.front();
        result.presses = shown.presses;
        result.settings = request.view;
        result.generation = generation;
        result.milliseconds = elapsed.count();
        result.picture = shown.picture;
        result.view = shown.summary;
        result.paintedPixels = PaintedPixels(result.picture);
        QMetaObject::invokeMethod(this, [this, result] { Deliver(result); }, Qt::QueuedConnection);
    });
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
