#include "desktop/ViewPicture.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "desktop/FromView.h"
#include "desktop/TraceSurface.h"
#include "desktop/ViewPainting.h"
#include "render/ClippingMap.h"
#include "render/Messages.h"
#include "surface/ImageSurface.h"
#include "surface/RecolourSurface.h"
#include "surface/TeeSurface.h"

namespace velmora {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};

PixelRows RowsOf(QImage& image) {
    return PixelRows{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                     image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(uint32_t))};
}

ConstPixelRows RowsOf(const QImage& image) {
    return ConstPixelRows{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                          image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(uint32_t))};
}

// What every press of a view is handed from outside.
struct Outside {
    OutputFile* trace = nullptr;            // every drawing call, written
    const PressControl* control = nullptr;  // stops the press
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
    std::optional<TraceSurface> tracing;
    if (taps.outside.trace != nullptr) {
        target = &tracing.emplace(*taps.outside.trace, target);
    }
    return RecordPress(mode, texts, values, *target, nullptr, taps.outside.control, lighting);
}

bool Wants(const ViewSettings& view, Overlay overlay) { return view.overlays.test(static_cast<std::size_t>(overlay)); }

QString ModeTitle(Mode mode) { return FromView(FindMode(mode)->title); }

QString Failed(const PressRecord& record) {
    return ModeTitle(record.mode) + QStringLiteral(": ") + QString::fromStdString(Describe(record));
}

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

// The overlays of `view` over what `painter` paints on, for the press that
// drew `pressPicture` (its coverage in `scratch`, when asked for).
void PaintOverlaysOf(QPainter& painter, const ViewSettings& view, const PressRecord& pressed,
                     const QImage& pressPicture, ViewScratch& scratch, const PressControl* stop) {
    if (view.overlays.none()) {
        return;
    }
    std::optional<PixelPosition> brightest;
    if (Wants(view, Overlay::Brightest)) {
        brightest = Brightest(RowsOf(pressPicture), RowsOf(scratch.Coverage().Image()), stop);
    }
    PaintOverlays(painter, view.overlays, pressed.mode, pressed, brightest, stop);
}

QString InsideSummary(Mode mode, const ViewInfo& info) {
    QString summary = ModeTitle(mode) + QStringLiteral(": ") + FromView(info.title).toLower();
    if (!FindMode(mode)->rule) {
        summary += QStringLiteral(" needs a lit mode (flat, gouraud or phong); the wireframe lights nothing");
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
    shown.picture = surface.Image();
    if (view.overlays.any()) {
        // Painting detaches the copy: the press's own picture stays as drawn.
        QPainter painter(&shown.picture);
        PaintOverlaysOf(painter, view, pressed, surface.Image(), scratch, outside.control);
    }
    shown.presses.push_back(pressed);
    shown.values = pressed.values;
    if (info.looksInside) {
        shown.summary = InsideSummary(mode, info);
    }
    return shown;
}

// The shaded picture tinted where a clamp acted, from a second press of the
// same mode that hands on which clamps acted, drawn on black.
ViewPicture ClippingView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                         ImageSurface& surface, ViewScratch& scratch, const Outside& outside) {
    QImage& tinted = scratch.Picture(numbers::kPictureWidth, numbers::kPictureHeight);
    if (tinted.isNull()) {
        return WithoutMemory(mode, values);
    }
    const PressRecord shaded = PressFor(view, mode, texts, values, LightingView::Shaded, surface, scratch, outside);
    ImageSurface& flags = scratch.Second();
    const PressRecord clipping =
        RunPress(mode, texts, shaded.values, LightingView::Clipping, flags, {nullptr, outside, true});
    TintClipping(RowsOf(surface.Image()), RowsOf(flags.Image()), RowsOf(tinted));
    {
        QPainter painter(&tinted);
        PaintOverlaysOf(painter, view, shaded, surface.Image(), scratch, outside.control);
        PaintClippingLegend(painter, tinted.rect());
    }
    ViewPicture shown;
    shown.picture = tinted;
    shown.presses = {shaded, clipping};
    shown.values = clipping.values;
    shown.summary = InsideSummary(mode, InfoOf(view.kind));
    return shown;
}

