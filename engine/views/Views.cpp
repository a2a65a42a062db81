/*
 * Looks up view kinds and overlays by their command-line words, checks a difference gain, and
 * writes a ViewSettings back out as words: a one-line record (ViewSetup) and velmora-render's
 * arguments (ViewArguments). Both writers walk kOverlayTable in table order, so overlays come out
 * in that order however they were switched on. ModeDrawnBy picks the mode such a written setup
 * names.
 */
#include "views/Views.h"

#include <algorithm>

namespace velmora {

// Linear scan with an exact, case-sensitive match, so "Grid" or "" find nothing and give nullopt.
std::optional<ViewKind> ViewNamed(std::string_view name) {
    for (const ViewInfo& info : kViewTable) {
        if (info.name == name) {
            return info.kind;
        }
    }
    return std::nullopt;
}

std::optional<Overlay> OverlayNamed(std::string_view name) {
    for (const OverlayInfo& info : kOverlayTable) {
        if (info.name == name) {
            return info.overlay;
        }
    }
    return std::nullopt;
}

// Only the four listed gains pass: 16 does, 0 or 17 do not.
bool GainAllowed(int gain) { return std::find(kGains.begin(), kGains.end(), gain) != kGains.end(); }

std::string ViewSetup(const ViewSettings& view, Mode mode) {
    std::string words(InfoOf(view.kind).name);
    if (view.kind == ViewKind::Difference) {
        words.append(" ").append(ModeName(view.first)).append(",").append(ModeName(view.second));
        if (view.secondModel) {
            words.append(" under ").append(ModelWords(*view.secondModel));
        }
        words.append(" gain ").append(std::to_string(view.gain));
    } else if (view.kind == ViewKind::Series) {
        words.append(" ").append(VariationWords(view.vary)).append(" of ").append(ModeName(mode));
    } else if (view.kind != ViewKind::FourModes) {
        words.append(" of ").append(ModeName(mode));
    }
    // After the first overlay the separator turns to ",": mesh and light give "; overlays
    // mesh,light"; with none on, nothing is added.
    const char* separator = "; overlays ";
    for (const OverlayInfo& info : kOverlayTable) {
        if (view.overlays.test(static_cast<std::size_t>(info.overlay))) {
            words.append(separator).append(info.name);
            separator = ",";
        }
    }
    return words;
}

std::vector<std::string> ViewArguments(const ViewSettings& view, Mode mode) {
    std::vector<std::string> words;
    // The grid and the difference press modes of their own, so they get no --mode.
    if (ViewNeedsMode(view.kind)) {
        words.insert(words.end(), {"--mode", std::string(ModeName(mode))});
    }
    // The press's own picture needs no --view.
    if (view.kind != ViewKind::Press) {
        words.insert(words.end(), {"--view", std::string(InfoOf(view.kind).name)});
    }
    if (view.kind == ViewKind::Difference) {
        words.insert(words.end(), {"--diff", std::string(ModeName(view.first)) + "," + std::string(ModeName(view.second)),
                                   "--gain", std::to_string(view.gain)});
        if (view.secondModel) {
            words.insert(words.end(), {"--diff-model", ModelWords(*view.secondModel)});
        }
    }
    if (view.kind == ViewKind::Series) {
        words.insert(words.end(), {"--vary", VariationWords(view.vary)});
    }
    std::string overlays;
    for (const OverlayInfo& info : kOverlayTable) {
        if (view.overlays.test(static_cast<std::size_t>(info.overlay))) {
            overlays.append(overlays.empty() ? "" : ",").append(info.name);
        }
    }
    if (!overlays.empty()) {
        words.insert(words.end(), {"--overlay", overlays});
    }
    return words;
}

Mode ModeDrawnBy(const ViewSettings& view, Mode mode) {
    // Difference of gouraud and phong with mode flat: flat was never drawn, so gouraud is named;
    // with phong, phong stays.
    if (view.kind == ViewKind::Difference && mode != view.first && mode != view.second) {
        return view.first;
    }
    return mode;
}

}  // namespace velmora
