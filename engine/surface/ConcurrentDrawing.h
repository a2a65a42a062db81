#pragma once

#include <cstdint>

#include "geometry/Numbers.h"
#include "surface/Surface.h"

namespace velmora {

class WorkerPool;

// Picture rows [first, end): a call paints only there. The whole picture by
// default; a band when several threads each draw their own rows.
struct RowBand {
    int32_t first = 0;
    int32_t end = numbers::kPictureHeight;
};

// What a surface offers a renderer that splits one press among threads by
// bands of picture rows. Tasks run on Workers() call FillPixels and
// FillPixel on the surface itself, and OutlineRows and FillRows here, from
// several threads at once, each in a band of rows no other thread paints,
// and nothing else until Run returns. When every row gets the same calls in
// the same order as from one thread, the picture is the same.
class ConcurrentDrawing {
public:
    virtual WorkerPool& Workers() = 0;

    // Back to the picture as the last Clear left it, for a press that is to
    // be drawn again from the start by one thread.
    virtual void Restart() = 0;

    // The pixels that Outline or Fill of these corners paints within `rows`,
    // and no others.
    virtual void OutlineRows(const Quad& corners, Color pen, RowBand rows) = 0;
    virtual void FillRows(const Quad& corners, Color color, RowBand rows) = 0;

    // Whether a press is split among every thread even where its estimated
    // work does not pay for waking them: for a surface that checks the
    // splitting itself.
    virtual bool SplitsEveryPress() const { return false; }

protected:
    ~ConcurrentDrawing() = default;
};

}  // namespace velmora
