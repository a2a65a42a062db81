#include "render/Illumination.h"
#include "render/QuadCorners.h"
#include "render/Renderers.h"
#include "render/ScanQuad.h"

namespace velmora {

namespace {

// One component of the corner vectors of quad (i, j).
CornerTable CornerComponent(const Grid& normals, int32_t i, int32_t j, double Bod::*component) {
    return CornerTable{{{normals[i][j].*component, normals[i][j + 1].*component},
                        {normals[i + 1][j].*component, normals[i + 1][j + 1].*component}}};
}

}  // namespace

void DrawPhong(SphereSize size, const ShadingParameters& p, Surface& surface) {
    const Grid points = BuildVertexGrid(size);
    // The corner vectors are the vertices themselves, not made unit: they all
    // have length |r|, and each pixel's vector is made unit after
    // interpolation. So the vertex grid serves as the normal grid unchanged.
    const Grid& normals = points;
    const LightAndView lv = Directions(p);
    for (int32_t i = 0; i < size.n; ++i) {
        for (int32_t j = 0; j < size.m; ++j) {
            if (!(Dot(normals[i][j], lv.view) >= 0)) {
                continue;
            }
            const CornerTable xs = CornerComponent(normals, i, j, &Bod::x);
            const CornerTable ys = CornerComponent(normals, i, j, &Bod::y);
            const CornerTable zs = CornerComponent(normals, i, j, &Bod::z);
            ScanQuad(points, i, j, ScanVariant::Unclipped, {&xs, &ys, &zs}, Unadjusted{}, Unadjusted{},
                     [&](int32_t x, int32_t y, double px, double py, double pz) {
                         const Bod N = Unit(Bod{px, py, pz});
                         const Reflection rf = Reflect(N, lv.light, lv.view);
                         const Intensity I = Intensities(p, rf, ShadingVariant::FloorAtAmbient);
                         PlotPixel(surface, ToColor(I, PixelSite(x, y)), x, y);
                     });
        }
    }
}

}  // namespace velmora
