#include "render/Illumination.h"
#include "render/PlotRow.h"
#include "render/Probe.h"
#include "render/Renderers.h"
#include "render/ScanQuad.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Gouraud);

// Each vertex divided by its own norm: the sphere's outward unit normal for
// a positive radius; NaN at the centre (r = 0).
Grid UnitVertexNormals(const Grid& points) {
    Grid normals = points;
    for (GridRow& row : normals) {
        for (Bod& normal : row) {
            normal = Unit(normal);
        }
    }
    return normals;
}

struct CornerIntensities {
    CornerTable red;
    CornerTable green;
    CornerTable blue;
};

CornerIntensities LightCorners(const Grid& normals, int32_t i, int32_t j, const LightingTerms& terms,
                               const LightAndView& lv) {
    CornerIntensities corners;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            const Reflection rf = Reflect(normals[i + a][j + b], lv.light, lv.view);
            const Intensity I = Intensities(terms, rf, kRule);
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
    const Grid points = BuildVertexGrid(size);
    const Grid normals = UnitVertexNormals(points);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            // Facing away, or NaN: skipped; lighting a skipped quad's corners
            // would change nothing.
            if (!(Dot(normals[i][j], lv.view) >= 0)) {
                continue;
            }
            const CornerIntensities corners = LightCorners(normals, i, j, terms, lv);
            ScanQuadRows(points, i, j, ScanVariant::Clipped, {&corners.red, &corners.green, &corners.blue},
                         EdgeFloor{}, PixelFloorThenCap{}, [&](const RowRun& run) {
                             if (probe != nullptr && probe->Holds(run)) {
                                 probe->Observe(ProbedValues(*probe, run, corners, {i, j}),
                                                [&] { PlotRow(surface, run); });
                             } else {
                                 PlotRow(surface, run);
                             }
                         });
        }
    }
}

}  // namespace velmora
