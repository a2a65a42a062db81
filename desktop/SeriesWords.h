#pragma once

#include <QString>

#include "views/Series.h"

namespace velmora {

// Reads "NAME=V1,V2,..." into `variation`; returns why it names no series in
// one sentence beginning with `named` (`--vary "h=3"`), or an empty text.
QString ReadSeries(const QString& named, const QString& text, Variation& variation);

}  // namespace velmora
