#include "render/QuadCorners.h"
#include "render/Renderers.h"
#include "render/Split.h"

namespace velmora {

void DrawWireframe(SphereSize size, Surface& surface) {
    const SphereMesh mesh(size);
    // Every outline is the same blue, so layers merge to the same picture.
    DrawInLayers(surface, QuadCount(mesh), [&mesh](Surface& target, int64_t first, int64_t end) {
        ForEachQuad(mesh.Segments(), first, end,
                    [&](int32_t i, int32_t j) { target.Outline(QuadCorners(mesh, i, j), kWireBlue); });
    });
}

// The wireframe lights nothing: the lighting parameters are not used.
void DrawWireframeMode(SphereSize size, const ShadingParameters&, Surface& surface) { DrawWireframe(size, surface); }

}  // namespace velmora
