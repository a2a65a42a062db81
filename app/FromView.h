#pragma once

#include <QString>

#include <string_view>

namespace velmora {

// A text of the core's tables (UTF-8) as Qt holds it.
inline QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velmora
