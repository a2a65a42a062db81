/*
 * Holds the page's state between calls and turns each request into engine calls and JSON text. The
 * setters only record what later calls read. Press draws into surface_ and keeps either a plain
 * press record or a view picture, clearing the other, and Shown, Message, Labels and the export
 * calls read whichever is held. KeepShown makes that picture the kept one, which Fit, KeptPixels
 * and the Inspector's on-screen colour use, so a probe's later press leaves the screen's picture
 * alone. The pixel getters share one RGBA buffer, so each pointer lasts only until the next such
 * call.
 */
#include "web/Session.h"

#include <variant>

#include "geometry/NumberText.h"
#include "views/AreaFilter.h"
#include "views/InspectorReading.h"
#include "views/PictureFit.h"
#include "press/ProbeJson.h"
#include "press/ProbeWords.h"
#include "geometry/Numbers.h"
#include "text/ColourBoxes.h"
#include "text/Lessons.h"
#include "text/TextToNumber.h"
#include "press/Messages.h"
#include "views/RenderCommand.h"
#include "views/Series.h"
#include "views/SeriesWords.h"
#include "text/Setup.h"
#include "text/SetupSource.h"
#include "desktop/Version.h"
#include "web/LessonFiles.h"
#include "web/FileStart.h"
#include "web/PngFile.h"
#include "web/TableJson.h"

namespace velmora::web {

namespace {

// Maps a page index onto kModeTable; any index out of range, including -1, gives no mode, which
// callers treat as a refused request.
std::optional<Mode> ModeAt(int index) {
    if (index < 0 || index >= static_cast<int>(kModeCount)) {
        return std::nullopt;
    }
    return kModeTable[static_cast<std::size_t>(index)].mode;
}

// The modes whose presses a view of a press of `mode` makes.
std::vector<Mode> ModesPressedBy(const ViewSettings& view, Mode mode) {
    // The four-mode grid presses every mode and the difference its two chosen modes, whatever
    // `mode` is; every other view presses only `mode`.
    switch (view.kind) {
    case ViewKind::FourModes:
        return {kModes.begin(), kModes.end()};
    case ViewKind::Difference:
        return {view.first, view.second};
    default:
        return {mode};
    }
}

// The grid's mode whose quadrant holds grid pixel (x, y).
Mode QuadrantAt(int x, int y) {
    // Each mode's quadrant is a picture-sized box at its grid place; a point in none of them falls
    // back to the first mode rather than failing.
    for (Mode mode : kModes) {
        const GridPlace place = GridPlaceOf(mode);
        if (x >= place.x && y >= place.y && x < place.x + numbers::kPictureWidth &&
            y < place.y + numbers::kPictureHeight) {
            return mode;
        }
    }
    return kModes.front();
}

// The picture's 0xffRRGGBB words as the canvas's R, G, B, A bytes: on a
// little-endian machine, the word 0xffBBGGRR. A word at a time, which the
// compiler does several at once.
void CopyRgba(const PictureView& picture, std::vector<uint32_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    uint32_t* out = rgba.data();
    for (int32_t y = 0; y < picture.height; ++y) {
        const Rgb32* row = picture.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            const Rgb32 word = row[x];
            *out++ = (word & 0xff00ff00u) | (word >> 16 & 0xffu) | (word & 0xffu) << 16;
        }
    }
}

// How many pixels of the picture are not the background.
int PaintedCount(const PictureView& picture) {
    int count = 0;
    for (int32_t y = 0; y < picture.height; ++y) {
        const Rgb32* row = picture.Row(y);
        for (int32_t x = 0; x < picture.width; ++x) {
            // A pixel counts when its packed word differs from the background's in any channel.
            count += row[x] != ToPixel(kBackground) ? 1 : 0;
        }
    }
    return count;
}

// The Inspector's colour lines and specular curve for a pixel of `record`,
// `onScreen` where the page shows it.
std::string InspectorJson(const ProbeReport& report, const PressRecord& record, ProbeRequest at, Color onScreen) {
    const ModeColours colours = ColoursInModes(record, at, report.colour);
    const SpecularCurve curve = SpecularCurveOf(report, record.values.h, 180);
    std::string factors = "[";
    for (std::size_t k = 0; k < curve.factors.size(); ++k) {
        factors += (k > 0 ? ", " : "") + ShortestNumber(curve.factors[k]);
    }
    // The point is written only when the curve has a base; lit is true when the report's mode has
    // a lighting rule.
    const std::string point = curve.base ? "{\"degrees\": " + ShortestNumber(curve.degrees) +
                                               ", \"factor\": " + ShortestNumber(curve.factor) + "}"
                                         : std::string("null");
    return Member("colours", ModeColourLines(onScreen, colours, report.mode)) + ", \"curve\": {" +
           Member("title", curve.title) + ", " + Member("across", curve.across) + ", \"factors\": " + factors +
           "], \"point\": " + point + ", \"lit\": " + (FindMode(report.mode)->rule ? "true" : "false") + "}";
}

}  // namespace

