#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/ColorError.h"
#include "render/Probe.h"
#include "render/ScanQuad.h"
#include "surface/ConcurrentDrawing.h"
#include "surface/Surface.h"
#include "surface/WorkerPool.h"

namespace velmora {

// Splitting one press among the threads of a surface that offers them. The
// picture is the one a single thread draws, bit for bit, and a surface
// without threads (a trace, the recording surface) gets every call in order
// from the calling thread.

// Bands per thread: a sphere's rows cost very unequal amounts (the rows at a
// pole cross many rings), so each thread gets several bands, taken by
// whichever thread is free. Not more: every band walks every ring to find
// its own, and lights again the vertices of rings it shares with the next.
inline constexpr int kBandsPerThread = 4;
inline constexpr int32_t kPictureRowCount = kHighestRow - kLowestRow + 1;

// Draws with `draw(target, band)`, which must draw the whole press in its
// usual order but walk only the picture rows within `band` (mesh units), and
// paint them only with FillPixels or FillPixel on `target`. Every row then
// gets the same runs in the same order as in one walk of all rows, so the
// picture is the same. A colour error found in any band ends the split press
// and the press is drawn again from the start by the calling thread alone,
// which stops at the same pixel with the same part of the picture drawn.
// A probe sees its position's row, which one band holds, from that band's
// thread alone; it forgets what it saw when the press is drawn again.
template <typename Draw>
void DrawInBands(Surface& surface, Probe* probe, Draw draw) {
    ConcurrentDrawing* concurrent = surface.Concurrent();
    if (concurrent == nullptr) {
        draw(surface, kPictureRows);
        return;
    }
    WorkerPool& workers = concurrent->Workers();
    const int32_t rows = (kPictureRowCount + kBandsPerThread * workers.Threads() - 1) /
                         (kBandsPerThread * workers.Threads());
    const int bands = (kPictureRowCount + rows - 1) / rows;
    std::atomic<bool> failed{false};
    workers.Run(bands, [&](int k) {
        if (failed.load(std::memory_order_relaxed)) {
            return;
        }
        const int32_t first = kLowestRow + k * rows;
        try {
            draw(surface, IndexRange{first, std::min(kHighestRow, first + rows - 1)});
        } catch (const ColorError&) {
            failed.store(true, std::memory_order_relaxed);
        }
    });
    if (failed.load(std::memory_order_relaxed)) {
        concurrent->Restart();
        if (probe != nullptr) {
            probe->Forget();
        }
        draw(surface, kPictureRows);
    }
}

// Quads per layer at the least: below that, opening and merging a layer
// (about 0.1 ms) costs more than the quads it takes off the other threads.
inline constexpr int64_t kQuadsPerLayer = 8192;
// Layers at the most: each is a picture-sized image (1.3 MB), so memory stays
// bounded on a machine with many processors. Two per thread up to that, so
// that a thread slowed by other programs leaves its second run to others.
inline constexpr int kMostLayers = 8;

// Draws with `draw(target, first, end)`, which must draw quads first .. end - 1
// in mesh order (quad (i, j) is number i * m + j) on `target`. Split into
// consecutive runs of quads, each drawn on its own layer and the layers
// merged in order: where quads of several runs paint one pixel, the last run
// wins, as the last quad does in one pass. A colour error ends the run it is
// found in; the runs before it are merged whole, that run up to the error,
// those after it not at all, and the error is thrown as from one pass. A
// probe asks the surface about every polygon in order: with one, the quads
// are drawn in one pass.
template <typename Draw>
void DrawInLayers(Surface& surface, int64_t quads, const Probe* probe, Draw draw) {
    ConcurrentDrawing* concurrent =
        quads >= 2 * kQuadsPerLayer && probe == nullptr ? surface.Concurrent() : nullptr;
    if (concurrent == nullptr) {
        draw(surface, int64_t{0}, quads);
        return;
    }
    WorkerPool& workers = concurrent->Workers();
    const auto layers = concurrent->OpenLayers(static_cast<int>(
        std::min<int64_t>(std::min(kMostLayers, 2 * workers.Threads()), quads / kQuadsPerLayer)));
    // Fewer when memory is short; with less than two the split gains nothing.
    const auto count = static_cast<int>(layers.size());
    if (count < 2) {
        concurrent->MergeLayers(0);
        draw(surface, int64_t{0}, quads);
        return;
    }
    std::vector<std::optional<ColorError>> errors(static_cast<std::size_t>(count));
    std::atomic<int> firstFailed{count};
    workers.Run(count, [&](int k) {
        if (k > firstFailed.load(std::memory_order_relaxed)) {
            return;  // never shown: a run before it failed
        }
        try {
            draw(*layers[static_cast<std::size_t>(k)], quads * k / count, quads * (k + 1) / count);
        } catch (const ColorError& error) {
            errors[static_cast<std::size_t>(k)] = error;
            int seen = firstFailed.load(std::memory_order_relaxed);
            while (k < seen && !firstFailed.compare_exchange_weak(seen, k, std::memory_order_relaxed)) {
            }
        }
    });
    const int failed = firstFailed.load(std::memory_order_relaxed);
    concurrent->MergeLayers(failed < count ? failed + 1 : count);
    if (failed < count) {
        throw *errors[static_cast<std::size_t>(failed)];
    }
}

// Calls action(i, j) for quads first .. end - 1 of a mesh of `segments`
// quads per ring, in mesh order.
template <typename Action>
void ForEachQuad(int32_t segments, int64_t first, int64_t end, Action action) {
    if (first >= end) {
        return;
    }
    auto i = static_cast<int32_t>(first / segments);
    auto j = static_cast<int32_t>(first % segments);
    for (int64_t q = first; q < end; ++q) {
        action(i, j);
        if (++j == segments) {
            j = 0;
            ++i;
        }
    }
}

}  // namespace velmora
