#pragma once

#include <QImage>

#include "surface/Picture.h"

namespace velmora {

// The engine's pixels as a 32-bit RGB image of the toolkit, which holds them
// in the same layout, so neither function copies a pixel.

// An image over `view`'s memory. It is valid while the pixels stay where
// they are and shows any later drawing on them: take a copy() to keep it.
QImage ImageOver(const PictureView& view);

// An image that owns the picture from now on and lets it go with its last
// copy. Null for an empty picture.
QImage ImageOf(Picture picture);

}  // namespace velmora
