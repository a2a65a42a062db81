#include "views/ViewPicture.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <optional>
#include <utility>

#include "views/ClippingMap.h"
#include "press/Messages.h"
#include "views/Overlays.h"
#include "surface/ImageSurface.h"
#include "surface/RecolourSurface.h"
#include "surface/TeeSurface.h"
#include "views/OverlayDrawing.h"

namespace velmora {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr PixelArea kWholePicture{0, 0, numbers::kPictureWidth, numbers::kPictureHeight};

ConstPixelRows RowsOf(PictureView view) { return ConstPixelRows{view.pixels, view.width, view.height, view.stride}; }
PixelRows WritableRowsOf(PictureView view) { return PixelRows{view.pixels, view.width, view.height, view.stride}; }

// What every press of a view is handed from outside.
struct Outside {
    Surface* trace = nullptr;               // receives every drawing call
    const PressControl* control = nullptr;  // stops the press
    LightingModel model;                    // what the shaded modes light with
};

// Where one press of a view draws besides its picture.
struct PressTaps {
    ImageSurface* coverage = nullptr;  // white where the press painted, on black
    Outside outside;
    bool onBlack = false;  // the press's colours on black instead of the background
};

PressRecord RunPress(Mode mode, const BoxTexts& texts, const PanelValues& values, LightingView lighting,
                     Surface& picture, const PressTaps& taps) {
    Surface* target = &picture;
    std::optional<RecolourSurface> onBlack;
    if (taps.onBlack) {
        target = &onBlack.emplace(picture, kBlack, std::nullopt);
    }
    std::optional<RecolourSurface> marks;
    std::optional<TeeSurface> both;
    if (taps.coverage != nullptr) {
        marks.emplace(*taps.coverage, kBlack, kWhite);
        target = &both.emplace(*target, *marks);
    }
    std::optional<TeeSurface> traced;
    if (taps.outside.trace != nullptr) {
        target = &traced.emplace(*target, *taps.outside.trace);
    }
    return RecordPress(mode, texts, values, *target, nullptr, taps.outside.control, lighting, taps.outside.model);
}

bool Wants(const ViewSettings& view, Overlay overlay) { return view.overlays.test(static_cast<std::size_t>(overlay)); }

std::string ModeTitle(Mode mode) { return std::string(FindMode(mode)->title); }

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string Failed(const PressRecord& record) { return ModeTitle(record.mode) + ": " + Describe(record); }

// The press of `mode` that a view shows, with where it painted when the
// brightest pixel is to be marked.
PressRecord PressFor(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                     LightingView lighting, Surface& picture, ViewScratch& scratch, const Outside& outside) {
    PressTaps taps;
    taps.outside = outside;
    if (Wants(view, Overlay::Brightest)) {
        taps.coverage = &scratch.Coverage();
    }
    return RunPress(mode, texts, values, lighting, picture, taps);
}

// The overlays of `view` onto `shown`, for the press that drew
// `pressPicture` (its coverage in `scratch`, when asked for); they stop where
// they are once `stop` is set.
void DrawOverlaysOf(PictureView shown, const ViewSettings& view, const PressRecord& pressed,
                    PictureView pressPicture, ViewScratch& scratch, const PressControl* stop) {
    if (view.overlays.none()) {
        return;
    }
    std::optional<PixelPosition> brightest;
    if (Wants(view, Overlay::Brightest)) {
        brightest = Brightest(RowsOf(pressPicture), RowsOf(scratch.Coverage().View()), stop);
    }
    DrawOverlays(shown, view.overlays, pressed.mode, pressed, brightest, stop);
}

std::string InsideSummary(Mode mode, const ViewInfo& info) {
    std::string summary = ModeTitle(mode) + ": " + Lowered(info.title);
    if (!FindMode(mode)->rule) {
        summary += " needs a lit mode (" + ModeWords(ModeSet::Lit) + "); the " + ModeWords(ModeSet::Unlit) + " lights nothing";
    }
    return summary;
}

// A view for which there was no memory: said as a failed press would be.
ViewPicture WithoutMemory(Mode mode, const PanelValues& values) {
    ViewPicture shown;
    PressRecord record;
    record.mode = mode;
    record.values = values;
    record.failure = OutOfMemory{};
    shown.presses.push_back(record);
    shown.values = values;
    return shown;
}

// The press's own picture, or one term of its lighting alone.
ViewPicture PressView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                      ImageSurface& surface, ViewScratch& scratch, const Outside& outside) {
    const ViewInfo& info = InfoOf(view.kind);
    const PressRecord pressed = PressFor(view, mode, texts, values, info.lighting, surface, scratch, outside);
    ViewPicture shown;
    shown.picture = Picture(surface.View());
    DrawOverlaysOf(shown.picture.View(), view, pressed, surface.View(), scratch, outside.control);
    shown.presses.push_back(pressed);
    shown.parts.push_back(ViewPart{mode, kWholePicture});
    shown.values = pressed.values;
    if (info.looksInside) {
        shown.summary = InsideSummary(mode, info);
    }
    return shown;
}

