/*
 * Splits the cost of Phong shading into parts a benchmark can time apart. CollectPhongWork walks
 * the Phong rows once, recording every interpolated vector in walk order with its specular power
 * and, when the power needs pow, its clamped base. It then records the same for only the last
 * vector painted at each position. LightWithoutPow redoes the per-paint lighting from the stored
 * powers, PowOver times pow alone and WalkOnly times the walk alone. DoNotOptimize and
 * ClobberMemory keep the optimizer from discarding the work.
 */
#include "bench/PhongWork.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "geometry/Numbers.h"
#include "modes/Modes.h"
#include "modes/PhongWalk.h"

namespace velmora {

namespace {

// The Phong intensity rule, fixed at compile time.
constexpr ShadingVariant kRule = RuleOf(Mode::Phong);

struct PressInputs {
    SphereSize size;
    ShadingParameters shading;
};

PressInputs InputsOf(const BoxTexts& texts) {
    PanelValues values;
    const Bod light = ReadAllParameters(texts, values);
    return PressInputs{SphereOf(values), ShadingOf(values, light)};
}

// callsPow is false only when the clamped base is +0 and h > 0; a base of -0.0, or h equal to 0,
// still counts as a call.
double PowerOf(const PhongWork& work, double x, double y, double z, bool& callsPow) {
    const Reflection rf = Reflect(Unit(Bod{x, y, z}), work.lv.light, work.lv.view);
    const double base = ZeroClamp(rf.base);
    // SpecularPower answers +0 without the call.
    callsPow = !(base == 0 && !std::signbit(base) && work.terms.h > 0);
    // The power is returned whether or not pow was called.
    return SpecularPower(base, work.terms.h);
}

// The base is appended only when pow is called, so bases can be shorter than powers.
void AddPaint(PhongWork& work, double x, double y, double z, std::vector<double>& xs, std::vector<double>& ys,
              std::vector<double>& zs, std::vector<double>& powers, std::vector<double>& bases) {
    xs.push_back(x);
    ys.push_back(y);
    zs.push_back(z);
    bool callsPow = false;
    powers.push_back(PowerOf(work, x, y, z, callsPow));
    if (callsPow) {
        // The reflection is computed again here, giving the same base that PowerOf tested.
        bases.push_back(ZeroClamp(Reflect(Unit(Bod{x, y, z}), work.lv.light, work.lv.view).base));
    }
}

}  // namespace

PhongWork CollectPhongWork(const BoxTexts& texts) {
    const PressInputs in = InputsOf(texts);
    PhongWork work;
    work.terms = TermsOf(in.shading);
    work.lv = Directions(in.shading);
    const SphereMesh mesh(in.size);
    // One slot for every picture position.
    constexpr auto kPositions = static_cast<std::size_t>(numbers::kPictureWidth) * numbers::kPictureHeight;
    // A later paint overwrites an earlier one, so after the walk each slot holds the last vector
    // painted there.
    std::vector<std::array<double, 3>> last(kPositions);
    std::vector<bool> painted(kPositions, false);
    WalkPhongRows(mesh, work.lv.view, kPictureRows, [&](const RowRun& run, QuadIndex) {
        for (int32_t k = 0; k < run.count; ++k) {
            const double x = run.values[0][k];
            const double y = run.values[1][k];
            const double z = run.values[2][k];
            AddPaint(work, x, y, z, work.x, work.y, work.z, work.powers, work.bases);
            // Row-major from the lowest row and column: at run.y == kLowestRow and run.first ==
            // kLowestColumn, paint k = 2 lands at index 2.
            const auto at = static_cast<std::size_t>(run.y - kLowestRow) * numbers::kPictureWidth +
                            static_cast<std::size_t>(run.first + k - kLowestColumn);
            last[at] = {x, y, z};
            painted[at] = true;
        }
    });
    // The second pass goes in position order rather than walk order and visits each painted
    // position once.
    for (std::size_t at = 0; at < kPositions; ++at) {
        if (painted[at]) {
            AddPaint(work, last[at][0], last[at][1], last[at][2], work.lastX, work.lastY, work.lastZ,
                     work.lastPowers, work.lastBases);
        }
    }
    return work;
}

uint64_t LightWithoutPow(const PhongWork& work, const std::vector<double>& x, const std::vector<double>& y,
                         const std::vector<double>& z, const std::vector<double>& powers) {
    // A row's worth at a time, as the press lights them.
    constexpr std::size_t kRow = numbers::kPictureWidth;
    // One row-sized buffer, reused for every chunk.
    std::array<uint32_t, kRow> colours;
    const LightingTerms& t = work.terms;
    uint64_t sum = 0;
    // Chunks of one row each; the last chunk is shorter, so with one and a half rows of paints the
    // second chunk is half a row.
    for (std::size_t first = 0; first < x.size(); first += kRow) {
        const std::size_t count = std::min(kRow, x.size() - first);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t at = first + k;
            const Reflection rf = Reflect(Unit(Bod{x[at], y[at], z[at]}), work.lv.light, work.lv.view);
            const double NL = DiffuseNL(rf.NL, kRule);
            const double power = powers[at];
            const double red =
                ShadedChannel(t.ambient.red, t.diffuse.red, t.specular.red, t.light.red, NL, power, kRule);
            const double green =
                ShadedChannel(t.ambient.green, t.diffuse.green, t.specular.green, t.light.green, NL, power, kRule);
            const double blue =
                ShadedChannel(t.ambient.blue, t.diffuse.blue, t.specular.blue, t.light.blue, NL, power, kRule);
            // The bitwise & runs all three checks without short-circuiting. An invalid colour is
            // stored as 0.
            const int valid = static_cast<int>(ChannelValid(red)) & static_cast<int>(ChannelValid(green)) &
                              static_cast<int>(ChannelValid(blue));
            colours[k] = valid != 0 ? Color(ChannelOf(red), ChannelOf(green), ChannelOf(blue)).rgb() : 0u;
        }
        // These calls make the compiler treat the whole row as used, so every colour is computed
        // even though only colours[0] joins the sum.
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
        sum += colours[0];
    }
    return sum;
}

// The sum is returned so that no pow call can be dropped.
double PowOver(const std::vector<double>& bases, double h) {
    double sum = 0;
    for (double base : bases) {
        sum += std::pow(base, h);
    }
    return sum;
}

// Uses the same mesh, view and rows as CollectPhongWork, so it counts the same paints recorded in
// x.
int64_t WalkOnly(const BoxTexts& texts) {
    const PressInputs in = InputsOf(texts);
    const SphereMesh mesh(in.size);
    const LightAndView lv = Directions(in.shading);
    int64_t paints = 0;
    WalkPhongRows(mesh, lv.view, kPictureRows, [&](const RowRun& run, QuadIndex) {
        benchmark::DoNotOptimize(run.values[0]);
        benchmark::DoNotOptimize(run.values[1]);
        benchmark::DoNotOptimize(run.values[2]);
        benchmark::ClobberMemory();
        paints += run.count;
    });
    return paints;
}

}  // namespace velmora
