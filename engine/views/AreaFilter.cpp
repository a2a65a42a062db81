#include "views/AreaFilter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "views/PixelRows.h"

namespace velmora {

namespace {

// The picture pixels one screen pixel covers along a row (or a column),
// and how much of each: in units of 1/shown of a picture pixel, so the
// weights of one screen pixel add up to the part's length.
struct Span {
    int32_t first = 0;
    int32_t count = 0;
    std::size_t weights = 0;  // where its weights start
};

struct Spans {
    std::vector<Span> spans;
    std::vector<uint32_t> weights;
};

// Screen pixel i covers [i·length, (i+1)·length) and picture pixel j
// covers [j·shown, (j+1)·shown), both in units of 1/shown picture pixel.
Spans SpansOf(int32_t length, int32_t shown) {
    Spans out;
    out.spans.reserve(static_cast<std::size_t>(shown));
    for (int32_t i = 0; i < shown; ++i) {
        const int64_t begin = int64_t{i} * length;
        const int64_t end = begin + length;
        Span span;
        span.first = static_cast<int32_t>(begin / shown);
        span.count = static_cast<int32_t>((end - 1) / shown) - span.first + 1;
        span.weights = out.weights.size();
        for (int32_t j = span.first; j < span.first + span.count; ++j) {
            const int64_t from = std::max(int64_t{j} * shown, begin);
            const int64_t to = std::min(int64_t{j + 1} * shown, end);
            out.weights.push_back(static_cast<uint32_t>(to - from));
        }
        out.spans.push_back(span);
    }
    return out;
}

// Adds row `row` (from the part's left edge), its weight `weight`, to the
// sums of each screen pixel of the row, three channels each.
void AddRow(const Rgb32* row, uint64_t weight, const Spans& across, std::vector<uint64_t>& sums) {
    for (std::size_t i = 0; i < across.spans.size(); ++i) {
        const Span& span = across.spans[i];
        uint64_t red = 0;
        uint64_t green = 0;
        uint64_t blue = 0;
        for (int32_t k = 0; k < span.count; ++k) {
            const Rgb32 pixel = row[span.first + k];
            const uint64_t w = across.weights[span.weights + static_cast<std::size_t>(k)];
            red += w * static_cast<uint64_t>(RedOf(pixel));
            green += w * static_cast<uint64_t>(GreenOf(pixel));
            blue += w * static_cast<uint64_t>(BlueOf(pixel));
        }
        sums[3 * i] += weight * red;
        sums[3 * i + 1] += weight * green;
        sums[3 * i + 2] += weight * blue;
    }
}

}  // namespace

Picture FilterArea(ConstPixelRows picture, const PictureFit& fit) {
    const PixelArea& part = fit.part;
    if (fit.shown.width <= 0 || fit.shown.height <= 0 || part.width <= 0 || part.height <= 0) {
        return Picture();
    }
    Picture out(fit.shown.width, fit.shown.height, 0);
    const Spans across = SpansOf(part.width, fit.shown.width);
    const Spans down = SpansOf(part.height, fit.shown.height);
    const uint64_t total = uint64_t(part.width) * uint64_t(part.height);
    std::vector<uint64_t> sums(3 * static_cast<std::size_t>(fit.shown.width));
    for (int32_t y = 0; y < fit.shown.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        const Span& span = down.spans[static_cast<std::size_t>(y)];
        for (int32_t k = 0; k < span.count; ++k) {
            const uint32_t* row = picture.Row(part.y + span.first + k) + part.x;
            AddRow(row, down.weights[span.weights + static_cast<std::size_t>(k)], across, sums);
        }
        Rgb32* target = out.Row(y);
        for (int32_t x = 0; x < fit.shown.width; ++x) {
            const auto channel = [&](int c) {
                return static_cast<int>((sums[3 * static_cast<std::size_t>(x) + c] + total / 2) / total);
            };
            target[x] = WordOf(channel(0), channel(1), channel(2));
        }
    }
    return out;
}

}  // namespace velmora
