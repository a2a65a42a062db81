// velmora-gl-bench: the presses of velmora-bench drawn again through OpenGL
// on Mesa's CPU renderer, llvmpipe, the way a student without a graphics card
// would write them: the same mesh, light, material, exponent and 624 x 544
// picture, uploaded once; a frame is the clear, the draw and the read-back of
// the whole picture into memory. Rows run on one rasteriser thread and on as
// many as --threads= (the machine's by default). The summary sets each row
// beside the matching BM_Press median of a velmora-bench JSON file
// (--velmora=FILE.json).
#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bench/BenchArguments.h"
#include "bench/FloorSummary.h"
#include "bench/GlContext.h"
#include "bench/GlPicture.h"
#include "bench/GlShading.h"
#include "bench/GlSphere.h"
#include "bench/PressMedians.h"
#include "geometry/Numbers.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"

namespace {

using velmora::Mode;

// The exit code of a run that measured nothing because OpenGL on llvmpipe
// is not to be had here (the code test harnesses read as "skipped").
constexpr int kSkipped = 77;

// A shaded picture's painted pixels may be this far, as a fraction, from the
// press's: the two draw by different pixel rules, not different spheres.
constexpr double kPaintedTolerance = 0.05;

// One sphere as both sides draw it.
struct Case {
    std::string name;
    velmora::TextTable texts;
    velmora::GlMeshData mesh;
    velmora::GlLighting lighting{};
    int64_t pressPainted[velmora::kModeCount] = {};  // pixels each mode's press paints
};

int64_t PaintedBy(const velmora::PictureView& picture) {
    int64_t painted = 0;
    const velmora::Rgb32 background = velmora::ToPixel(velmora::kBackground);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            painted += picture.Row(y)[x] != background;
        }
    }
    return painted;
}

Case MakeCase(std::string name, velmora::TextTable texts) {
    Case c{std::move(name), std::move(texts), {}};
    velmora::PanelValues values;
    velmora::ReadAllParameters(c.texts, values);
    c.mesh = velmora::BuildMeshData(velmora::SphereMesh(velmora::SphereOf(values)));
    c.lighting = velmora::LightingOf(c.texts);
    velmora::ImageSurface surface;
    for (Mode mode : velmora::kModes) {
        velmora::Press(mode, c.texts, values, surface);
        c.pressPainted[static_cast<std::size_t>(mode)] = PaintedBy(surface.View());
    }
    return c;
}

// Everything one context holds. The context comes first, so that it ends
// after what lives in it.
struct Scene {
    Scene(int threads, const std::vector<Case>& cases) : context(threads) {
        for (const Case& c : cases) {
            spheres.push_back(std::make_unique<velmora::GlSphere>(c.mesh));
        }
    }
    velmora::GlContext context;
    velmora::GlPicture picture;
    velmora::GlPrograms programs;
    std::vector<std::unique_ptr<velmora::GlSphere>> spheres;
};

// One scene at a time, remade (context, shaders and upload, all outside the
// timed loop) when a row asks for another number of rasteriser threads.
class SceneKeeper {
public:
    explicit SceneKeeper(const std::vector<Case>& cases) : cases_(cases) {}
    Scene& For(int threads) {
        if (!scene_ || scene_->context.Threads() != threads) {
            scene_.reset();
            scene_ = std::make_unique<Scene>(threads, cases_);
        }
        return *scene_;
    }

private:
    const std::vector<Case>& cases_;
    std::unique_ptr<Scene> scene_;
};

struct Row {
    Mode mode;
    std::size_t caseIndex;
    int threads;
};

std::string RowName(const Row& row, const std::vector<Case>& cases) {
    return "BM_Gl/" + std::string(velmora::ModeName(row.mode)) + "/" + cases[row.caseIndex].name +
           "/threads:" + std::to_string(row.threads);
}

void SavePicture(const velmora::GlPicture& picture, const std::string& path) {
    const QImage image(picture.Pixels().data(), velmora::numbers::kPictureWidth, velmora::numbers::kPictureHeight,
                       QImage::Format_RGBA8888);
    if (!image.save(QString::fromStdString(path))) {
        std::fprintf(stderr, "velmora-gl-bench: could not write %s\n", path.c_str());
    }
}

