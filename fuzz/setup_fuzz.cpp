// libFuzzer target for setup files. Arbitrary bytes are read as a setup; a
// setup that is read is written and read again and must come back equal, and
// written again the same text. The bytes are also taken as the 22 texts
// themselves (split at NUL bytes), which a written setup must restore byte
// for byte. The bytes are read as a file too, which takes them for a PNG
// when they start as one. A refusal is an answer, not a fault; anything else is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/Setup.h"
#include "text/PngTexts.h"
#include "text/SetupSource.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// A setup that is read writes a text that reads back to it.
void ReadWriteRead(std::string_view bytes) {
    const auto first = velmora::ReadSetup(bytes);
    if (!std::holds_alternative<velmora::Setup>(first)) {
        return;
    }
    const std::string written = velmora::WriteSetup(std::get<velmora::Setup>(first));
    const auto again = velmora::ReadSetup(written);
    Require(std::holds_alternative<velmora::Setup>(again));
    Require(std::get<velmora::Setup>(again) == std::get<velmora::Setup>(first));
    Require(velmora::WriteSetup(std::get<velmora::Setup>(again)) == written);
}

// Any texts at all come back from their written setup.
void TextsRoundTrip(std::string_view bytes) {
    velmora::Setup setup;
    for (std::size_t box = 0; box < velmora::kBoxCount && !bytes.empty(); ++box) {
        const std::size_t end = std::min(bytes.find('\0'), bytes.size());
        setup.texts.Set(velmora::kParameterBoxes[box].box, std::string(bytes.substr(0, end)));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    const std::string written = velmora::WriteSetup(setup);
    if (written.size() > velmora::kMaxSetupBytes) {
        return;
    }
    const auto read = velmora::ReadSetup(written);
    Require(std::holds_alternative<velmora::Setup>(read));
    Require(std::get<velmora::Setup>(read) == setup);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadWriteRead(bytes);
    TextsRoundTrip(bytes);
    velmora::BytesInMemory file(bytes);
    const auto fromFile = velmora::ReadSetupFrom(file);
    // A file that is no PNG reads as its text does.
    if (bytes.substr(0, velmora::kPngSignature.size()) != velmora::kPngSignature &&
        bytes.size() <= velmora::kMaxSetupBytes) {
        const auto fromText = velmora::ReadSetup(bytes);
        Require(fromFile.index() == fromText.index());
    }
    return 0;
}
