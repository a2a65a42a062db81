#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lighting/LightingModel.h"
#include "modes/Modes.h"
#include "text/Parameters.h"

namespace velmora {

// A setup: the 22 texts, the mode to draw them in, and a line saying what
// the setup is for. Written to and read from `.velmora` files and the text
// chunks of the pictures the program writes.
//
// The file is UTF-8 text, one entry per line:
//   name = text       a box by its short name or control name ("r", "textBox1")
//   mode = phong      optional: the mode to draw
//   reflection = blinn-phong, specular = lit-side
//                     optional: the lighting model; left out, the default
//   description = …   optional: one line shown when the setup is opened
//   steps = …         optional: one line, what to do next, steps apart by "; "
//   # …               a comment (only as a whole line); blank lines are ignored
// Blanks (spaces, tabs) around the name and around the text are not part of
// them. A text written in double quotes is taken exactly as quoted, with the
// escapes \" \\ \n \r \t and \xHH (one byte); that is how a text with blanks
// at either end, a leading quote, a control character or bytes that are not
// UTF-8 is written. Boxes the file leaves out take their default texts.
struct Setup {
    TextTable texts;
    std::optional<Mode> mode;
    std::string description;
    std::string steps;  // "press gouraud; then phong": the lesson pane lists them
    LightingModel model;
    // The view a picture showed, in its words ("series h=3,10 of phong"),
    // read from the PNG it came from; empty for a setup file. Never written
    // into a setup.
    std::string shownView;

    friend bool operator==(const Setup&, const Setup&) = default;
};

// Why a setup was refused: the line (1 for the first; 0 when the whole file
// is at fault) and the reason in words. `file` is filled in by whoever read
// the file; Describe (Messages.h) makes "FILE:LINE: reason" of it.
struct SetupError {
    std::string file;
    int line = 0;
    std::string reason;
};

// Larger setups are refused unread; so is one that, saved again with the
// comments WriteSetup adds, would be larger.
inline constexpr std::size_t kMaxSetupBytes = 64 * 1024;

// The refusal of a setup larger than kMaxSetupBytes.
SetupError SetupTooLarge();

// Reads a setup strictly: all of it, or nothing and the first fault found.
std::variant<Setup, SetupError> ReadSetup(std::string_view text);

// The setup as a person can read and edit it: all 22 boxes in the panel's
// order under their group captions, and the model's lines only when it is
// not the default. ReadSetup gives back an equal setup.
std::string WriteSetup(const Setup& setup);

// Why the setup cannot be written so that it opens again (written, it would
// be larger than kMaxSetupBytes); empty when it can.
std::string WhyNotWritable(const Setup& setup);

}  // namespace velmora
