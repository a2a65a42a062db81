/*
 * A Surface that writes each drawing call as one line of text to an OutputFile before passing the
 * call to the next surface. The next surface may be null, in which case the calls are only traced.
 */
#include "desktop/TraceSurface.h"

#include "desktop/OutputFile.h"
#include "surface/RecordingSurface.h"

namespace velmora {

void TraceSurface::Write(const SurfaceCall& call) {
    // TraceLine gives the text of the call; a line end is added here so the trace holds one call
    // per line.
    std::string line = TraceLine(call);
    line += '\n';
    out_.Write(line);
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

bool TraceSurface::Covers(const Quad& corners, PolygonCall call, int32_t x, int32_t y) {
    // With no next surface nothing counts as covered, so the answer is false.
    return next_ != nullptr && next_->Covers(corners, call, x, y);
}

}  // namespace velmora
