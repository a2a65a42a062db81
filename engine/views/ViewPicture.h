#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/Difference.h"
#include "press/Press.h"
#include "views/Views.h"
#include "surface/Color.h"
#include "surface/Picture.h"
#include "surface/WorkerPool.h"

namespace velmora {

class ImageSurface;
class Surface;

// A rectangle of a view's picture, in its pixels.
struct PixelArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// Where the picture of one press of a view shows: the grid's quadrants, the
// series' pictures, or the whole picture.
struct ViewPart {
    Mode mode;
    PixelArea area;
};

// A failed press's message: in a box at the top of `area`, wrapped to its width.
struct ViewMessage {
    PixelArea area;
    std::string text;
};

// A legend: a swatch of each colour and its words, one a line, in a box in
// the bottom-left corner of `area`.
struct LegendEntry {
    Color swatch;
    std::string_view words;
};
struct ViewLegend {
    PixelArea area;
    std::vector<LegendEntry> entries;
};

// What one of several pictures side by side shows: "phong", "h = 10", in a
// box at the top-left corner of `area`.
struct ViewCaption {
    PixelArea area;
    std::string text;
};

// The words a front end writes over a view's picture, and where: the engine
// draws no text. Captions go first: a failed press's message covers its own.
struct ViewLabels {
    std::vector<ViewCaption> captions;
    std::vector<ViewMessage> messages;
    std::optional<ViewLegend> legend;

    bool Empty() const { return captions.empty() && messages.empty() && !legend; }
};

// What a view shows, and the presses that made it.
struct ViewPicture {
    Picture picture;                   // 624 x 544, the grid 1248 x 1088, a series n x 624 wide;
                                       // overlays drawn in it, labels not
    ViewLabels labels;
    std::vector<PressRecord> presses;  // in the order they were made
    std::vector<ViewPart> parts;       // of the presses whose pictures show, in the same order
    std::optional<DifferenceCount> difference;  // the difference view's count
    PanelValues values;                // as the last press left them
    std::string summary;               // one line on what is shown; empty for a plain press
    bool stopped = false;              // its PressControl was set: the overlays may be unfinished

    // The first press that failed, or null.
    const PressRecord* FirstFailed() const;
    // Whether a press, or the overlays, stopped through the PressControl: the picture is unfinished.
    bool Cancelled() const;
};

// What views draw on besides the first press's surface, kept from one view
// to the next: their threads start once.
class ViewScratch {
public:
    // Its surfaces draw with `threads` threads, as the first press's surface.
    explicit ViewScratch(int threads = MachineThreads());
    ~ViewScratch();
    ViewScratch(const ViewScratch&) = delete;
    ViewScratch& operator=(const ViewScratch&) = delete;

    // The second press's picture: the difference's mode B, the clipping
    // press's flags.
    ImageSurface& Second();
    // Where a press painted, white on black: for the brightest pixel, and
    // where the difference's mode A painted.
    ImageSurface& Coverage();
    // Where the difference's mode B painted.
    ImageSurface& SecondCoverage();
    // Draws a press into one quadrant of the grid, or one picture of a series.
    ImageSurface& Quadrant();

private:
    ImageSurface& Made(std::unique_ptr<ImageSurface>& surface);

    int threads_;
    std::unique_ptr<ImageSurface> second_;
    std::unique_ptr<ImageSurface> coverage_;
    std::unique_ptr<ImageSurface> secondCoverage_;
    std::unique_ptr<ImageSurface> quadrant_;
};

// Makes `view` of a press of `mode` from `texts` (the grid and the difference
// press their own modes). The view's presses read the texts in turn, each
// starting from the values the one before left (the first from `values`), as
// pressing the buttons one after another would. The first press draws on
// `surface`, the others on `scratch` (the grid's straight into its
// quadrants). `trace`, when given, receives every drawing call of every
// press, in order, from one thread; `control`, when given, can stop every
// press. The first press's picture is never drawn on afterwards: overlays
// and tints go on the view's own picture. Every press lights with `model`,
// but the difference's second with its own when the view names one, and a
// series' pictures with the choice it varies.
ViewPicture MakeView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                     ImageSurface& surface, ViewScratch& scratch, Surface* trace = nullptr,
                     const PressControl* control = nullptr, LightingModel model = {});

}  // namespace velmora
