#include "surface/PolygonRaster.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {

namespace {

constexpr int32_t kWidth = numbers::kPictureWidth;
constexpr int32_t kHeight = numbers::kPictureHeight;

struct PointD {
    double x;
    double y;

    friend bool operator==(PointD, PointD) = default;
};

// At most the quad's four corners, or eight after clipping to a rectangle.
constexpr std::size_t kMostCorners = 12;

struct Polygon {
    std::array<PointD, kMostCorners> at{};
    std::size_t size = 0;

    void Add(PointD p) { at[size++] = p; }
};

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t q = value / divisor;
    return q * divisor > value ? q - 1 : q;
}

// Beyond 2^63 pixels a corner no longer converts to a 64-bit number; the
// desktop's painter drew such polygons as nothing (or, with one such corner
// among near ones, as a shape that follows no rule we could find), and so do we.
constexpr float kFarthest = 9223372036854775808.0f;

bool Drawable(const Quad& corners) {
    return std::all_of(corners.begin(), corners.end(), [](PointF c) {
        return std::isfinite(c.x) && std::isfinite(c.y) && std::abs(c.x) < kFarthest && std::abs(c.y) < kFarthest;
    });
}

Polygon PolygonOf(const Quad& corners) {
    Polygon polygon;
    for (const PointF& c : corners) {
        polygon.Add(PointD{c.x, c.y});
    }
    return polygon;
}

// Corners listed top-left, top-right, bottom-right, bottom-left of a
// rectangle with its sides on the axes.
bool IsRectangle(const Polygon& p) {
    return p.at[0].x == p.at[3].x && p.at[1].x == p.at[2].x && p.at[0].y == p.at[1].y && p.at[2].y == p.at[3].y &&
           p.at[0].x < p.at[2].x && p.at[0].y < p.at[2].y;
}

// ---- Fill ----------------------------------------------------------------

// The first and last whole index i with low < i + 1/2 <= high, limited to
// [0, count): the pixels whose centre lies in (low, high].
struct IndexSpan {
    int32_t first;
    int32_t last;
};

IndexSpan CentresWithin(double low, double high, int32_t count) {
    const double first = std::floor(low - 0.5) + 1.0;
    const double last = std::floor(high - 0.5);
    return IndexSpan{static_cast<int32_t>(std::clamp(first, 0.0, static_cast<double>(count))),
                     static_cast<int32_t>(std::clamp(last, -1.0, static_cast<double>(count - 1)))};
}

// An axis-aligned rectangle, from its unsnapped corners.
template <typename Run>
void FillRectangle(const Polygon& p, RowBand band, Run run) {
    const IndexSpan rows = CentresWithin(p.at[0].y, p.at[2].y, kHeight);
    const IndexSpan columns = CentresWithin(p.at[0].x, p.at[2].x, kWidth);
    if (columns.first > columns.last) {
        return;
    }
    for (int32_t y = std::max(rows.first, band.first); y <= std::min(rows.last, band.end - 1); ++y) {
        run(y, columns.first, columns.last + 1);
    }
}

// Beyond this many pixels from the origin, or across, a polygon is first cut
// to the picture area.
constexpr double kFarCorner = 8388607.0;

bool HasFarCorners(const Polygon& p) {
    double left = p.at[0].x, right = left, top = p.at[0].y, bottom = top;
    for (std::size_t k = 0; k < p.size; ++k) {
        left = std::min(left, p.at[k].x);
        right = std::max(right, p.at[k].x);
        top = std::min(top, p.at[k].y);
        bottom = std::max(bottom, p.at[k].y);
    }
    return left < -kFarCorner || right > kFarCorner || top < -kFarCorner || bottom > kFarCorner ||
           right - left > kFarCorner || bottom - top > kFarCorner;
}

// One Sutherland-Hodgman pass: keeps the part of the polygon where
// `inside` holds, cutting sides at `cross`.
template <typename Inside, typename Cross>
Polygon ClipPass(const Polygon& p, Inside inside, Cross cross) {
    Polygon out;
    for (std::size_t k = 0; k < p.size; ++k) {
        const PointD from = p.at[k == 0 ? p.size - 1 : k - 1];
        const PointD to = p.at[k];
        if (inside(to)) {
            if (!inside(from)) {
                out.Add(cross(from, to));
            }
            out.Add(to);
        } else if (inside(from)) {
            out.Add(cross(from, to));
        }
    }
    return out;
}

