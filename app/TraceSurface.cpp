/*
 * Each drawing call first writes a trace line and then forwards the call to the next surface, if
 * there is one, so the trace follows the drawing order. Clear and Pixel lines carry empty corners,
 * and only Pixel lines carry x and y.
 */
#include "app/TraceSurface.h"

#include <QIODevice>

#include "surface/RecordingSurface.h"

namespace velmora {

void TraceSurface::Write(const SurfaceCall& call) {
    if (failed_) {
        return;
    }
    std::string line = TraceLine(call);
    line += '\n';
    // A short write sets failed_, which stops all later trace lines. Forwarding to the next
    // surface carries on regardless.
    failed_ = out_.write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size());
}

void TraceSurface::Clear(Color color) {
    Write({SurfaceCall::Kind::Clear, color, {}, 0, 0});
    if (next_ != nullptr) {
        next_->Clear(color);
    }
}

void TraceSurface::Outline(const Quad& corners, Color pen) {
    Write({SurfaceCall::Kind::Outline, pen, corners, 0, 0});
    if (next_ != nullptr) {
        next_->Outline(corners, pen);
    }
}

void TraceSurface::Fill(const Quad& corners, Color color) {
    Write({SurfaceCall::Kind::Fill, color, corners, 0, 0});
    if (next_ != nullptr) {
        next_->Fill(corners, color);
    }
}

void TraceSurface::FillPixel(int32_t x, int32_t y, Color color) {
    Write({SurfaceCall::Kind::Pixel, color, {}, x, y});
    if (next_ != nullptr) {
        next_->FillPixel(x, y, color);
    }
}

}  // namespace velmora
