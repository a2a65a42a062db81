#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/Numbers.h"
#include "lighting/LightingModel.h"
#include "lighting/LightingView.h"
#include "modes/Modes.h"
#include "views/Series.h"

namespace velmora {

// What the picture area shows of a press. `Count` only sizes the table.
enum class ViewKind : uint8_t { Press, FourModes, Difference, Ambient, Diffuse, Specular, Clipping, Series, Count };

// Everything that sets one view apart. A new view is one row here and its
// picture (views/ViewPicture.cpp).
struct ViewInfo {
    ViewKind kind;
    std::string_view name;   // the command line's word, "grid"
    std::string_view title;  // the View menu's entry
    LightingView lighting;   // what the lighting of the view's own press hands on
    bool looksInside;        // shows the lighting of one lit mode: flat, gouraud or phong
};

inline constexpr std::size_t kViewCount = static_cast<std::size_t>(ViewKind::Count);

inline constexpr std::array<ViewInfo, kViewCount> kViewTable = {{
    {ViewKind::Press, "press", "The press's own picture", LightingView::Shaded, false},
    {ViewKind::FourModes, "grid", "All four modes", LightingView::Shaded, false},
    {ViewKind::Difference, "diff", "Difference of two modes", LightingView::Shaded, false},
    {ViewKind::Ambient, "ambient", "Ambient term only", LightingView::Ambient, true},
    {ViewKind::Diffuse, "diffuse", "Diffuse term only", LightingView::Diffuse, true},
    {ViewKind::Specular, "specular", "Specular term only", LightingView::Specular, true},
    {ViewKind::Clipping, "clipping", "Clipping map", LightingView::Clipping, true},
    {ViewKind::Series, "series", "Series\u2026", LightingView::Shaded, false},
}};

constexpr const ViewInfo& InfoOf(ViewKind kind) { return kViewTable[static_cast<std::size_t>(kind)]; }

// Whether the view shows a press of the mode pressed; the grid and the
// difference press modes of their own.
constexpr bool ViewNeedsMode(ViewKind kind) { return kind != ViewKind::FourModes && kind != ViewKind::Difference; }
std::optional<ViewKind> ViewNamed(std::string_view name);

// What can be drawn over a shown picture. `Count` only sizes the table.
enum class Overlay : uint8_t { Mesh, Normals, Light, Brightest, Count };

struct OverlayInfo {
    Overlay overlay;
    std::string_view name;             // the command line's word, "mesh"
    std::string_view title;            // the View menu's entry
    std::string_view differenceTitle;  // the entry on the difference view, when it marks something else there
};

inline constexpr std::size_t kOverlayCount = static_cast<std::size_t>(Overlay::Count);

inline constexpr std::array<OverlayInfo, kOverlayCount> kOverlayTable = {{
    {Overlay::Mesh, "mesh", "Mesh edges", ""},
    {Overlay::Normals, "normals", "Vertex normals", ""},
    {Overlay::Light, "light", "Light direction", ""},
    {Overlay::Brightest, "brightest", "Brightest pixel", "Largest difference"},
}};

std::optional<Overlay> OverlayNamed(std::string_view name);

// What the overlay is called while `kind` is shown: on the difference the
// brightest pixel is the largest difference among pixels both modes painted.
constexpr std::string_view OverlayTitle(const OverlayInfo& info, ViewKind kind) {
    return kind == ViewKind::Difference && !info.differenceTitle.empty() ? info.differenceTitle : info.title;
}

// The overlays switched on, indexed by Overlay.
using OverlaySet = std::bitset<kOverlayCount>;

// How much brighter the difference is shown than it is.
inline constexpr std::array<int, 4> kGains = {1, 4, 16, 64};
inline constexpr int kDefaultGain = 16;
bool GainAllowed(int gain);

// What the picture area shows and what is drawn over it.
struct ViewSettings {
    ViewKind kind = ViewKind::Press;
    Mode first = Mode::Gouraud;  // the difference is first minus second
    Mode second = Mode::Phong;
    // The model the difference's second press lights with; none: the same
    // as the first's. So one mode can be set against itself under two models.
    std::optional<LightingModel> secondModel;
    int gain = kDefaultGain;
    Variation vary;  // what the series varies
    OverlaySet overlays;

    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// The view in words for a record of it: "grid", "diff gouraud,phong gain 16",
// "diff phong,phong under blinn-phong gain 16", "clipping of phong",
// "series h=3,10,30 of phong", each
// followed by "; overlays mesh,light" when any is on.
std::string ViewSetup(const ViewSettings& view, Mode mode);

// The words after velmora-render that make it show `view` of a press of
// `mode`: "--mode phong" where the view needs a mode, "--view specular" but
// for the press's own picture, "--diff gouraud,phong --gain 16" of the
// difference, "--vary h=3,10,30" of the series, "--overlay mesh,light" when
// any is on.
std::vector<std::string> ViewArguments(const ViewSettings& view, Mode mode);

// The mode a setup written with `view` of a press of `mode` names: one the
// view drew, the difference's first mode when `mode` is neither of its two.
Mode ModeDrawnBy(const ViewSettings& view, Mode mode);

// The grid: the four modes side by side, each picture at its full size.
inline constexpr int32_t kGridWidth = 2 * numbers::kPictureWidth;
inline constexpr int32_t kGridHeight = 2 * numbers::kPictureHeight;

// Picture pixels of the grid where a mode's picture begins: in table order,
// wireframe top left, flat top right, gouraud bottom left, phong bottom right.
struct GridPlace {
    int32_t x;
    int32_t y;
};
constexpr GridPlace GridPlaceOf(Mode mode) {
    const auto k = static_cast<int32_t>(mode);
    return GridPlace{(k % 2) * numbers::kPictureWidth, (k / 2) * numbers::kPictureHeight};
}

// A mode whose place falls outside the grid stops the build instead of
// drawing past the grid's end.
constexpr bool GridHoldsEveryMode() {
    for (std::size_t k = 0; k < kModeCount; ++k) {
        const GridPlace place = GridPlaceOf(static_cast<Mode>(k));
        if (place.x < 0 || place.y < 0 || place.x + numbers::kPictureWidth > kGridWidth ||
            place.y + numbers::kPictureHeight > kGridHeight) {
            return false;
        }
    }
    return true;
}
static_assert(GridHoldsEveryMode(), "the grid has no place for every mode: make it larger");

// Picture pixels of a series of `count` pictures, side by side, each at its
// full size; where the picture of value `index` begins.
constexpr int32_t SeriesWidth(std::size_t count) { return static_cast<int32_t>(count) * numbers::kPictureWidth; }
constexpr int32_t SeriesPlaceOf(std::size_t index) { return static_cast<int32_t>(index) * numbers::kPictureWidth; }

}  // namespace velmora
