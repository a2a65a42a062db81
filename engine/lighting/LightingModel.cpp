/*
 * Turns a lighting model into words and back, using the names and titles in the model tables.
 * ModelWords writes the reflection's name, plus a comma and the side's name only when the side is
 * not Always; ModelNamed reads that form, and ModelTitle gives prose.
 */
#include "lighting/LightingModel.h"

namespace velmora {

std::string ModelTitle(LightingModel model) {
    std::string title(InfoOf(model.reflection).title);
    if (model.specular == SpecularSide::LitSide) {
        title += ", specular on the lit side only";
    }
    return title;
}

std::optional<LightingModel> ModelNamed(std::string_view words) {
    const std::size_t comma = words.find(',');
    const std::optional<ReflectionModel> reflection = ReflectionNamed(words.substr(0, comma));
    if (!reflection) {
        return std::nullopt;
    }
    // Without a comma, substr(0, npos) took the whole text and the side stays Always. "phong,"
    // fails, because no side has an empty name.
    LightingModel model{*reflection, SpecularSide::Always};
    if (comma != std::string_view::npos) {
        const std::optional<SpecularSide> side = SpecularNamed(words.substr(comma + 1));
        if (!side) {
            return std::nullopt;
        }
        model.specular = *side;
    }
    return model;
}

std::string ModelWords(LightingModel model) {
    std::string words(InfoOf(model.reflection).name);
    if (model.specular != SpecularSide::Always) {
        words.append(",").append(InfoOf(model.specular).name);
    }
    return words;
}

}  // namespace velmora
