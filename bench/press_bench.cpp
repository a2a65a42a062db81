// velmora-bench: whole presses, texts to finished picture, on the image
// surface; and, for comparison, the smooth modes on a surface that paints
// each pixel with its own QPainter::fillRect(x, y, 1, 1) instead of writing
// it into the image memory. Beside them, the floors: the clear of the
// picture, pow over a Phong press's own arguments, the rest of its per-paint
// arithmetic and its walk, measured in the same run; the summary at the end
// sets each press against its floor.
#include <benchmark/benchmark.h>

#include <QPainter>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/FloorSummary.h"
#include "bench/PhongWork.h"
#include "views/ViewPicture.h"
#include "geometry/Numbers.h"
#include "press/Press.h"
#include "modes/Probe.h"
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

// The floor rows of one case of a Phong press: pow, the arithmetic
// without it and the walk, over every paint and over each position's last.
void RegisterPhongFloors(const Case& c, const velmora::PhongWork& work) {
    const std::string suffix = std::string("/") + c.name;
    const auto add = [](const std::string& name, auto body) {
        benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    const auto pow = [&work](const std::vector<double>& bases) {
        return [&work, &bases](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(velmora::PowOver(bases, work.terms.h));
            }
            state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bases.size()));
        };
    };
    const auto arithmetic = [&work](const std::vector<double>& x, const std::vector<double>& y,
                                    const std::vector<double>& z, const std::vector<double>& powers) {
        return [&work, &x, &y, &z, &powers](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(velmora::LightWithoutPow(work, x, y, z, powers));
            }
            state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
        };
    };
    add("BM_Floor/pow" + suffix, pow(work.bases));
    add("BM_Floor/arithmetic" + suffix, arithmetic(work.x, work.y, work.z, work.powers));
    add("BM_Floor/walk" + suffix, [&c](benchmark::State& state) {
        int64_t paints = 0;
        for (auto _ : state) {
            paints = velmora::WalkOnly(c.texts);
        }
        state.SetItemsProcessed(state.iterations() * paints);
    });
    add("BM_Floor/pow_last" + suffix, pow(work.lastBases));
    add("BM_Floor/arithmetic_last" + suffix, arithmetic(work.lastX, work.lastY, work.lastZ, work.lastPowers));
}

// What each press is set against in the summary. Wireframe, flat and
// Gouraud: the clear. Phong: the clear, pow and the arithmetic of every
// paint; and the clear, the walk, pow and the arithmetic of each position's
// last paint only.
std::vector<velmora::Floor> FloorsOf(Mode mode, const Case& c) {
    const std::string clear = "BM_Floor/clear";
    if (mode != Mode::Phong) {
        return {{"clear", clear, {}}};
    }
    const std::string suffix = std::string("/") + c.name;
    return {{"per paint", clear, {"BM_Floor/pow" + suffix, "BM_Floor/arithmetic" + suffix}},
            {"per position", clear,
             {"BM_Floor/walk" + suffix, "BM_Floor/pow_last" + suffix, "BM_Floor/arithmetic_last" + suffix}}};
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
    const Case cases[] = {MakeCase("default", {}), MakeCase("large_radius", {{"r", "100000"}}),
                          MakeCase("dense_mesh", {{"m", dense}, {"n", dense}})};
    std::vector<velmora::PressRow> summary;
    for (const Case& c : cases) {
        for (Mode mode : velmora::kModes) {
            for (std::size_t k = 0; k < counts.size(); ++k) {
                const std::string name = "BM_Press/" + std::string(velmora::ModeName(mode)) + "/" + c.name +
                                         "/threads:" + std::to_string(counts[k]);
                summary.push_back(velmora::PressRow{name, counts[k], FloorsOf(mode, c)});
                velmora::ImageSurface* image = images[k].get();
                benchmark::RegisterBenchmark(name.c_str(), [mode, &c, image](benchmark::State& state) {
                    PressBenchmark(state, mode, c.texts, *image);
                })->Unit(benchmark::kMillisecond)->UseRealTime();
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
    std::vector<std::unique_ptr<velmora::PhongWork>> works;
    for (const Case& c : cases) {
        works.push_back(std::make_unique<velmora::PhongWork>(velmora::CollectPhongWork(c.texts)));
        RegisterPhongFloors(c, *works.back());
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
    velmora::MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    velmora::PrintFloorSummary(reporter, summary);
    benchmark::Shutdown();
    return 0;
}