// Each tint's swatch as the map drew it over the sphere.
ViewLegend ClippingLegend(ConstPixelRows flags, ConstPixelRows map) {
    ViewLegend legend{kWholePicture, {}};
    const auto swatches = ClippingSwatches(flags, map);
    for (std::size_t k = 0; k < kClippingTints.size(); ++k) {
        legend.entries.push_back(LegendEntry{swatches[k], kClippingTints[k].words});
    }
    return legend;
}

// The shaded picture tinted where a clamp acted, from a second press of the
// same mode that hands on which clamps acted, drawn on black.
ViewPicture ClippingView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                         ImageSurface& surface, ViewScratch& scratch, const Outside& outside) {
    ViewPicture shown;
    shown.picture = Picture(numbers::kPictureWidth, numbers::kPictureHeight, 0);
    const PressRecord shaded = PressFor(view, mode, texts, values, LightingView::Shaded, surface, scratch, outside);
    ImageSurface& flags = scratch.Second();
    const PressRecord clipping =
        RunPress(mode, texts, shaded.values, LightingView::Clipping, flags, {nullptr, outside, true});
    TintClipping(RowsOf(surface.View()), RowsOf(flags.View()), WritableRowsOf(shown.picture.View()));
    shown.labels.legend = ClippingLegend(RowsOf(flags.View()), RowsOf(shown.picture.View()));
    DrawOverlaysOf(shown.picture.View(), view, shaded, surface.View(), scratch, outside.control);
    shown.presses = {shaded, clipping};
    shown.parts.push_back(ViewPart{mode, kWholePicture});
    shown.values = clipping.values;
    shown.summary = InsideSummary(mode, InfoOf(view.kind));
    return shown;
}

// "wireframe and flat above, gouraud and phong below": the grid's rows in words.
std::string GridSummary() {
    std::string rows[2];
    for (const ModeInfo& info : kModeTable) {
        std::string& row = rows[GridPlaceOf(info.mode).y == 0 ? 0 : 1];
        row.append(row.empty() ? "" : " and ").append(info.name);
    }
    return std::string(InfoOf(ViewKind::FourModes).title) + ": " + rows[0] + " above, " + rows[1] + " below";
}

// Every mode side by side, each press drawn straight into its quadrant.
ViewPicture GridView(const ViewSettings& view, const BoxTexts& texts, const PanelValues& values,
                     ViewScratch& scratch, const Outside& outside) {
    ViewPicture shown;
    shown.picture = Picture(kGridWidth, kGridHeight, 0);
    shown.values = values;
    const PictureView whole = shown.picture.View();
    for (Mode mode : kModes) {
        const GridPlace place = GridPlaceOf(mode);
        const PixelArea area{place.x, place.y, numbers::kPictureWidth, numbers::kPictureHeight};
        const PictureView part = whole.Part(area.x, area.y, area.width, area.height);
        // The scratch's surface, its threads kept, drawn straight into the
        // quadrant's memory; let go of before the view's picture goes.
        ImageSurface& quadrant = scratch.Quadrant();
        quadrant.DrawInto(part);
        const PressRecord pressed =
            PressFor(view, mode, texts, shown.values, LightingView::Shaded, quadrant, scratch, outside);
        DrawOverlaysOf(part, view, pressed, part, scratch, outside.control);
        quadrant.DrawInto(PictureView{});
        shown.labels.captions.push_back(ViewCaption{area, std::string(ModeName(mode))});
        if (pressed.failure) {
            shown.labels.messages.push_back(ViewMessage{area, Failed(pressed)});
        }
        shown.presses.push_back(pressed);
        shown.parts.push_back(ViewPart{mode, area});
        shown.values = pressed.values;
    }
    shown.summary = GridSummary();
    return shown;
}

