#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/Press.h"
#include "render/Setup.h"
#include "surface/ImageSurface.h"

namespace velmora::web {

// What the page's worker keeps between calls: the boxes' texts as the page
// last sent them, the last press and its picture. One press at a time, on
// the worker's one thread.
class Session {
public:
    Session();

    // The panel as the page builds it: groups, boxes and modes, as JSON.
    static std::string Table();

    // Box `index` of kParameterBoxes holds `text` from now on.
    void SetText(int index, std::string text);
    // Every later press lights with the rows `reflection` and `specular` of
    // the model's tables; an index outside a table keeps that choice.
    void SetModel(int reflection, int specular);

    // Presses mode `mode` (its index in kModeTable) with the texts held.
    // True when the picture was drawn whole.
    bool Press(int mode);
    // The last press's picture, R, G, B, A per pixel, row after row.
    const uint8_t* Pixels();
    // Why the last press failed, in the desktop's words; empty when it drew.
    std::string Message() const;
    // The index in kParameterBoxes of the box the last press refused, or -1.
    int RefusedBox() const;

    // The first box a press of `mode` would refuse with the texts held, as
    // {"box": INDEX, "message": "..."}, or "null" when it would read them all.
    std::string Refusal(int mode) const;

    // What a press of `mode` with the texts held does at picture position
    // (x, y), as the JSON object that velmora-render --probe prints; "null"
    // for no mode or a position outside the picture.
    std::string Probe(int mode, int x, int y);
    // The last probe in words, as the window's status line and inspector
    // write it: {"summary": "...", "explanation": "..."}; "null" when it
    // found nothing to report.
    const std::string& ProbeWords() const { return probeWords_; }

    // The setup file's text for the texts held and mode `mode` (-1: none).
    std::string SetupText(int mode) const;
    // Reads a setup from a file's bytes, a `.velmora` file or a PNG that
    // Velmora wrote: {"texts": [...22], "mode": NAME or null, "description":
    // "..."} when taken, {"error": "FILE:LINE: reason"} when refused. The
    // texts held do not change.
    static std::string ReadSetupText(std::string_view bytes, std::string_view file);

    // Why a PNG of the texts held and mode `mode` is not written (its setup
    // would be too large to open again); empty when it can be.
    std::string ExportRefusal(int mode) const;
    // The last press's picture as a PNG's rows before compression (PngRows).
    std::string PictureRows() const;
    // The PNG file of the last press's picture, its rows `compressed` by the
    // caller, carrying the setup of the texts held and mode `mode` exactly as
    // velmora-render's pictures carry theirs.
    std::string PictureFile(int mode, std::string_view compressed) const;

private:
    // The setup of the texts held and mode `mode` (-1: none).
    Setup SetupOf(int mode) const;

    TextTable texts_;
    LightingModel model_;
    std::optional<PressRecord> last_;
    ImageSurface surface_{1};  // the worker's one thread
    std::vector<uint8_t> rgba_;
    std::string probeWords_ = "null";
};

}  // namespace velmora::web
