#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "geometry/Bod.h"
#include "lighting/ColorError.h"
#include "lighting/Illumination.h"
#include "modes/ScanQuad.h"

namespace velmora {

// A picture position whose values a press is asked to show, in picture
// pixels.
struct ProbeRequest {
    int32_t x;
    int32_t y;

    friend bool operator==(ProbeRequest, ProbeRequest) = default;
};

struct QuadIndex {
    int32_t ring;
    int32_t segment;

    friend bool operator==(QuadIndex, QuadIndex) = default;
};

// How a smooth mode's walk weighted the corner values at a position, as the
// walk formed the weights. A weight outside 0..1 means the position lies
// outside its quad: the unclipped walk's extra row or column, where the
// values are extrapolated.
struct WalkWeights {
    double outerJ, innerJ;  // along edge j: of the ring-(i+1) corner, of the ring-i corner
    double outerK, innerK;  // along edge j+1
    double positionJ;       // X(j): where edge j crosses the row, mesh units
    double positionK;       // X(j+1)
    SpanWeights span;       // across the row

    bool Extrapolated() const;
};

// What one paint of the position was made from, by mode.
struct WireframePaint {
    QuadIndex quad;  // the quad whose outline covered the position
};

struct FlatPaint {
    QuadIndex quad;  // the quad whose filled polygon covered the position
    Bod faceNormal;  // unit
    Bod light;       // the unit light direction
    Bod half;        // H, the unit halfway vector: Blinn-Phong's steps use it
    LightingSteps steps;
};

struct GouraudPaint {
    QuadIndex quad;
    // The corner intensities as lit, corners [i][j], [i][j+1], [i+1][j], [i+1][j+1].
    std::array<Intensity, 4> corners;
    WalkWeights weights;
    Intensity rawEdgeJ, edgeJ;  // E(j) as interpolated, then after its floor
    Intensity rawEdgeK, edgeK;  // E(j+1)
    Intensity rawPixel;         // across the row, before the pixel floor
    Intensity interpolated;     // after the edge and pixel floors, before the cap at 1
    Intensity intensity;        // after the cap: what the colour is made from
};

struct PhongPaint {
    QuadIndex quad;
    WalkWeights weights;
    Bod normal;      // the interpolated vector P, not unit
    Bod unitNormal;  // N, P made unit
    Bod light;       // the unit light direction
    Bod half;        // H, the unit halfway vector: Blinn-Phong's steps use it
    LightingSteps steps;
};

using PaintValues = std::variant<WireframePaint, FlatPaint, GouraudPaint, PhongPaint>;

// What a press did at the probed position.
struct ProbeResult {
    ProbeRequest pixel{0, 0};
    int64_t paints = 0;  // how many drawing calls painted it; Phong repaints
    std::optional<PaintValues> last;
    // `last` holds the values where the press failed: the probed pixel, or
    // the flat quad covering it, whose colour was out of range.
    bool failedHere = false;
};

// Watches one press at one picture position. The renderers hand it the
// values they computed for each drawing call that paints the position; a
// press without a probe does nothing more than test for one.
class Probe {
public:
    explicit Probe(ProbeRequest at);

    ProbeRequest At() const { return result_.pixel; }

    // Whether a row run (mesh units) holds the probed position, and where.
    bool Holds(const RowRun& run) const;
    std::size_t IndexIn(const RowRun& run) const;

    void Painted(const PaintValues& values);

    // Runs `paint`, the drawing call that paints the probed position with
    // `values`: a row run holding it, or a polygon covering it. A colour
    // error on the way is noted, then passed on.
    template <typename Paint>
    void Observe(const PaintValues& values, Paint paint) {
        try {
            paint();
        } catch (const ColorError& error) {
            Failed(values, error.site());
            throw;
        }
        Painted(values);
    }

    const ProbeResult& Result() const { return result_; }

    // Back to nothing seen, for a press that is drawn again from the start.
    void Forget() {
        const ProbeRequest at = result_.pixel;
        result_ = ProbeResult{};
        result_.pixel = at;
    }

private:
    void Failed(const PaintValues& values, DrawSite site);

    ProbeResult result_;
};

}  // namespace velmora
