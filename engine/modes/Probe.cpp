/*
 * Records what a press did at one picture position. Holds turns the probed picture pixel into mesh
 * units by subtracting the centre, then tests whether a row run covers it; IndexIn gives its
 * offset there. Painted counts each paint and keeps its values, while Failed uses the failing site
 * to decide whether the probed pixel itself failed or was painted before the failure.
 */
#include "modes/Probe.h"

#include "geometry/Numbers.h"

namespace velmora {

namespace {

bool Outside01(double weight) { return weight < 0 || weight > 1; }

}  // namespace

bool WalkWeights::Extrapolated() const {
    // A NaN weight compares false both ways, so it never counts as extrapolated.
    return Outside01(outerJ) || Outside01(innerJ) || Outside01(outerK) || Outside01(innerK) ||
           Outside01(span.ofK) || Outside01(span.ofJ);
}

Probe::Probe(ProbeRequest at) { result_.pixel = at; }

bool Probe::Holds(const RowRun& run) const {
    const int64_t x = int64_t{result_.pixel.x} - numbers::kCentreX;
    const int64_t y = int64_t{result_.pixel.y} - numbers::kCentreY;
    // Widened to 64 bits so that first + count cannot overflow.
    return run.y == y && x >= run.first && x < int64_t{run.first} + run.count;
}

std::size_t Probe::IndexIn(const RowRun& run) const {
    // Meaningful only for a run that Holds accepted.
    return static_cast<std::size_t>(int64_t{result_.pixel.x} - numbers::kCentreX - run.first);
}

void Probe::Painted(const PaintValues& values) {
    ++result_.paints;
    result_.last = values;
}

void Probe::Failed(const PaintValues& values, DrawSite site) {
    switch (site.kind) {
    case DrawSite::Kind::Pixel:
        if (site.a == result_.pixel.x && site.b == result_.pixel.y) {
            // The failure is at the probed pixel itself: its values are kept, but no paint is
            // counted.
            result_.last = values;
            result_.failedHere = true;
        } else if (site.b == result_.pixel.y && site.a > result_.pixel.x) {
            // A run is painted from the left up to the failing position.
            Painted(values);
        }
        break;
    case DrawSite::Kind::MeshQuad:
        // Observed only for a polygon that covers the probed position.
        result_.last = values;
        result_.failedHere = true;
        break;
    case DrawSite::Kind::Unknown:
        break;
    }
}

}  // namespace velmora
