/*
 * Builds the picture for each view kind from one or more presses. RunPress assembles a chain of
 * surfaces for a press: recoloured on black if asked, mirrored into a coverage image, and traced.
 * MakeView chooses by kind: a single press with overlays, a clipping view, a grid of all four
 * modes in quadrants of one image, or the difference of two modes. Each later press takes the
 * values of the one before, and every record is kept, in order, in the returned ViewPicture's
 * presses.
 */
#include "app/ViewPicture.h"

#include <QPainter>
#include <QStringList>

#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <utility>

#include "app/TraceSurface.h"
#include "app/ViewPainting.h"
#include "render/ClippingMap.h"
#include "render/Messages.h"
#include "surface/ImageSurface.h"
#include "surface/RecolourSurface.h"
#include "surface/TeeSurface.h"

namespace velmora {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

PixelRows RowsOf(QImage& image) {
    // The row stride is in pixels: bytes per line divided by 4. A lone 624-wide picture has a
    // stride of 624, while a quadrant of the grid has the whole grid's stride.
    return PixelRows{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                     image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(uint32_t))};
}

ConstPixelRows RowsOf(const QImage& image) {
    return ConstPixelRows{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                          image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(uint32_t))};
}

QImage NewPicture(int width, int height) { return QImage(width, height, QImage::Format_RGB32); }

// Where one press of a view draws besides its picture.
struct PressTaps {
    ImageSurface* coverage = nullptr;  // white where the press painted, on black
    std::ostream* trace = nullptr;
    bool onBlack = false;  // the press's colours on black instead of the background
};

PressRecord RunPress(Mode mode, const BoxTexts& texts, const PanelValues& values, LightingView lighting,
                     ImageSurface& picture, const PressTaps& taps) {
    Surface* target = &picture;
    // These optionals live in this frame, so every surface in the chain outlives the RecordPress
    // call that draws through it.
    std::optional<RecolourSurface> onBlack;
    if (taps.onBlack) {
        target = &onBlack.emplace(picture, kBlack, std::nullopt);
    }
    std::optional<RecolourSurface> marks;
    std::optional<TeeSurface> both;
    if (taps.coverage != nullptr) {
        marks.emplace(*taps.coverage, kBlack, kWhite);
        // The tee sends each call both to the current target and to the coverage marks, so
        // coverage records exactly what the press painted.
        target = &both.emplace(*target, *marks);
    }
    std::optional<TraceSurface> tracing;
    if (taps.trace != nullptr) {
        // The trace wraps everything else, so each call is traced before it reaches the picture
        // and coverage. With all taps the chain is trace → tee → (recolour → picture, marks →
        // coverage).
        target = &tracing.emplace(*taps.trace, target);
    }
    return RecordPress(mode, texts, values, *target, lighting);
}

// The overlay's enum value is its bit index in the view's overlay set.
bool Wants(const ViewSettings& view, Overlay overlay) { return view.overlays.test(static_cast<std::size_t>(overlay)); }

QString ModeTitle(Mode mode) { return FromView(FindMode(mode)->title); }

QString Failed(const PressRecord& record) {
    return ModeTitle(record.mode) + QStringLiteral(": ") + FromStd(Describe(*record.failure));
}

// One press of a view and, when the brightest pixel is to be marked, where
// it painted.
struct Pressed {
    PressRecord record;
    std::unique_ptr<ImageSurface> coverage;
};

Pressed PressFor(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                 LightingView lighting, ImageSurface& picture, std::ostream* trace) {
    Pressed pressed;
    PressTaps taps;
    taps.trace = trace;
    // A coverage image is made only for the Brightest overlay, which needs to know where the press
    // painted and not just the colours.
    if (Wants(view, Overlay::Brightest)) {
        pressed.coverage = std::make_unique<ImageSurface>();
        taps.coverage = pressed.coverage.get();
    }
    pressed.record = RunPress(mode, texts, values, lighting, picture, taps);
    return pressed;
}

