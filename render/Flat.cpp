#include "render/FaceNormals.h"
#include "render/Illumination.h"
#include "render/QuadCorners.h"
#include "render/Renderers.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Flat);

}  // namespace

void DrawFlat(SphereSize size, const ShadingParameters& p, Surface& surface) {
    const Grid points = BuildVertexGrid(size);
    const Grid normals = FaceNormals(points, size);
    const LightAndView lv = Directions(p);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            const Bod normal = normals[i][j];
            // Facing away, or NaN: skipped. A y of either zero is drawn.
            if (!(Dot(normal, lv.view) >= 0)) {
                continue;
            }
            const Reflection rf = Reflect(normal, lv.light, lv.view);
            const Intensity I = Intensities(p, rf, kRule);
            const Color color = ToColor(I, DrawSite{DrawSite::Kind::MeshQuad, i, j});
            surface.Fill(QuadCorners(points, i, j), color);
        }
    }
}

}  // namespace velmora
