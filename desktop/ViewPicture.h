#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "render/Difference.h"
#include "render/Press.h"
#include "render/Views.h"
#include "surface/WorkerPool.h"

namespace velmora {

class ImageSurface;
class OutputFile;

// What a view shows, and the presses that made it.
struct ViewPicture {
    QImage picture;                    // 624 x 544, the grid 1248 x 1088; overlays drawn over it
    std::vector<PressRecord> presses;  // in the order they were made
    std::optional<DifferenceCount> difference;  // the difference view's count
    PanelValues values;                // as the last press left them
    QString summary;                   // one line on what is shown; empty for a plain press
    bool stopped = false;              // its PressControl was set: the overlays may be unfinished

    // The first press that failed, or null.
    const PressRecord* FirstFailed() const;
    // Whether a press, or the overlays, stopped through the PressControl: the picture is unfinished.
    bool Cancelled() const;
};

// What views draw on besides the first press's surface, kept from one view
// to the next as the window keeps its surface g: a view then takes no new
// memory for a picture that an earlier view has left free.
class ViewScratch {
public:
    // Its pictures draw with `threads` threads, as the first press's surface.
    explicit ViewScratch(int threads = MachineThreads());
    ~ViewScratch();
    ViewScratch(const ViewScratch&) = delete;
    ViewScratch& operator=(const ViewScratch&) = delete;

    // The second press's picture: the difference's mode B, the clipping
    // press's flags.
    ImageSurface& Second();
    // Where a press painted, white on black, for the brightest pixel.
    ImageSurface& Coverage();
    // Draws a press into one quadrant of the grid.
    ImageSurface& Quadrant();
    // A picture for the view itself, the last one again unless something
    // still shows it; null when there is no memory for it.
    QImage& Picture(int width, int height);

private:
    ImageSurface& Made(std::unique_ptr<ImageSurface>& surface);

    int threads_;
    std::unique_ptr<ImageSurface> second_;
    std::unique_ptr<ImageSurface> coverage_;
    std::unique_ptr<ImageSurface> quadrant_;
    QImage picture_;
};

// Makes `view` of a press of `mode` from `texts` (the grid and the difference
// press their own modes). The view's presses read the texts in turn, each
// starting from the values the one before left (the first from `values`), as
// pressing the buttons one after another would. The first press draws on
// `surface`, the others on `scratch` (the grid's straight into its
// quadrants). `trace`, when given, receives every drawing call of every
// press, in order; `control`, when given, can stop every press. The first press's picture is never drawn on afterwards:
// overlays, tints, legends and messages go on the copy that `picture` holds.
ViewPicture MakeView(const ViewSettings& view, Mode mode, const BoxTexts& texts, const PanelValues& values,
                     ImageSurface& surface, ViewScratch& scratch, OutputFile* trace = nullptr,
                     const PressControl* control = nullptr);

}  // namespace velmora
