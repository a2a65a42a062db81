/*
 * Builds two kinds of JSON for the page: the panel description it loads once, as a single object,
 * and the labels written over each picture. Every list follows one pattern: open with "[", put a
 * separator before every entry but the first, then close with "]". Every string member goes
 * through Member, so keys and texts are escaped by JsonString. TableJson joins the pieces in a
 * fixed key order. Session also uses Member and AreaJson.
 */
#include "web/TableJson.h"

#include "geometry/NumberText.h"
#include "geometry/Numbers.h"
#include "lighting/LightingModel.h"
#include "modes/Modes.h"
#include "press/Messages.h"
#include "press/ProbeJson.h"
#include "text/ColourBoxes.h"
#include "text/Lessons.h"
#include "text/Parameters.h"
#include "text/Setup.h"
#include "views/Views.h"
#include "web/LessonFiles.h"
#include "web/Session.h"

namespace velmora::web {

// Quotes both key and text, so it suits only string values; numbers and booleans are written by
// hand beside it.
std::string Member(std::string_view key, std::string_view text) {
    return JsonString(key) + ": " + JsonString(text);
}

namespace {

std::string GroupsJson() {
    std::string out = "[";
    for (const ParameterGroup& group : kParameterGroups) {
        // out holds only "[" until an entry is written, so a size above one means a comma goes
        // first.
        out += (out.size() > 1 ? ", {" : "{") + Member("label", group.label) + ", " +
               Member("caption", group.caption) + ", " + Member("hint", group.hint) + "}";
    }
    return out + "]";
}

std::string BoxesJson() {
    std::string out = "[";
    for (const ParameterBox& box : kParameterBoxes) {
        // The label comes from BoxLabel, not from a field of the box.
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

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string ViewsJson() {
    std::string out = "[";
    for (const ViewInfo& view : kViewTable) {
        out += (out.size() > 1 ? ", {" : "{") + Member("name", view.name) + ", " + Member("title", view.title) +
               ", \"needsMode\": " + Bool(ViewNeedsMode(view.kind)) + ", \"looksInside\": " +
               Bool(view.looksInside) + "}";
    }
    return out + "]";
}

std::string OverlaysJson() {
    std::string out = "[";
    for (const OverlayInfo& overlay : kOverlayTable) {
        out += (out.size() > 1 ? ", {" : "{") + Member("name", overlay.name) + ", " + Member("title", overlay.title) +
               "}";
    }
    return out + "]";
}

// Every lighting model, as the difference's second press may light:
// [{"words": "blinn-phong,lit-side", "title": ..., "reflection": ROW, "specular": ROW}, ...].
std::string ModelsJson() {
    std::string out = "[";
    // Every reflection row is paired with every specular row, reflection outermost. With two rows
    // each the list runs (0,0), (0,1), (1,0), (1,1). Each entry keeps its two row indices, which
    // SetView takes as the second press's model.
    for (std::size_t r = 0; r < kReflectionCount; ++r) {
        for (std::size_t k = 0; k < kSpecularCount; ++k) {
            const LightingModel model{kReflectionTable[r].model, kSpecularTable[k].side};
            out += (out.size() > 1 ? ", {" : "{") + Member("words", ModelWords(model)) + ", " +
                   Member("title", ModelTitle(model)) + ", \"reflection\": " + std::to_string(r) +
                   ", \"specular\": " + std::to_string(k) + "}";
        }
    }
    return out + "]";
}

std::string GainsJson() {
    std::string out = "[";
    for (int gain : kGains) {
        out += (out.size() > 1 ? ", " : "") + std::to_string(gain);
    }
    return out + "]";
}

// The lessons built in, in teaching order: their files, titles and descriptions.
std::string LessonsJson() {
    std::string out = "[";
    for (const LessonFile& lesson : LessonFiles()) {
        // Each lesson is read in full to find its description; one that does not read is still
        // listed, with an empty description.
        const auto read = ReadSetup(lesson.text);
        const Setup* setup = std::get_if<Setup>(&read);
        out += (out.size() > 1 ? ", {" : "{") + Member("file", lesson.name) + ", " +
               Member("title", LessonTitle(lesson.name)) + ", " +
               Member("description", setup != nullptr ? setup->description : std::string()) + "}";
    }
    return out + "]";
}

// "#rrggbb"
std::string ColourJson(Color colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (int channel : {colour.red(), colour.green(), colour.blue()}) {
        text += kDigits[channel / 16];
        text += kDigits[channel % 16];
    }
    return JsonString(text);
}

std::string LegendJson(const std::optional<ViewLegend>& legend) {
    // A view without a legend gives JSON null in place of the object.
    if (!legend) {
        return "null";
    }
    std::string entries = "[";
    for (const LegendEntry& entry : legend->entries) {
        entries += (entries.size() > 1 ? ", {" : "{") + std::string("\"colour\": ") + ColourJson(entry.swatch) +
                   ", " + Member("words", entry.words) + "}";
    }
    // The legend's area members sit in the same object as its entries.
    return "{" + AreaJson(legend->area) + ", \"entries\": " + entries + "]}";
}

// Captions or messages: words in an area of the picture.
template <typename Labels>
std::string WordsJson(const Labels& labels) {
    std::string out = "[";
    for (const auto& label : labels) {
        out += (out.size() > 1 ? ", {" : "{") + AreaJson(label.area) + ", " + Member("text", label.text) + "}";
    }
    return out + "]";
}

// The difference's two modes until one is chosen, as rows of the modes'
// table: "defaultFirst": 2, "defaultSecond": 3.
std::string DefaultDifferenceJson() {
    const ViewSettings defaults;
    // The enum values are written as numbers, which the page reads as rows of the modes' table.
    return "\"defaultFirst\": " + std::to_string(static_cast<int>(defaults.first)) + ", \"defaultSecond\": " +
           std::to_string(static_cast<int>(defaults.second));
}

// The colour groups as the page's swatches write them: {"caption", "boxes":
// [red, green, blue as indices in kParameterBoxes]}.
std::string ColourGroupsJson() {
    std::string out = "[";
    for (const ColourGroup& group : ColourGroups()) {
        // The first three channel boxes, red, green and blue, are written as their indices in
        // kParameterBoxes, the same indices SetText takes.
        out += (out.size() > 1 ? ", {" : "{") + Member("caption", group.group->caption) + ", \"boxes\": [" +
               std::to_string(IndexOf(*group.channels[0])) + ", " + std::to_string(IndexOf(*group.channels[1])) + ", " +
               std::to_string(IndexOf(*group.channels[2])) + "]}";
    }
    return out + "]";
}

// Each byte's text as a channel box holds it, "0" to "1".
std::string ChannelTextsJson() {
    std::string out = "[";
    // All 256 byte values are written, so the page can look up a box's text for a byte by index
    // without calling back.
    for (int byte = 0; byte < 256; ++byte) {
        out += (byte > 0 ? ", " : "") + JsonString(ChannelText(byte));
    }
    return out + "]";
}

}  // namespace

std::string AreaJson(const PixelArea& area) {
    // Writes the members without braces, so callers can add further members to the same object.
    return "\"x\": " + std::to_string(area.x) + ", \"y\": " + std::to_string(area.y) +
           ", \"width\": " + std::to_string(area.width) + ", \"height\": " + std::to_string(area.height);
}

std::string TableJson() {
    // fileStartBytes tells the page how much of a file to hand ReadSetupText. maxLinkBytes passes
    // kMaxSetupBytes, the largest setup size.
    return "{\"groups\": " + GroupsJson() + ", \"boxes\": " + BoxesJson() + ", \"modes\": " + ModesJson() +
           ", " + Member("modeWords", ModeWords()) +
           ", \"reflections\": " + ChoicesJson(kReflectionTable) + ", \"speculars\": " + ChoicesJson(kSpecularTable) +
           ", \"views\": " + ViewsJson() + ", \"overlays\": " + OverlaysJson() + ", \"models\": " + ModelsJson() + ", \"gains\": " + GainsJson() +
           ", \"defaultGain\": " + std::to_string(kDefaultGain) + ", " + DefaultDifferenceJson() +
           ", \"lessons\": " + LessonsJson() + ", \"colourGroups\": " + ColourGroupsJson() +
           ", \"channelTexts\": " + ChannelTextsJson() + ", \"lightCentre\": {\"x\": " +
           std::to_string(numbers::kCentreX) + ", \"y\": " + std::to_string(numbers::kCentreY) +
           "}, \"pictureWidth\": " + std::to_string(numbers::kPictureWidth) +
           ", \"pictureHeight\": " + std::to_string(numbers::kPictureHeight) +
           ", \"fileStartBytes\": " + std::to_string(kFileStartBytes) +
           ", \"maxLinkBytes\": " + std::to_string(kMaxSetupBytes) + "}";
}

std::string LabelsJson(std::string_view summary, const ViewLabels& labels) {
    // Captions and messages share one shape: an area's members plus their text.
    return "{" + Member("summary", summary) + ", \"captions\": " + WordsJson(labels.captions) +
           ", \"messages\": " + WordsJson(labels.messages) + ", \"legend\": " + LegendJson(labels.legend) + "}";
}

}  // namespace velmora::web
