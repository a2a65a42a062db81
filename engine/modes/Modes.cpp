/*
 * Looks a mode up by its name and lists mode names in words, both by walking kModeTable in table
 * order.
 */
#include "modes/Modes.h"

#include <vector>

namespace velmora {

std::optional<Mode> ModeNamed(std::string_view name) {
    for (const ModeInfo& info : kModeTable) {
        if (info.name == name) {
            return info.mode;
        }
    }
    // The match is exact and case-sensitive, so "Phong" finds nothing.
    return std::nullopt;
}

std::string ModeWords(ModeSet set) {
    std::vector<std::string_view> names;
    for (const ModeInfo& info : kModeTable) {
        // Every takes each row; Lit takes the rows with a rule, and Unlit the rows without.
        if (set == ModeSet::Every || info.rule.has_value() == (set == ModeSet::Lit)) {
            names.push_back(info.name);
        }
    }
    std::string words;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Three names give "a, b or c", and one name stands alone.
        words.append(k == 0 ? "" : k + 1 == names.size() ? " or " : ", ").append(names[k]);
    }
    return words;
}

}  // namespace velmora
