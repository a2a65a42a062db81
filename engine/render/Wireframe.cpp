#include "render/Probe.h"
#include "render/QuadCorners.h"
#include "render/Renderers.h"
#include "render/Split.h"

namespace velmora {

void DrawWireframe(SphereSize size, Surface& surface, Probe* probe) {
    const SphereMesh mesh(size);
    // Every outline is the same blue, so layers merge to the same picture.
    DrawInLayers(surface, QuadCount(mesh), probe, [&](Surface& target, int64_t first, int64_t end) {
        ForEachQuad(mesh.Segments(), first, end, [&](int32_t i, int32_t j) {
            const Quad corners = QuadCorners(mesh, i, j);
            target.Outline(corners, kWireBlue);
            if (probe != nullptr && target.Covers(corners, PolygonCall::Outline, probe->At().x, probe->At().y)) {
                probe->Painted(WireframePaint{{i, j}});
            }
        });
    });
}

// The wireframe lights nothing: the lighting parameters are not used.
void DrawWireframeMode(SphereSize size, const ShadingParameters&, Surface& surface, Probe* probe) {
    DrawWireframe(size, surface, probe);
}

}  // namespace velmora
