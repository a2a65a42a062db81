#pragma once

#include <QString>

#include "views/Series.h"

namespace velmora {

// Reads "NAME=V1,V2,..." into `variation`; returns why it names no series in
// one sentence beginning with `named` (`--vary "h=3"`), or an empty text.
QString ReadSeries(const QString& named, const QString& text, Variation& variation);

// The names a series can vary, as --help lists the boxes: "r, m, ..., h,
// reflection or specular".
QString VariedNames();

}  // namespace velmora
