#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "geometry/Numbers.h"
#include "surface/Picture.h"
#include "surface/PolygonReach.h"
#include "surface/Surface.h"

namespace velmora {

// The columns of each picture row that may have been painted since the
// picture last held one colour alone, so that clearing it again rewrites
// those and no others: a sphere covers a quarter of the picture, and a clear
// of the whole, a megabyte and a half, costs as much as drawing a small press.
// Each row is marked only by the thread that paints it (ConcurrentDrawing's
// bands), so threads share nothing. A row may be marked wider than it was
// painted, never narrower.
class DirtyRows {
public:
    DirtyRows() { Forget(); }

    // Columns first .. last (picture pixels, inclusive) of row y.
    void Mark(int32_t y, int32_t first, int32_t last) {
        Span& span = rows_[static_cast<std::size_t>(y)];
        span.first = std::min(span.first, first);
        span.last = std::max(span.last, last);
    }

    // Every pixel a polygon with these finite corners can paint within rows
    // [top, end): its corners' box, widened by how far a polygon's pixels
    // reach beyond them and cut to the picture.
    void MarkPolygon(const Quad& corners, int32_t top, int32_t end) {
        float left = corners[0].x, right = corners[0].x, up = corners[0].y, down = corners[0].y;
        for (const PointF& corner : corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            up = std::min(up, corner.y);
            down = std::max(down, corner.y);
        }
        const int32_t first = Column(left - kPolygonReach, numbers::kPictureWidth);
        const int32_t last = Column(right + kPolygonReach, numbers::kPictureWidth);
        const int32_t lowest = std::max(top, Column(up - kPolygonReach, numbers::kPictureHeight));
        const int32_t highest = std::min(end - 1, Column(down + kPolygonReach, numbers::kPictureHeight));
        for (int32_t y = lowest; y <= highest; ++y) {
            Mark(y, first, last);
        }
    }

    // Fills what was marked with `pixel` and forgets it: `picture` then
    // holds `pixel` alone, if it did apart from the marks.
    void Clear(const PictureView& picture, Rgb32 pixel) {
        for (int32_t y = 0; y < picture.height; ++y) {
            Span& span = rows_[static_cast<std::size_t>(y)];
            if (span.first <= span.last) {
                FillRun(picture.Row(y) + span.first, static_cast<std::size_t>(span.last - span.first + 1), pixel);
            }
            span = Span{};
        }
    }

    // No row marked: the picture has just been filled whole.
    void Forget() { rows_.fill(Span{}); }

private:
    struct Span {
        int32_t first = numbers::kPictureWidth;  // empty while first > last
        int32_t last = -1;
    };

    // The whole pixel at `at`, cut to 0 .. size - 1; `at` is finite.
    static int32_t Column(float at, int32_t size) {
        const float cut = std::clamp(std::floor(at), 0.0f, static_cast<float>(size - 1));
        return static_cast<int32_t>(cut);
    }

    std::array<Span, numbers::kPictureHeight> rows_;
};

}  // namespace velmora
