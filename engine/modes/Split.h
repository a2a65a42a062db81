#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "modes/Bands.h"
#include "lighting/ColorError.h"
#include "modes/Probe.h"
#include "modes/QuadCorners.h"
#include "modes/ScanQuad.h"
#include "surface/ConcurrentDrawing.h"
#include "surface/PolygonRaster.h"
#include "surface/PolygonReach.h"
#include "surface/Surface.h"
#include "surface/WorkerPool.h"

namespace velmora {

// Splitting one press among the threads of a surface that offers them. The
// picture is the one a single thread draws, bit for bit, and a surface
// without threads (a trace, the recording surface) gets every call in order
// from the calling thread.

// Draws every band with drawBand(rows, slot) on the threads, taken in order
// as they come free, `slot` being the pool's slot of the thread; true when a
// band found a colour error, after which the bands not yet begun are passed
// over.
template <typename DrawBand>
bool DrawBandsFailed(WorkerPool& workers, const std::vector<RowBand>& bands, DrawBand drawBand) {
    std::atomic<bool> failed{false};
    workers.RunInSlots(static_cast<int>(bands.size()), [&](int k, int slot) {
        if (failed.load(std::memory_order_relaxed)) {
            return;
        }
        try {
            drawBand(bands[static_cast<std::size_t>(k)], slot);
        } catch (const ColorError&) {
            failed.store(true, std::memory_order_relaxed);
        }
    });
    return failed.load(std::memory_order_relaxed);
}

// The work (WalkWorkPerRow's units) that pays for waking one more thread:
// a wake-up, and a band's share of the rows' caches, cost about what a
// thread does with this much work.
inline constexpr int64_t kWalkWorkPerThread = 40000;

// How many of `threads` a press of this much work is split among: one more
// for every kWalkWorkPerThread beyond the first, so that a small press is
// never slower on many threads than on one.
inline int ThreadsWorthWaking(const RowWork& work, int threads) {
    int64_t total = 0;
    for (const int64_t row : work) {
        total += row;
    }
    const int64_t worth = 1 + total / kWalkWorkPerThread;
    return static_cast<int>(std::min<int64_t>(threads, worth));
}

// As DrawInBands, handing draw(target, band, scratch) also a Scratch
// (trivially destructible, made by default-initialising) that no other band
// drawn at the same time has: the threads' own, kept by the surface's
// threads from press to press, or one made for the press where there are
// none. It holds whatever the last band of its thread left there.
template <typename Scratch, typename Draw>
void DrawInBandsWithScratch(Surface& surface, const SphereMesh& mesh, ScanVariant variant, Probe* probe, Draw draw) {
    static_assert(std::is_trivially_destructible_v<Scratch>);
    const auto alone = [&] {
        // On the heap: a band's threads have stacks of their own size.
        // Left uninitialised, as every use writes before it reads (the browser's
        // C++ library has no make_unique_for_overwrite).
        const auto scratch = std::unique_ptr<Scratch>(new Scratch);
        draw(surface, kPictureRows, *scratch);
    };
    ConcurrentDrawing* concurrent = surface.Concurrent();
    if (concurrent == nullptr) {
        alone();
        return;
    }
    WorkerPool& workers = concurrent->Workers();
    const RowWork work = WalkWorkPerRow(mesh, variant);
    const int threads =
        concurrent->SplitsEveryPress() ? workers.Threads() : ThreadsWorthWaking(work, workers.Threads());
    if (threads < 2) {
        alone();
        return;
    }
    const std::vector<RowBand> bands = WalkBands(work, threads);
    const bool failed = DrawBandsFailed(workers, bands, [&](RowBand rows, int slot) {
        Scratch* scratch = new (workers.Scratch(slot, sizeof(Scratch))) Scratch;
        draw(surface, IndexRange{rows.first + kLowestRow, rows.end - 1 + kLowestRow}, *scratch);
    });
    if (failed) {
        concurrent->Restart();
        if (probe != nullptr) {
            probe->Forget();
        }
        alone();
    }
}

// Draws with `draw(target, band)`, which must draw the whole press in its
// usual order but walk only the picture rows within `band` (mesh units), and
// paint them only with FillPixels or FillPixel on `target`. Every row then
// gets the same runs in the same order as in one walk of all rows, so the
// picture is the same, wherever the bands are cut. They are cut by the work
// a walk of `mesh` by `variant` is estimated to do on each row, so that the
// bands of the poles and the equator take about as long. A colour error
// found in any band ends the split press and the press is drawn again from
// the start by the calling thread alone, which stops at the same pixel with
// the same part of the picture drawn.
// A probe sees its position's row, which one band holds, from that band's
// thread alone; it forgets what it saw when the press is drawn again.
template <typename Draw>
void DrawInBands(Surface& surface, const SphereMesh& mesh, ScanVariant variant, Probe* probe, Draw draw) {
    DrawInBandsWithScratch<char>(surface, mesh, variant, probe,
                                 [&](Surface& target, IndexRange band, char&) { draw(target, band); });
}

// Quads at the least for a press of polygons to be split: below that the
// threads' wake-up costs more than the quads they take.
inline constexpr int64_t kQuadsToSplit = 16384;

// Where the polygons of a press go: the surface itself, every call in
// order, or the rows of one band of a split press.
class PolygonRows {
public:
    explicit PolygonRows(Surface& surface) : surface_(&surface) {}
    PolygonRows(ConcurrentDrawing& concurrent, RowBand rows) : concurrent_(&concurrent), rows_(rows) {}