// The overlays of `view` over what `painter` paints on, for the press that
// drew `pressPicture`.
void PaintOverlaysOf(QPainter& painter, const ViewSettings& view, const Pressed& pressed, const QImage& pressPicture) {
    // With no overlays, nothing is searched or painted.
    if (view.overlays.none()) {
        return;
    }
    std::optional<PixelPosition> brightest;
    if (pressed.coverage) {
        brightest = Brightest(RowsOf(pressPicture), RowsOf(pressed.coverage->Image()));
    }
    PaintOverlays(painter, view.overlays, pressed.record.mode, pressed.record, brightest);
}

QString InsideSummary(Mode mode, const ViewInfo& info) {
    QString summary = ModeTitle(mode) + QStringLiteral(": ") + FromView(info.title).toLower();
    // A mode whose table entry has no rule lights nothing, so the summary says a lit mode is
    // needed.
    if (!FindMode(mode)->rule) {
        summary += QStringLiteral(" needs a lit mode (flat, gouraud or phong); the wireframe lights nothing");
    }
    return summary;
}

// The press's own picture, or one term of its lighting alone.
ViewPicture PressView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                      ImageSurface& surface, std::ostream* trace) {
    const ViewInfo& info = InfoOf(view.kind);
    const Pressed pressed = PressFor(view, mode, texts, values, info.lighting, surface, trace);
    ViewPicture shown;
    shown.picture = surface.Image();
    if (view.overlays.any()) {
        // Painting detaches the copy: the press's own picture stays as drawn.
        QPainter painter(&shown.picture);
        PaintOverlaysOf(painter, view, pressed, surface.Image());
    }
    shown.presses.push_back(pressed.record);
    shown.values = pressed.record.values;
    // Only the view kinds that look inside the lighting get a summary line.
    if (info.looksInside) {
        shown.summary = InsideSummary(mode, info);
    }
    return shown;
}

// The shaded picture tinted where a clamp acted, from a second press of the
// same mode that hands on which clamps acted, drawn on black.
ViewPicture ClippingView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                         ImageSurface& surface, std::ostream* trace) {
    // The shaded press draws into `surface` and carries the trace and coverage. The clipping press
    // then starts from the shaded press's values.
    const Pressed shaded = PressFor(view, mode, texts, values, LightingView::Shaded, surface, trace);
    ImageSurface flags;
    PressTaps taps;
    taps.trace = trace;
    taps.onBlack = true;
    const PressRecord clipping = RunPress(mode, texts, shaded.record.values, LightingView::Clipping, flags, taps);
    ViewPicture shown;
    shown.presses = {shaded.record, clipping};
    shown.values = clipping.values;
    // The tinted result is a new image built from the shaded picture and the clip flags. Overlays
    // still take the brightest pixel from the untinted shaded picture.
    shown.picture = NewPicture(numbers::kPictureWidth, numbers::kPictureHeight);
    TintClipping(RowsOf(surface.Image()), RowsOf(flags.Image()), RowsOf(shown.picture));
    QPainter painter(&shown.picture);
    PaintOverlaysOf(painter, view, shaded, surface.Image());
    PaintClippingLegend(painter, shown.picture.rect());
    shown.summary = InsideSummary(mode, InfoOf(view.kind));
    return shown;
}

