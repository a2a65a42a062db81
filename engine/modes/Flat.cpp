#include "modes/FaceNormals.h"
#include "lighting/Illumination.h"
#include "modes/Probe.h"
#include "modes/QuadCorners.h"
#include "modes/Renderers.h"
#include "modes/Split.h"

namespace velmora {

namespace {

constexpr ShadingVariant kRule = RuleOf(Mode::Flat);

}  // namespace

void DrawFlat(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe) {
    const SphereMesh mesh(size);
    const LightAndView lv = Directions(p);
    const LightingTerms terms = TermsOf(p);
    // A quad that paints no pixel leaves no trace in a picture, and when its
    // colour cannot fail it need not be lit: most quads of a dense mesh span
    // no pixel centre.
    const bool lightPaintedOnly = probe == nullptr && surface.KeepsOnlyPicture() && NoColourCanFail(terms, lv);
    DrawPolygonsInBands(surface, mesh, probe, [&](const PolygonRows& rows) {
        for (int32_t i = 0; i < mesh.Rings(); ++i) {
            const auto [top, bottom] = RingRows(mesh, i);
            if (!rows.Lights(top, bottom)) {
                continue;
            }
            const bool drawn = rows.Reaches(top, bottom);
            for (int32_t j = 0; j < mesh.Segments(); ++j) {
                const Bod cross = FaceCross(mesh, i, j);
                const Bod normal = Unit(cross);
                // Facing away, or NaN: skipped. A y of either zero is drawn.
                if (!(Dot(normal, lv.view) >= 0)) {
                    continue;
                }
                const Quad corners = QuadCorners(mesh, i, j);
                if (lightPaintedOnly && MadeUnitSafely(cross) && !(drawn && rows.FillMayPaint(corners))) {
                    continue;
                }
                const LightingSteps steps = Light(terms, Reflect(normal, lv, terms.model.reflection), kRule);
                const auto paint = [&] {
                    const Color color = ToColor(steps.intensity, DrawSite{DrawSite::Kind::MeshQuad, i, j});
                    if (drawn) {
                        rows.Fill(corners, color);
                    }
                };
                if (probe != nullptr && surface.Covers(corners, PolygonCall::Fill, probe->At().x, probe->At().y)) {
                    probe->Observe(FlatPaint{{i, j}, normal, lv.light, lv.half, steps}, paint);
                } else {
                    paint();
                }
            }
        }
    });
}

}  // namespace velmora