void FrameBenchmark(benchmark::State& state, SceneKeeper& keeper, const std::vector<Case>& cases, Row row,
                    const std::string& pictures) {
    Scene* made = nullptr;
    try {
        made = &keeper.For(row.threads);
    } catch (const velmora::GlUnavailable& error) {
        state.SkipWithError(error.what());
        return;
    }
    Scene& scene = *made;
    const int running = velmora::RunningRasteriserThreads();
    if (running != row.threads) {
        state.SkipWithError(("llvmpipe runs " + std::to_string(running) + " rasteriser threads, not " +
                             std::to_string(row.threads))
                                .c_str());
        return;
    }
    const Case& c = cases[row.caseIndex];
    const velmora::GlSphere& sphere = *scene.spheres[row.caseIndex];
    scene.programs.Use(row.mode, c.lighting);
    const auto frame = [&] {
        scene.picture.Clear(velmora::kBackground);
        if (row.mode == Mode::Wireframe) {
            sphere.DrawOutlines();
        } else {
            sphere.DrawTriangles();
        }
        scene.picture.ReadBack();
    };
    // The first frame also has llvmpipe compile the shaders for this state.
    frame();
    const int64_t painted = scene.picture.Painted(velmora::kBackground);
    const int64_t pressPainted = c.pressPainted[static_cast<std::size_t>(row.mode)];
    state.counters["painted"] = static_cast<double>(painted);
    state.counters["press_painted"] = static_cast<double>(pressPainted);
    if (!pictures.empty() && row.threads == 1) {
        SavePicture(scene.picture, pictures + "/" + std::string(velmora::ModeName(row.mode)) + "_" + c.name + ".png");
    }
    const double apart = std::abs(static_cast<double>(painted - pressPainted)) / static_cast<double>(pressPainted);
    if (row.mode != Mode::Wireframe && !(apart <= kPaintedTolerance)) {
        state.SkipWithError(("OpenGL painted " + std::to_string(painted) + " pixels, the press " +
                             std::to_string(pressPainted) + ": not the same sphere")
                                .c_str());
        return;
    }
    for (auto _ : state) {
        frame();
        benchmark::ClobberMemory();
    }
}

// Each OpenGL row's median beside the press's of the same mode, mesh and
// threads, and how many times longer OpenGL takes.
void PrintComparison(const velmora::MedianKeeper& gl, const std::vector<std::string>& names,
                     const velmora::Medians* presses, const std::string& pressFile) {
    if (presses == nullptr) {
        std::printf("\nTo set these rows beside the presses: velmora-bench "
                    "--benchmark_filter='BM_Press/.*/(default|dense_mesh)/' --benchmark_out=press.json "
                    "--benchmark_out_format=json, then velmora-gl-bench --velmora=press.json\n");
        return;
    }
    std::printf("\nOpenGL on llvmpipe beside the presses of %s (medians)\n", pressFile.c_str());
    std::printf("%-40s %12s %12s %10s\n", "row", "llvmpipe ms", "press ms", "llvmpipe/press");
    for (const std::string& name : names) {
        const double time = gl.MedianMs(name);
        const std::string press = "BM_Press" + name.substr(name.find('/'));
        const auto found = presses->find(press);
        if (time < 0 || found == presses->end()) {
            std::printf("%-40s %12s\n", name.c_str(), time < 0 ? "not run" : "no press row");
            continue;
        }
        std::printf("%-40s %12.3f %12.3f %9.2fx\n", name.c_str(), time, found->second, time / found->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int threads = velmora::ThreadsFrom(velmora::TakeArgument(argc, argv, "--threads="));
    const std::optional<std::string> pressFile = velmora::TakeArgument(argc, argv, "--velmora=");
    const std::string pictures = velmora::TakeArgument(argc, argv, "--pictures=").value_or("");
    if (threads == 0) {
        std::fprintf(stderr, "velmora-gl-bench: --threads= takes a whole number from 1 to 64\n");
        return 2;
    }
    velmora::Medians presses;
    if (pressFile) {
        auto read = velmora::ReadMedians(*pressFile);
        if (const std::string* why = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "velmora-gl-bench: %s\n", why->c_str());
            return 2;
        }
        presses = std::get<velmora::Medians>(std::move(read));
    }

    velmora::ForceCpuRenderer();
    try {
        const velmora::GlContext first(1);
        const std::string renderer = first.Renderer();
        if (renderer.find("llvmpipe") == std::string::npos) {
            std::fprintf(stderr,
                         "velmora-gl-bench: the OpenGL renderer is \"%s\", not llvmpipe; nothing was measured\n",
                         renderer.c_str());
            return kSkipped;
        }
        benchmark::AddCustomContext("gl_renderer", renderer);
        benchmark::AddCustomContext("gl_version", first.Version());
    } catch (const velmora::GlUnavailable& error) {
        std::fprintf(stderr, "velmora-gl-bench: OpenGL on the CPU is not available here: %s; nothing was measured\n",
                     error.what());
        return kSkipped;
    }
    benchmark::AddCustomContext("llvmpipe_threads", "LP_NUM_THREADS=1 and =" + std::to_string(threads) +
                                                        ", each in a context of its own, checked in every row");

    const std::string dense = std::to_string(velmora::numbers::kMaxCount);
    velmora::TextTable denseTexts;
    denseTexts.Set("m", dense);
    denseTexts.Set("n", dense);
    const std::vector<Case> cases = [&] {
        std::vector<Case> made;
        made.push_back(MakeCase("default", velmora::TextTable()));
        made.push_back(MakeCase("dense_mesh", denseTexts));
        return made;
    }();

    std::vector<int> counts = {1};
    if (threads > 1) {
        counts.push_back(threads);
    }
    // Every row of one thread count before the next: the context is made
    // once per count.
    SceneKeeper keeper(cases);
    std::vector<std::string> names;
    for (int count : counts) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            for (Mode mode : velmora::kModes) {
                const Row row{mode, k, count};
                names.push_back(RowName(row, cases));
                benchmark::RegisterBenchmark(names.back().c_str(),
                                             [row, &keeper, &cases, &pictures](benchmark::State& state) {
                                                 FrameBenchmark(state, keeper, cases, row, pictures);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    velmora::MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter, names, pressFile ? &presses : nullptr, pressFile.value_or(""));
    benchmark::Shutdown();
    return 0;
}
