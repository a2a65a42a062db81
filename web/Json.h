#pragma once

#include <string>
#include <string_view>

namespace velmora::web {

// A text as a JSON string, quotes included. The text is UTF-8; control
// characters are escaped, everything else is passed through.
std::string JsonString(std::string_view text);

}  // namespace velmora::web
