#include "render/Illumination.h"
#include "render/PlotRow.h"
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

// The pixel's lower bound, then the unit cap that the pixel's colour needs:
// the values handed on are the pixel's intensities.
struct PixelFloorThenCap {
    double operator()(double value, double edgeJ, double edgeK) const {
        const double lo = min(edgeJ, edgeK);
        return UnitCap(value < lo ? lo : value);
    }
};

}  // namespace

void DrawGouraud(SphereSize size, const ShadingParameters& p, Surface& surface) {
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
                         EdgeFloor{}, PixelFloorThenCap{}, [&surface](const RowRun& run) { PlotRow(surface, run); });
        }
    }
}

}  // namespace velmora
