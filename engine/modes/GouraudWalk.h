#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/SphereMesh.h"
#include "lighting/Illumination.h"
#include "modes/Modes.h"
#include "modes/Probe.h"
#include "modes/ScanQuad.h"

namespace velmora {

namespace gouraud {
inline constexpr ShadingVariant kRule = RuleOf(Mode::Gouraud);
}  // namespace gouraud

// Each vertex divided by its own norm: the sphere's outward unit normal for
// a positive radius; NaN at the centre (r = 0).
inline Bod UnitVertexNormal(const SphereMesh& mesh, int32_t i, int32_t j) { return Unit(mesh.Vertex(i, j)); }

// The intensities of the vertices of two neighbouring rings, each vertex lit
// when a quad first needs it and at most once while its ring is held: a
// vertex is the corner of up to four quads, and lighting it again would give
// the same numbers. Ring i is held in slot i % 2, so rings i and i + 1 are
// held together.
class VertexLighting {
public:
    VertexLighting(const SphereMesh& mesh, const LightingTerms& terms, const LightAndView& lv)
        : mesh_(mesh), terms_(terms), lv_(lv) {
        for (Ring& ring : rings_) {
            ring.values.resize(static_cast<std::size_t>(mesh.Columns()));
            ring.lit.resize(static_cast<std::size_t>(mesh.Columns()));
        }
    }

    const Intensity& At(int32_t i, int32_t j) {
        Ring& ring = rings_[static_cast<std::size_t>(i % 2)];
        if (ring.index != i) {
            ring.index = i;
            std::fill(ring.lit.begin(), ring.lit.end(), false);
        }
        const auto k = static_cast<std::size_t>(j);
        if (!ring.lit[k]) {
            const Reflection rf = Reflect(UnitVertexNormal(mesh_, i, j), lv_, terms_.model.reflection);
            ring.values[k] = Intensities(terms_, rf, gouraud::kRule);
            ring.lit[k] = true;
        }
        return ring.values[k];
    }

private:
    struct Ring {
        int32_t index = -1;
        std::vector<Intensity> values;
        std::vector<bool> lit;
    };
    const SphereMesh& mesh_;
    const LightingTerms& terms_;
    const LightAndView& lv_;
    std::array<Ring, 2> rings_;
};

struct CornerIntensities {
    CornerTable red;
    CornerTable green;
    CornerTable blue;
};

inline CornerIntensities LightCorners(VertexLighting& lighting, int32_t i, int32_t j) {
    CornerIntensities corners;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            const Intensity& I = lighting.At(i + a, j + b);
            corners.red[a][b] = I.red;
            corners.green[a][b] = I.green;
            corners.blue[a][b] = I.blue;
        }
    }
    return corners;
}

// Interpolation can round a value below the values it comes from; these
// bounds lift it back. Ordered comparisons: NaN passes unchanged.
struct EdgeFloor {
    double operator()(double value, double outerCorner, double innerCorner) const {
        const double lo = min(outerCorner, innerCorner);
        return value < lo ? lo : value;
    }
};

struct PixelFloor {
    double operator()(double value, double edgeJ, double edgeK) const {
        const double lo = min(edgeJ, edgeK);
        return value < lo ? lo : value;
    }
};

// The pixel's lower bound, then the unit cap that the pixel's colour needs:
// the values handed on are the pixel's intensities.
struct PixelFloorThenCap {
    double operator()(double value, double edgeJ, double edgeK) const {
        return UnitCap(PixelFloor{}(value, edgeJ, edgeK));
    }
};

// The walk of a Gouraud press: every quad facing the viewer, in mesh order,
// its corners lit, each row of it within `band` handed to
// action(run, quad, corners) with the pixels' intensities, floored and
// capped, as the press paints them.
template <typename RowAction>
void WalkGouraudRows(const SphereMesh& mesh, const LightingTerms& terms, const LightAndView& lv, IndexRange band,
                     RowAction action) {
    VertexLighting lighting(mesh, terms, lv);
    for (int32_t i = 0; i < mesh.Rings(); ++i) {
        // Every quad of a ring spans the same rows: none here, nothing to walk.
        const IndexRange rows = QuadRows(mesh.RingZ(i + 1), mesh.RingZ(i), ScanVariant::Clipped, band);
        if (rows.first > rows.last) {
            continue;
        }
        for (int32_t j = 0; j < mesh.Segments(); ++j) {
            // Facing away, or NaN: skipped; lighting a skipped quad's
            // corners would change nothing.
            if (!(Dot(UnitVertexNormal(mesh, i, j), lv.view) >= 0)) {
                continue;
            }
            const CornerIntensities corners = LightCorners(lighting, i, j);
            const QuadIndex quad{i, j};
            ScanQuadRows(
                FrameOf(mesh, i, j), ScanVariant::Clipped, {&corners.red, &corners.green, &corners.blue},
                EdgeFloor{}, PixelFloorThenCap{}, [&](const RowRun& run) { action(run, quad, corners); }, band);
        }
    }
}

}  // namespace velmora