Polygon ClipToPicture(const Polygon& p) {
    // The share of the side before the cut first, then the point: another
    // grouping moves far cuts by a pixel.
    const auto atX = [](double x) {
        return [x](PointD a, PointD b) {
            const double share = (x - a.x) / (b.x - a.x);
            return PointD{x, a.y + share * (b.y - a.y)};
        };
    };
    const auto atY = [](double y) {
        return [y](PointD a, PointD b) {
            const double share = (y - a.y) / (b.y - a.y);
            return PointD{a.x + share * (b.x - a.x), y};
        };
    };
    constexpr double right = kWidth;
    constexpr double bottom = kHeight;
    Polygon clipped = ClipPass(p, [](PointD a) { return a.x >= 0.0; }, atX(0.0));
    clipped = ClipPass(clipped, [](PointD a) { return a.x <= right; }, atX(right));
    clipped = ClipPass(clipped, [](PointD a) { return a.y >= 0.0; }, atY(0.0));
    return ClipPass(clipped, [](PointD a) { return a.y <= bottom; }, atY(bottom));
}

// A corner in 26.6 fixed point: 1/64 pixel units.
struct Fixed {
    int64_t x;
    int64_t y;

    friend bool operator==(Fixed, Fixed) = default;
};

int64_t Round26(double v) { return static_cast<int64_t>(std::round(v * 64.0)); }

// Part of a side over picture rows first .. last: its column at row y is
// floor of (position + step * (y - first)) in 16.16.
struct EdgeRun {
    int32_t first;
    int32_t last;
    int64_t position;  // x + 1/2 at row `first`, 16.16
    int64_t step;      // per row, 16.16
    int32_t winding;
};

constexpr int64_t kOne16 = 65536;
constexpr int64_t kRightBoundary = int64_t{kWidth} * kOne16;

struct EdgeRuns {
    std::array<EdgeRun, kMostCorners * 3> at{};
    std::size_t size = 0;

    void Add(const EdgeRun& run) {
        if (run.first <= run.last) {
            at[size++] = run;
        }
    }
};

// A run that leaves the picture at `boundary` is replaced there by a run
// straight down the boundary; `outside` says which side of it is out.
template <typename Outside>
void SplitAtBoundary(const EdgeRun& run, int64_t boundary, Outside outside, EdgeRuns& out) {
    const int64_t lastPosition = run.position + run.step * (run.last - run.first);
    const bool upperOut = outside(run.position);
    const bool lowerOut = outside(lastPosition);
    const EdgeRun straight{run.first, run.last, boundary, 0, run.winding};
    if (upperOut && lowerOut) {
        out.Add(straight);
        return;
    }
    if (!upperOut && !lowerOut) {
        out.Add(run);
        return;
    }
    const double perRow = static_cast<double>(run.step) / static_cast<double>(kOne16);
    const auto crossing = static_cast<int64_t>(static_cast<double>(boundary - run.position) / perRow);
    if (upperOut) {
        const int64_t rows = (crossing + 1) >> 16;
        const auto split = static_cast<int32_t>(std::min<int64_t>(run.first + rows, run.last));
        out.Add(EdgeRun{run.first, split, boundary, 0, run.winding});
        out.Add(EdgeRun{split + 1, run.last, run.position + run.step * (rows + 1), run.step, run.winding});
    } else {
        const int64_t rows = crossing >> 16;
        const auto split = static_cast<int32_t>(std::min<int64_t>(run.first + rows, run.last));
        out.Add(EdgeRun{run.first, split, run.position, run.step, run.winding});
        out.Add(EdgeRun{split + 1, run.last, boundary, 0, run.winding});
    }
}

