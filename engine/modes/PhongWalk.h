#pragma once

#include "geometry/Bod.h"
#include "geometry/SphereMesh.h"
#include "modes/Probe.h"
#include "modes/ScanQuad.h"

namespace velmora {

// One component of the corner vectors of a quad.
inline CornerTable CornerComponent(const QuadFrame& f, double Bod::*component) {
    return CornerTable{{{f.c00.*component, f.c01.*component}, {f.c10.*component, f.c11.*component}}};
}

// The walk of a Phong press: every quad facing `view`, in mesh order, each
// row of it within `band` handed to action(run, quad) with the corner
// vectors interpolated (mesh units, not made unit). The corner vectors are
// the vertices themselves: they all have length |r|, and each position's
// vector is made unit after interpolation.
template <typename RowAction>
void WalkPhongRows(const SphereMesh& mesh, Bod view, IndexRange band, RowAction action) {
    for (int32_t i = 0; i < mesh.Rings(); ++i) {
        // Every quad of a ring spans the same rows: none here, nothing to walk.
        const IndexRange rows = QuadRows(mesh.RingZ(i + 1), mesh.RingZ(i), ScanVariant::Unclipped, band);
        if (rows.first > rows.last) {
            continue;
        }
        for (int32_t j = 0; j < mesh.Segments(); ++j) {
            // Facing away, or NaN: skipped. Only the sign counts, not the length |r|.
            if (!(Dot(mesh.Vertex(i, j), view) >= 0)) {
                continue;
            }
            const QuadFrame frame = FrameOf(mesh, i, j);
            const CornerTable xs = CornerComponent(frame, &Bod::x);
            const CornerTable ys = CornerComponent(frame, &Bod::y);
            const CornerTable zs = CornerComponent(frame, &Bod::z);
            const QuadIndex quad{i, j};
            ScanQuadRows(frame, ScanVariant::Unclipped, {&xs, &ys, &zs}, Unadjusted{}, Unadjusted{},
                         [&](const RowRun& run) { action(run, quad); }, band);
        }
    }
}

}  // namespace velmora
