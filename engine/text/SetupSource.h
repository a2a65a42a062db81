#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "text/ByteSource.h"
#include "text/PngTexts.h"
#include "text/Setup.h"

namespace velmora {

// The text chunks a PNG written by Velmora carries.
inline constexpr char kSoftwareKey[] = "Software";
inline constexpr char kModeKey[] = "velmora:mode";
inline constexpr char kSetupKey[] = "velmora:setup";
inline constexpr char kViewKey[] = "velmora:view";

// The text chunks a PNG picture carries, in the order they are written:
// the software ("Velmora 1.2.0"), the mode when the setup names one, the
// setup file's text and, when the picture shows a view rather than the
// press's own picture, the view in words.
std::vector<PngText> CarriedTexts(const Setup& setup, std::string_view software, std::string_view view = {});

// Reads a setup from wherever it comes: a `.velmora` file, a PNG that
// Velmora wrote (its setup chunk, and its mode chunk when the setup names
// no mode), a link's text, a buffer. Whatever the source, the text is read
// by ReadSetup, as strictly; no more of the source is read than a setup
// may take (a PNG: its chunks before the pixels, see PngTexts.h). Refusals
// name no file: whoever opened it adds the name.
std::variant<Setup, SetupError> ReadSetupFrom(ByteSource& source);

}  // namespace velmora
