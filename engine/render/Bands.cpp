#include "render/Bands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/QuadCorners.h"

namespace velmora {

RowQuads QuadsPerRow(const SphereMesh& mesh) {
    RowQuads quads{};
    if (QuadCount(mesh) == 0) {
        return quads;
    }
    constexpr auto kHeight = static_cast<float>(numbers::kPictureHeight);
    for (int32_t i = 0; i < mesh.Rings(); ++i) {
        const auto [top, bottom] = RingRows(mesh, i);
        // Written so that a NaN row fails the test.
        if (!(bottom >= 0.0f && top < kHeight)) {
            continue;
        }
        // A ring from -inf to +inf (a radius beyond a float's range) has no
        // middle: it lies over every row alike, and is not counted.
        const float middle = top / 2.0f + bottom / 2.0f;
        if (std::isnan(middle)) {
            continue;
        }
        quads[static_cast<std::size_t>(std::clamp(middle, 0.0f, kHeight - 1.0f))] += mesh.Segments();
    }
    return quads;
}

namespace {

// The quads on rows [0, y), for every y.
std::vector<int64_t> QuadsAbove(const RowQuads& quads) {
    std::vector<int64_t> above(quads.size() + 1, 0);
    for (std::size_t y = 0; y < quads.size(); ++y) {
        above[y + 1] = above[y] + quads[y];
    }
    return above;
}

// The quads a band of rows [first, end) draws: those on its rows and those
// within reach of them, which it draws too.
int64_t BandWork(const std::vector<int64_t>& above, int32_t first, int32_t end) {
    const auto rows = static_cast<int32_t>(above.size()) - 1;
    return above[static_cast<std::size_t>(std::min(rows, end + kReachRows))] -
           above[static_cast<std::size_t>(std::max(0, first - kReachRows))];
}

// The bands cut greedily so that none draws more than `most` quads (but a
// band of one row).
std::vector<int32_t> CutAt(const std::vector<int64_t>& above, int64_t most) {
    const auto rows = static_cast<int32_t>(above.size()) - 1;
    std::vector<int32_t> starts{0};
    for (int32_t end = 1; end < rows; ++end) {
        if (BandWork(above, starts.back(), end + 1) > most) {
            starts.push_back(end);
        }
    }
    return starts;
}

}  // namespace

std::vector<int32_t> BalancedBandStarts(const RowQuads& quads, int count) {
    const auto rows = static_cast<int32_t>(quads.size());
    const int bands = std::clamp(count, 1, static_cast<int>(rows));
    const std::vector<int64_t> above = QuadsAbove(quads);
    if (above.back() == 0) {
        const int32_t height = (rows + bands - 1) / bands;
        std::vector<int32_t> starts;
        for (int32_t first = 0; first < rows; first += height) {
            starts.push_back(first);
        }
        return starts;
    }
    // The least work per band that needs no more than `bands` bands.
    int64_t low = 0;
    int64_t high = BandWork(above, 0, rows);
    while (low < high) {
        const int64_t most = low + (high - low) / 2;
        if (static_cast<int>(CutAt(above, most).size()) <= bands) {
            high = most;
        } else {
            low = most + 1;
        }
    }
    return CutAt(above, high);
}

std::vector<int32_t> BandStartsFor(const RowQuads& quads, int threads) {
    const std::vector<int64_t> above = QuadsAbove(quads);
    // The time a split press takes, in quads: its longest band, or its work
    // shared among the threads, whichever is more. More, narrower bands
    // share it better, until they redraw the quads within reach of each.
    const auto time = [&](const std::vector<int32_t>& starts) {
        int64_t longest = 0, all = 0;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const int32_t end = k + 1 < starts.size() ? starts[k + 1] : static_cast<int32_t>(quads.size());
            const int64_t work = BandWork(above, starts[k], end);
            longest = std::max(longest, work);
            all += work;
        }
        return std::max(static_cast<double>(longest), static_cast<double>(all) / threads);
    };
    std::vector<int32_t> best = BalancedBandStarts(quads, threads);
    double bestTime = time(best);
    for (int count = threads + std::max(1, threads / 2); count <= kMostBandsPerThread * threads;
         count += std::max(1, threads / 2)) {
        std::vector<int32_t> starts = BalancedBandStarts(quads, count);
        const double t = time(starts);
        if (t < bestTime) {
            best = std::move(starts);
            bestTime = t;
        }
    }
    return best;
}

}  // namespace velmora
