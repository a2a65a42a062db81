#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "render/Press.h"
#include "web/PixelSurface.h"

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
    std::string Probe(int mode, int x, int y) const;

    // The setup file's text for the texts held and mode `mode` (-1: none).
    std::string SetupText(int mode) const;
    // Reads a setup from a file's bytes, a `.velmora` file or a PNG that
    // Velmora wrote: {"texts": [...22], "mode": NAME or null, "description":
    // "..."} when taken, {"error": "FILE:LINE: reason"} when refused. The
    // texts held do not change.
    static std::string ReadSetupText(std::string_view bytes, std::string_view file);

private:
    TextTable texts_;
    std::optional<PressRecord> last_;
    PixelSurface surface_;
    std::vector<uint8_t> rgba_;
};

}  // namespace velmora::web
