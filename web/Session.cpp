#include "web/Session.h"

#include <variant>

#include "views/ProbeJson.h"
#include "geometry/Numbers.h"
#include "render/Messages.h"
#include "render/Setup.h"
#include "render/SetupSource.h"
#include "web/Json.h"

namespace velmora::web {

namespace {

std::optional<Mode> ModeAt(int index) {
    if (index < 0 || index >= static_cast<int>(kModeCount)) {
        return std::nullopt;
    }
    return kModeTable[static_cast<std::size_t>(index)].mode;
}

std::string Member(std::string_view key, std::string_view text) {
    return JsonString(key) + ": " + JsonString(text);
}

std::string GroupsJson() {
    std::string out = "[";
    for (const ParameterGroup& group : kParameterGroups) {
        out += (out.size() > 1 ? ", {" : "{") + Member("label", group.label) + ", " +
               Member("caption", group.caption) + ", " + Member("hint", group.hint) + "}";
    }
    return out + "]";
}

std::string BoxesJson() {
    std::string out = "[";
    for (const ParameterBox& box : kParameterBoxes) {
        out += (out.size() > 1 ? ", {" : "{") + Member("box", box.box) + ", " + Member("alias", box.alias) + ", " +
               Member("name", box.name) + ", " + Member("group", box.group) + ", " + Member("place", box.place) +
               ", " + Member("label", BoxLabel(box)) + ", " + Member("default", box.defaultText) + "}";
    }
    return out + "]";
}

std::string ModesJson() {
    std::string out = "[";
    for (const ModeInfo& mode : kModeTable) {
        out += (out.size() > 1 ? ", {" : "{") + Member("name", mode.name) + ", " + Member("title", mode.title) + "}";
    }
    return out + "]";
}

// The picture's 0xffRRGGBB words as the canvas's R, G, B, A bytes.
void CopyRgba(const Picture& picture, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4);
    uint8_t* out = rgba.data();
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const Rgb32* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const Color c = ColorOf(row[x]);
            *out++ = c.red();
            *out++ = c.green();
            *out++ = c.blue();
            *out++ = 0xff;
        }
    }
}

}  // namespace

Session::Session() = default;

const uint8_t* Session::Pixels() {
    CopyRgba(surface_.Pixels(), rgba_);
    return rgba_.data();
}

std::string Session::Table() {
    return "{\"groups\": " + GroupsJson() + ", \"boxes\": " + BoxesJson() + ", \"modes\": " + ModesJson() + "}";
}

void Session::SetText(int index, std::string text) {
    if (index >= 0 && index < kBoxCount) {
        texts_.Set(kParameterBoxes[static_cast<std::size_t>(index)].box, std::move(text));
    }
}

bool Session::Press(int mode) {
    const std::optional<Mode> chosen = ModeAt(mode);
    if (!chosen) {
        return false;
    }
    // Every press starts from nothing kept, as velmora-render's does: a
    // press reads every value it draws with before it draws.
    last_ = RecordPress(*chosen, texts_, PanelValues{}, surface_);
    return last_->Drawn();
}

std::string Session::Message() const {
    return last_ ? Describe(*last_) : std::string();
}

int Session::RefusedBox() const {
    const auto* refused = last_ && last_->failure ? std::get_if<ConversionError>(&*last_->failure) : nullptr;
    return refused == nullptr ? -1 : static_cast<int>(IndexOf(refused->box()));
}

std::string Session::Refusal(int mode) const {
    const std::optional<Mode> chosen = ModeAt(mode);
    const std::optional<ConversionError> refused = chosen ? FirstRefusal(*chosen, texts_) : std::nullopt;
    if (!refused) {
        return "null";
    }
    return "{\"box\": " + std::to_string(IndexOf(refused->box())) + ", " + Member("message", Describe(*refused)) + "}";
}

std::string Session::Probe(int mode, int x, int y) const {
    const std::optional<Mode> chosen = ModeAt(mode);
    if (!chosen || x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight) {
        return "null";
    }
    // The press again, with the probe watching: the same texts give the
    // same press, value for value, as the picture on the page.
    PixelSurface surface;
    velmora::Probe probe(ProbeRequest{x, y});
    const PressRecord again = RecordPress(*chosen, texts_, PanelValues{}, surface, &probe);
    ProbeReport report;
    report.mode = again.mode;
    report.result = probe.Result();
    report.colour = ColorOf(surface.Pixels().At(x, y));
    if (again.failure && std::holds_alternative<ColorError>(*again.failure)) {
        report.error = Describe(*again.failure);
    }
    return ProbeJson(report);
}

std::string Session::SetupText(int mode) const { return WriteSetup(Setup{texts_, ModeAt(mode), {}}); }

std::string Session::ReadSetupText(std::string_view bytes, std::string_view file) {
    BytesInMemory source(bytes);
    auto read = ReadSetupFrom(source);
    if (auto* error = std::get_if<SetupError>(&read)) {
        error->file = std::string(file);
        return "{" + Member("error", Describe(*error)) + "}";
    }
    const Setup& setup = std::get<Setup>(read);
    std::string texts = "[";
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        texts += (k > 0 ? ", " : "") + JsonString(setup.texts.At(k));
    }
    const std::string mode = setup.mode ? JsonString(ModeName(*setup.mode)) : std::string("null");
    return "{\"texts\": " + texts + "], \"mode\": " + mode + ", " + Member("description", setup.description) + "}";
}

}  // namespace velmora::web
