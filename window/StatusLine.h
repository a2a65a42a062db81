#pragma once

#include <QString>

namespace velmora {

struct PressResult;

// What the status line says of the picture on screen: its mode, how long
// the press took and how many pixels it painted, "Phong shading: drawn in
// 1.49 ms, 49012 pixels painted"; of a view, what it shows and how long
// its presses took.
QString StatusText(const PressResult& result);

}  // namespace velmora
