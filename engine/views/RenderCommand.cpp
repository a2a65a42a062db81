/*
 * Builds a velmora-render command line. Words are gathered in a fixed order: view arguments, then
 * model choices, changed texts, scale and output. Each word passes through ShellWord and the words
 * are joined with single spaces.
 */
#include "views/RenderCommand.h"

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

bool PlainByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_,.=+/:@%-").find(c) != std::string_view::npos;
}

}  // namespace

std::string ShellWord(std::string_view word) {
    // An empty word fails this test and comes out as '', so it still counts as one argument.
    if (!word.empty() && std::all_of(word.begin(), word.end(), PlainByte)) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Each quote closes the quoting, adds an escaped quote and reopens it: it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
    }
    return quoted + "'";
}

std::string RenderCommand(Mode mode, const TextTable& texts, const ViewSettings& view, int scale,
                          std::string_view output, LightingModel model) {
    std::vector<std::string> words{"velmora-render"};
    for (const std::string& word : ViewArguments(view, mode)) {
        words.push_back(word);
    }
    if (model.reflection != LightingModel{}.reflection) {
        words.insert(words.end(), {"--reflection", std::string(InfoOf(model.reflection).name)});
    }
    if (model.specular != LightingModel{}.specular) {
        words.insert(words.end(), {"--specular", std::string(InfoOf(model.specular).name)});
    }
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        const ParameterBox& box = kParameterBoxes[k];
        // Texts are compared with each box's default in box order, and only the changed ones get
        // --set alias=text.
        if (texts.At(k) != box.defaultText) {
            words.insert(words.end(), {"--set", std::string(box.alias) + "=" + texts.At(k)});
        }
    }
    if (scale > 1) {
        words.insert(words.end(), {"--scale", std::to_string(scale)});
    }
    words.insert(words.end(), {"--output", std::string(output)});
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + ShellWord(word);
    }
    return line;
}

}  // namespace velmora
