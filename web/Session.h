#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/Probe.h"
#include "press/Press.h"
#include "text/Setup.h"
#include "views/Views.h"
#include "surface/ImageSurface.h"
#include "surface/Picture.h"
#include "views/ViewPicture.h"

namespace velmora::web {

// How much of an opened file the page reads and hands the engine: a setup
// file larger than a setup may be (kMaxSetupBytes) is refused by its size,
// and a PNG that Velmora wrote carries its texts, the setup at most
// kMaxSetupBytes of them, before its pixels, well within this.
inline constexpr std::size_t kFileStartBytes = 2 * kMaxSetupBytes;

// What the page's worker keeps between calls: the boxes' texts, the model
// and the view as the page last sent them, the last press and its picture.
// One press at a time, on the worker's one thread.
class Session {
public:
    Session();

    // The panel as the page builds it: groups, boxes, modes, the model's
    // choices, the views, overlays and gains, and the lessons, as JSON.
    static std::string Table();

    // Box `index` of kParameterBoxes holds `text` from now on.
    void SetText(int index, std::string text);
    // Every later press lights with the rows `reflection` and `specular` of
    // the model's tables; an index outside a table keeps that choice.
    void SetModel(int reflection, int specular);

    // What every later press shows: the row `kind` of kViewTable; for the
    // difference its modes `first` and `second` (indices in kModeTable),
    // the second's model (rows of the model's tables; -1: the first's) and
    // its gain; the overlays as bits, bit k for row k of kOverlayTable.
    // A value outside its table keeps the view as it was.
    void SetView(int kind, int first, int second, int secondReflection, int secondSpecular, int gain, int overlays);
    // What a series varies from now on, as velmora-render's --vary reads
    // it: "h=3,10,30". Returns why it names no series, in words, or an
    // empty text; refused or empty, the series varies nothing and shows the
    // press's own picture.
    std::string SetVary(std::string_view words);
    // The description and steps a saved setup or an exported picture
    // carries: those of the setup or lesson last opened.
    void SetNotes(std::string description, std::string steps);

    // Presses mode `mode` (its index in kModeTable) with the texts held,
    // showing the view held. True when every press of it was drawn whole.
    bool Press(int mode);
    // The last press's picture, R, G, B, A per pixel, row after row.
    const uint8_t* Pixels();
    // How many of its pixels are not the background.
    int Painted();
    // Its size in pixels: the grid is larger than the others.
    int Width();
    int Height();
    // Keeps the last press's picture as the one on the page's screen, which
    // later presses (a probe's, an export's) leave as it is.
    void KeepShown();
    // How the kept picture is shown in `space` device pixels, which are
    // `logical` CSS pixels, by the engine's rule for every front end:
    // {"x", "y", "width", "height": the part shown, in picture pixels,
    // "shownWidth", "shownHeight": its size on the screen in device pixels,
    // "factor": the whole factor, or 0 for the area filter}.
    std::string Fit(int spaceWidth, int spaceHeight, int logicalWidth, int logicalHeight);
    // The last fit's pixels for the canvas, R, G, B, A: the part at its own
    // size for a whole factor (the canvas repeats it), otherwise the
    // screen's pixels through the area filter. Their size: FittedWidth,
    // FittedHeight.
    const uint8_t* FittedPixels();
    // The kept picture at its own size, R, G, B, A; its size: KeptWidth, KeptHeight.
    const uint8_t* KeptPixels();
    int KeptWidth() const { return kept_.Width(); }
    int KeptHeight() const { return kept_.Height(); }
    int FittedWidth() const { return fitted_.Width(); }
    int FittedHeight() const { return fitted_.Height(); }
    // Why the last press failed, in the desktop's words; empty when it drew.
    // A view of several modes names the mode of each press that failed, one
    // a line.
    std::string Message() const;
    // The index in kParameterBoxes of the box the last press refused, or -1.
    int RefusedBox() const;
    // What is written over the last picture and where, for the page to
    // draw: {"summary": "...", "captions": [{"x", "y", "width", "height",
    // "text"}], "messages": [the same], "legend": null or {"x", "y",
    // "width", "height", "entries": [{"colour": "#rrggbb", "words": "..."}]}}.
    std::string Labels() const;
    // The velmora-render command line, for a POSIX shell, that writes the
    // view held of a press of `mode` with the texts and model held into
    // picture.png: the window's Copy as command, every word quoted alike.
    std::string Command(int mode) const;

