#pragma once

#include <string>
#include <variant>

#include "lighting/ColorError.h"
#include "text/Parameters.h"

namespace velmora {

// The press needed more memory than the machine would give.
struct OutOfMemory {};

// A file or stream could not be written; `reason` is the system's own words.
struct WriteFailure {
    std::string file;  // as the user named it; "standard output" for the stream
    std::string reason;
};

// Everything that can go wrong for a user: a refused text, a colour out of
// range, memory, a write. Describe (Messages.h) turns each into one sentence.
using Failure = std::variant<ConversionError, ColorError, OutOfMemory, WriteFailure>;

}  // namespace velmora
