// velmora-bench: whole presses, texts to finished picture, on the image
// surface; and, for comparison, the smooth modes on a surface that paints
// each pixel with its own QPainter::fillRect(x, y, 1, 1) instead of writing
// it into the image memory.
#include <benchmark/benchmark.h>

#include <QPainter>

#include <string>

#include "geometry/Numbers.h"
#include "render/Press.h"
#include "render/Probe.h"
#include "surface/ImageSurface.h"

namespace {

using velmora::Mode;

// Counts the drawing calls a press makes, to report items per second.
class CountingSurface final : public velmora::Surface {
public:
    void Clear(velmora::Color) override {}
    void Outline(const velmora::Quad&, velmora::Color) override { ++count; }
    void Fill(const velmora::Quad&, velmora::Color) override { ++count; }
    void FillPixel(int32_t, int32_t, velmora::Color) override { ++count; }
    int64_t count = 0;
};

// Plots every pixel with a 1 x 1 fillRect on one painter kept open. Only
// the smooth modes are timed on it: they draw no polygons.
class PainterSurface final : public velmora::Surface {
public:
    PainterSurface()
        : image_(velmora::numbers::kPictureWidth, velmora::numbers::kPictureHeight, QImage::Format_RGB32),
          painter_(&image_) {}
    void Clear(velmora::Color c) override { painter_.fillRect(image_.rect(), QColor(c.red(), c.green(), c.blue())); }
    void Outline(const velmora::Quad&, velmora::Color) override {}
    void Fill(const velmora::Quad&, velmora::Color) override {}
    void FillPixel(int32_t x, int32_t y, velmora::Color c) override {
        painter_.fillRect(x, y, 1, 1, QColor(c.red(), c.green(), c.blue()));
    }

private:
    QImage image_;
    QPainter painter_;
};

struct Case {
    const char* name;
    velmora::TextTable texts;
};

Case MakeCase(const char* name, std::initializer_list<std::pair<const char*, std::string>> settings) {
    Case c{name, {}};
    for (const auto& [box, text] : settings) {
        c.texts.Set(box, text);
    }
    return c;
}

template <typename SurfaceType>
void PressBenchmark(benchmark::State& state, Mode mode, const velmora::TextTable& texts) {
    CountingSurface counter;
    velmora::PanelValues values;
    velmora::Press(mode, texts, values, counter);
    SurfaceType surface;
    for (auto _ : state) {
        velmora::Press(mode, texts, values, surface);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * counter.count);
}

// The same press with a probe at one picture position, as velmora-render
// --probe and the window's inspector run it.
void ProbePressBenchmark(benchmark::State& state, Mode mode, velmora::ProbeRequest at) {
    velmora::ImageSurface surface;
    velmora::PanelValues values;
    const velmora::TextTable texts;
    for (auto _ : state) {
        velmora::Probe probe(at);
        velmora::Press(mode, texts, values, surface, &probe);
        benchmark::DoNotOptimize(probe.Result().paints);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dense = std::to_string(velmora::numbers::kMaxCount);
    const Case cases[] = {MakeCase("default", {}), MakeCase("large_radius", {{"r", "100000"}}),
                          MakeCase("dense_mesh", {{"m", dense}, {"n", dense}})};
    for (const Case& c : cases) {
        for (Mode mode : velmora::kModes) {
            const std::string name = "BM_Press/" + std::string(velmora::ModeName(mode)) + "/" + c.name;
            benchmark::RegisterBenchmark(name.c_str(), [mode, &c](benchmark::State& state) {
                PressBenchmark<velmora::ImageSurface>(state, mode, c.texts);
            })->Unit(benchmark::kMillisecond);
        }
    }
    for (Mode mode : {Mode::Gouraud, Mode::Phong}) {
        const std::string name = "BM_PainterPress/" + std::string(velmora::ModeName(mode)) + "/default";
        benchmark::RegisterBenchmark(name.c_str(), [mode, &cases](benchmark::State& state) {
            PressBenchmark<PainterSurface>(state, mode, cases[0].texts);
        })->Unit(benchmark::kMillisecond);
    }
    // The highlight, inside quad (5, 4); the pole, where every quad of ring 0
    // meets and the most polygons are asked about.
    const std::pair<const char*, velmora::ProbeRequest> probes[] = {{"highlight", {361, 259}}, {"pole", {300, 400}}};
    for (Mode mode : velmora::kModes) {
        for (const auto& [where, at] : probes) {
            const std::string name = "BM_ProbePress/" + std::string(velmora::ModeName(mode)) + "/default/" + where;
            benchmark::RegisterBenchmark(name.c_str(), [mode, at = at](benchmark::State& state) {
                ProbePressBenchmark(state, mode, at);
            })->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
