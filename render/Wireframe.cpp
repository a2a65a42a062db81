#include "render/Probe.h"
#include "render/QuadCorners.h"
#include "render/Renderers.h"

namespace velmora {

void DrawWireframe(SphereSize size, Surface& surface, Probe* probe) {
    const Grid points = BuildVertexGrid(size);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            const Quad corners = QuadCorners(points, i, j);
            surface.Outline(corners, kWireBlue);
            if (probe != nullptr && surface.Covers(corners, PolygonCall::Outline, probe->At().x, probe->At().y)) {
                probe->Painted(WireframePaint{{i, j}});
            }
        }
    }
}

// The wireframe lights nothing: the lighting parameters are not used.
void DrawWireframeMode(SphereSize size, const ShadingParameters&, Surface& surface, Probe* probe) {
    DrawWireframe(size, surface, probe);
}

}  // namespace velmora
