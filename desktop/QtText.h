#pragma once

#include <QString>

#include <string_view>

#include "text/QuoteText.h"

namespace velmora {

// An engine text (UTF-8: a table's name or title, a message) as Qt holds it.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text from outside (an argument, a file name) as a message shows it:
// quoted, control and formatting characters escaped, long ones shortened.
inline QString Quoted(const QString& text) { return QString::fromStdString(QuoteText(text.toStdString())); }

}  // namespace velmora
