#include <vector>

#include "modes/GouraudWalk.h"
#include "lighting/Illumination.h"
#include "modes/PlotRow.h"
#include "modes/Probe.h"
#include "modes/Renderers.h"
#include "modes/ScanQuad.h"
#include "modes/Split.h"

namespace velmora {

namespace {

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
        WalkGouraudRows(mesh, terms, lv, band, [&](const RowRun& run, QuadIndex quad, const CornerIntensities& corners) {
            if (probe != nullptr && probe->Holds(run)) {
                probe->Observe(ProbedValues(*probe, run, corners, quad), [&] { PlotRow(target, run); });
            } else {
                PlotRow(target, run);
            }
        });
    });
}

}  // namespace velmora