Session::Session() = default;

// A view takes precedence when the last press made one; otherwise this is the surface's own
// picture, which is also what it gives before any press.
PictureView Session::Shown() { return lastView_ ? lastView_->picture.View() : surface_.View(); }

const uint8_t* Session::Pixels() {
    // Overwrites rgba_, the one buffer that Pixels, FittedPixels and KeptPixels share, so the
    // pointer returned is good only until the next of these calls. Its size is Width × Height.
    CopyRgba(Shown(), rgba_);
    return reinterpret_cast<const uint8_t*>(rgba_.data());
}

Color Session::KeptAt(ProbeRequest at) const {
    // A position beyond the kept picture's size reads as the background instead of reading outside
    // its pixels.
    if (at.x >= kept_.Width() || at.y >= kept_.Height()) {
        return kBackground;
    }
    return ColorOf(kept_.At(at.x, at.y));
}

void Session::KeepShown() { kept_ = Picture(Shown()); }

std::string Session::Fit(int spaceWidth, int spaceHeight, int logicalWidth, int logicalHeight) {
    PictureView kept = kept_.View();
    const ConstPixelRows rows{kept.pixels, kept.width, kept.height, kept.stride};
    const PictureFit fit = FitPicture(PixelSize{kept.width, kept.height}, PaintedBounds(rows),
                                      PixelSize{spaceWidth, spaceHeight}, PixelSize{logicalWidth, logicalHeight});
    const PixelArea& part = fit.part;
    // fitted_ is replaced on every call, so FittedPixels always follows the latest fit.
    if (fit.Factor() > 0) {
        fitted_ = Picture(kept.Part(part.x, part.y, part.width, part.height));
    } else {
        fitted_ = FilterArea(rows, fit);
    }
    // For a part (0, 0, 640, 480) shown at 1280 × 960 with factor 2 this returns {"x": 0, "y": 0,
    // "width": 640, "height": 480, "shownWidth": 1280, "shownHeight": 960, "factor": 2}.
    return "{" + AreaJson(part) + ", \"shownWidth\": " + std::to_string(fit.shown.width) +
           ", \"shownHeight\": " + std::to_string(fit.shown.height) + ", \"factor\": " +
           std::to_string(fit.Factor()) + "}";
}

const uint8_t* Session::FittedPixels() {
    CopyRgba(fitted_.View(), rgba_);
    return reinterpret_cast<const uint8_t*>(rgba_.data());
}

const uint8_t* Session::KeptPixels() {
    CopyRgba(kept_.View(), rgba_);
    return reinterpret_cast<const uint8_t*>(rgba_.data());
}

// The press's own picture: overlays drawn over the view are not painted by it.
int Session::Painted() { return PaintedCount(surface_.View()); }

int Session::Width() { return Shown().width; }
int Session::Height() { return Shown().height; }

std::string Session::SwatchColours() const {
    std::string out = "[";
    for (const ColourGroup& group : ColourGroups()) {
        std::string colour = "#";
        for (const ParameterBox* box : group.channels) {
            const RealReading reading = ReadReal(texts_.At(IndexOf(*box)));
            const std::optional<int> byte =
                reading.refusal == Refusal::None ? ChannelByte(reading.value) : std::nullopt;
            // A group's colour needs all three channels: one box that is refused, or whose value
            // gives no channel byte, turns the whole colour into null.
            if (!byte) {
                colour.clear();
                break;
            }
            static constexpr char kHex[] = "0123456789abcdef";
            // Two lowercase hex digits per byte: 200 gives 'c' (200 / 16 = 12) and '8' (200 % 16 =
            // 8).
            colour += kHex[*byte / 16];
            colour += kHex[*byte % 16];
        }
        // out holds only "[" until an entry is written, so a size above one means a separator is
        // needed.
        out += (out.size() > 1 ? ", " : "") + (colour.empty() ? std::string("null") : JsonString(colour));
    }
    return out + "]";
}

