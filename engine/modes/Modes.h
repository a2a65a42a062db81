#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/SphereMesh.h"
#include "lighting/Illumination.h"
#include "lighting/ShadingParameters.h"
#include "surface/Surface.h"

namespace velmora {

// The four ways of drawing the sphere. `Count` only sizes the mode table.
enum class Mode : uint8_t { Wireframe, Flat, Gouraud, Phong, Count };

// Which of the panel's boxes a press of the mode reads.
enum class BoxesRead {
    Sphere,  // radius and the two counts only
    All,     // all 22, the light position among them
};

class Probe;

// Draws one mode onto a surface that the press has just cleared. `probe`,
// when not null, is handed the values of every drawing call that paints its
// position.
using DrawFunction = void (*)(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe);

// Everything that sets one mode apart. A new mode is one row here and its
// draw function.
struct ModeInfo {
    Mode mode;
    std::string_view name;     // "phong": the button's caption and the command line's word
    std::string_view title;    // how the mode is named in prose: "Phong shading"
    std::string_view button;   // the window's control, "button4"
    char key;                  // the letter of `name` that presses the button with Alt: 'p'
    BoxesRead reads;
    std::optional<ShadingVariant> rule;  // the intensity rule; none when nothing is lit
    DrawFunction draw;
};

void DrawWireframeMode(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe);
void DrawFlat(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe);
void DrawGouraud(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe);
void DrawPhong(SphereSize size, const ShadingParameters& p, Surface& surface, Probe* probe);

inline constexpr std::size_t kModeCount = static_cast<std::size_t>(Mode::Count);

inline constexpr std::array<ModeInfo, kModeCount> kModeTable = {{
    {Mode::Wireframe, "wireframe", "wireframe", "button1", 'w', BoxesRead::Sphere, std::nullopt, &DrawWireframeMode},
    {Mode::Flat, "flat", "flat shading", "button2", 'f', BoxesRead::All, ShadingVariant::FloorAtAmbient, &DrawFlat},
    {Mode::Gouraud, "gouraud", "Gouraud shading", "button3", 'g', BoxesRead::All, ShadingVariant::ClampDiffuse,
     &DrawGouraud},
    {Mode::Phong, "phong", "Phong shading", "button4", 'p', BoxesRead::All, ShadingVariant::FloorAtAmbient, &DrawPhong},
}};

// A row left out, or out of order, stops the build instead of drawing one
// mode as another; so does a key that is not in the mode's name or that two
// modes share.
constexpr bool ModeTableComplete() {
    for (std::size_t k = 0; k < kModeCount; ++k) {
        const ModeInfo& row = kModeTable[k];
        if (row.name.find(row.key) == std::string_view::npos) {
            return false;
        }
        for (std::size_t other = 0; other < k; ++other) {
            if (kModeTable[other].key == row.key) {
                return false;
            }
        }
        // (The draw function is not compared: the sanitizers make that no
        // constant expression. A row left out is caught by its mode and name.)
        if (static_cast<std::size_t>(row.mode) != k || row.name.empty() || row.button.empty() ||
            (row.reads == BoxesRead::All) != row.rule.has_value()) {
            return false;
        }
    }
    return true;
}
static_assert(ModeTableComplete(), "every mode needs one complete row of kModeTable, in enum order");

// The modes in table order.
inline constexpr std::array<Mode, kModeCount> kModes = [] {
    std::array<Mode, kModeCount> modes{};
    for (std::size_t k = 0; k < kModeCount; ++k) {
        modes[k] = kModeTable[k].mode;
    }
    return modes;
}();

// The row of a mode; a value that names no mode has none.
constexpr const ModeInfo* FindMode(Mode mode) {
    const auto index = static_cast<std::size_t>(mode);
    return index < kModeCount ? &kModeTable[index] : nullptr;
}

// The intensity rule of a shaded mode, for its renderer at compile time.
constexpr ShadingVariant RuleOf(Mode mode) { return *kModeTable[static_cast<std::size_t>(mode)].rule; }

// "wireframe", "flat", "gouraud", "phong"; empty for a value that names no mode.
constexpr std::string_view ModeName(Mode mode) {
    const ModeInfo* info = FindMode(mode);
    return info == nullptr ? std::string_view() : info->name;
}

std::optional<Mode> ModeNamed(std::string_view name);

// Which modes a list in words names.
enum class ModeSet {
    Every,
    Lit,    // the modes with an intensity rule
    Unlit,  // the modes that light nothing
};

// The names of the set's modes in table order, for messages and help:
// "wireframe, flat, gouraud or phong"; "flat, gouraud or phong" of the lit.
std::string ModeWords(ModeSet set = ModeSet::Every);

}  // namespace velmora