    void Outline(const Quad& corners, Color pen) const {
        concurrent_ != nullptr ? concurrent_->OutlineRows(corners, pen, rows_) : surface_->Outline(corners, pen);
    }
    void Fill(const Quad& corners, Color color) const {
        concurrent_ != nullptr ? concurrent_->FillRows(corners, color, rows_) : surface_->Fill(corners, color);
    }
    // False when Fill of these corners paints nothing here, on a surface
    // that draws polygons by the engine's rules (one that keeps only its
    // picture); true when it may.
    bool FillMayPaint(const Quad& corners) const { return velmora::FillMayPaint(corners, rows_); }
    // Whether a polygon whose corners lie between picture rows `top` and
    // `bottom` is to be drawn here: always on the surface itself, which gets
    // every call; in a band, when it may paint one of the band's rows. A NaN
    // bound may.
    bool Reaches(float top, float bottom) const { return concurrent_ == nullptr || Meets(rows_, top, bottom); }
    // Whether its colour is to be worked out here: where it is drawn, and in
    // the first band also when it reaches no band, so that a colour error is
    // found whatever the split.
    bool Lights(float top, float bottom) const {
        return Reaches(top, bottom) || (rows_.first == 0 && !Meets(RowBand{}, top, bottom));
    }

private:
    static bool Meets(RowBand rows, float top, float bottom) {
        return !(bottom < static_cast<float>(rows.first) - kPolygonReach ||
                 top > static_cast<float>(rows.end) + kPolygonReach);
    }

    Surface* surface_ = nullptr;
    ConcurrentDrawing* concurrent_ = nullptr;
    RowBand rows_;
};

// Draws the quads of `mesh` with `draw(rows)`, which must draw the whole
// press in its usual order through `rows`, and may pass over polygons that
// cannot reach them. Split, each band of picture rows takes every polygon
// that reaches it, cut to its rows, in the press's order: every pixel gets
// the same polygons in the same order as from one thread, so the picture is
// the same, wherever the bands are cut. They are cut to hold about as many
// quads each, so that the band of a pole, where thin rings crowd, is no
// longer than the rest. A colour error found in any band ends the split
// press and the press is drawn again from the start by the calling thread
// alone, which stops at the same quad with the same part of the picture
// drawn; so a quad whose colour could fail must be lit by at least one band.
// A probe asks the surface about every polygon in order: with one, the
// press is drawn in one pass.
template <typename Draw>
void DrawPolygonsInBands(Surface& surface, const SphereMesh& mesh, const Probe* probe, Draw draw) {
    ConcurrentDrawing* concurrent =
        QuadCount(mesh) >= kQuadsToSplit && probe == nullptr ? surface.Concurrent() : nullptr;
    if (concurrent == nullptr) {
        draw(PolygonRows(surface));
        return;
    }
    const std::vector<RowBand> bands = BandsFrom(BandStartsFor(QuadsPerRow(mesh), concurrent->Workers().Threads()));
    const bool failed = DrawBandsFailed(concurrent->Workers(), bands,
                                        [&](RowBand rows, int) { draw(PolygonRows(*concurrent, rows)); });
    if (failed) {
        concurrent->Restart();
        draw(PolygonRows(surface));
    }
}

}  // namespace velmora