// "Series of phong: h = 3, 10, 30 from left to right"; a model's values by
// their titles.
std::string SeriesSummary(const Variation& vary, Mode mode) {
    std::string summary = "Series of " + std::string(ModeName(mode)) + ": ";
    const bool box = VariedBox(vary) != nullptr;
    for (std::size_t k = 0; k < vary.values.size(); ++k) {
        summary.append(k == 0 ? "" : ", ").append(box && k > 0 ? vary.values[k] : ValueLabel(vary, k));
    }
    return summary + " from left to right";
}

// One mode pressed once for each value of what the series varies, the
// pictures side by side in the order of the values, each drawn straight into
// its place.
ViewPicture SeriesView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                       ViewScratch& scratch, const Outside& outside) {
    const std::size_t count = view.vary.values.size();
    ViewPicture shown;
    shown.picture = Picture(SeriesWidth(count), numbers::kPictureHeight, 0);
    shown.values = values;
    const PictureView whole = shown.picture.View();
    for (std::size_t k = 0; k < count; ++k) {
        const PixelArea area{SeriesPlaceOf(k), 0, numbers::kPictureWidth, numbers::kPictureHeight};
        const PictureView part = whole.Part(area.x, area.y, area.width, area.height);
        const SeriesStep step = StepOf(view.vary, k, texts, outside.model);
        Outside stepOutside = outside;
        stepOutside.model = step.model;
        ImageSurface& tile = scratch.Quadrant();
        tile.DrawInto(part);
        const PressRecord pressed =
            PressFor(view, mode, step.texts, shown.values, LightingView::Shaded, tile, scratch, stepOutside);
        DrawOverlaysOf(part, view, pressed, part, scratch, outside.control);
        tile.DrawInto(PictureView{});
        shown.labels.captions.push_back(ViewCaption{area, ValueLabel(view.vary, k)});
        if (pressed.failure) {
            shown.labels.messages.push_back(ViewMessage{area, ValueLabel(view.vary, k) + ": " + Describe(pressed)});
        }
        shown.presses.push_back(pressed);
        shown.parts.push_back(ViewPart{mode, area});
        shown.values = pressed.values;
    }
    shown.summary = SeriesSummary(view.vary, mode);
    return shown;
}

// "gouraud against phong", or with the models when the view sets one
// against another: "phong under Phong against phong under Blinn-Phong".
std::string PressesSetAgainst(const ViewSettings& view, LightingModel firstModel) {
    std::string first(ModeName(view.first));
    std::string second(ModeName(view.second));
    if (view.secondModel) {
        first.append(" under ").append(ModelTitle(firstModel));
        second.append(" under ").append(ModelTitle(*view.secondModel));
    }
    return first + " against " + second;
}

std::string DifferenceSummary(const ViewSettings& view, LightingModel firstModel, const DifferenceCount& count) {
    return PressesSetAgainst(view, firstModel) + ": " + std::to_string(count.differing) +
           " pixels differ, the largest by " + std::to_string(count.largest) + " of 255; " +
           std::to_string(count.paintedByOne) + " pixels painted by one mode only; shown " +
           std::to_string(view.gain) + " times as bright";
}

