// libFuzzer target: arbitrary bytes become box texts and a mode, and one press
// runs on the image surface. A press may refuse a text or fail a colour (both
// are answers, not faults); anything else it does wrong, the sanitizers or
// libFuzzer report.
//
// Input: the first byte picks the mode; the rest is split at newlines, and
// each piece's first byte picks a box (modulo 22) whose text is the piece's
// remainder. Boxes not named keep their default texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "press/Messages.h"
#include "press/Press.h"
#include "surface/ImageSurface.h"

namespace {

velmora::TextTable TextsOf(std::string_view input) {
    velmora::TextTable texts;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view piece = input.substr(0, end);
        if (!piece.empty()) {
            const auto box = static_cast<std::size_t>(static_cast<unsigned char>(piece[0])) % velmora::kBoxCount;
            texts.Set(velmora::kParameterBoxes[box].box, std::string(piece.substr(1)));
        }
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const velmora::Mode mode = velmora::kModes[data[0] % velmora::kModes.size()];
    const velmora::TextTable texts = TextsOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    static velmora::ImageSurface surface;
    const velmora::PressRecord record = velmora::RecordPress(mode, texts, {}, surface);
    if (record.failure && velmora::Describe(record).empty()) {
        __builtin_trap();
    }
    return 0;
}
