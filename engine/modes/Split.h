#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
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

// Draws every band with drawBand(rows) on the threads, taken in order as
// they come free; true when a band found a colour error, after which the
// bands not yet begun are passed over.
template <typename DrawBand>
bool DrawBandsFailed(WorkerPool& workers, const std::vector<RowBand>& bands, DrawBand drawBand) {
    std::atomic<bool> failed{false};
    workers.Run(static_cast<int>(bands.size()), [&](int k) {
        if (failed.load(std::memory_order_relaxed)) {
            return;
        }
        try {
            drawBand(bands[static_cast<std::size_t>(k)]);
        } catch (const ColorError&) {
            failed.store(true, std::memory_order_relaxed);
        }
    });
    return failed.load(std::memory_order_relaxed);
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
    ConcurrentDrawing* concurrent = surface.Concurrent();
    if (concurrent == nullptr) {
        draw(surface, kPictureRows);
        return;
    }
    WorkerPool& workers = concurrent->Workers();
    const std::vector<RowBand> bands = WalkBands(WalkWorkPerRow(mesh, variant), workers.Threads());
    const bool failed = DrawBandsFailed(workers, bands, [&](RowBand rows) {
        draw(surface, IndexRange{rows.first + kLowestRow, rows.end - 1 + kLowestRow});
    });
    if (failed) {
        concurrent->Restart();
        if (probe != nullptr) {
            probe->Forget();
        }
        draw(surface, kPictureRows);
    }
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
                                        [&](RowBand rows) { draw(PolygonRows(*concurrent, rows)); });
    if (failed) {
        concurrent->Restart();
        draw(PolygonRows(surface));
    }
}

}  // namespace velmora
