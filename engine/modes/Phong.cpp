#include <cfloat>
#include <memory>
#include <vector>

#include "lighting/BoundedColours.h"
#include "lighting/Illumination.h"
#include "modes/PhongWalk.h"
#include "modes/PlotRow.h"
#include "lighting/PowerEnclosure.h"
#include "modes/Probe.h"
#include "modes/Renderers.h"
#include "modes/ScanQuad.h"
#include "modes/Split.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Phong);

using RowArray = std::array<double, numbers::kPictureWidth>;

// What every row of a press shares.
struct PhongLighting {
    LightAndView lv;
    LightingTerms terms;
    // Bounds on the powers; only for the Shaded view, whose colours are
    // monotone in the power.
    PowerPlan plan;
};

PhongLighting LightingOf(const ShadingParameters& p) {
    const LightingTerms terms = TermsOf(p);
    return PhongLighting{Directions(p), terms,
                         terms.view == LightingView::Shaded ? PlanPowers(terms.h) : PowerPlan{}};
}

// The values a row is lit through, kept by a band from row to row.
struct RowScratch {
    RowArray NL;
    RowArray base;     // the specular base as reflected: RV, or NH under Blinn-Phong
    RowArray clamped;  // the base clamped at zero: what pow is called with
    RowArray lo;
    RowArray hi;
    RowArray power;
    RowArray red;
    RowArray green;
    RowArray blue;
    std::array<Color, numbers::kPictureWidth> colors;
    std::array<uint8_t, numbers::kPictureWidth> decided;
};

// Makes each interpolated vector of the row unit and reflects the light
// about it, or takes its dot product with H. A loop of plain arithmetic that
// the compiler runs several positions at a time.
template <ReflectionModel model>
void ReflectRowBy(const RowRun& run, const LightAndView& lv, RowScratch& s) {
    const auto count = static_cast<std::size_t>(run.count);
    for (std::size_t k = 0; k < count; ++k) {
        const Bod N = Unit(Bod{run.values[0][k], run.values[1][k], run.values[2][k]});
        const Reflection rf = ReflectBy<model>(N, lv);
        s.NL[k] = rf.NL;
        s.base[k] = rf.base;
        s.clamped[k] = ZeroClamp(rf.base);
    }
}

// The model is chosen once per row, outside the loop.
void ReflectRow(const RowRun& run, const LightAndView& lv, ReflectionModel model, RowScratch& s) {
    if (model == ReflectionModel::BlinnPhong) {
        ReflectRowBy<ReflectionModel::BlinnPhong>(run, lv, s);
    } else {
        ReflectRowBy<ReflectionModel::Phong>(run, lv, s);
    }
}

// The power of one position, as PowerOf forms it from the stored base.
double PowerAt(const LightingTerms& t, const RowScratch& s, std::size_t k) {
    return SpecularZeroed(t.model.specular, s.NL[k]) ? 0.0 : SpecularPower(s.clamped[k], t.h);
}

// Every power from pow itself, in a loop of its own; the intensities in
// vector loops; the colours as PlotRow makes them.
void PaintExactly(Surface& target, const RowRun& run, const PhongLighting& lighting, RowScratch& s) {
    const auto count = static_cast<std::size_t>(run.count);
    const LightingTerms& t = lighting.terms;
    for (std::size_t k = 0; k < count; ++k) {
        s.power[k] = PowerAt(t, s, k);
    }
    if (t.view == LightingView::Shaded) {
        for (std::size_t k = 0; k < count; ++k) {
            const double NL = DiffuseNL(s.NL[k], kRule);
            s.red[k] = ShadedChannel(t.ambient.red, t.diffuse.red, t.specular.red, t.light.red, NL, s.power[k], kRule);
            s.green[k] = ShadedChannel(t.ambient.green, t.diffuse.green, t.specular.green, t.light.green, NL,
                                       s.power[k], kRule);
            s.blue[k] =
                ShadedChannel(t.ambient.blue, t.diffuse.blue, t.specular.blue, t.light.blue, NL, s.power[k], kRule);
        }
    } else {
        for (std::size_t k = 0; k < count; ++k) {
            const Intensity I = LightWithPower(t, Reflection{s.NL[k], s.base[k]}, s.power[k], kRule).intensity;
            s.red[k] = I.red;
            s.green[k] = I.green;
            s.blue[k] = I.blue;
        }
    }
    PlotRow(target, RowRun{run.y, run.first, run.count, {s.red.data(), s.green.data(), s.blue.data()}});
}

