#include "views/Views.h"

#include <algorithm>

#include "text/QuoteText.h"

namespace velmora {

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
    const char* separator = "; overlays ";
    for (const OverlayInfo& info : kOverlayTable) {
        if (view.overlays.test(static_cast<std::size_t>(info.overlay))) {
            words.append(separator).append(info.name);
            separator = ",";
        }
    }
    return words;
}

namespace {

constexpr std::string_view kOverlaysWords = "; overlays ";
constexpr std::string_view kOfWords = " of ";

// Overlay names apart by ","; none when one is no overlay's.
std::optional<OverlaySet> ReadOverlayList(std::string_view list) {
    OverlaySet overlays;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::optional<Overlay> overlay = OverlayNamed(list.substr(0, comma));
        if (!overlay) {
            return std::nullopt;
        }
        overlays.set(static_cast<std::size_t>(*overlay));
        if (comma == std::string_view::npos) {
            return overlays;
        }
        list.remove_prefix(comma + 1);
    }
}

// The difference's words after "diff ": "gouraud,phong gain 16" or
// "phong,phong under blinn-phong gain 16".
bool ReadDifference(std::string_view words, ViewSettings& view) {
    const std::size_t comma = words.find(',');
    const std::size_t space = words.find(' ');
    if (comma == std::string_view::npos || space == std::string_view::npos || comma > space) {
        return false;
    }
    const std::optional<Mode> first = ModeNamed(words.substr(0, comma));
    const std::optional<Mode> second = ModeNamed(words.substr(comma + 1, space - comma - 1));
    words.remove_prefix(space);
    const std::size_t gain = words.rfind(" gain ");
    if (!first || !second || gain == std::string_view::npos) {
        return false;
    }
    if (gain > 0) {
        constexpr std::string_view kUnder = " under ";
        if (words.substr(0, kUnder.size()) != kUnder) {
            return false;
        }
        view.secondModel = ModelNamed(words.substr(kUnder.size(), gain - kUnder.size()));
        if (!view.secondModel) {
            return false;
        }
    }
    const std::string_view digits = words.substr(gain + 6);
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9' || value > 1000) {
            return false;
        }
        value = value * 10 + (digit - '0');
    }
    if (digits.empty() || !GainAllowed(value)) {
        return false;
    }
    view.first = *first;
    view.second = *second;
    view.gain = value;
    return true;
}

}  // namespace

std::optional<ShownView> ReadViewSetup(std::string_view words) {
    ShownView shown;
    // The overlays stand last; a series' values may hold the same words, but
    // then a mode, no overlay, follows them.
    if (const std::size_t at = words.rfind(kOverlaysWords); at != std::string_view::npos) {
        if (const auto overlays = ReadOverlayList(words.substr(at + kOverlaysWords.size()))) {
            shown.view.overlays = *overlays;
            words = words.substr(0, at);
        }
    }
    const std::optional<ViewKind> kind = ViewNamed(words.substr(0, words.find(' ')));
    if (!kind) {
        return std::nullopt;
    }
    shown.view.kind = *kind;
    const std::string_view rest = words.substr(std::min(words.size(), InfoOf(*kind).name.size()));
    if (*kind == ViewKind::FourModes) {
        return rest.empty() ? std::optional(shown) : std::nullopt;
    }
    if (*kind == ViewKind::Difference) {
        return rest.substr(0, 1) == " " && ReadDifference(rest.substr(1), shown.view) ? std::optional(shown)
                                                                                      : std::nullopt;
    }
    // The others end in " of MODE".
    const std::size_t of = rest.rfind(kOfWords);
    shown.mode = of == std::string_view::npos ? std::nullopt : ModeNamed(rest.substr(of + kOfWords.size()));
    if (!shown.mode || (InfoOf(*kind).looksInside && !FindMode(*shown.mode)->rule)) {
        return std::nullopt;
    }
    if (*kind == ViewKind::Series) {
        const VariationRead read = of > 1 && rest[0] == ' ' ? ReadVariation(rest.substr(1, of - 1)) : VariationRead{};
        if (!read.variation) {
            return std::nullopt;
        }
        shown.view.vary = *read.variation;
    } else if (of != 0) {
        return std::nullopt;
    }
    return shown;
}

std::string ViewNotRestored(std::string_view words) {
    return "showed the view " + QuoteText(words) + ", which cannot be drawn again; its press's own picture is drawn";
}

std::vector<std::string> ViewArguments(const ViewSettings& view, Mode mode) {
    std::vector<std::string> words;
    if (ViewNeedsMode(view.kind)) {
        words.insert(words.end(), {"--mode", std::string(ModeName(mode))});
    }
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
    if (view.kind == ViewKind::Difference && mode != view.first && mode != view.second) {
        return view.first;
    }
    return mode;
}

}  // namespace velmora
