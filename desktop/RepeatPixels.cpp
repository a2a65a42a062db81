/*
 * Enlarges a picture by an integer factor with no blending. Each source row is widened once into
 * the first of its `factor` rows, and that row is then copied into the rest. A factor of 1 or less
 * returns the picture as it is.
 */
#include "desktop/RepeatPixels.h"

#include <QImage>

#include <algorithm>

namespace velmora {

QImage RepeatPixels(const QImage& picture, int factor) {
    if (factor <= 1) {
        return picture;
    }
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage larger(source.width() * factor, source.height() * factor, QImage::Format_RGB32);
    if (larger.isNull()) {
        return larger;
    }
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(larger.scanLine(y * factor));
        for (int x = 0; x < source.width(); ++x) {
            // Pixel x fills columns x·factor through x·factor + factor − 1; with factor 3, pixel 2
            // fills columns 6, 7 and 8.
            std::fill_n(first + x * factor, factor, from[x]);
        }
        // The other rows of the square are the first again.
        for (int k = 1; k < factor; ++k) {
            std::copy_n(first, larger.width(), reinterpret_cast<QRgb*>(larger.scanLine(y * factor + k)));
        }
    }
    return larger;
}

}  // namespace velmora