// Colours decided from bounds on the power where they allow it; pow is
// called only for the rest, in a loop of its own, and those are lit and
// checked one by one in order, as PlotRow would: when one fails, the
// positions before it are painted and the error names it.
void PaintBounded(Surface& target, const RowRun& run, const PhongLighting& lighting, RowScratch& s) {
    const auto count = static_cast<std::size_t>(run.count);
    const LightingTerms& t = lighting.terms;
    const int32_t pictureX = run.first + numbers::kCentreX;
    const int32_t pictureY = run.y + numbers::kCentreY;
    BoundPowers(lighting.plan, s.clamped.data(), count, s.lo.data(), s.hi.data());
    if (t.model.specular == SpecularSide::LitSide) {
        // A zeroed power is known exactly: both ends give its colour.
        for (std::size_t k = 0; k < count; ++k) {
            if (SpecularZeroed(SpecularSide::LitSide, s.NL[k])) {
                s.lo[k] = 0.0;
                s.hi[k] = 0.0;
            }
        }
    }
    const std::size_t decided =
        DecideColours(t, kRule, s.NL.data(), s.lo.data(), s.hi.data(), count, s.colors.data(), s.decided.data());
    if (decided < count) {
        for (std::size_t k = 0; k < count; ++k) {
            if (s.decided[k] == 0) {
                s.power[k] = PowerAt(t, s, k);
            }
        }
        std::size_t k = 0;
        try {
            for (; k < count; ++k) {
                if (s.decided[k] == 0) {
                    const Intensity I = LightWithPower(t, Reflection{s.NL[k], s.base[k]}, s.power[k], kRule).intensity;
                    s.colors[k] = ToColor(I, PixelSite(run.first + static_cast<int32_t>(k), run.y));
                }
            }
        } catch (const ColorError&) {
            target.FillPixels(pictureX, pictureY, std::span(s.colors.data(), k));
            throw;
        }
    }
    target.FillPixels(pictureX, pictureY, std::span(s.colors.data(), count));
}

// Lights and paints one run of interpolated vectors.
void PaintRow(Surface& target, const RowRun& run, const PhongLighting& lighting, RowScratch& s) {
    ReflectRow(run, lighting.lv, lighting.terms.model.reflection, s);
    if (lighting.plan.bounded) {
        PaintBounded(target, run, lighting, s);
    } else {
        PaintExactly(target, run, lighting, s);
    }
}

// The weights the walk formed the values of column x of a run with.
WalkWeights WeightsAt(const RowRun& run, int32_t x) {
    const RowEdges& e = *run.edges;
    return WalkWeights{e.outerJ, e.innerJ, e.outerK, e.innerK, e.positionJ, e.positionK, SpanWeightsAt(e, x)};
}

// What the row loops computed at the probed position: the interpolated
// vector, its reflection as stored, and the same lighting of it.
PhongPaint ProbedValues(const Probe& probe, const RowRun& run, const RowScratch& s, QuadIndex quad,
                        const PhongLighting& lighting) {
    const std::size_t k = probe.IndexIn(run);
    const Bod P{run.values[0][k], run.values[1][k], run.values[2][k]};
    return PhongPaint{quad,
                      WeightsAt(run, run.first + static_cast<int32_t>(k)),
                      P,
                      Unit(P),
                      lighting.lv.light,
                      lighting.lv.half,
                      Light(lighting.terms, Reflection{s.NL[k], s.base[k]}, kRule)};
}

// Painting every position once, in the colour of its last paint.
//
// Where the walk paints a position several times, the last paint stays, and
// its colour depends on that paint's interpolated vector alone. So when no
// paint can fail, keeping the last vector of each position and lighting each
// position once leaves the same picture. This is done only on a surface
// that keeps nothing but its picture, without a probe, and only when no
// colour can fail (NoColourCanFail), with each vector P a paint is made from
// having |P|^2, as Norm forms it, within 2^-900 .. DBL_MAX (checked for every
// paint of the walk), so that N = P / |P| is unit to a few roundings. Any
// paint whose vector fails that test sends the band back to the walk that
// lights every paint, before anything is painted.

// Meshes with fewer quads than this are walked as they are: few positions
// are painted twice, and keeping the last vectors would only add work.
constexpr int64_t kLastPaintQuads = 16384;

