// velmora-bench: whole presses, texts to finished picture, on the image
// surface; and, for comparison, the smooth modes on a surface that paints
// each pixel with its own QPainter::fillRect(x, y, 1, 1) instead of writing
// it into the image memory. Beside them, the floors: the clear of the
// picture, and for each press the cheapest exact way to its picture from its
// own numbers (PressFloors.h), measured in the same run; the summary at the
// end, on standard error, sets each press against its floor.
#include <benchmark/benchmark.h>

#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/FloorSummary.h"
#include "bench/PressFloors.h"
#include "views/ViewPicture.h"
#include "geometry/Numbers.h"
#include "press/Press.h"
#include "modes/Probe.h"
#include "surface/ImageSurface.h"
#include "surface/Picture.h"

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
void PressBenchmark(benchmark::State& state, Mode mode, const velmora::TextTable& texts, SurfaceType& surface,
                    velmora::LightingModel model = {}) {
    CountingSurface counter;
    velmora::PanelValues values;
    velmora::Press(mode, texts, values, counter, nullptr, model);
    for (auto _ : state) {
        velmora::Press(mode, texts, values, surface, nullptr, model);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * counter.count);
}

// The same press after the thread has slept a millisecond, as a press
// typed in a box follows the last one shown: each press's own time, its
// thread woken again and its processor's caches cold.
void PressAfterPauseBenchmark(benchmark::State& state, Mode mode, const velmora::TextTable& texts,
                              velmora::ImageSurface& surface) {
    velmora::PanelValues values;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto start = std::chrono::steady_clock::now();
        velmora::Press(mode, texts, values, surface, nullptr);
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// The same press with a probe at one picture position, as velmora-render
// --probe and the window's inspector run it.
void ProbePressBenchmark(benchmark::State& state, Mode mode, velmora::ProbeRequest at,
                         velmora::ImageSurface& surface) {
    velmora::PanelValues values;
    const velmora::TextTable texts;
    for (auto _ : state) {
        velmora::Probe probe(at);
        velmora::Press(mode, texts, values, surface, &probe);
        benchmark::DoNotOptimize(probe.Result().paints);
        benchmark::ClobberMemory();
    }
}

// The modes a view presses.
std::vector<Mode> PressesOf(const velmora::ViewSettings& view) {
    if (view.kind == velmora::ViewKind::FourModes) {
        return {velmora::kModes.begin(), velmora::kModes.end()};
    }
    return {view.first, view.second};
}

// A view as the window makes it, on a surface and a scratch kept from view
// to view.
void ViewBenchmark(benchmark::State& state, const velmora::ViewSettings& view, const velmora::TextTable& texts,
                   velmora::ImageSurface& surface, velmora::ViewScratch& scratch) {
    for (auto _ : state) {
        const velmora::ViewPicture shown = velmora::MakeView(view, Mode::Phong, texts, {}, surface, scratch);
        benchmark::DoNotOptimize(shown.picture.Row(0));
    }
}

// The same presses one after another on one surface: what the view costs
// beyond them is what it adds.
void PressesBenchmark(benchmark::State& state, const velmora::ViewSettings& view, const velmora::TextTable& texts,
                      velmora::ImageSurface& surface) {
    velmora::PanelValues values;
    const std::vector<Mode> modes = PressesOf(view);
    for (auto _ : state) {
        for (Mode mode : modes) {
            velmora::Press(mode, texts, values, surface);
        }
        benchmark::ClobberMemory();
    }
}

// A floor's work, collected when its row first runs (a run that selects no
// floor row collects none), and checked once against the press's picture.
class LazyFloor {
public:
    LazyFloor(Mode mode, const velmora::TextTable& texts) : mode_(mode), texts_(texts) {}

    const velmora::FloorWork& Work() {
        if (!work_) {
            work_ = velmora::CollectFloorWork(mode_, texts_);
            velmora::Picture floor(velmora::numbers::kPictureWidth, velmora::numbers::kPictureHeight,
                                   velmora::ToPixel(velmora::kBackground));
            velmora::MakeFloorPicture(*work_, floor.View());
            velmora::ImageSurface surface(1);
            velmora::PanelValues values;
            velmora::Press(mode_, texts_, values, surface);
            const velmora::PictureView press = surface.View();
            exact_ = true;
            for (int32_t y = 0; y < press.height; ++y) {
                exact_ = exact_ && std::equal(press.Row(y), press.Row(y) + press.width, floor.Row(y));
            }
        }
        return *work_;
    }
    bool Exact() const { return exact_; }

private:
    Mode mode_;
    const velmora::TextTable& texts_;
    std::optional<velmora::FloorWork> work_;
    bool exact_ = false;
};

void FloorBenchmark(benchmark::State& state, LazyFloor& floor) {
    const velmora::FloorWork& work = floor.Work();
    if (!floor.Exact()) {
        state.SkipWithError("the floor's picture is not the press's");
        return;
    }
    velmora::Picture picture(velmora::numbers::kPictureWidth, velmora::numbers::kPictureHeight,
                             velmora::ToPixel(velmora::kBackground));
    for (auto _ : state) {
        benchmark::DoNotOptimize(velmora::MakeFloorPicture(work, picture.View()));
        benchmark::ClobberMemory();
    }
}

std::string FloorName(Mode mode, const Case& c) {
    return "BM_Floor/" + std::string(velmora::ModeName(mode)) + "/" + c.name;
}

// What each press is set against: the clear, done once whatever the
// threads, and its own floor, shared among them.
std::vector<velmora::Floor> FloorsOf(Mode mode, const Case& c) {
    return {{"own numbers", "BM_Floor/clear", {FloorName(mode, c)}}};
}

}  // namespace

