#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lighting/LightingModel.h"
#include "text/Parameters.h"

namespace velmora {

// What a series varies: one box (by its short name, "h") or one of the
// model's two choices ("reflection", "specular"), with the values it takes,
// left to right, as typed. A box's values are read by the press as the box
// itself would read them; a model choice's are names of its table.
struct Variation {
    std::string name;
    std::vector<std::string> values;

    friend bool operator==(const Variation&, const Variation&) = default;
};

inline constexpr std::size_t kSeriesMinValues = 2;
inline constexpr std::size_t kSeriesMaxValues = 8;

inline constexpr std::string_view kReflectionName = "reflection";
inline constexpr std::string_view kSpecularName = "specular";

// The box a variation names, or null when it varies the model.
const ParameterBox* VariedBox(const Variation& variation);

// Why "NAME=V1,V2,..." names no series.
enum class VariationProblem {
    None,
    NoName,          // no "=" or nothing before it
    UnknownName,     // neither a box nor a model choice
    TooFewValues,    // fewer than kSeriesMinValues
    TooManyValues,   // more than kSeriesMaxValues
    UnknownChoice,   // a model choice's value is not a name of its table; `text` holds it
};

struct VariationRead {
    std::optional<Variation> variation;
    VariationProblem problem = VariationProblem::None;
    std::string text;  // the name or value refused
};

// Reads "NAME=V1,V2,...". The values are separated by ";" when there is
// one, so that a decimal comma can stand inside them ("ks=0,2;0,6"), and by
// "," otherwise ("h=3,10,30"). A box goes by its short name or control name
// and is kept by its short name.
VariationRead ReadVariation(std::string_view words);

// The variation as ReadVariation reads it back: "h=3,10,30", "ks=0,2;0,6".
std::string VariationWords(const Variation& variation);

// One picture of a series: the texts and model it is pressed with.
struct SeriesStep {
    TextTable texts;
    LightingModel model;
};
SeriesStep StepOf(const Variation& variation, std::size_t index, const BoxTexts& texts, LightingModel model);

// A value as its picture's label says it: "h = 10", "Blinn-Phong",
// "specular light on the lit side only".
std::string ValueLabel(const Variation& variation, std::size_t index);

}  // namespace velmora
