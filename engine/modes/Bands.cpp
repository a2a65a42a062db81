#include "modes/Bands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "modes/QuadCorners.h"

namespace velmora {

RowWork QuadsPerRow(const SphereMesh& mesh) {
    RowWork quads{};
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

// About how many positions of one of ring i's rows its quads cover: twice
// the larger of its two rings' radii across the picture, plus one, and at
// most the picture's width (also for a NaN or infinite radius).
int64_t RingColumns(const SphereMesh& mesh, int32_t i) {
    // Vertex [i][0] lies at r sin b_i across: column 0 is at angle 0.
    const double half = std::max(std::abs(mesh.Vertex(i, 0).x), std::abs(mesh.Vertex(i + 1, 0).x));
    constexpr double kHalfWidth = numbers::kPictureWidth / 2.0;
    return half < kHalfWidth ? static_cast<int64_t>(2.0 * half) + 1 : int64_t{numbers::kPictureWidth};
}

}  // namespace

RowWork WalkWorkPerRow(const SphereMesh& mesh, ScanVariant variant) {
    RowWork work{};
    if (QuadCount(mesh) == 0) {
        return work;
    }
    // The rings lie one below the other, so this adds about rows + rings times.
    for (int32_t i = 0; i < mesh.Rings(); ++i) {
        const IndexRange rows = QuadRows(mesh.RingZ(i + 1), mesh.RingZ(i), variant, kPictureRows);
        if (rows.first > rows.last) {
            continue;
        }
        const int64_t perRow = int64_t{mesh.Segments()} + RingColumns(mesh, i);
        for (int32_t y = rows.first; y <= rows.last; ++y) {
            work[static_cast<std::size_t>(y - kLowestRow)] += perRow;
        }
    }
    return work;
}

namespace {

// The work on rows [0, y), for every y.
std::vector<int64_t> WorkAbove(const RowWork& work) {
    std::vector<int64_t> above(work.size() + 1, 0);
    for (std::size_t y = 0; y < work.size(); ++y) {
        above[y + 1] = above[y] + work[y];
    }
    return above;
}

// `bands` bands of equal height (the last may be lower), for rows without work.
std::vector<int32_t> EqualBandStarts(int32_t rows, int bands) {
    const int32_t height = (rows + bands - 1) / bands;
    std::vector<int32_t> starts;
    for (int32_t first = 0; first < rows; first += height) {
        starts.push_back(first);
    }
    return starts;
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

std::vector<int32_t> BalancedBandStarts(const RowWork& quads, int count) {
    const auto rows = static_cast<int32_t>(quads.size());
    const int bands = std::clamp(count, 1, static_cast<int>(rows));
    const std::vector<int64_t> above = WorkAbove(quads);
    if (above.back() == 0) {
        return EqualBandStarts(rows, bands);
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

std::vector<int32_t> BandStartsByParts(const RowWork& work, const std::vector<int64_t>& parts) {
    const auto rows = static_cast<int32_t>(work.size());
    const std::vector<int64_t> above = WorkAbove(work);
    const int64_t total = above.back();
    if (total == 0 || parts.size() <= 1) {
        return EqualBandStarts(rows, std::clamp(static_cast<int>(parts.size()), 1, static_cast<int>(rows)));
    }
    int64_t allParts = 0;
    for (const int64_t part : parts) {
        allParts += part;
    }
    // Band k begins at the first row with the parts of bands 0 .. k - 1 of
    // the work above it; a band that would hold no row is left out.
    std::vector<int32_t> starts{0};
    int64_t partsAbove = 0;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        partsAbove += parts[k - 1];
        const int64_t share = total / allParts * partsAbove + total % allParts * partsAbove / allParts;
        const auto y = static_cast<int32_t>(std::lower_bound(above.begin() + 1, above.end(), share) - above.begin());
        if (y >= rows) {
            break;
        }
        if (y > starts.back()) {
            starts.push_back(y);
        }
    }
    return starts;
}

std::vector<int32_t> BandStartsFor(const RowWork& quads, int threads) {
    const std::vector<int64_t> above = WorkAbove(quads);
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

std::vector<RowBand> BandsFrom(const std::vector<int32_t>& starts) {
    std::vector<RowBand> bands;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        bands.push_back(RowBand{starts[k], k + 1 < starts.size() ? starts[k + 1] : numbers::kPictureHeight});
    }
    return bands;
}

std::vector<RowBand> WalkBands(const RowWork& work, int threads) {
    // Four rounds of a band a thread: the first takes half the work, the
    // second a quarter, the last two an eighth each.
    std::vector<int64_t> parts;
    for (const int64_t part : {4, 2, 1, 1}) {
        parts.insert(parts.end(), static_cast<std::size_t>(std::max(1, threads)), part);
    }
    std::vector<RowBand> bands = BandsFrom(BandStartsByParts(work, parts));
    // The most work first: a row of a pole can hold more than its band's
    // part, and is not left to the end.
    const std::vector<int64_t> above = WorkAbove(work);
    const auto workOf = [&above](RowBand band) {
        return above[static_cast<std::size_t>(band.end)] - above[static_cast<std::size_t>(band.first)];
    };
    std::stable_sort(bands.begin(), bands.end(),
                     [&workOf](RowBand a, RowBand b) { return workOf(a) > workOf(b); });
    return bands;
}

}  // namespace velmora
