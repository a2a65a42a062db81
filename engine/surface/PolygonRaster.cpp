#include "surface/PolygonRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

// Only the first `size` corners are ever read: the rest are left as they
// are, not cleared, as a polygon is made for every quad of a press.
struct Polygon {
    std::array<PointD, kMostCorners> at;
    std::size_t size = 0;

    void Add(PointD p) { at[size++] = p; }
};

// The whole pixel a 26.6 value lies in: floor(value / 64), which the
// arithmetic shift of a signed number is.
constexpr int64_t PixelOf26(int64_t value) { return value >> 6; }

// Beyond 2^63 pixels a corner no longer converts to a 64-bit number; the
// desktop's painter drew such polygons as nothing (or, with one such corner
// among near ones, as a shape that follows no rule we could find), and so do we.
constexpr float kFarthest = 9223372036854775808.0f;

// Every corner is tested, with no branch between them: nearly every quad
// passes, and a test per corner costs more in branches than it saves.
template <typename Test>
bool EveryCorner(const Quad& corners, Test test) {
    bool all = true;
    for (const PointF& c : corners) {
        all &= test(c);
    }
    return all;
}

bool Finite(const Quad& corners) {
    return EveryCorner(corners, [](PointF c) {
        const bool x = std::isfinite(c.x);
        const bool y = std::isfinite(c.y);
        return x & y;
    });
}

