#pragma once

#include <QImage>

#include "views/ViewPicture.h"

namespace velmora {

// A view's picture as the front ends show and write it: a QImage over the
// picture's own memory (no copy), with the view's labels written on it in
// the toolkit's font. Null for a view that has no picture.
QImage ViewImage(Picture picture, const ViewLabels& labels);

}  // namespace velmora
