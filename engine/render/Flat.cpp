#include "render/FaceNormals.h"
#include "render/Illumination.h"
#include "render/Probe.h"
#include "render/QuadCorners.h"
#include "render/Renderers.h"
#include "render/Split.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Flat);

}  // namespace

void DrawFlat(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe) {
    const SphereMesh mesh(size);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    // One thread in mesh order: a fill costs less than sharing it out would.
    ForEachQuad(mesh.Segments(), 0, QuadCount(mesh), [&](int32_t i, int32_t j) {
        const Bod normal = FaceNormal(mesh, i, j);
        // Facing away, or NaN: skipped. A y of either zero is drawn.
        if (!(Dot(normal, lv.view) >= 0)) {
            return;
        }
        const LightingSteps steps = Light(terms, Reflect(normal, lv, terms.model.reflection), kRule);
        const Quad corners = QuadCorners(mesh, i, j);
        const auto fill = [&] {
            surface.Fill(corners, ToColor(steps.intensity, DrawSite{DrawSite::Kind::MeshQuad, i, j}));
        };
        if (probe != nullptr && surface.Covers(corners, PolygonCall::Fill, probe->At().x, probe->At().y)) {
            probe->Observe(FlatPaint{{i, j}, normal, lv.light, lv.half, steps}, fill);
        } else {
            fill();
        }
    });
}

}  // namespace velmora
