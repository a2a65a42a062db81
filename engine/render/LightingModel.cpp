/*
 * Titles a lighting model: its reflection's title, plus a note for lit-side-only specular.
 */
#include "render/LightingModel.h"

namespace velmora {

std::string ModelTitle(LightingModel model) {
    std::string title(InfoOf(model.reflection).title);
    if (model.specular == SpecularSide::LitSide) {
        title += ", specular on the lit side only";
    }
    return title;
}

}  // namespace velmora
