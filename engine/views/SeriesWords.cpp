/*
 * Words the refusal of a series text from the problem that ReadVariation reports. Each message
 * starts with the given name, and a refused name or choice is followed by the names that would be
 * accepted.
 */
#include "views/SeriesWords.h"

#include "text/QuoteText.h"

namespace velmora {

namespace {

template <typename Table>
std::string NamesOf(const Table& table) {
    std::string names;
    for (const auto& row : table) {
        // The table's names are joined with " or ", as in "a or b or c".
        names += (names.empty() ? "" : " or ") + std::string(row.name);
    }
    return names;
}

std::string UnknownChoice(std::string_view named, bool reflection, std::string_view value) {
    return std::string(named) + ": " + QuoteText(value) + " is no " +
           (reflection ? "reflection model; use " + NamesOf(kReflectionTable)
                       : "specular choice; use " + NamesOf(kSpecularTable));
}

}  // namespace

std::string VariedNames() {
    std::string names;
    for (const ParameterBox& box : kParameterBoxes) {
        names += (names.empty() ? "" : ", ") + std::string(box.alias);
    }
    // Every box's short name in table order, separated by commas, then the two model choices
    // joined by " or ".
    return names + ", " + std::string(kReflectionName) + " or " + std::string(kSpecularName);
}

std::string SeriesRefusal(std::string_view named, std::string_view words, const VariationRead& read) {
    const std::string start = std::string(named) + ": ";
    switch (read.problem) {
    case VariationProblem::None:
        // No problem gives an empty refusal.
        return std::string();
    case VariationProblem::NoName:
        return start + "give NAME=V1,V2,... with a box's short name or " + std::string(kReflectionName) + " or " +
               std::string(kSpecularName);
    case VariationProblem::UnknownName:
        return start + "no box or model choice is called " + QuoteText(read.text) + "; use " + VariedNames();
    case VariationProblem::TooFewValues:
    case VariationProblem::TooManyValues:
        return start + "give from " + std::to_string(kSeriesMinValues) + " to " + std::to_string(kSeriesMaxValues) +
               " values, separated by \",\" (or by \";\" when a value has a decimal comma)";
    case VariationProblem::UnknownChoice:
        break;
    }
    // ReadVariation sets no variation on a refusal, so the choice is recovered from words. Only
    // text that starts with "reflection=" is taken as reflection; anything else is taken as
    // specular.
    const bool reflection = words.substr(0, kReflectionName.size() + 1) == std::string(kReflectionName) + "=";
    return UnknownChoice(named, reflection, read.text);
}

}  // namespace velmora