std::string Session::Table() { return TableJson(); }

void Session::SetText(int index, std::string text) {
    // An index outside the box table is ignored, leaving every text as it was.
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

void Session::SetView(int kind, int first, int second, int secondReflection, int secondSpecular, int gain,
                      int overlays) {
    const std::optional<Mode> firstMode = ModeAt(first);
    const std::optional<Mode> secondMode = ModeAt(second);
    // Every check runs before any field is written, so one bad value leaves the whole view
    // unchanged. The overlays must fit in kOverlayCount bits: with three overlays, 0 to 7 pass and
    // 8 is refused.
    if (kind < 0 || kind >= static_cast<int>(kViewCount) || !firstMode || !secondMode || !GainAllowed(gain) ||
        overlays < 0 || overlays >= (1 << kOverlayCount)) {
        return;
    }
    view_.kind = kViewTable[static_cast<std::size_t>(kind)].kind;
    view_.first = *firstMode;
    view_.second = *secondMode;
    // Cleared first, so that an out-of-range pair such as -1 leaves the second press lit like the
    // first.
    view_.secondModel.reset();
    if (secondReflection >= 0 && secondReflection < static_cast<int>(kReflectionCount) && secondSpecular >= 0 &&
        secondSpecular < static_cast<int>(kSpecularCount)) {
        view_.secondModel = LightingModel{kReflectionTable[static_cast<std::size_t>(secondReflection)].model,
                                          kSpecularTable[static_cast<std::size_t>(secondSpecular)].side};
    }
    view_.gain = gain;
    view_.overlays = OverlaySet(static_cast<unsigned long>(overlays));
}

std::string Session::SetVary(std::string_view words) {
    // An empty text clears the series without reading it and reports nothing.
    if (words.empty()) {
        view_.vary = Variation{};
        return std::string();
    }
    const VariationRead read = ReadVariation(words);
    // A refused reading still stores a default Variation, so a series after a refusal varies
    // nothing.
    view_.vary = read.variation.value_or(Variation{});
    return SeriesRefusal("vary", words, read);
}

void Session::SetNotes(std::string description, std::string steps) {
    description_ = std::move(description);
    steps_ = std::move(steps);
}

bool Session::Press(int mode) {
    const std::optional<Mode> chosen = ModeAt(mode);
    if (!chosen) {
        return false;
    }
    // Every press starts from nothing kept, as velmora-render's does: a
    // press reads every value it draws with before it draws.
    if (view_ == ViewSettings{}) {
        // Resetting the other optional keeps Shown, Message and RefusedBox from reading a stale
        // result of the other kind.
        lastView_.reset();
        last_ = RecordPress(*chosen, texts_, PanelValues{}, surface_, nullptr, nullptr, LightingView::Shaded, model_);
        return last_->Drawn();
    }
    last_.reset();
    lastView_ = MakeView(view_, *chosen, texts_, PanelValues{}, surface_, scratch_, nullptr, nullptr, model_);
    // A view succeeds only when none of its presses failed.
    return lastView_->FirstFailed() == nullptr;
}

std::string Session::Message() const {
    // A plain press is described by its own single failure, if it has one.
    if (last_) {
        return Describe(*last_);
    }
    if (!lastView_) {
        return std::string();
    }
    // As velmora-render says them: a view of one mode names its first
    // failure, a view of several modes each failed press by its mode, a
    // series by its value.
    const bool severalModes = !ViewNeedsMode(view_.kind);
    const bool series = view_.kind == ViewKind::Series && !view_.vary.values.empty();
    std::string words;
    for (std::size_t k = 0; k < lastView_->presses.size(); ++k) {
        const PressRecord& record = lastView_->presses[k];
        if (!record.failure) {
            continue;
        }
        if (!severalModes && !series) {
            return Describe(record);
        }
        // In a series, k indexes the varied value, so the label names the value whose press
        // failed; otherwise the failing press's mode names it. Each failure takes its own line.
        const std::string which = series ? ValueLabel(view_.vary, k) : std::string(ModeName(record.mode));
        words.append(words.empty() ? "" : "\n").append(which).append(": ").append(Describe(record));
    }
    return words;
}

int Session::RefusedBox() const {
    // The plain press is checked first; for a view only its first failed press counts. Only a
    // conversion error names a box, and any other failure gives -1.
    const PressRecord* failed = last_ ? &*last_ : lastView_ ? lastView_->FirstFailed() : nullptr;
    const auto* refused = failed && failed->failure ? std::get_if<ConversionError>(&*failed->failure) : nullptr;
    return refused == nullptr ? -1 : static_cast<int>(IndexOf(refused->box()));
}

std::string Session::Labels() const {
    return lastView_ ? LabelsJson(lastView_->summary, lastView_->labels) : LabelsJson("", ViewLabels{});
}

std::string Session::Command(int mode) const {
    // A mode out of range falls back to the view's first mode, so a command is always produced.
    return RenderCommand(ModeAt(mode).value_or(view_.first), texts_, view_, 1, "picture.png", model_);
}

std::string Session::Refusal(int mode) const {
    const std::optional<Mode> chosen = ModeAt(mode);
    if (!chosen) {
        return "null";
    }
    // Modes are checked in the order the view presses them, and the first refusal found is the one
    // reported.
    for (Mode pressed : ModesPressedBy(view_, *chosen)) {
        if (const std::optional<ConversionError> refused = FirstRefusal(pressed, texts_)) {
            return "{\"box\": " + std::to_string(IndexOf(refused->box())) + ", " +
                   Member("message", Describe(*refused)) + "}";
        }
    }
    return "null";
}

std::string Session::Probe(int mode, int x, int y, bool everyMode) {
    const std::optional<Mode> chosen = ModeAt(mode);
    // Set before any check, so a refused position leaves ProbeWords at "null" instead of an older
    // probe's words.
    probeWords_ = "null";
    const ProbeRequest onPage{x, y};
    const bool grid = view_.kind == ViewKind::FourModes;
    const bool series = view_.kind == ViewKind::Series && !view_.vary.values.empty();
    // The bounds are the view's picture size: the grid's, a series' width for its count of values,
    // or one picture.
    const int width = grid ? kGridWidth : series ? SeriesWidth(view_.vary.values.size()) : numbers::kPictureWidth;
    const int height = grid ? kGridHeight : numbers::kPictureHeight;
    if (!chosen || x < 0 || y < 0 || x >= width || y >= height) {
        return "null";
    }
    // The view's first press again, with the probe watching, as
    // velmora-render --probe reads a view: the same texts give the same
    // press, value for value, as the picture on the page. The difference
    // reads its first mode; the clipping map its shaded press.
    Mode probed = view_.kind == ViewKind::Difference ? view_.first : *chosen;
    LightingView lighting = view_.kind == ViewKind::Clipping ? LightingView::Shaded : InfoOf(view_.kind).lighting;
    std::string words = ViewWords(probed);
    TextTable texts = texts_;
    LightingModel model = model_;
    if (grid) {
        // The quadrant picks the mode, and the position is folded into that mode's own picture: a
        // point at kPictureWidth + 5 across lands at x 5. The words are cleared because the
        // quadrant is reported as its own press.
        probed = QuadrantAt(x, y);
        x %= numbers::kPictureWidth;
        y %= numbers::kPictureHeight;
        words.clear();
    }
    if (series) {
        // The picture of the value under the position, as its own press.
        const SeriesStep step = StepOf(view_.vary, static_cast<std::size_t>(x / numbers::kPictureWidth), texts_, model_);
        texts = step.texts;
        model = step.model;
        x %= numbers::kPictureWidth;
        words.clear();
    }
    // A fresh surface takes this press, so surface_ and the picture shown stay as they are.
    ImageSurface surface(1);
    velmora::Probe probe(ProbeRequest{x, y});
    const PressRecord again = RecordPress(probed, texts, PanelValues{}, surface, &probe, nullptr, lighting, model);
    ProbeReport report = ReportOf(again, probe.Result(), surface.View());
    report.view = words;
    probeWords_ = "{" + Member("summary", ProbeSummary(report)) + ", " +
                  Member("explanation", ProbeExplanation(report, again.values));
    if (everyMode) {
        // The on-screen colour is read at the page position from before folding, while the colour
        // lines use the folded position within the re-pressed record.
        probeWords_ += ", " + InspectorJson(report, again, ProbeRequest{x, y}, KeptAt(onPage));
    }
    probeWords_ += "}";
    // Returns the probe's JSON; its words stay in probeWords_ for ProbeWords.
    return ProbeJson(report);
}

Setup Session::SetupOf(int mode) const {
    Setup setup;
    setup.texts = texts_;
    if (const std::optional<Mode> chosen = ModeAt(mode)) {
        // The chosen mode is mapped through the view held; with no valid mode the setup carries
        // none.
        setup.mode = ModeDrawnBy(view_, *chosen);
    }
    setup.description = description_;
    setup.steps = steps_;
    setup.model = model_;
    return setup;
}

std::string Session::ViewWords(Mode mode) const {
    // Default settings mean the press's own picture, which carries no view words.
    return view_ == ViewSettings{} ? std::string() : ViewSetup(view_, mode);
}

std::string Session::SetupText(int mode) const { return WriteSetup(SetupOf(mode)); }

std::string Session::ReadSetupText(std::string_view bytes, std::string_view file, std::uint64_t size) {
    // size is the whole file's, while bytes may be only its start; FileStart records whether the
    // reader wanted more than it was given.
    FileStart source(bytes, size);
    auto read = ReadSetupFrom(source);
    if (auto* error = std::get_if<SetupError>(&read)) {
        error->file = std::string(file);
        // Running out of the bytes handed in means a PNG whose chunks before its pixels go past
        // kFileStartBytes. That reason replaces the reader's own, and it carries no line.
        if (source.WantedMore()) {
            error->line = 0;
            error->reason = "is a PNG picture whose chunks before its pixels take more than " +
                            std::to_string(kFileStartBytes / 1024) + " KiB, far more than Velmora's pictures carry";
        }
        return "{" + Member("error", Describe(*error)) + "}";
    }
    const Setup& setup = std::get<Setup>(read);
    std::string texts = "[";
    // One JSON string per box, in kParameterBoxes order, so the page can fill its boxes by index.
    for (std::size_t k = 0; k < kParameterBoxes.size(); ++k) {
        texts += (k > 0 ? ", " : "") + JsonString(setup.texts.At(k));
    }
    const std::string mode = setup.mode ? JsonString(ModeName(*setup.mode)) : std::string("null");
    return "{\"texts\": " + texts + "], \"mode\": " + mode + ", " + Member("description", setup.description) + ", " +
           Member("steps", setup.steps) + ", " + Member("reflection", InfoOf(setup.model.reflection).name) + ", " +
           Member("specular", InfoOf(setup.model.specular).name) + "}";
}

std::string Session::Lesson(int index) {
    const std::vector<LessonFile>& lessons = LessonFiles();
    if (index < 0 || index >= static_cast<int>(lessons.size())) {
        return "null";
    }
    const LessonFile& lesson = lessons[static_cast<std::size_t>(index)];
    // A built-in lesson is handed in whole, so its size is its text's length.
    return ReadSetupText(lesson.text, lesson.name, lesson.text.size());
}

std::string Session::ExportRefusal(int mode) const { return WhyNotWritable(SetupOf(mode)); }

std::string Session::PictureRows(std::string_view rgba) {
    const PictureView shown = Shown();
    // The page's drawing must match the shown picture exactly: 640 × 480 needs 640 × 480 × 4 =
    // 1228800 bytes, and any other length gives an empty text.
    if (rgba.size() != static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height) * 4) {
        return std::string();
    }
    return PngRows(RgbaPicture(rgba, shown.width, shown.height).View());
}

std::string Session::PictureFile(int mode, std::string_view compressed) {
    const PictureView picture = Shown();
    const std::optional<Mode> chosen = ModeAt(mode);
    // The header's size comes from the shown picture, so `compressed` should be PictureRows'
    // output for that same picture, deflated. A mode out of range carries no view words.
    const std::vector<PngText> texts = CarriedTexts(SetupOf(mode), "Velmora " + std::string(kVersion),
                                                    chosen ? ViewWords(*chosen) : std::string());
    return PngFile(picture.width, picture.height, texts, compressed);
}

}  // namespace velmora::web
