#include "app/PictureBox.h"

#include <QPainter>

#include "geometry/Numbers.h"
#include "surface/Color.h"

namespace velmora {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent), picture_(numbers::kPictureWidth, numbers::kPictureHeight, QImage::Format_RGB32) {
    picture_.fill(QColor(kBackground.red(), kBackground.green(), kBackground.blue()));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::Show(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.size() == size()) {
        painter.drawImage(0, 0, picture_);
        return;
    }
    // A larger picture (the four modes side by side) is shown whole, scaled
    // to the picture area.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

}  // namespace velmora
