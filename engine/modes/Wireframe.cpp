/*
 * Draws the sphere's mesh as blue outlines, ring by ring and segment by segment, through
 * DrawPolygonsInBands, so that a split press hands each band every ring that may reach its rows; a
 * probe is told of each quad whose outline covers its position.
 */
#include "modes/Probe.h"
#include "modes/QuadCorners.h"
#include "modes/Renderers.h"
#include "modes/Split.h"

namespace velmora {

void DrawWireframe(SphereSize size, Surface& surface, Probe* probe) {
    const SphereMesh mesh(size);
    DrawPolygonsInBands(surface, mesh, probe, [&](const PolygonRows& rows) {
        for (int32_t i = 0; i < mesh.Rings(); ++i) {
            const auto [top, bottom] = RingRows(mesh, i);
            // A ring that reaches none of this band's rows is passed over whole; on the surface
            // itself every ring reaches.
            if (!rows.Reaches(top, bottom)) {
                continue;
            }
            for (int32_t j = 0; j < mesh.Segments(); ++j) {
                const Quad corners = QuadCorners(mesh, i, j);
                rows.Outline(corners, kWireBlue);
                // With a probe the press is never split, so `rows` is the surface itself and
                // Covers asks about the very call just made.
                if (probe != nullptr && surface.Covers(corners, PolygonCall::Outline, probe->At().x, probe->At().y)) {
                    probe->Painted(WireframePaint{{i, j}});
                }
            }
        }
    });
}

// The wireframe lights nothing: the lighting parameters are not used.
void DrawWireframeMode(SphereSize size, const ShadingParameters&, Surface& surface, Probe* probe) {
    DrawWireframe(size, surface, probe);
}

}  // namespace velmora
