/*
 * Reads and writes the NAME=V1,V2,... text of a series and turns each of its values into one
 * press. ReadVariation checks a text and keeps a box by its short name, and VariationWords writes
 * it back. StepOf gives the texts and model for one value, and ValueLabel gives its caption. A
 * variation either names a box found by FindBox or names one of the two model choices.
 */
#include "views/Series.h"

namespace velmora {

namespace {

std::vector<std::string> SplitValues(std::string_view list) {
    // One ';' anywhere makes ';' the separator for the whole list. Empty pieces are kept: "3,,10"
    // gives three values with the middle one empty, and "h=3," gives two values.
    const char separator = list.find(';') != std::string_view::npos ? ';' : ',';
    std::vector<std::string> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(separator, start);
        values.emplace_back(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return values;
        }
        start = end + 1;
    }
}

bool ChoiceKnown(std::string_view name, std::string_view value) {
    // Any name but reflection is looked up as specular; this is only called for those two names.
    return name == kReflectionName ? ReflectionNamed(value).has_value() : SpecularNamed(value).has_value();
}

}  // namespace

const ParameterBox* VariedBox(const Variation& variation) { return FindBox(variation.name); }

VariationRead ReadVariation(std::string_view words) {
    VariationRead read;
    const std::size_t equals = words.find('=');
    if (equals == 0 || equals == std::string_view::npos) {
        read.problem = VariationProblem::NoName;
        read.text = std::string(words);
        return read;
    }
    const std::string_view name = words.substr(0, equals);
    const ParameterBox* box = FindBox(name);
    if (box == nullptr && name != kReflectionName && name != kSpecularName) {
        read.problem = VariationProblem::UnknownName;
        read.text = std::string(name);
        return read;
    }
    Variation variation{box != nullptr ? std::string(box->alias) : std::string(name), SplitValues(words.substr(equals + 1))};
    if (variation.values.size() < kSeriesMinValues || variation.values.size() > kSeriesMaxValues) {
        read.problem = variation.values.size() < kSeriesMinValues ? VariationProblem::TooFewValues
                                                                  : VariationProblem::TooManyValues;
        read.text = std::string(words.substr(equals + 1));
        return read;
    }
    // Only model choices are checked value by value here; a box's values are left for the press to
    // read.
    if (box == nullptr) {
        for (const std::string& value : variation.values) {
            if (!ChoiceKnown(variation.name, value)) {
                read.problem = VariationProblem::UnknownChoice;
                read.text = value;
                return read;
            }
        }
    }
    read.variation = std::move(variation);
    return read;
}

std::string VariationWords(const Variation& variation) {
    bool decimalComma = false;
    for (const std::string& value : variation.values) {
        decimalComma = decimalComma || value.find(',') != std::string::npos;
    }
    std::string words = variation.name + "=";
    for (std::size_t k = 0; k < variation.values.size(); ++k) {
        // A comma inside any value switches every separator to ';', so ReadVariation splits the
        // text back the same way: "0,2" and "0,6" give "ks=0,2;0,6".
        words.append(k == 0 ? "" : decimalComma ? ";" : ",").append(variation.values[k]);
    }
    return words;
}

SeriesStep StepOf(const Variation& variation, std::size_t index, const BoxTexts& texts, LightingModel model) {
    // index must be below values.size(). The texts are copied into a TextTable and only the varied
    // box or model choice is changed; a name missing from its table keeps the model's own choice.
    SeriesStep step{TextTable(texts), model};
    const std::string& value = variation.values[index];
    if (const ParameterBox* box = VariedBox(variation)) {
        step.texts.Set(box->box, value);
    } else if (variation.name == kReflectionName) {
        step.model.reflection = ReflectionNamed(value).value_or(model.reflection);
    } else {
        step.model.specular = SpecularNamed(value).value_or(model.specular);
    }
    return step;
}

std::string ValueLabel(const Variation& variation, std::size_t index) {
    const std::string& value = variation.values[index];
    if (VariedBox(variation) != nullptr) {
        return variation.name + " = " + value;
    }
    if (variation.name == kReflectionName) {
        if (const auto reflection = ReflectionNamed(value)) {
            return std::string(InfoOf(*reflection).title);
        }
    } else if (const auto side = SpecularNamed(value)) {
        return std::string(InfoOf(*side).title);
    }
    // Also reached when a model choice's value is not in its table, so the label still shows the
    // typed text.
    return variation.name + " = " + value;
}

}  // namespace velmora
