#include <vector>

#include "lighting/Illumination.h"
#include "modes/PlotRow.h"
#include "modes/Probe.h"
#include "modes/Renderers.h"
#include "modes/ScanQuad.h"
#include "modes/Split.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Gouraud);

// Each vertex divided by its own norm: the sphere's outward unit normal for
// a positive radius; NaN at the centre (r = 0).
Bod UnitVertexNormal(const SphereMesh& mesh, int32_t i, int32_t j) { return Unit(mesh.Vertex(i, j)); }

// The intensities of the vertices of two neighbouring rings, each vertex lit
// when a quad first needs it and at most once while its ring is held: a
// vertex is the corner of up to four quads, and lighting it again would give
// the same numbers. Ring i is held in slot i % 2, so rings i and i + 1 are
// held together.
class VertexLighting {
public:
    VertexLighting(const SphereMesh& mesh, const LightingTerms& terms, const LightAndView& lv)
        : mesh_(mesh), terms_(terms), lv_(lv) {
        for (Ring& ring : rings_) {
            ring.values.resize(static_cast<std::size_t>(mesh.Columns()));
            ring.lit.resize(static_cast<std::size_t>(mesh.Columns()));
        }
    }

    const Intensity& At(int32_t i, int32_t j) {
        Ring& ring = rings_[static_cast<std::size_t>(i % 2)];
        if (ring.index != i) {
            ring.index = i;
            std::fill(ring.lit.begin(), ring.lit.end(), false);
        }
        const auto k = static_cast<std::size_t>(j);
        if (!ring.lit[k]) {
            const Reflection rf = Reflect(UnitVertexNormal(mesh_, i, j), lv_, terms_.model.reflection);
            ring.values[k] = Intensities(terms_, rf, kRule);
            ring.lit[k] = true;
        }
        return ring.values[k];
    }

private:
    struct Ring {
        int32_t index = -1;
        std::vector<Intensity> values;
        std::vector<bool> lit;
    };
    const SphereMesh& mesh_;
    const LightingTerms& terms_;
    const LightAndView& lv_;
    std::array<Ring, 2> rings_;
};

struct CornerIntensities {
    CornerTable red;
    CornerTable green;
    CornerTable blue;
};

CornerIntensities LightCorners(VertexLighting& lighting, int32_t i, int32_t j) {
    CornerIntensities corners;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            const Intensity& I = lighting.At(i + a, j + b);
            corners.red[a][b] = I.red;
            corners.green[a][b] = I.green;
            corners.blue[a][b] = I.blue;
        }
    }
    return corners;
}

// Interpolation can round a value below the values it comes from; these
// bounds lift it back. Ordered comparisons: NaN passes unchanged.
struct EdgeFloor {
    double operator()(double value, double outerCorner, double innerCorner) const {
        const double lo = min(outerCorner, innerCorner);
        return value < lo ? lo : value;
    }
};

struct PixelFloor {
    double operator()(double value, double edgeJ, double edgeK) const {
        const double lo = min(edgeJ, edgeK);
        return value < lo ? lo : value;
    }
};

// The pixel's lower bound, then the unit cap that the pixel's colour needs:
// the values handed on are the pixel's intensities.
struct PixelFloorThenCap {
    double operator()(double value, double edgeJ, double edgeK) const {
        return UnitCap(PixelFloor{}(value, edgeJ, edgeK));
    }
};

Intensity CornerAt(const CornerIntensities& c, int a, int b) {
    return Intensity{c.red[a][b], c.green[a][b], c.blue[a][b]};
}

Intensity Channels(const std::array<double, 3>& values) { return Intensity{values[0], values[1], values[2]}; }

// What the walk formed at the probed position. The edge values and the
// intensity are the loop's own; the values before each floor are formed
// again from the loop's weights, in the loop's grouping.
GouraudPaint ProbedValues(const Probe& probe, const RowRun& run, const CornerIntensities& corners, QuadIndex quad) {
    const RowEdges& e = *run.edges;
    const std::size_t k = probe.IndexIn(run);
    const SpanWeights span = SpanWeightsAt(e, run.first + static_cast<int32_t>(k));
    GouraudPaint paint{quad,
                       {CornerAt(corners, 0, 0), CornerAt(corners, 0, 1), CornerAt(corners, 1, 0),
                        CornerAt(corners, 1, 1)},
                       WalkWeights{e.outerJ, e.innerJ, e.outerK, e.innerK, e.positionJ, e.positionK, span},
                       {}, Channels(e.valueJ), {}, Channels(e.valueK), {}, {},
                       Intensity{run.values[0][k], run.values[1][k], run.values[2][k]}};
    const std::array<const CornerTable*, 3> tables = {&corners.red, &corners.green, &corners.blue};
    std::array<double, 3> rawJ{}, rawK{}, rawPixel{}, floored{};
    for (std::size_t q = 0; q < 3; ++q) {
        const CornerTable& t = *tables[q];
        rawJ[q] = e.outerJ * t[1][0] + e.innerJ * t[0][0];
        rawK[q] = e.outerK * t[1][1] + e.innerK * t[0][1];
        rawPixel[q] = span.edgesMeet ? e.valueJ[q] : span.ofK * e.valueK[q] + span.ofJ * e.valueJ[q];
        floored[q] = PixelFloor{}(rawPixel[q], e.valueJ[q], e.valueK[q]);
    }
    paint.rawEdgeJ = Channels(rawJ);
    paint.rawEdgeK = Channels(rawK);
    paint.rawPixel = Channels(rawPixel);
    paint.interpolated = Channels(floored);
    return paint;
}

}  // namespace

void DrawGouraud(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe) {
    const SphereMesh mesh(size);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    DrawInBands(surface, mesh, ScanVariant::Clipped, probe, [&](Surface& target, IndexRange band) {
        VertexLighting lighting(mesh, terms, lv);
        for (int32_t i = 0; i < mesh.Rings(); ++i) {
            // Every quad of a ring spans the same rows: none here, nothing to walk.
            const IndexRange rows = QuadRows(mesh.RingZ(i + 1), mesh.RingZ(i), ScanVariant::Clipped, band);
            if (rows.first > rows.last) {
                continue;
            }
            for (int32_t j = 0; j < mesh.Segments(); ++j) {
                // Facing away, or NaN: skipped; lighting a skipped quad's
                // corners would change nothing.
                if (!(Dot(UnitVertexNormal(mesh, i, j), lv.view) >= 0)) {
                    continue;
                }
                const CornerIntensities corners = LightCorners(lighting, i, j);
                ScanQuadRows(
                    FrameOf(mesh, i, j), ScanVariant::Clipped, {&corners.red, &corners.green, &corners.blue},
                    EdgeFloor{}, PixelFloorThenCap{},
                    [&](const RowRun& run) {
                        if (probe != nullptr && probe->Holds(run)) {
                            probe->Observe(ProbedValues(*probe, run, corners, {i, j}),
                                           [&] { PlotRow(target, run); });
                        } else {
                            PlotRow(target, run);
                        }
                    },
                    band);
            }
        }
    });
}

}  // namespace velmora
