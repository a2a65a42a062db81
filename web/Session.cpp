#include "web/Session.h"

#include <variant>

#include "views/ProbeJson.h"
#include "views/ProbeWords.h"
#include "geometry/Numbers.h"
#include "render/Messages.h"
#include "render/Setup.h"
#include "render/SetupSource.h"
#include "desktop/Version.h"
#include "web/PngFile.h"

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

// A model table's rows as [{"name": ..., "title": ...}, ...].
template <typename Table>
std::string ChoicesJson(const Table& table) {
    std::string out = "[";
    for (const auto& row : table) {
        out += (out.size() > 1 ? ", {" : "{") + Member("name", row.name) + ", " + Member("title", row.title) + "}";
    }
    return out + "]";
}

std::string ModesJson() {
    std::string out = "[";
    for (const ModeInfo& mode : kModeTable) {
        out += (out.size() > 1 ? ", {" : "{") + Member("name", mode.name) + ", " + Member("title", mode.title) + ", " +
               Member("key", std::string_view(&mode.key, 1)) + "}";
    }
    return out + "]";
}

// The picture's 0xffRRGGBB words as the canvas's R, G, B, A bytes.
void CopyRgba(const PictureView& picture, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
    uint8_t* out = rgba.data();
    for (int32_t y = 0; y < picture.height; ++y) {
        const Rgb32* row = picture.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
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
    CopyRgba(surface_.View(), rgba_);
    return rgba_.data();
}

std::string Session::Table() {
    return "{\"groups\": " + GroupsJson() + ", \"boxes\": " + BoxesJson() + ", \"modes\": " + ModesJson() +
           ", " + Member("modeWords", ModeWords()) +
           ", \"reflections\": " + ChoicesJson(kReflectionTable) + ", \"speculars\": " + ChoicesJson(kSpecularTable) +
           "}";
}

void Session::SetText(int index, std::string text) {
    if (index >= 0 && index < kBoxCount) {
        texts_.Set(kParameterBoxes[static_cast<std::size_t>(index)].box, std::move(text));
    }
}

void Session::SetModel(int reflection, int specular) {
    if (reflection >= 0 && reflection < static_cast<int>(kReflectionCount)) {
        model_.reflection = kReflectionTable[static_cast<std::size_t>(reflection)].model;
    }
    if (specular >= 0 && specular < static_cast<int>(kSpecularCount)) {
        model_.specular = kSpecularTable[static_cast<std::size_t>(specular)].side;
    }
}

bool Session::Press(int mode) {
    const std::optional<Mode> chosen = ModeAt(mode);
    if (!chosen) {
        return false;
    }
    // Every press starts from nothing kept, as velmora-render's does: a
    // press reads every value it draws with before it draws.
    last_ = RecordPress(*chosen, texts_, PanelValues{}, surface_, nullptr, nullptr, LightingView::Shaded, model_);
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

std::string Session::Probe(int mode, int x, int y) {
    const std::optional<Mode> chosen = ModeAt(mode);
    probeWords_ = "null";
    if (!chosen || x < 0 || y < 0 || x >= numbers::kPictureWidth || y >= numbers::kPictureHeight) {
        return "null";
    }
    // The press again, with the probe watching: the same texts give the
    // same press, value for value, as the picture on the page.
    ImageSurface surface(1);
    velmora::Probe probe(ProbeRequest{x, y});
    const PressRecord again =
        RecordPress(*chosen, texts_, PanelValues{}, surface, &probe, nullptr, LightingView::Shaded, model_);
    const ProbeReport report = ReportOf(again, probe.Result(), surface.View());
    probeWords_ = "{" + Member("summary", ProbeSummary(report)) + ", " +
                  Member("explanation", ProbeExplanation(report, again.values)) + "}";
    return ProbeJson(report);
}

Setup Session::SetupOf(int mode) const {
    Setup setup;
    setup.texts = texts_;
    setup.mode = ModeAt(mode);
    setup.model = model_;
    return setup;
}

std::string Session::SetupText(int mode) const { return WriteSetup(SetupOf(mode)); }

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
    return "{\"texts\": " + texts + "], \"mode\": " + mode + ", " + Member("description", setup.description) + ", " +
           Member("reflection", InfoOf(setup.model.reflection).name) + ", " +
           Member("specular", InfoOf(setup.model.specular).name) + "}";
}

std::string Session::ExportRefusal(int mode) const { return WhyNotWritable(SetupOf(mode)); }

std::string Session::PictureRows() const { return PngRows(surface_.View()); }

std::string Session::PictureFile(int mode, std::string_view compressed) const {
    const PictureView picture = surface_.View();
    const std::vector<PngText> texts = CarriedTexts(SetupOf(mode), "Velmora " + std::string(kVersion));
    return PngFile(picture.width, picture.height, texts, compressed);
}

}  // namespace velmora::web
