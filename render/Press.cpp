#include "render/Press.h"

#include "render/Renderers.h"

namespace velmora {

namespace {

constexpr std::array<std::string_view, 4> kModeNames = {"wireframe", "flat", "gouraud", "phong"};

}  // namespace

std::string_view ModeName(Mode mode) { return kModeNames[static_cast<std::size_t>(mode)]; }

std::optional<Mode> ModeNamed(std::string_view name) {
    for (Mode mode : kModes) {
        if (ModeName(mode) == name) {
            return mode;
        }
    }
    return std::nullopt;
}

void Press(Mode mode, const BoxTexts& texts, PanelValues& values, Surface& surface) {
    surface.Clear(kBackground);
    if (mode == Mode::Wireframe) {
        ReadSphereParameters(texts, values);
        DrawWireframe(SphereOf(values), surface);
        return;
    }
    const Bod light = ReadAllParameters(texts, values);
    const ShadingParameters p = ShadingOf(values, light);
    switch (mode) {
    case Mode::Flat: DrawFlat(SphereOf(values), p, surface); break;
    case Mode::Gouraud: DrawGouraud(SphereOf(values), p, surface); break;
    default: DrawPhong(SphereOf(values), p, surface); break;
    }
}

}  // namespace velmora
