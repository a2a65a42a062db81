#pragma once

#include <cstdint>

#include "geometry/Numbers.h"
#include "surface/Picture.h"
#include "surface/ConcurrentDrawing.h"
#include "surface/Surface.h"

namespace velmora {

// Which pixels a polygon call paints, decided here for every surface that
// keeps a picture: odd-even fill without smoothing, and the closed outline
// with a 1-pixel pen, by the rules the desktop's painter followed when it
// drew our polygons, kept to the pixel so that every picture stays the same.
// The outline is walked side by side, one pixel per row or column, with
// rules of its own at the corners. Corners are snapped to 1/64 pixel and
// edges carried in 1/65536 pixel; a pixel is painted when its centre lies
// inside, left and top sides open, right and bottom closed. An axis-aligned
// rectangle listed top-left, top-right, bottom-right, bottom-left is filled
// from its exact corners instead, and a polygon with a corner millions of
// pixels away is first cut to the picture area.

// Fills the polygon into `picture`, a picture-area-sized view, within
// `rows`. Corners in picture pixels; a polygon with a corner that is not
// finite, or 2^63 pixels or more away, paints nothing.
void FillPolygon(const Quad& corners, Rgb32 pixel, const PictureView& picture, RowBand rows = {});

// Whether FillPolygon paints pixel (x, y) of the picture area.
bool FillPaints(const Quad& corners, int32_t x, int32_t y);

// False when FillPolygon paints nothing within `rows`, found from the
// polygon's extent alone (most quads of a dense mesh span no row centre);
// true when it may paint.
bool FillMayPaint(const Quad& corners, RowBand rows = {});

// Outlines the polygon into `picture`, within `rows`; a corner that is not
// finite paints nothing (a far one is cut to the picture first).
void OutlinePolygon(const Quad& corners, Rgb32 pixel, const PictureView& picture, RowBand rows = {});

// Whether OutlinePolygon paints pixel (x, y) of the picture area.
bool OutlinePaints(const Quad& corners, int32_t x, int32_t y);

}  // namespace velmora
