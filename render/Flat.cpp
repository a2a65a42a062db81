#include "render/Illumination.h"
#include "render/Probe.h"
#include "render/QuadCorners.h"
#include "render/Renderers.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Flat);

Bod Difference(Bod a, Bod b) { return Bod{a.x - b.x, a.y - b.y, a.z - b.z}; }

// Unit face normals, n rings of m. On the last ring the two ring-n corners
// all but coincide at the pole, so the second edge runs along the diagonal
// from [i+1][j] to [i][j+1]. A zero cross product gives NaN members.
Grid FaceNormals(const Grid& points, SphereSize size) {
    Grid normals = AllocateGrid(size.n, size.m);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            const Bod e1 = Difference(points[i + 1][j], points[i][j]);
            const Bod e2 = i == size.n - 1 ? Difference(points[i][j + 1], points[i + 1][j])
                                           : Difference(points[i + 1][j + 1], points[i + 1][j]);
            normals[i][j] = Unit(Cross(e1, e2));
        }
    }
    return normals;
}

}  // namespace

void DrawFlat(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe) {
    const Grid points = BuildVertexGrid(size);
    const Grid normals = FaceNormals(points, size);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            const Bod normal = normals[i][j];
            // Facing away, or NaN: skipped. A y of either zero is drawn.
            if (!(Dot(normal, lv.view) >= 0)) {
                continue;
            }
            const LightingSteps steps = Light(terms, Reflect(normal, lv.light, lv.view), kRule);
            const Quad corners = QuadCorners(points, i, j);
            const auto fill = [&] {
                surface.Fill(corners, ToColor(steps.intensity, DrawSite{DrawSite::Kind::MeshQuad, i, j}));
            };
            if (probe != nullptr && surface.Covers(corners, PolygonCall::Fill, probe->At().x, probe->At().y)) {
                probe->Observe(FlatPaint{{i, j}, normal, lv.light, steps}, fill);
            } else {
                fill();
            }
        }
    }
}

}  // namespace velmora