ViewPicture DifferenceView(const ViewSettings& view, const BoxTexts& texts, const PanelValues& values,
                           ImageSurface& surface, ViewScratch& scratch, const Outside& outside) {
    ViewPicture shown;
    shown.picture = Picture(numbers::kPictureWidth, numbers::kPictureHeight, 0);
    // Both presses mark where they paint: only pixels painted by both are
    // measured.
    const PressRecord first =
        RunPress(view.first, texts, values, LightingView::Shaded, surface, {&scratch.Coverage(), outside, false});
    ImageSurface& secondPicture = scratch.Second();
    Outside secondOutside = outside;
    secondOutside.model = view.secondModel.value_or(outside.model);
    const PressRecord second = RunPress(view.second, texts, first.values, LightingView::Shaded, secondPicture,
                                        {&scratch.SecondCoverage(), secondOutside, false});
    shown.presses = {first, second};
    shown.parts.push_back(ViewPart{view.first, kWholePicture});
    shown.values = second.values;
    const PictureView difference = shown.picture.View();
    const DifferenceCount count =
        DifferenceOf(RowsOf(surface.View()), RowsOf(secondPicture.View()), RowsOf(scratch.Coverage().View()),
                     RowsOf(scratch.SecondCoverage().View()), view.gain, WritableRowsOf(difference));
    shown.difference = count;
    shown.summary = DifferenceSummary(view, outside.model, count);
    if (view.overlays.any()) {
        // On a difference the brightest overlay marks the largest difference.
        std::optional<PixelPosition> largest;
        if (count.largestX >= 0) {
            largest = PixelPosition{count.largestX, count.largestY};
        }
        DrawOverlays(difference, view.overlays, view.first, first, largest, outside.control);
    }
    std::string failures;
    for (const PressRecord& record : shown.presses) {
        if (record.failure) {
            failures.append(failures.empty() ? "" : "\n").append(Failed(record));
        }
    }
    if (!failures.empty()) {
        shown.labels.messages.push_back(ViewMessage{kWholePicture, failures});
    }
    return shown;
}

}  // namespace

ViewScratch::ViewScratch(int threads) : threads_(threads) {}
ViewScratch::~ViewScratch() = default;

ImageSurface& ViewScratch::Made(std::unique_ptr<ImageSurface>& surface) {
    if (!surface) {
        surface = std::make_unique<ImageSurface>(threads_);
    }
    return *surface;
}

ImageSurface& ViewScratch::Second() { return Made(second_); }
ImageSurface& ViewScratch::Coverage() { return Made(coverage_); }
ImageSurface& ViewScratch::SecondCoverage() { return Made(secondCoverage_); }
ImageSurface& ViewScratch::Quadrant() { return Made(quadrant_); }

bool ViewPicture::Cancelled() const {
    return stopped || std::any_of(presses.begin(), presses.end(), [](const PressRecord& record) { return record.cancelled; });
}

const PressRecord* ViewPicture::FirstFailed() const {
    for (const PressRecord& record : presses) {
        if (record.failure) {
            return &record;
        }
    }
    return nullptr;
}

ViewPicture MakeView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                     ImageSurface& surface, ViewScratch& scratch, Surface* trace, const PressControl* control,
                     LightingModel model) {
    const Outside outside{trace, control, model};
    // A press records its own failures; the pictures a view adds can still
    // run out of memory, and are said the same way.
    try {
        ViewPicture shown;
        switch (view.kind) {
        case ViewKind::FourModes:
            shown = GridView(view, texts, values, scratch, outside);
            break;
        case ViewKind::Difference:
            shown = DifferenceView(view, texts, values, surface, scratch, outside);
            break;
        case ViewKind::Clipping:
            shown = ClippingView(view, mode, texts, values, surface, scratch, outside);
            break;
        case ViewKind::Series:
            // Without values to vary it is the press's own picture.
            shown = view.vary.values.empty() ? PressView(view, mode, texts, values, surface, scratch, outside)
                                             : SeriesView(view, mode, texts, values, scratch, outside);
            break;
        default:
            shown = PressView(view, mode, texts, values, surface, scratch, outside);
            break;
        }
        // Stopped after its presses, in the overlays: unfinished all the same.
        shown.stopped = control != nullptr && control->cancelled.load();
        return shown;
    } catch (const std::bad_alloc&) {
        return WithoutMemory(mode, values);
    }
}

}  // namespace velmora
