#pragma once

#include "views/PixelRows.h"
#include "surface/Picture.h"
#include "views/PictureFit.h"

namespace velmora {

// The part of `picture` that `fit` shows, at its size on the screen: each
// screen pixel the mean of the picture pixels it covers, each weighted by
// the area it covers, rounded to the nearest (halves up), in whole numbers
// only, so every front end shows the same bytes. At a whole factor it is
// each pixel repeated; no pixel is ever dropped. Throws std::bad_alloc when
// the memory is not there.
Picture FilterArea(ConstPixelRows picture, const PictureFit& fit);

}  // namespace velmora
