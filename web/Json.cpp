/*
 * Builds a quoted JSON string, escaping quotes, backslashes and control bytes; other bytes pass
 * unchanged.
 */
#include "web/Json.h"

#include <cstdio>

namespace velmora::web {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace velmora::web
