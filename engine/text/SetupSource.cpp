#include "text/SetupSource.h"

#include <string>
#include <vector>

#include "modes/Modes.h"
#include "text/PngTexts.h"
#include "text/QuoteText.h"

namespace velmora {

namespace {

SetupError Refused(std::string reason) { return SetupError{{}, 0, std::move(reason)}; }

const std::string* Find(const std::vector<PngText>& texts, std::string_view key) {
    for (const PngText& text : texts) {
        if (text.key == key) {
            return &text.text;
        }
    }
    return nullptr;
}

// The setup chunk read as a setup file is; the mode chunk names the mode
// when the setup does not; the view chunk says what the picture showed.
std::variant<Setup, SetupError> FromPicture(ByteSource& source) {
    auto read = ReadPngTexts(source, {kSetupKey, kModeKey, kViewKey}, kMaxSetupBytes);
    if (const auto* reason = std::get_if<std::string>(&read)) {
        return Refused(*reason);
    }
    const auto& texts = std::get<std::vector<PngText>>(read);
    const std::string* text = Find(texts, kSetupKey);
    if (text == nullptr) {
        return Refused("is a picture without a Velmora setup inside; only the PNG pictures Velmora writes carry one");
    }
    auto setup = ReadSetup(*text);
    const std::string* view = Find(texts, kViewKey);
    if (auto* found = std::get_if<Setup>(&setup); found != nullptr && view != nullptr) {
        found->shownView = *view;
    }
    const std::string* mode = Find(texts, kModeKey);
    if (auto* found = std::get_if<Setup>(&setup); found != nullptr && !found->mode && mode != nullptr) {
        found->mode = ModeNamed(*mode);
        if (!found->mode) {
            return Refused("its text chunk " + std::string(kModeKey) + " names no mode (" + QuoteText(*mode) +
                           "); use " + ModeWords());
        }
    }
    return setup;
}

}  // namespace

std::vector<PngText> CarriedTexts(const Setup& setup, std::string_view software, std::string_view view) {
    std::vector<PngText> texts{{kSoftwareKey, std::string(software)}};
    if (setup.mode) {
        texts.push_back({kModeKey, std::string(ModeName(*setup.mode))});
    }
    texts.push_back({kSetupKey, WriteSetup(setup)});
    if (!view.empty()) {
        texts.push_back({kViewKey, std::string(view)});
    }
    return texts;
}

std::variant<Setup, SetupError> ReadSetupFrom(ByteSource& source) {
    std::string bytes(kPngSignature.size(), '\0');
    bytes.resize(source.Read(bytes.data(), bytes.size()));
    if (bytes == kPngSignature) {
        return FromPicture(source);
    }
    // A file that says how large it is is refused unread when too large.
    const std::optional<std::uint64_t> left = source.Size();
    if (left && bytes.size() + *left > kMaxSetupBytes) {
        return SetupTooLarge();
    }
    // One byte more than a setup may hold is enough to refuse a larger one.
    if (bytes.size() == kPngSignature.size()) {
        const std::size_t had = bytes.size();
        bytes.resize(kMaxSetupBytes + 1);
        bytes.resize(had + source.Read(bytes.data() + had, bytes.size() - had));
    }
    return ReadSetup(bytes);
}

}  // namespace velmora
