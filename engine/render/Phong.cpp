#include "render/Illumination.h"
#include "render/PlotRow.h"
#include "render/Probe.h"
#include "render/Renderers.h"
#include "render/ScanQuad.h"
#include "render/Split.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Phong);

// One component of the corner vectors of a quad.
CornerTable CornerComponent(const QuadFrame& f, double Bod::*component) {
    return CornerTable{{{f.c00.*component, f.c01.*component}, {f.c10.*component, f.c11.*component}}};
}

struct RowReflections {
    std::array<double, numbers::kPictureWidth> NL;
    std::array<double, numbers::kPictureWidth> base;
};

// Makes each interpolated vector of the row unit and reflects the light
// about it, or takes its dot product with H. A loop of plain arithmetic that
// the compiler runs several positions at a time; the power and the colour
// follow one by one.
template <ReflectionModel model>
void ReflectRowBy(const RowRun& run, const LightAndView& lv, RowReflections& out) {
    const auto count = static_cast<std::size_t>(run.count);
    for (std::size_t k = 0; k < count; ++k) {
        const Bod N = Unit(Bod{run.values[0][k], run.values[1][k], run.values[2][k]});
        const Reflection rf = ReflectBy<model>(N, lv);
        out.NL[k] = rf.NL;
        out.base[k] = rf.base;
    }
}

// The model is chosen once per row, outside the loop.
const RowReflections& ReflectRow(const RowRun& run, const LightAndView& lv, ReflectionModel model,
                                 RowReflections& out) {
    if (model == ReflectionModel::BlinnPhong) {
        ReflectRowBy<ReflectionModel::BlinnPhong>(run, lv, out);
    } else {
        ReflectRowBy<ReflectionModel::Phong>(run, lv, out);
    }
    return out;
}

struct RowIntensities {
    std::array<double, numbers::kPictureWidth> red;
    std::array<double, numbers::kPictureWidth> green;
    std::array<double, numbers::kPictureWidth> blue;
};

// Lights every position of the row from its reflection; the run handed on
// carries the intensities.
RowRun LightRow(const RowRun& run, const LightingTerms& terms, const RowReflections& rf, RowIntensities& out) {
    const auto count = static_cast<std::size_t>(run.count);
    for (std::size_t k = 0; k < count; ++k) {
        const Intensity I = Intensities(terms, Reflection{rf.NL[k], rf.base[k]}, kRule);
        out.red[k] = I.red;
        out.green[k] = I.green;
        out.blue[k] = I.blue;
    }
    return RowRun{run.y, run.first, run.count, {out.red.data(), out.green.data(), out.blue.data()}};
}

// The weights the walk formed the values of column x of a run with.
WalkWeights WeightsAt(const RowRun& run, int32_t x) {
    const RowEdges& e = *run.edges;
    return WalkWeights{e.outerJ, e.innerJ, e.outerK, e.innerK, e.positionJ, e.positionK, SpanWeightsAt(e, x)};
}

// What the row loops computed at the probed position: the interpolated
// vector, its reflection as stored, and the same lighting of it.
PhongPaint ProbedValues(const Probe& probe, const RowRun& run, const RowReflections& rf, QuadIndex quad,
                        const LightAndView& lv, const LightingTerms& terms) {
    const std::size_t k = probe.IndexIn(run);
    const Bod P{run.values[0][k], run.values[1][k], run.values[2][k]};
    return PhongPaint{quad,
                      WeightsAt(run, run.first + static_cast<int32_t>(k)),
                      P,
                      Unit(P),
                      lv.light,
                      lv.half,
                      Light(terms, Reflection{rf.NL[k], rf.base[k]}, kRule)};
}

}  // namespace

void DrawPhong(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe) {
    // The corner vectors are the vertices themselves, not made unit: they all
    // have length |r|, and each pixel's vector is made unit after
    // interpolation. So the mesh's vertices serve as the normals unchanged.
    const SphereMesh mesh(size);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    DrawInBands(surface, probe, [&](Surface& target, IndexRange band) {
        RowReflections reflections;
        RowIntensities lit;
        for (int32_t i = 0; i < mesh.Rings(); ++i) {
            // Every quad of a ring spans the same rows: none here, nothing to walk.
            const IndexRange rows = QuadRows(mesh.RingZ(i + 1), mesh.RingZ(i), ScanVariant::Unclipped, band);
            if (rows.first > rows.last) {
                continue;
            }
            for (int32_t j = 0; j < mesh.Segments(); ++j) {
                // Facing away, or NaN: skipped. Only the sign counts, not the length |r|.
                if (!(Dot(mesh.Vertex(i, j), lv.view) >= 0)) {
                    continue;
                }
                const QuadFrame frame = FrameOf(mesh, i, j);
                const CornerTable xs = CornerComponent(frame, &Bod::x);
                const CornerTable ys = CornerComponent(frame, &Bod::y);
                const CornerTable zs = CornerComponent(frame, &Bod::z);
                ScanQuadRows(frame, ScanVariant::Unclipped, {&xs, &ys, &zs}, Unadjusted{}, Unadjusted{},
                             [&](const RowRun& run) {
                                 const RowRun colours =
                                     LightRow(run, terms, ReflectRow(run, lv, p.model.reflection, reflections), lit);
                                 if (probe != nullptr && probe->Holds(run)) {
                                     probe->Observe(ProbedValues(*probe, run, reflections, {i, j}, lv, terms),
                                                    [&] { PlotRow(target, colours); });
                                 } else {
                                     PlotRow(target, colours);
                                 }
                             },
                             band);
            }
        }
    });
}

}  // namespace velmora
