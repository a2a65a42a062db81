/*
 * Wraps engine pixels as 32-bit RGB QImages without copying, either borrowing the memory or taking
 * ownership.
 */
#include "desktop/PictureImage.h"

#include <utility>

namespace velmora {

namespace {

qsizetype BytesPerLine(std::ptrdiff_t stride) { return static_cast<qsizetype>(stride) * qsizetype{sizeof(Rgb32)}; }

}  // namespace

QImage ImageOver(const PictureView& view) {
    if (view.Empty()) {
        return QImage();
    }
    return QImage(reinterpret_cast<uchar*>(view.pixels), view.width, view.height, BytesPerLine(view.stride),
                  QImage::Format_RGB32);
}

QImage ImageOf(Picture picture) {
    if (picture.Empty()) {
        return QImage();
    }
    // Moved to the heap so the pixels outlive this call; the cleanup function deletes it with the
    // image's last copy.
    auto* owned = new Picture(std::move(picture));
    return QImage(reinterpret_cast<uchar*>(owned->Row(0)), owned->Width(), owned->Height(),
                  BytesPerLine(owned->Width()), QImage::Format_RGB32,
                  [](void* data) { delete static_cast<Picture*>(data); }, owned);
}

}  // namespace velmora