// The four modes side by side, each press drawn straight into its quadrant.
ViewPicture GridView(const ViewSettings& view, const BoxTexts& texts, const PanelValues& values,
                     ViewScratch& scratch, const Outside& outside) {
    QImage& grid = scratch.Picture(kGridWidth, kGridHeight);
    if (grid.isNull()) {
        return WithoutMemory(Mode::Wireframe, values);
    }
    ViewPicture shown;
    shown.values = values;
    std::vector<std::pair<QRect, QString>> messages;
    for (Mode mode : kModes) {
        const GridPlace place = GridPlaceOf(mode);
        const QRect area(place.x, place.y, numbers::kPictureWidth, numbers::kPictureHeight);
        const PictureView whole{reinterpret_cast<Rgb32*>(grid.bits()), grid.width(), grid.height(),
                                grid.bytesPerLine() / static_cast<qsizetype>(sizeof(Rgb32))};
        // The scratch's surface, its threads kept, drawn straight into the
        // quadrant's memory; let go of before anything else paints on the grid.
        ImageSurface& quadrant = scratch.Quadrant();
        quadrant.DrawInto(whole.Part(place.x, place.y, area.width(), area.height()));
        const PressRecord pressed =
            PressFor(view, mode, texts, shown.values, LightingView::Shaded, quadrant, scratch, outside);
        if (view.overlays.any()) {
            const QImage drawn = quadrant.Image();
            QPainter painter(&grid);
            painter.setClipRect(area);
            painter.translate(area.topLeft());
            PaintOverlaysOf(painter, view, pressed, drawn, scratch, outside.control);
        }
        quadrant.DrawInto(PictureView{});
        if (pressed.failure) {
            messages.emplace_back(area, Failed(pressed));
        }
        shown.presses.push_back(pressed);
        shown.values = pressed.values;
    }
    if (!messages.empty()) {
        QPainter painter(&grid);
        for (const auto& [area, text] : messages) {
            PaintMessage(painter, area, text);
        }
    }
    shown.picture = grid;
    shown.summary = QStringLiteral("All four modes: wireframe and flat above, gouraud and phong below");
    return shown;
}

QString DifferenceSummary(const ViewSettings& view, const DifferenceCount& count) {
    return QStringLiteral("%1 against %2: %3 pixels differ, the largest by %4 of 255; shown %5 times as bright")
        .arg(FromView(ModeName(view.first)), FromView(ModeName(view.second)))
        .arg(count.differing)
        .arg(count.largest)
        .arg(view.gain);
}

ViewPicture DifferenceView(const ViewSettings& view, const BoxTexts& texts, const PanelValues& values,
                           ImageSurface& surface, ViewScratch& scratch, const Outside& outside) {
    QImage& difference = scratch.Picture(numbers::kPictureWidth, numbers::kPictureHeight);
    if (difference.isNull()) {
        return WithoutMemory(view.first, values);
    }
    const PressRecord first = PressFor(view, view.first, texts, values, LightingView::Shaded, surface, scratch, outside);
    ImageSurface& secondPicture = scratch.Second();
    const PressRecord second =
        RunPress(view.second, texts, first.values, LightingView::Shaded, secondPicture, {nullptr, outside, false});
    ViewPicture shown;
    shown.presses = {first, second};
    shown.values = second.values;
    const DifferenceCount count =
        DifferenceOf(RowsOf(surface.Image()), RowsOf(secondPicture.Image()), view.gain, RowsOf(difference));
    shown.difference = count;
    shown.summary = DifferenceSummary(view, count);
    QStringList failures;
    for (const PressRecord& record : shown.presses) {
        if (record.failure) {
            failures << Failed(record);
        }
    }
    if (view.overlays.any() || !failures.isEmpty()) {
        // The most different pixel is the brightest of the difference, where
        // every pixel that differs counts as painted.
        const QImage& drawn = std::as_const(difference);
        const std::optional<PixelPosition> mostDifferent = Brightest(RowsOf(drawn), RowsOf(drawn), outside.control);
        QPainter painter(&difference);
        PaintOverlays(painter, view.overlays, view.first, first, mostDifferent, outside.control);
        if (!failures.isEmpty()) {
            PaintMessage(painter, difference.rect(), failures.join(QLatin1Char('\n')));
        }
    }
    shown.picture = difference;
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
ImageSurface& ViewScratch::Quadrant() { return Made(quadrant_); }

QImage& ViewScratch::Picture(int width, int height) {
    if (picture_.size() != QSize(width, height) || !picture_.isDetached()) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
    }
    return picture_;
}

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
                     ImageSurface& surface, ViewScratch& scratch, OutputFile* trace, const PressControl* control) {
    const Outside outside{trace, control};
    // A press records its own failures; the scratch pictures a view adds can
    // still run out of memory, and are said the same way.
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