int main(int argc, char** argv) {
    // --threads=N: how many threads the image surface draws with.
    const int threads = velmora::ThreadsFrom(velmora::TakeArgument(argc, argv, "--threads="));
    if (threads == 0) {
        std::fprintf(stderr, "velmora-bench: --threads= takes a whole number from 1 to 64\n");
        return 2;
    }
    benchmark::AddCustomContext("threads", std::to_string(threads));
    // Every press on one thread and on `threads`, in the same run. One
    // surface per thread count for every press, as the window keeps one:
    // its threads start once.
    std::vector<int> counts = {1};
    if (threads > 1) {
        counts.push_back(threads);
    }
    std::vector<std::unique_ptr<velmora::ImageSurface>> images;
    for (int count : counts) {
        images.push_back(std::make_unique<velmora::ImageSurface>(count));
    }
    const std::string dense = std::to_string(velmora::numbers::kMaxCount);
    // A fractional exponent: no bounds, so every lit position calls the power.
    const Case cases[] = {MakeCase("default", {}), MakeCase("large_radius", {{"r", "100000"}}),
                          MakeCase("dense_mesh", {{"m", dense}, {"n", dense}}),
                          MakeCase("fractional_exponent", {{"h", "2,5"}})};
    std::vector<velmora::PressRow> summary;
    for (const Case& c : cases) {
        for (Mode mode : velmora::kModes) {
            for (std::size_t k = 0; k < counts.size(); ++k) {
                const std::string name = "BM_Press/" + std::string(velmora::ModeName(mode)) + "/" + c.name +
                                         "/threads:" + std::to_string(counts[k]);
                summary.push_back(velmora::PressRow{name, counts[k], FloorsOf(mode, c)});
                velmora::ImageSurface* image = images[k].get();
                // The processor time of every thread, so that the summary
                // knows how many the press really had.
                benchmark::RegisterBenchmark(name.c_str(), [mode, &c, image](benchmark::State& state) {
                    PressBenchmark(state, mode, c.texts, *image);
                })->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
            }
        }
    }
    for (Mode mode : velmora::kModes) {
        const std::string name = "BM_PressAfterPause/" + std::string(velmora::ModeName(mode)) + "/default/threads:1";
        velmora::ImageSurface* image = images[0].get();
        benchmark::RegisterBenchmark(name.c_str(), [mode, &cases, image](benchmark::State& state) {
            PressAfterPauseBenchmark(state, mode, cases[0].texts, *image);
        })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
    }
    // The shaded modes under each model, side by side: the default model's
    // rows are the BM_Press rows again, to compare with in the same run.
    for (Mode mode : {Mode::Flat, Mode::Gouraud, Mode::Phong}) {
        for (const velmora::ReflectionChoice& reflection : velmora::kReflectionTable) {
            for (const velmora::SpecularChoice& specular : velmora::kSpecularTable) {
                const velmora::LightingModel model{reflection.model, specular.side};
                for (std::size_t k = 0; k < counts.size(); ++k) {
                    const std::string name = "BM_ModelPress/" + std::string(velmora::ModeName(mode)) + "/" +
                                             std::string(reflection.name) + "/" + std::string(specular.name) +
                                             "/default/threads:" + std::to_string(counts[k]);
                    velmora::ImageSurface* image = images[k].get();
                    benchmark::RegisterBenchmark(name.c_str(), [mode, &cases, image, model](benchmark::State& state) {
                        PressBenchmark(state, mode, cases[0].texts, *image, model);
                    })->Unit(benchmark::kMillisecond)->UseRealTime();
                }
            }
        }
    }
    // The floors, on one thread.
    velmora::ImageSurface* single = images.front().get();
    benchmark::RegisterBenchmark("BM_Floor/clear", [single](benchmark::State& state) {
        for (auto _ : state) {
            single->Clear(velmora::kBackground);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<std::unique_ptr<LazyFloor>> floors;
    for (const Case& c : cases) {
        for (Mode mode : velmora::kModes) {
            floors.push_back(std::make_unique<LazyFloor>(mode, c.texts));
            LazyFloor* floor = floors.back().get();
            benchmark::RegisterBenchmark(FloorName(mode, c).c_str(), [floor](benchmark::State& state) {
                FloorBenchmark(state, *floor);
            })->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    for (Mode mode : {Mode::Gouraud, Mode::Phong}) {
        const std::string name = "BM_PainterPress/" + std::string(velmora::ModeName(mode)) + "/default";
        benchmark::RegisterBenchmark(name.c_str(), [mode, &cases](benchmark::State& state) {
            PainterSurface painter;
            PressBenchmark(state, mode, cases[0].texts, painter);
        })->Unit(benchmark::kMillisecond);
    }
    // The grid and the difference (gouraud against phong), each beside its
    // presses, on one thread and on `threads`.
    velmora::ViewSettings grid;
    grid.kind = velmora::ViewKind::FourModes;
    velmora::ViewSettings diff;
    diff.kind = velmora::ViewKind::Difference;
    std::vector<std::unique_ptr<velmora::ViewScratch>> scratches;
    for (int count : counts) {
        scratches.push_back(std::make_unique<velmora::ViewScratch>(count));
    }
    for (const Case* c : {&cases[0], &cases[1]}) {
        for (const auto& [word, view] : {std::pair{"grid", grid}, std::pair{"diff", diff}}) {
            for (std::size_t k = 0; k < counts.size(); ++k) {
                const std::string suffix =
                    std::string(word) + "/" + c->name + "/threads:" + std::to_string(counts[k]);
                velmora::ImageSurface* image = images[k].get();
                velmora::ViewScratch* scratch = scratches[k].get();
                benchmark::RegisterBenchmark(("BM_View/" + suffix).c_str(),
                                             [view = view, c, image, scratch](benchmark::State& state) {
                                                 ViewBenchmark(state, view, c->texts, *image, *scratch);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(("BM_ItsPresses/" + suffix).c_str(),
                                             [view = view, c, image](benchmark::State& state) {
                                                 PressesBenchmark(state, view, c->texts, *image);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    // The highlight, inside quad (5, 4); the pole, where every quad of ring 0
    // meets and the most polygons are asked about.
    const std::pair<const char*, velmora::ProbeRequest> probes[] = {{"highlight", {361, 259}}, {"pole", {300, 400}}};
    for (Mode mode : velmora::kModes) {
        for (const auto& [where, at] : probes) {
            const std::string name = "BM_ProbePress/" + std::string(velmora::ModeName(mode)) + "/default/" + where;
            // On the machine's threads, as velmora-render and the window draw.
            velmora::ImageSurface* image = images.back().get();
            benchmark::RegisterBenchmark(name.c_str(), [mode, at = at, image](benchmark::State& state) {
                ProbePressBenchmark(state, mode, at, *image);
            })->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    velmora::MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    velmora::PrintFloorSummary(stderr, reporter, summary);
    benchmark::Shutdown();
    return 0;
}