// An infinite or NaN corner fails the ordered comparisons.
bool Drawable(const Quad& corners) {
    return EveryCorner(corners, [](PointF c) {
        const bool x = std::abs(c.x) < kFarthest;
        const bool y = std::abs(c.y) < kFarthest;
        return x & y;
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

struct Bounds {
    double left;
    double right;
    double top;
    double bottom;
};

Bounds BoundsOf(const Polygon& p) {
    Bounds b{p.at[0].x, p.at[0].x, p.at[0].y, p.at[0].y};
    for (std::size_t k = 1; k < p.size; ++k) {
        b.left = std::min(b.left, p.at[k].x);
        b.right = std::max(b.right, p.at[k].x);
        b.top = std::min(b.top, p.at[k].y);
        b.bottom = std::max(b.bottom, p.at[k].y);
    }
    return b;
}

bool HasFarCorners(const Bounds& b) {
    return b.left < -kFarCorner || b.right > kFarCorner || b.top < -kFarCorner || b.bottom > kFarCorner ||
           b.right - b.left > kFarCorner || b.bottom - b.top > kFarCorner;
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
};

// To the nearest 1/64, halves away from zero, as std::round does but
// without a call into the maths library (a tenth of a dense flat press).
// Every corner here lies within 2^23 pixels, so v * 64 converts to a whole
// number toward zero exactly, and the fraction left over is exact too.
int64_t Round26(double v) {
    const double scaled = v * 64.0;
    const auto whole = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    return whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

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

// Only the first `size` are ever read (and left uncleared, as above).
template <std::size_t kMost>
struct Runs {
    std::array<EdgeRun, kMost> at;
    std::size_t size = 0;

    void Add(const EdgeRun& run) {
        if (run.first <= run.last) {
            at[size++] = run;
        }
    }
};

using EdgeRuns = Runs<kMostCorners * 3>;

// A run that leaves the picture at `boundary` is replaced there by a run
// straight down the boundary; `outside` says which side of it is out.
template <typename Outside, std::size_t kMost>
void SplitAtBoundary(const EdgeRun& run, int64_t boundary, Outside outside, Runs<kMost>& out) {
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
    const int64_t first = std::max<int64_t>(PixelOf26(a.y + 32), band.first);
    const int64_t last = std::min<int64_t>(PixelOf26(b.y - 32), band.end - 1);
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
    Runs<2> inside;
    SplitAtBoundary(run, 0, [](int64_t x) { return x < 0; }, inside);
    for (std::size_t k = 0; k < inside.size; ++k) {
        SplitAtBoundary(inside.at[k], kRightBoundary, [](int64_t x) { return x > kRightBoundary; }, out);
    }
}

// Whether any side covers a row of the band: the rows a side covers lie
// between those of the topmost and bottommost corner. Most quads of a dense
// mesh cover none, and are done with here.
bool CoversARow(int64_t top, int64_t bottom, RowBand band) {
    return std::max<int64_t>(PixelOf26(top + 32), band.first) <= std::min<int64_t>(PixelOf26(bottom - 32), band.end - 1);
}

bool CoversARow(const Fixed* points, std::size_t count, RowBand band) {
    int64_t top = points[0].y, bottom = top;
    for (std::size_t k = 1; k < count; ++k) {
        top = std::min(top, points[k].y);
        bottom = std::max(bottom, points[k].y);
    }
    return CoversARow(top, bottom, band);
}

struct Crossing {
    int64_t column;
    int32_t winding;
};

// Rounding to 1/64 keeps the order of values, so the rounded corners'
// topmost and bottommost are the rounded top and bottom: a polygon kept
// whole that spans no row centre is done with before its corners are
// rounded. So are most quads of a dense mesh.
bool KeptWholeAndCoversNoRow(const Bounds& bounds, bool far, RowBand band) {
    return !far && !CoversARow(Round26(bounds.top), Round26(bounds.bottom), band);
}

template <typename Run>
void FillGeneral(const Polygon& given, RowBand band, Run run) {
    const Bounds bounds = BoundsOf(given);
    const bool far = HasFarCorners(bounds);
    if (KeptWholeAndCoversNoRow(bounds, far, band)) {
        return;
    }
    Polygon clipped;
    const Polygon& p = far ? (clipped = ClipToPicture(given)) : given;
    std::array<Fixed, kMostCorners + 1> points;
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
    if (count < 3 || !CoversARow(points.data(), count, band)) {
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
    std::array<Crossing, kMostCorners * 3> crossings;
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

// ---- Outline -------------------------------------------------------------

struct Pixel {
    int64_t x;
    int64_t y;

    friend bool operator==(Pixel, Pixel) = default;
};

// Which way a side runs: along which axis one pixel at a time, and whether
// towards larger coordinates.
struct Direction {
    bool steep;
    bool forward;

    friend bool operator==(Direction, Direction) = default;
};

// One side, walked along its major axis towards larger coordinates: major
// pixels [first, end), the minor position (16.16) at `first` and its step.
struct SideWalk {
    bool steep = false;
    bool reversed = false;  // walked from the side's end to its start
    bool moved = false;     // an end was moved to the clip rectangle
    bool startMoved = false;
    bool endMoved = false;
    int64_t a1 = 0, b1 = 0, a2 = 0, b2 = 0;  // walk start and end, 26.6 (major, minor)
    bool skippedAll = false;  // the corner took the only pixel
    Pixel lastSkipped{};
    int64_t minorStart = 0;  // the minor coordinate at a1, 16.16
    int64_t step = 0;
    int64_t first = 0;
    int64_t end = 0;
    int64_t position = 0;

    Direction Dir() const { return Direction{steep, !reversed}; }
    Pixel At(int64_t k) const {
        const int64_t minor = (position + step * (k - first)) >> 16;
        return steep ? Pixel{minor, k} : Pixel{k, minor};
    }
    bool Empty() const { return first >= end; }
    // The side's first and last pixel in the polygon's order.
    Pixel Start() const { return At(reversed ? end - 1 : first); }
    Pixel Last() const { return At(reversed ? first : end - 1); }
};

constexpr double kClipLow = -1.0;
constexpr double kClipRight = kWidth + 1.0;
constexpr double kClipBottom = kHeight + 1.0;

// Moves `p` along the line to `q` until its coordinate `c` (0 x, 1 y) is `to`.
PointD MoveTo(PointD p, PointD q, int c, double to) {
    if (c == 0) {
        return PointD{to, p.y + (to - p.x) * (q.y - p.y) / (q.x - p.x)};
    }
    return PointD{p.x + (to - p.y) * (q.x - p.x) / (q.y - p.y), to};
}

double Coord(PointD p, int c) { return c == 0 ? p.x : p.y; }

// Clips the side to the walk's rectangle; false when wholly outside.
bool ClipSide(PointD& from, PointD& to, bool& startMoved, bool& endMoved) {
    for (int c = 0; c < 2; ++c) {
        const double high = c == 0 ? kClipRight : kClipBottom;
        if ((Coord(from, c) < kClipLow && Coord(to, c) < kClipLow) ||
            (Coord(from, c) > high && Coord(to, c) > high)) {
            return false;
        }
        const PointD start = from;
        const PointD finish = to;
        if (Coord(start, c) < kClipLow) {
            from = MoveTo(start, finish, c, kClipLow);
            startMoved = true;
        } else if (Coord(start, c) > high) {
            from = MoveTo(start, finish, c, high);
            startMoved = true;
        }
        if (Coord(finish, c) < kClipLow) {
            to = MoveTo(finish, start, c, kClipLow);
            endMoved = true;
        } else if (Coord(finish, c) > high) {
            to = MoveTo(finish, start, c, high);
            endMoved = true;
        }
    }
    return true;
}

int64_t Truncate26(double v) { return static_cast<int64_t>(v * 64.0); }

// The walk's minor position at major pixel k: at its centre for a rising
// step, at its leading edge otherwise.
void StartAt(SideWalk& w) {
    const int64_t at = w.step > 0 ? w.first * 64 + 32 : w.first * 64;
    w.position = w.minorStart + (((at - w.a1) * w.step) >> 6);
}

// Whether a corner lies within the walk's rectangle: a side between two
// such corners is not clipped.
bool WithinClip(PointD p) {
    return (p.x >= kClipLow) & (p.x <= kClipRight) & (p.y >= kClipLow) & (p.y <= kClipBottom);
}

bool EveryWithinClip(const Polygon& p) {
    bool all = true;
    for (std::size_t k = 0; k < p.size; ++k) {
        all &= WithinClip(p.at[k]);
    }
    return all;
}

// A side that draws nothing: clipped away, or shorter than 1/64 pixel.
SideWalk NoWalk(bool startMoved, bool endMoved, bool moved) {
    SideWalk w;
    w.startMoved = startMoved;
    w.endMoved = endMoved;
    w.moved = moved;
    return w;
}

// Plans a side between two corners already truncated to 26.6. Every
// member is set here, not cleared first and then set: a side is planned
// four times for every quad of a press.
SideWalk PlanTruncated(Fixed from, Fixed to, bool startMoved, bool endMoved) {
    const bool moved = startMoved || endMoved;
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    if (dx == 0 && dy == 0) {
        return NoWalk(startMoved, endMoved, moved);
    }
    const bool steep = std::llabs(dy) > std::llabs(dx);
    int64_t a1 = steep ? from.y : from.x;
    int64_t b1 = steep ? from.x : from.y;
    int64_t a2 = steep ? to.y : to.x;
    int64_t b2 = steep ? to.x : to.y;
    const bool reversed = a2 < a1;
    if (reversed) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const int64_t step = (b2 - b1) * kOne16 / (a2 - a1);
    SideWalk w{.steep = steep,
               .reversed = reversed,
               .moved = moved,
               .startMoved = startMoved,
               .endMoved = endMoved,
               .a1 = a1,
               .b1 = b1,
               .a2 = a2,
               .b2 = b2,
               .minorStart = b1 * 1024,
               .step = step,
               .first = PixelOf26(a1 + 32),
               .end = PixelOf26(a2 + 32)};
    StartAt(w);
    return w;
}

Fixed Truncated(PointD p) { return Fixed{Truncate26(p.x), Truncate26(p.y)}; }

// Plans one side from `from` to `to`; empty when it draws nothing.
SideWalk PlanSide(PointD from, PointD to) {
    bool startMoved = false;
    bool endMoved = false;
    if (!(WithinClip(from) && WithinClip(to)) && !ClipSide(from, to, startMoved, endMoved)) {
        return NoWalk(startMoved, endMoved, false);
    }
    return PlanTruncated(Truncated(from), Truncated(to), startMoved, endMoved);
}

// What the walk remembers of the side before.
struct Previous {
    bool known = false;
    bool pixelKnown = true;
    Pixel last{};
    Direction direction{};
    int64_t step = 0;
};

template <typename Plot>
void Walk(const SideWalk& w, Plot plot) {
    for (int64_t k = w.first; k < w.end; ++k) {
        const Pixel p = w.At(k);
        if (p.x >= 0 && p.y >= 0 && p.x < kWidth && p.y < kHeight) {
            plot(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
        }
    }
}

void SkipStart(SideWalk& w) {
    if (w.first + 1 == w.end) {
        w.skippedAll = true;
        w.lastSkipped = w.Last();
    }
    if (w.reversed) {
        --w.end;
    } else {
        ++w.first;
        w.position += w.step;
    }
}

void AddStart(SideWalk& w) {
    if (w.reversed) {
        ++w.end;
    } else {
        --w.first;
        w.position -= w.step;
    }
}

// A side running back along the previous one's axis starts half a pixel
// earlier; when that lands one pixel past the previous side's last pixel,
// it starts there instead.
void StartHalfAPixelEarlier(SideWalk& w, const Previous& before, bool pixelKnown) {
    if (w.reversed) {
        w.a2 += 32;
        w.end = PixelOf26(w.a2 + 32);
        return;
    }
    w.a1 -= 32;
    w.minorStart -= w.step >> 1;
    w.first = PixelOf26(w.a1 + 32);
    StartAt(w);
    const int64_t lastMajor = w.steep ? before.last.y : before.last.x;
    if (pixelKnown && w.first == lastMajor - 1) {
        w.first = lastMajor;
        StartAt(w);
    }
}

// Applies the corner rules to side `w` after `before`, in place: the side as
// walked. A side clipped at either end does not know the previous pixel.
void JoinCorner(SideWalk& w, const Previous& before) {
    if (!before.known) {
        return;
    }
    const bool pixelKnown = before.pixelKnown && !w.moved;
    const Direction dir = w.Dir();
    const bool opposite = w.a2 > w.a1 && dir.steep == before.direction.steep && dir.forward != before.direction.forward;
    if (w.Empty() && !opposite) {
        return;
    }
    if (opposite) {
        StartHalfAPixelEarlier(w, before, pixelKnown);
    }
    if (!pixelKnown) {
        return;
    }
    const Pixel start = w.Start();
    if (start == before.last) {
        SkipStart(w);
        return;
    }
    const int64_t apartX = std::llabs(start.x - before.last.x);
    const int64_t apartY = std::llabs(start.y - before.last.y);
    const bool nearlyAxisAligned = std::llabs(w.step) < kOne16 / 4 && std::llabs(before.step) < kOne16 / 4;
    const bool gap = apartX > 1 || apartY > 1 || (nearlyAxisAligned && apartX == 1 && apartY == 1);
    if (!(dir == before.direction)) {
        if (gap) {
            AddStart(w);
        }
        return;
    }
    if (apartX <= 1 && apartY > 1) {
        w.position += w.step / 2;
    }
}

// A double's bits. By memcpy: the browser build's C++ library has no std::bit_cast.
uint64_t BitsOf(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The very same corner, to the bit: -0 and 0 are two corners here.
bool SameBits(PointD a, PointD b) { return BitsOf(a.x) == BitsOf(b.x) && BitsOf(a.y) == BitsOf(b.y); }

// The sides of one polygon, planned from its corners. When every corner
// lies within the walk's rectangle no side is clipped, and each corner is
// truncated to 26.6 once rather than once for each of its two sides.
class SidePlanner {
public:
    explicit SidePlanner(const Polygon& p) : p_(p), within_(EveryWithinClip(p)) {
        if (within_) {
            for (std::size_t k = 0; k < p.size; ++k) {
                truncated_[k] = Truncated(p.at[k]);
            }
        }
    }

    // Whether every corner, truncated, rounds to the same whole pixel on
    // both axes (no side clipped). Each side's walk then starts and ends at
    // the same pixel along its major axis, which walks no pixel at all;
    // with no side walked the corners know no previous pixel and move no
    // side's start, so the outline paints nothing. So it is for half the
    // quads of a dense mesh.
    bool InOnePixel() const {
        if (!within_) {
            return false;
        }
        const int64_t column = PixelOf26(truncated_[0].x + 32);
        const int64_t row = PixelOf26(truncated_[0].y + 32);
        bool same = true;
        for (std::size_t k = 1; k < p_.size; ++k) {
            const bool sameColumn = PixelOf26(truncated_[k].x + 32) == column;
            const bool sameRow = PixelOf26(truncated_[k].y + 32) == row;
            same &= sameColumn & sameRow;
        }
        return same;
    }

    SideWalk Plan(std::size_t from, std::size_t to) const {
        return within_ ? PlanTruncated(truncated_[from], truncated_[to], false, false) : PlanSide(p_.at[from], p_.at[to]);
    }

private:
    const Polygon& p_;
    bool within_;
    std::array<Fixed, kMostCorners> truncated_;
};

template <typename Plot>
void Outline(const Polygon& p, Plot plot) {
    const std::size_t n = p.size;
    const SidePlanner planner(p);
    if (planner.InOnePixel()) {
        return;
    }
    Previous before;
    const std::size_t closingFrom = p.at[n - 1] == p.at[0] ? n - 2 : n - 1;
    const SideWalk closing = planner.Plan(closingFrom, 0);
    if (!closing.Empty()) {
        before = Previous{true, true, closing.Last(), closing.Dir(), closing.step};
    }
    std::size_t at = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t to = k == n ? 0 : k;
        // The closing side was planned above already when the walk ends
        // where it began.
        SideWalk w = k == n && SameBits(p.at[at], p.at[closingFrom]) ? SideWalk(closing) : planner.Plan(at, to);
        const bool plannedEmpty = w.Empty();
        JoinCorner(w, before);
        if (!w.Empty()) {
            Walk(w, plot);
            before = Previous{true, !w.endMoved, w.Last(), w.Dir(), w.step};
        } else if (w.skippedAll) {
            // A side whose only pixel the corner took still paints one: the
            // pixel after it.
            SideWalk once = w;
            once.end = once.first + 1;
            Walk(once, plot);
            before = Previous{true, !w.endMoved, w.lastSkipped, w.Dir(), w.step};
        } else if (w.moved) {
            before.known = false;
        }
        // A side shorter than a pixel that paints nothing leaves the walk
        // where it was, except the first and the one to the last corner.
        const bool keepsPlace = k != 1 && k + 1 < n && plannedEmpty && w.Empty() &&
                                std::abs(p.at[to].x - p.at[at].x) + std::abs(p.at[to].y - p.at[at].y) < 1.0;
        if (!keepsPlace) {
            at = to;
        }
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

bool FillMayPaint(const Quad& corners, RowBand rows) {
    if (!Drawable(corners)) {
        return false;
    }
    const Polygon p = PolygonOf(corners);
    if (IsRectangle(p)) {
        return true;
    }
    const Bounds bounds = BoundsOf(p);
    return !KeptWholeAndCoversNoRow(bounds, HasFarCorners(bounds), rows);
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

namespace velmora {

namespace {

// The outline with the rectangle shortcut's corners, when it applies.
Polygon OutlineCorners(const Quad& corners) {
    Polygon p = PolygonOf(corners);
    if (IsRectangle(p)) {
        const double l = p.at[0].x, t = p.at[0].y;
        const double w = p.at[2].x - l, h = p.at[2].y - t;
        p.at[1] = PointD{l + w, t};
        p.at[2] = PointD{l + w, t + h};
        p.at[3] = PointD{l, t + h};
    }
    return p;
}

}  // namespace

void OutlinePolygon(const Quad& corners, Rgb32 pixel, const PictureView& picture, RowBand rows) {
    if (!Finite(corners)) {
        return;
    }
    Outline(OutlineCorners(corners), [&](int32_t x, int32_t y) {
        if (y >= rows.first && y < rows.end) {
            picture.Row(y)[x] = pixel;
        }
    });
}

bool OutlinePaints(const Quad& corners, int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !Finite(corners)) {
        return false;
    }
    bool painted = false;
    Outline(OutlineCorners(corners), [&](int32_t px, int32_t py) { painted = painted || (px == x && py == y); });
    return painted;
}

}  // namespace velmora
