#include "render/QuadCorners.h"
#include "render/Renderers.h"

namespace velmora {

void DrawWireframe(SphereSize size, Surface& surface) {
    const Grid points = BuildVertexGrid(size);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            surface.Outline(QuadCorners(points, i, j), kWireBlue);
        }
    }
}

// The wireframe lights nothing: the lighting parameters are not used.
void DrawWireframeMode(SphereSize size, const ShadingParameters&, Surface& surface) { DrawWireframe(size, surface); }

}  // namespace velmora
