#pragma once

#include <string>
#include <string_view>

#include "views/ViewPicture.h"

namespace velmora::web {

// One member of a JSON object: "key": "text", both escaped.
std::string Member(std::string_view key, std::string_view text);

// "x", "y", "width" and "height" of an area in picture pixels, as members.
std::string AreaJson(const PixelArea& area);

// What the page builds itself from, as one JSON object: the panel's groups
// and boxes, the modes, the lighting model's choices, the views, overlays,
// gains and the difference's default modes, and the lessons built in.
std::string TableJson();

// A view's summary and the words written over its picture (captions,
// messages, the clipping map's legend), with their places in picture pixels.
std::string LabelsJson(std::string_view summary, const ViewLabels& labels);

}  // namespace velmora::web
