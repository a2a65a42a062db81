#include "press/ProbeReport.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "press/Messages.h"
#include "modes/QuadCorners.h"
#include "surface/ImageSurface.h"

namespace velmora {

ProbeReport ReportOf(const PressRecord& record, const ProbeResult& probe, PictureView picture) {
    ProbeReport report;
    report.mode = record.mode;
    report.model = record.model;
    report.result = probe;
    report.colour = ColorOf(picture.Row(probe.pixel.y)[probe.pixel.x]);
    if (record.failure && std::holds_alternative<ColorError>(*record.failure)) {
        report.error = Describe(*record.failure);
    }
    return report;
}

ProbeReport ProbeAgain(const PressRecord& record, ProbeRequest at, const PressControl* stop) {
    // One thread: a probe is asked for at every move of the pointer, and a
    // pool of threads started and joined each time would cost more than it gains.
    ImageSurface surface(1);
    Probe probe(at);
    const PressRecord again =
        RecordPress(record.mode, record.texts, record.values, surface, &probe, stop, record.view, record.model);
    return ReportOf(again, probe.Result(), surface.View());
}

namespace {

// A pixel the failing quad's filled polygon covers: the one nearest its
// corners' centre along the scan, or the centre itself when it covers none.
ProbeRequest PixelOfQuad(const PressRecord& record, int32_t ring, int32_t segment) {
    const Quad corners = QuadCorners(SphereMesh(SphereOf(record.values)), ring, segment);
    float x = 0;
    float y = 0;
    for (const PointF& corner : corners) {
        x += corner.x / 4;
        y += corner.y / 4;
    }
    const auto clamp = [](float value, int32_t size) {
        return std::isfinite(value) ? std::clamp(static_cast<int32_t>(value), 0, size - 1) : 0;
    };
    const ProbeRequest centre{clamp(x, numbers::kPictureWidth), clamp(y, numbers::kPictureHeight)};
    ImageSurface surface;
    if (surface.Covers(corners, PolygonCall::Fill, centre.x, centre.y)) {
        return centre;
    }
    // Around the centre, ring by ring, within a few pixels.
    for (int32_t reach = 1; reach <= 8; ++reach) {
        for (int32_t dy = -reach; dy <= reach; ++dy) {
            for (int32_t dx = -reach; dx <= reach; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) == reach &&
                    surface.Covers(corners, PolygonCall::Fill, centre.x + dx, centre.y + dy)) {
                    return ProbeRequest{centre.x + dx, centre.y + dy};
                }
            }
        }
    }
    return centre;
}

}  // namespace

std::optional<ProbeRequest> FailurePixel(const PressRecord& record) {
    const auto* error = record.failure ? std::get_if<ColorError>(&*record.failure) : nullptr;
    if (error == nullptr) {
        return std::nullopt;
    }
    const DrawSite site = error->site();
    switch (site.kind) {
    case DrawSite::Kind::Pixel:
        return ProbeRequest{site.a, site.b};
    case DrawSite::Kind::MeshQuad:
        return PixelOfQuad(record, site.a, site.b);
    case DrawSite::Kind::Unknown:
        break;
    }
    return std::nullopt;
}

}  // namespace velmora