void AddSide(Fixed a, Fixed b, RowBand band, EdgeRuns& out) {
    int32_t winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    const int64_t first = std::max<int64_t>(FloorDiv(a.y + 32, 64), band.first);
    const int64_t last = std::min<int64_t>(FloorDiv(b.y - 32, 64), band.end - 1);
    if (first > last) {
        return;
    }
    EdgeRun run{static_cast<int32_t>(first), static_cast<int32_t>(last), 0, 0, winding};
    const int64_t start = a.x * 1024 + kOne16 / 2;
    if (a.x == b.x) {
        run.position = std::clamp<int64_t>(start, 0, kRightBoundary);
        out.Add(run);
        return;
    }
    run.step = static_cast<int64_t>(static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y) *
                                     static_cast<double>(kOne16));
    const int64_t down = (first * 64 + 32 - a.y) * 1024;  // from the corner to the first row's centre, 16.16
    run.position = start + ((run.step * down) >> 16);
    EdgeRuns inside;
    SplitAtBoundary(run, 0, [](int64_t x) { return x < 0; }, inside);
    for (std::size_t k = 0; k < inside.size; ++k) {
        SplitAtBoundary(inside.at[k], kRightBoundary, [](int64_t x) { return x > kRightBoundary; }, out);
    }
}

struct Crossing {
    int64_t column;
    int32_t winding;
};

template <typename Run>
void FillGeneral(const Polygon& given, RowBand band, Run run) {
    const Polygon p = HasFarCorners(given) ? ClipToPicture(given) : given;
    std::array<Fixed, kMostCorners + 1> points{};
    std::size_t count = 0;
    for (std::size_t k = 0; k < p.size; ++k) {
        points[count++] = Fixed{Round26(p.at[k].x), Round26(p.at[k].y)};
    }
    if (count == 0) {
        return;
    }
    if (!(p.at[p.size - 1] == p.at[0])) {
        points[count++] = points[0];
    }
    if (count < 3) {
        return;
    }
    EdgeRuns edges;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        AddSide(points[k], points[k + 1], band, edges);
    }
    if (edges.size == 0) {
        return;
    }
    int32_t top = edges.at[0].first, bottom = edges.at[0].last;
    for (std::size_t k = 1; k < edges.size; ++k) {
        top = std::min(top, edges.at[k].first);
        bottom = std::max(bottom, edges.at[k].last);
    }
    std::array<Crossing, kMostCorners * 3> crossings{};
    for (int32_t y = top; y <= bottom; ++y) {
        std::size_t n = 0;
        for (std::size_t k = 0; k < edges.size; ++k) {
            const EdgeRun& e = edges.at[k];
            if (y < e.first || y > e.last) {
                continue;
            }
            Crossing c{(e.position + e.step * (y - e.first)) >> 16, e.winding};
            std::size_t at = n++;
            while (at > 0 && crossings[at - 1].column > c.column) {
                crossings[at] = crossings[at - 1];
                --at;
            }
            crossings[at] = c;
        }
        int32_t sum = 0;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            sum += crossings[k].winding;
            if ((sum & 1) != 0 && crossings[k].column < crossings[k + 1].column) {
                run(y, static_cast<int32_t>(crossings[k].column), static_cast<int32_t>(crossings[k + 1].column));
            }
        }
    }
}

template <typename Run>
void Fill(const Polygon& p, RowBand band, Run run) {
    if (IsRectangle(p)) {
        FillRectangle(p, band, run);
    } else {
        FillGeneral(p, band, run);
    }
}

}  // namespace

void FillPolygon(const Quad& corners, Rgb32 pixel, const PictureView& picture, RowBand rows) {
    if (!Drawable(corners)) {
        return;
    }
    Fill(PolygonOf(corners), rows, [&](int32_t y, int32_t x0, int32_t x1) {
        std::fill(picture.Row(y) + x0, picture.Row(y) + x1, pixel);
    });
}

bool FillPaints(const Quad& corners, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !Drawable(corners)) {
        return false;
    }
    bool painted = false;
    Fill(PolygonOf(corners), RowBand{y, y + 1},
         [&](int32_t, int32_t x0, int32_t x1) { painted = painted || (x0 <= x && x < x1); });
    return painted;
}

}  // namespace velmora