    // The colour of each colour group's three boxes as the page's swatches
    // show it, "#rrggbb", or null while a box reads as no number from 0 to
    // 1, as JSON in the order of the table's "colourGroups".
    std::string SwatchColours() const;

    // The first box a press of `mode` would refuse with the texts held, as
    // {"box": INDEX, "message": "..."}, or "null" when it would read them all.
    std::string Refusal(int mode) const;

    // What a press of `mode` with the texts held does at picture position
    // (x, y), as the JSON object that velmora-render --probe prints for the
    // view held; "null" for no mode or a position outside the picture. On
    // the grid, which velmora-render does not probe, it is the probe of the
    // quadrant's mode at the same place of its picture, and on a series the
    // probe of the picture under the position.
    // With `everyMode`, its words also carry the Inspector's lines of the
    // pixel's colour on the page and in every mode ("colours") and the
    // specular curve ("curve": {"title", "across", "factors": [...],
    // "point": {"degrees", "factor"} or null, "lit": whether the mode lights}).
    std::string Probe(int mode, int x, int y, bool everyMode = false);
    // The last probe in words, as the window's status line and inspector
    // write it: {"summary": "...", "explanation": "..."}; "null" when it
    // found nothing to report.
    const std::string& ProbeWords() const { return probeWords_; }

    // The setup file's text for the texts held and mode `mode` (-1: none).
    std::string SetupText(int mode) const;
    // Reads a setup from the start of a file of `size` bytes (`bytes`, at
    // most kFileStartBytes of it), a `.velmora` file or a PNG that Velmora
    // wrote: {"texts": [...22], "mode": NAME or null, "description":
    // "...", "steps": "...", "reflection": NAME, "specular": NAME} when
    // taken, {"error": "FILE:LINE: reason"} when refused. The texts held do
    // not change.
    static std::string ReadSetupText(std::string_view bytes, std::string_view file, std::uint64_t size);
    // Lesson `index` of the table's lessons, read as ReadSetupText reads a file.
    static std::string Lesson(int index);

    // Why a PNG of the texts held and mode `mode` is not written (its setup
    // would be too large to open again); empty when it can be.
    std::string ExportRefusal(int mode) const;
    // The last press's picture as a PNG's rows before compression (PngRows),
    // taken from `rgba`, R, G, B, A bytes of a picture of its size: the
    // page's, with the view's words written over it. Empty when `rgba` is
    // not of that size.
    std::string PictureRows(std::string_view rgba);
    // The PNG file of the last press's picture, its rows `compressed` by the
    // caller, carrying the setup of the texts held and mode `mode` exactly as
    // velmora-render's pictures carry theirs.
    std::string PictureFile(int mode, std::string_view compressed);

private:
    // The kept picture's colour at `at`; the background outside it.
    Color KeptAt(ProbeRequest at) const;
    // The setup of the texts held and mode `mode` (-1: none).
    Setup SetupOf(int mode) const;
    // The picture the last press left: the view's, or the press's own.
    PictureView Shown();
    // The view held in words for a record of it; empty for the press's own
    // picture.
    std::string ViewWords(Mode mode) const;

    TextTable texts_;
    LightingModel model_;
    ViewSettings view_;
    std::string description_;
    std::string steps_;
    std::optional<PressRecord> last_;      // the press's own picture
    std::optional<ViewPicture> lastView_;  // or a view
    ImageSurface surface_{1};  // the worker's one thread
    ViewScratch scratch_{1};
    std::vector<uint32_t> rgba_;  // R, G, B, A bytes in each
    Picture kept_;     // the picture on the page's screen
    Picture fitted_;   // as the last fit shows it
    std::string probeWords_ = "null";
};

}  // namespace velmora::web
