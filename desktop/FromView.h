#pragma once

#include <QString>

#include <string_view>

#include "render/QuoteText.h"

namespace velmora {

// A text of the core's tables (UTF-8) as Qt holds it.
inline QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text from outside (an argument, a file name) as a message shows it:
// quoted, control and formatting characters escaped, long ones shortened.
inline QString Quoted(const QString& text) { return QString::fromStdString(QuoteText(text.toStdString())); }

}  // namespace velmora