// The last interpolated vector of every position of a band's rows.
class LastPaints {
public:
    explicit LastPaints(IndexRange band)
        : band_(band), rows_(band.last - band.first + 1),
          values_(new double[static_cast<std::size_t>(rows_) * 3 * numbers::kPictureWidth]),
          painted_(static_cast<std::size_t>(rows_) * numbers::kPictureWidth, 0) {}

    // Keeps the run's vectors over any earlier ones; false when one of them
    // could give a colour that fails.
    bool Keep(const RowRun& run) {
        const auto count = static_cast<std::size_t>(run.count);
        const std::size_t at = static_cast<std::size_t>(run.first - kLowestColumn);
        int safe = 1;
        for (std::size_t k = 0; k < count; ++k) {
            const Bod P{run.values[0][k], run.values[1][k], run.values[2][k]};
            const double squared = Dot(P, P);
            safe &= static_cast<int>(squared >= 0x1p-900) & static_cast<int>(squared <= DBL_MAX);
        }
        for (std::size_t q = 0; q < 3; ++q) {
            std::copy_n(run.values[q], count, Values(run.y, q) + at);
        }
        std::fill_n(Painted(run.y) + at, count, uint8_t{1});
        return safe != 0;
    }

    // Hands each run of painted positions of every row to action(run).
    template <typename Action>
    void ForEachRun(Action action) {
        for (int32_t y = band_.first; y <= band_.last; ++y) {
            const uint8_t* painted = Painted(y);
            int32_t x = 0;
            while (x < numbers::kPictureWidth) {
                if (painted[x] == 0) {
                    ++x;
                    continue;
                }
                int32_t end = x;
                while (end < numbers::kPictureWidth && painted[end] != 0) {
                    ++end;
                }
                const auto at = static_cast<std::size_t>(x);
                action(RowRun{y, x + kLowestColumn, end - x, {Values(y, 0) + at, Values(y, 1) + at, Values(y, 2) + at}});
                x = end;
            }
        }
    }

private:
    double* Values(int32_t y, std::size_t q) {
        return values_.get() + (static_cast<std::size_t>(y - band_.first) * 3 + q) * numbers::kPictureWidth;
    }
    uint8_t* Painted(int32_t y) {
        return painted_.data() + static_cast<std::size_t>(y - band_.first) * numbers::kPictureWidth;
    }

    IndexRange band_;
    int32_t rows_;
    std::unique_ptr<double[]> values_;  // left unset: only painted positions are read
    std::vector<uint8_t> painted_;
};

// Paints the band's positions once each, from their last vectors; false,
// with nothing painted, when some paint could fail.
bool PaintLastOnly(Surface& target, const SphereMesh& mesh, const PhongLighting& lighting, IndexRange band,
                   RowScratch& s) {
    LastPaints last(band);
    bool safe = true;
    WalkPhongRows(mesh, lighting.lv.view, band, [&](const RowRun& run, QuadIndex) { safe &= last.Keep(run); });
    if (!safe) {
        return false;
    }
    last.ForEachRun([&](const RowRun& run) { PaintRow(target, run, lighting, s); });
    return true;
}

}  // namespace

void DrawPhong(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe) {
    const SphereMesh mesh(size);
    const PhongLighting lighting = LightingOf(p);
    const bool lastOnly = probe == nullptr && surface.KeepsOnlyPicture() &&
                          int64_t{mesh.Rings()} * mesh.Segments() >= kLastPaintQuads &&
                          NoColourCanFail(lighting.terms, lighting.lv);
    DrawInBands(surface, mesh, ScanVariant::Unclipped, probe, [&](Surface& target, IndexRange band) {
        // On the heap: a band's threads have stacks of their own size.
        const auto scratch = std::make_unique<RowScratch>();
        RowScratch& s = *scratch;
        if (lastOnly && PaintLastOnly(target, mesh, lighting, band, s)) {
            return;
        }
        WalkPhongRows(mesh, lighting.lv.view, band, [&](const RowRun& run, QuadIndex quad) {
            if (probe != nullptr && probe->Holds(run)) {
                ReflectRow(run, lighting.lv, lighting.terms.model.reflection, s);
                probe->Observe(ProbedValues(*probe, run, s, quad, lighting),
                               [&] { PaintRow(target, run, lighting, s); });
            } else {
                PaintRow(target, run, lighting, s);
            }
        });
    });
}

}  // namespace velmora