// The four modes side by side, each press drawn straight into its quadrant.
ViewPicture GridView(const ViewSettings& view, const BoxTexts& texts, const PanelValues& values, std::ostream* trace) {
    ViewPicture shown;
    shown.values = values;
    QImage grid = NewPicture(kGridWidth, kGridHeight);
    // A QImage that cannot be allocated comes back null; this is raised as bad_alloc rather than
    // drawn into.
    if (grid.isNull()) {
        throw std::bad_alloc();
    }
    std::vector<std::pair<QRect, QString>> messages;
    for (Mode mode : kModes) {
        const GridPlace place = GridPlaceOf(mode);
        const QRect area(place.x, place.y, numbers::kPictureWidth, numbers::kPictureHeight);
        // The byte offset of the quadrant's top-left pixel. For example, at x 624 and y 0 it is
        // 624 × 4 = 2496 bytes into the first row.
        uchar* corner = grid.bits() + place.y * grid.bytesPerLine() + place.x * static_cast<qsizetype>(sizeof(QRgb));
        // The press's surface ends before anything else paints on the grid.
        auto quadrant = std::make_unique<ImageSurface>(
            QImage(corner, area.width(), area.height(), grid.bytesPerLine(), QImage::Format_RGB32));
        const Pressed pressed = PressFor(view, mode, texts, shown.values, LightingView::Shaded, *quadrant, trace);
        const QImage& drawn = quadrant->Image();
        if (view.overlays.any()) {
            // Clipping and translating make overlays drawn in picture pixels land inside this
            // quadrant only.
            QPainter painter(&grid);
            painter.setClipRect(area);
            painter.translate(area.topLeft());
            PaintOverlaysOf(painter, view, pressed, drawn);
        }
        quadrant.reset();
        // Failure messages are kept until all four quadrants are drawn, then painted over the grid
        // in one pass.
        if (pressed.record.failure) {
            messages.emplace_back(area, Failed(pressed.record));
        }
        shown.presses.push_back(pressed.record);
        // Each mode's press takes the values left by the previous mode's press.
        shown.values = pressed.record.values;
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
                           ImageSurface& surface, std::ostream* trace) {
    const Pressed first = PressFor(view, view.first, texts, values, LightingView::Shaded, surface, trace);
    // Left unfilled: the press clears it first.
    ImageSurface secondPicture(NewPicture(numbers::kPictureWidth, numbers::kPictureHeight));
    const PressRecord second =
        RunPress(view.second, texts, first.record.values, LightingView::Shaded, secondPicture, {nullptr, trace, false});
    ViewPicture shown;
    shown.presses = {first.record, second};
    shown.values = second.values;
    shown.picture = NewPicture(numbers::kPictureWidth, numbers::kPictureHeight);
    // Fills shown.picture with the scaled difference and returns how many pixels differ and the
    // largest difference.
    const DifferenceCount count =
        DifferenceOf(RowsOf(surface.Image()), RowsOf(secondPicture.Image()), view.gain, RowsOf(shown.picture));
    shown.difference = count;
    shown.summary = DifferenceSummary(view, count);
    QStringList failures;
    for (const PressRecord& record : shown.presses) {
        if (record.failure) {
            failures << Failed(record);
        }
    }
    // With no overlays and no failures, the difference image is returned unpainted.
    if (view.overlays.none() && failures.isEmpty()) {
        return shown;
    }
    // The most different pixel is the brightest of the difference, where
    // every pixel that differs counts as painted.
    const QImage& difference = std::as_const(shown.picture);
    const std::optional<PixelPosition> mostDifferent = Brightest(RowsOf(difference), RowsOf(difference));
    QPainter painter(&shown.picture);
    // Overlays are drawn for the first mode's press, at the most different pixel.
    PaintOverlays(painter, view.overlays, view.first, first.record, mostDifferent);
    if (!failures.isEmpty()) {
        // Each failed press's message is painted on its own line across the whole picture.
        PaintMessage(painter, shown.picture.rect(), failures.join(QLatin1Char('\n')));
    }
    return shown;
}

}  // namespace

// The first press, in order, that failed; null when every press completed.
const PressRecord* ViewPicture::FirstFailed() const {
    for (const PressRecord& record : presses) {
        if (record.failure) {
            return &record;
        }
    }
    return nullptr;
}

ViewPicture MakeView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                     ImageSurface& surface, std::ostream* trace) {
    switch (view.kind) {
    case ViewKind::FourModes:
        return GridView(view, texts, values, trace);
    case ViewKind::Difference:
        return DifferenceView(view, texts, values, surface, trace);
    case ViewKind::Clipping:
        return ClippingView(view, mode, texts, values, surface, trace);
    // Every kind other than the three above is drawn by a single press. The grid and difference
    // views take their modes from the view, not from `mode`, and the grid draws into its own image
    // instead of `surface`.
    default:
        return PressView(view, mode, texts, values, surface, trace);
    }
}

}  // namespace velmora
